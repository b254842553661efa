/*
 * Runs the upkeep of one company's database from a single window: backup, restore or neither,
 * combined with structure check, rebuild and pack. The controls are bound to the members, so
 * captions, enabling and the ServiceChoices handed to runService come from the same state. In
 * normal use mayOpen takes the company for service before the window is built, and closed() shares
 * the lock again; a repair run leaves the lock to its caller. Given a pace argument, the form
 * starts the work by itself as soon as it has opened.
 */
#include "forms/service/service_form.h"

#include "core/disposal.h"
#include "core/format.h"
#include "files/zip.h"
#include "forms/error_text.h"
#include "kit/calculator.h"
#include "kit/edit_windows.h"
#include "kit/printing.h"
#include "kit/progress_window.h"
#include "kit/racs.h"
#include "kit/text_viewer.h"
#include "payroll/company/installation.h"
#include "payroll/company/program.h"
#include "payroll/service/data_dictionary.h"
#include "payroll/service/database_service.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTimer>

namespace zan::service {
namespace {

using namespace std::chrono_literals;

const QString rebuildCaption = "&Rendezettség helyreállítása";

// Besides the archives, the copy that the last backup kept of the archive that it replaced.
bool isZipOrItsCopy(const QFileInfo& file)
{
    // A name without the bak suffix is accepted unread. A .bak has its contents tested, because
    // that suffix says nothing about the format.
    if (file.suffix().compare("bak", Qt::CaseInsensitive) != 0)
        return true;
    QFile content(file.filePath());
    // These four bytes are the local file header signature with which a ZIP archive that has
    // members begins. A file that cannot be opened, or is shorter than four bytes, gives false,
    // and so does an archive without members, which starts with another signature.
    return content.open(QIODevice::ReadOnly) && content.read(4) == QByteArray("PK\x03\x04", 4);
}

void pauseToRead()
{
    // The nested loop keeps windows painting during the second of waiting. User input is held back
    // until afterwards, so a click cannot start anything in the middle of the structure check.
    QEventLoop loop;
    QTimer::singleShot(1s, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void showReportLater(Workspace& workspace, const QString& report)
{
    // The report is captured by value because the callback may run after the caller's string is
    // gone. The workspace is captured by reference and has to outlive the wait.
    workspace.whenNoWindowIsOpen([&workspace, report] {
        workspace.present("valdbc", std::make_unique<TextViewer>(workspace.windowContext(), "valdbc.txt", report));
    });
}

void forgetPrinterSettings(Printing& printing)
{
    for (const QString& layout : printing.layouts().names())
        printing.reportcleaner(printing.layouts().pathOf(layout));
}

} // namespace

// Has to succeed before the form is built on the open company: closed() shares the lock without
// asking whether it was taken.
bool ServiceForm::mayOpen(Workspace& workspace)
{
    workspace.prompter().notice("Adatbázis zárás...", 1s);
    return takeForService(workspace.company(), workspace.prompter());
}

ServiceForm::ServiceForm(Workspace& workspace, const FormArguments& arguments)
    : ServiceForm(workspace, workspace.company(), false)
{
    // The mere presence of an argument makes the run unattended. Pace 0 counts too, because the
    // optional is tested for being set, not for its value. Rebuild is on by default and m_work
    // stays 1, so such a run checks, rebuilds and packs without touching an archive.
    if (!arguments.extra.empty()) {
        m_unattended = Pace(arguments.extra.front().number().toInt());
        m_validate = m_pack = true;
    }
}

ServiceForm::ServiceForm(Workspace& workspace, Company& damaged) : ServiceForm(workspace, damaged, true)
{
    // The operation options are disabled in repair, so this preset cannot be changed in the
    // window.
    m_work = int(ArchiveWork::Restore);
}

ServiceForm::ServiceForm(Workspace& workspace, Company& company, bool repair)
    : Window(workspace.windowContext(), "addzip", "Adatbázis szervíz, mentés, betöltés"),
      m_workspace(workspace),
      m_company(company),
      m_repair(repair),
      m_offersSubfolders(offersSubfolders(company)),
      m_folders(*this, {"*.zip", "*.bak"}, isZipOrItsCopy)
{
    setPreferredSize(760, 400);
    auto [left, right] = body().split(0, 1);
    addFunctions(left);
    addStructureTools(left);
    addArchiveChoice(right);
    body().row(textField(variable("txtHova", m_path)).label("ZIP:").width(50).wide().enabledIf([this] {
        return ArchiveWork(m_work) != ArchiveWork::None;
    }));
    addButtons();
    // Comes after addArchiveChoice has set onRowChange, so that a row change raised while the list
    // fills already reaches proposePath.
    showFolder(workspace.installation().folder());
}

void ServiceForm::addFunctions(Panel& panel)
{
    const QStringList works = {"Csak szervíz funkciók", "Adatfile-ok mentése .ZIP file-ba",
                               "Adatfile-ok betöltése .ZIP file-ból"};
    // Choosing the restore switches the rebuild on; the other two choices leave it as it was. The
    // user can still untick it afterwards.
    panel.group(" Műveletek")
        .row(options(variable("optSzerviz", m_work), works, Qt::Vertical)
                 .onChange([this] { m_rebuild = m_rebuild || ArchiveWork(m_work) == ArchiveWork::Restore; })
                 .enabledIf([this] { return !m_repair; }));

    // The pointer is kept because refreshing() rewrites the caption. Both states of the box get
    // the same text.
    m_rebuildBox = &igenem(variable("chkRebuild", m_rebuild)).captions(rebuildCaption, rebuildCaption);
    const auto heading = [this] {
        // m_work counts from 1: 1 adds nothing to the heading, 2 adds "mentés előtt", 3 adds
        // "betöltés után". A further kind of work needs its own entry here, or the index runs past
        // the list.
        const QStringList when = {"", " mentés előtt ", " betöltés után "};
        return " Szervíz funkciók" + when[m_work - 1];
    };
    panel.group({})
        .row(label(heading).bold().named("lblSzerviz"))
        .row(checkBox(variable("chkValidate", m_validate), "&Adatstruktúrák ellenőrzése"))
        .row(*m_rebuildBox)
        .row(checkBox(variable("chkPack", m_pack), "&Törölt rekordok eltávolítása").enabledIf([this] {
            return m_rebuild;
        }));

    panel.row(
        igenem(variable("chkSubdir", m_withSubfolders)).captions("Almappák is", "Almappák nélkül").visibleIf([this] {
            return m_offersSubfolders && ArchiveWork(m_work) != ArchiveWork::None;
        }));
    // Three states: false sends nothing, true mails the archive, null mails it to the developer.
    // The value survives while the box is hidden, which is why run() asks for the backup as well.
    m_mail = &igenem("chkMail")
                  .captions("Küldés levélben", "Küldés nélkül")
                  .withNull("Küldés fejlesztőnek")
                  .setValue(false)
                  .visibleIf([this] { return ArchiveWork(m_work) == ArchiveWork::BackUp; });
    panel.row(*m_mail);
}

void ServiceForm::addStructureTools(Panel& panel)
{
    Panel& tools = panel.group({});
    tools.widget()->setObjectName("Container1");
    tools.row(checkBox(variable("chkPreview", m_preview), "Nyomtatási kép:"),
              button("Command1", "Adatstrukturák...", [this] { printDataDictionary(); })
                  .tip("Bal gomb: adatszótár nyomtatása, jobb gomb: struktúra fájlok készítése")
                  .onRightClick([this] { writeStructureFiles(); }));
    // The layout is part of the condition because printDataDictionary runs it.
    tools.visibleIf([this] { return context().administrator && m_workspace.printing().layoutExists("dbctofrx"); });
}

void ServiceForm::printDataDictionary()
{
    const Database& db = m_company.db();
    ReportData data("dbctofrx", dataDictionary(db));
    data.set("cDataName", QFileInfo(db.path()).fileName());
    m_workspace.printing().run("dbctofrx", std::move(data), {.preview = m_preview});
}

void ServiceForm::writeStructureFiles()
{
    const Database& db = m_company.db();
    const DataTable objects = catalogueObjects(db);
    // The chosen object need not be a table itself; tableOfObject finds the table it belongs to,
    // and the result may be empty.
    const QString table = tableOfObject(objects, chooseFromTable(context(), "Adatbázis objektumok", objects));
    const int answer = prompter().valasz({.question = "Készítsünk .EXT szövegfile-okat ?",
                                          .captions = {"Nem", "Igen, mindről", "Csak a legutóbbi tábláról: " + table},
                                          .preselected = 1,
                                          .icon = Icon::Exclamation});
    const QString folder = m_workspace.installation().folder();
    // Answers count from 1 in the order of the captions: 1 is no, 2 is all tables, 3 is the table
    // chosen above. Answer 3 without a table writes nothing.
    if (answer == 3 && !table.isEmpty()) {
        if (const Verdict refused = writeStructureFile(db, table, folder))
            prompter().warn(refused->text);
    } else if (answer == 2) {
        // Refusals are collected instead of ending the loop, so one refused table does not keep
        // the rest from being written. The count at the end covers the successes alone.
        int written = 0;
        QStringList refused;
        for (const QString& name : db.tableNames()) {
            if (const Verdict verdict = writeStructureFile(db, name, folder))
                refused << verdict->text;
            else
                ++written;
        }
        if (!refused.isEmpty())
            prompter().warn(refused.join('\n'));
        prompter().notice(QString("%1 db struktúra fájl elkészült.").arg(written));
    }
}

void ServiceForm::addArchiveChoice(Panel& panel)
{
    // Moving to another row replaces whatever was typed in the path box.
    m_folders.onRowChange = [this] { proposePath(); };
    panel.fill(m_folders.grid("lstHova", "Mappák és mentések").enabledIf([this] {
        return ArchiveWork(m_work) != ArchiveWork::None;
    }));
}

void ServiceForm::addButtons()
{
    // Pack does not enable the button on its own, since it belongs to the rebuild. The right click
    // works for a restore alone; showArchive checks that itself.
    Button& ok = okButton([this] { run(); })
                     .asDefault()
                     .tip("Beállított szervíz funkciók indítása")
                     .enabledIf([this] { return m_rebuild || m_validate || ArchiveWork(m_work) != ArchiveWork::None; })
                     .onRightClick([this] { showArchive(); });
    Button& cancel = cancelButton().tip("Kilépés műveletvégzés nélkül").onRightClick([this] {
        if (context().administrator)
            Calculator(context()).exec();
    });
    body().buttons(ok, cancel);
}

void ServiceForm::refreshing()
{
    // Check and rebuild without pack is the one combination with its own caption. Ticking pack, or
    // unticking either of the others, brings back the usual text.
    const bool namesCollation = m_rebuild && m_validate && !m_pack;
    const QString caption = namesCollation ? "&Rendezettség: HUNGARY" : rebuildCaption;
    m_rebuildBox->captions(caption, caption);
}

void ServiceForm::showFolder(const QString& path)
{
    m_folders.show(path);
}

void ServiceForm::proposePath()
{
    const FolderList::Entry* entry = m_folders.current();
    // A folder's row, or no row, proposes the default name in the folder being shown, not in the
    // one under the cursor. With C:\zan shown, the row a.zip gives C:\zan\a.zip.
    const QString name = entry && !entry->isFolder ? entry->name : defaultArchiveName(m_company);
    m_path = QDir::toNativeSeparators(m_folders.folder().filePath(name));
}

void ServiceForm::showArchive()
{
    // Typing still pending in the path box must reach m_path before choices() reads it; if it
    // cannot be committed, nothing is shown.
    if (ArchiveWork(m_work) != ArchiveWork::Restore || !commitTyping())
        return;
    prompter().notice("ZIP file megjelenítés...");
    DataTable list{{{"nev", FieldType::Text, 50, 0, "Állomány"},
                    {"meret", FieldType::Number, 12, 0, "Méret"},
                    {"ido", FieldType::Text, 16, 0, "Módosítva"}}};
    const QString path = choices().archive.path;
    // An error while the archive is read leaves through the warning, so a half-filled list is not
    // displayed.
    try {
        const ZipReader reader(path);
        for (const ZipMember& member : reader.members())
            list.rows.push_back({member.name, Number(member.size), member.modified.toString("yyyy.MM.dd hh:mm")});
    } catch (const Error& error) {
        return prompter().warn("ZIP-file megjelenítés nem sikerült\n" + error.message());
    }
    showTable(context(), path, list);
}

// Everything that needs the archive's path takes it from here, resolved by the installation,
// rather than from the raw m_path. The subfolder tick counts only if the company offers
// subfolders.
ServiceChoices ServiceForm::choices() const
{
    return {ArchiveWork(m_work),
            {m_workspace.installation().resolve(m_path), m_offersSubfolders && m_withSubfolders},
            m_validate,
            m_rebuild,
            m_pack};
}

void ServiceForm::opened()
{
    // The zero timer puts the run off until control is back in the event loop, after opened() has
    // returned. With the form as its context, the call is dropped if the form is destroyed first.
    if (m_unattended)
        QTimer::singleShot(0, this, [this] { perform([this] { run(); }); });
}

void ServiceForm::run()
{
    // After a failure an attended window stays open, so that the settings can be changed and tried
    // again; an unattended one goes away.
    if (!runSteps()) {
        if (m_unattended)
            dismiss();
        return;
    }
    // Null differs from false, so both sending states get through.
    if (ArchiveWork(m_work) == ArchiveWork::BackUp && m_mail->value() != Value(false))
        mailArchive();
    accept();
}

bool ServiceForm::runSteps()
{
    // mayClose() refuses while this is set, which matters because events are still handled during
    // the work. The guard clears it on every way out, after the error message too.
    m_running = true;
    const auto ended = qScopeGuard([this] { m_running = false; });
    try {
        ProgressWindow progress("Adatbázis szervíz");
        ServiceSetting setting{prompter(), progress, context().clock};
        // An empty optional equals no Pace, so an attended run gets no pause.
        if (m_unattended == Pace::Slow)
            setting.structureCheck.pause = pauseToRead;
        if (!m_unattended)
            setting.showReport = [this](const QString& report) { showReportLater(m_workspace, report); };
        setting.forgetPrinterSettings = [this] { forgetPrinterSettings(m_workspace.printing()); };
        // In repair the callback stays unset, and the workspace is not switched to the company
        // under restore.
        if (!m_repair)
            setting.employerChanged = [this] { m_workspace.switchCompany(Alkalmazo(m_company.employer())); };
        return runService(m_company, choices(), setting);
    } catch (const Error& error) {
        // The progress window lives inside the try block and is already gone when this question
        // appears.
        prompter().ask({.text = describeError(error),
                        .icon = Icon::Exclamation,
                        .title = systemTitle(m_workspace.installation())});
        return false;
    }
}

void ServiceForm::mailArchive()
{
    const bool toDeveloper = m_mail->value().isNull();
    // The form will have closed by the time this runs, so the path and the addressee are read now
    // and captured by value, and the form itself is not captured.
    m_workspace.whenNoWindowIsOpen([&workspace = m_workspace, path = choices().archive.path, toDeveloper] {
        workspace.openForm("email", {.extra = {path, toDeveloper}});
        if (!toDeveloper)
            return;
        // Reached only when the mail goes to the developer: once openForm has returned, the error
        // logs in the installation folder are deleted for good.
        const QDir folder(workspace.installation().folder());
        for (const QString& log : folder.entryList(errorFiles::all, QDir::Files))
            disposeOf(folder.filePath(log), Disposal::ForGood);
    });
}

void ServiceForm::closed()
{
    if (!m_repair)
        m_company.lock().share();
}

} // namespace zan::service
