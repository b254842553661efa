/*
 * Turns a form definition and lists of rows into an import file on disk, then passes that file on.
 * abev_export() settles the definition and the target file first, so a missing definition or a
 * cancelled choice ends the run before any row is walked. The walk over the shared cursors yields
 * the field lines, and abevFileLines() orders them and puts the header in front. After writing,
 * the kind of run decides the ending: an entry in the batch list, a start of the form program, the
 * file shown, or nothing more.
 */
#include "payroll/returns/abev_export.h"

#include "core/code_page.h"
#include "core/error.h"
#include "core/progress.h"
#include "core/prompter.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "payroll/company/company.h"
#include "payroll/company/employer_checks.h"
#include "payroll/company/installation.h"
#include "payroll/company/registry.h"
#include "payroll/returns/walked_rows.h"
#include "payroll/rules/export_fields.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace zan::returns {
namespace {

// A batch list decides for BatchWithList even without a batch id; Batch needs an id that is not
// blank.
enum class Run { Ordinary, Batch, BatchWithList };

QString withSlash(const QString& folder)
{
    return folder.endsWith('/') ? folder : folder + '/';
}

bool isFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

/// The form program's folder of the company now, as a path; empty when none is set.
QString abevFolder(const Exporting& exporting)
{
    const QString stored = exporting.company.employer().abev_dir.trimmed();
    return stored.isEmpty() ? QString() : exporting.company.installation().resolve(stored);
}

/// The file that the export is to write, before a batch run names it; empty when the user cancels.
QString chosenFile(const Exporting& exporting, const QString& code, const std::optional<QString>& batchList)
{
    // A batch list given with a folder part, such as "lists/run.txt", puts the file beside the
    // list. A bare "run.txt" falls through to the form program's folder, where an existing
    // `import` subfolder is preferred.
    const Installation& installation = exporting.company.installation();
    QString folder;
    if (batchList && QFileInfo(batchList->trimmed()).fileName() != batchList->trimmed().replace('\\', '/'))
        folder = QFileInfo(installation.resolve(batchList->trimmed())).path();
    else if (const QString abev = abevFolder(exporting); !abev.isEmpty())
        folder = isFolder(installation.resolve(abev + "/import")) ? installation.resolve(abev + "/import") : abev;
    if (isFolder(folder))
        return withSlash(folder) + code + ".imp";
    // With no usable folder and no way to ask, the empty result ends the export just as a
    // cancelled dialog does.
    if (!exporting.desk.askFile)
        return {};
    return exporting.desk.askFile({"Export file:", documentsFolder(), code + ".imp", "IMP"});
}

bool endsInHomeForm(const QString& code)
{
    return code.endsWith(u"08M", Qt::CaseInsensitive);
}

bool importsAutomatically(const Installation& installation, const QString& folder, const QString& code)
{
    // A .bev file of the form is enough by itself. Without one, a starter must be found, and the
    // code must not end in 08M.
    if (QFileInfo(installation.resolve(folder + "/bev/" + code + ".bev")).isFile())
        return true;
    return !abevStarter(installation, withoutImportFolder(folder)).isEmpty() && !endsInHomeForm(code);
}

/// The person's name that a batch run puts on the `$info=` line, or the id itself.
QString batchInfo(const Cursors& cursors, const QString& id, bool* isName)
{
    const QString source = cursors.selected().alias();
    const std::pair<const char*, const char*> keyAndName[] = {{"zan11", "zan12"}, {"alk11", "alk12"}};
    const int which = source == u"zantovar" ? 0 : source == u"zanalk" ? 1 : -1;
    // The name is taken only if the selected cursor stands on the row of this very id. Otherwise
    // the id itself is returned and isName stays false, which later makes the caller name the file
    // by the id alone.
    if (which >= 0 && !cursors.selectedAtEnd()
        && trimRight(cursors.column(source, keyAndName[which].first).text()) == id.trimmed()) {
        *isName = true;
        return trim(cursors.column(source, keyAndName[which].second).text());
    }
    *isName = false;
    return id;
}

void rememberFolder(const Exporting& exporting, const QString& file)
{
    // A folder that is already set is never replaced by the place of a single export.
    if (!exporting.company.employer().abev_dir.trimmed().isEmpty())
        return;
    const Installation& installation = exporting.company.installation();
    const QString folder = QFileInfo(file).path();
    const QString program = withoutImportFolder(folder);
    QString stored = installation.toStored(program);
    if (!stored.endsWith('\\') && !stored.endsWith('/'))
        stored += '\\';
    // The registry is filled only if abev.exe lies beside the file or a starter is found for the
    // program folder. The current company gets the folder in either case.
    if (QFileInfo(installation.resolve(folder + "/abev.exe")).isFile()
        || !abevStarter(installation, program).isEmpty()) {
        Registry(installation).fillEmptyFolders(exporting.company.ev(), &Alkalmazo::abev_dir, stored);
    }
    Alkalmazo employer = exporting.company.employer();
    employer.abev_dir = stored;
    exporting.company.setEmployer(employer);
}

bool start(const Exporting& exporting, const QString& program, const QStringList& arguments, const QString& folder)
{
    const auto& starter = exporting.desk.start ? exporting.desk.start : startDetached;
    return starter(program, arguments, folder);
}

void handOver(const Exporting& exporting, const QString& file)
{
    const Installation& installation = exporting.company.installation();
    exporting.prompter.notice(file + " import ABEV-be...");
    const QString abev = abevFolder(exporting);
    const QString full = QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
    bool started = false;
    // A starter gets the full path in its import command. Without one, an abev.exe in the file's
    // own folder is run there and gets only the file name. If neither starts, the user is told
    // where the file is.
    if (const QString starter = abevStarter(installation, abev); !starter.isEmpty()) {
        started = start(exporting, starter, {"cmd:file.import " + full}, abev);
    } else {
        const QString folder = QFileInfo(file).absolutePath();
        const QString program = installation.resolve(folder + "/abev.exe");
        started = QFileInfo(program).isFile() && start(exporting, program, {"-i" + QFileInfo(file).fileName()}, folder);
    }
    if (!started)
        exporting.prompter.inform("A nyomtatványkitöltő program nem indítható, az import állomány: " + file);
}

} // namespace

QString withoutImportFolder(const QString& folder)
{
    QString path = QString(folder).replace('\\', '/');
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf('/');
    // "C:\abev\import\" gives "C:/abev", whatever the case of the last folder. "/import" stays as
    // it is, because nothing would remain before its slash.
    return path.mid(slash + 1).compare(u"import", Qt::CaseInsensitive) == 0 && slash > 0 ? path.left(slash) : path;
}

AbevLines abevFileLines(const QString& formCode, const QString& info, AbevLines fields)
{
    fields.sort();
    // -1 marks a page without any field. Such a page gets no header line, while a page whose
    // highest number is 0 does.
    std::vector<int> highest(fields.pages().size(), -1);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (const int page = fields.pageOf(i); page >= 0)
            highest[page] = std::max(highest[page], fields.dlap(i));
    }
    std::vector<std::pair<QString, int>> pages; // in the order of their identifiers
    for (std::size_t page = 0; page < highest.size(); ++page) {
        if (highest[page] >= 0 && !fields.pages()[page].isEmpty())
            pages.emplace_back(fields.pages()[page], highest[page]);
    }
    std::ranges::sort(pages);

    // Taken before any header line is added: it is both the count of the field lines and the index
    // from which moveToFront() lifts the header. Adding the header after the sort keeps it out of
    // the field order.
    const std::size_t first = fields.size();
    const auto header = [&](int kod, const QString& text) { fields.add(0, fields.kind(kod, {}), text); };
    header(0, "$ny_azon=" + formCode);
    // The count covers the header too: four fixed lines and one for each page. Ten fields on two
    // pages give 10 + 4 + 2 = 16, so another header line must raise the 4.
    header(1, "$sorok_száma=" + QString::number(first + 4 + pages.size()));
    header(2, "$d_lapok_száma=" + QString::number(pages.size()));
    int i = 0;
    for (const auto& [lap, page] : pages)
        header(3, "$d_lap" + QString::number(++i) + '=' + lap + ',' + QString::number(page));
    header(4, "$info=" + QString(formCode).remove('/') + ' ' + withoutLineBreaks(info));
    fields.moveToFront(first);
    return fields;
}

AbevExport abev_export(const Exporting& exporting, const QString& definition, const std::vector<const RowList*>& lists,
                       const std::optional<QString>& batchId, const std::optional<QString>& batchList)
{
    AbevExport result;
    const QString table = definitionFile(exporting, definition);
    if (table.isEmpty()) {
        tellMissingDefinition(exporting.prompter, definition);
        return result;
    }
    const AbevDefinition fields = readAbevDefinition(table, definition);
    if (fields.fields.empty()) {
        tellEmptyDefinition(exporting.prompter, definition);
        return result;
    }
    const QString code = QString(fields.formCode).remove('/');
    const Installation& installation = exporting.company.installation();
    const bool batch = batchId && !batchId->trimmed().isEmpty();
    const Run run = batchList ? Run::BatchWithList : batch ? Run::Batch : Run::Ordinary;

    QString file = chosenFile(exporting, code, batchList);
    if (file.isEmpty())
        return result;
    const bool automatic = importsAutomatically(installation, QFileInfo(file).path(), code);
    // Accents are dropped from the name and the company folder only where the program will be
    // started on the file.
    const bool folded = run == Run::Batch && automatic;

    // Must come before lists.front() below, which needs at least one list.
    if (lists.empty())
        throw Error("Az import állománynak nincs forrása.");
    std::unique_ptr<Cursors> walked;
    // The cursors need these variables and the variables read from the cursors, so the callback
    // holds `walked` by reference. It can be called only after the next statement has filled the
    // pointer.
    const ContractorVariables contractor(
        lists.front()->alias(), [&](const QString& column) { return walked->selectedColumn(column); }, exporting.scope);
    walked = std::make_unique<Cursors>(lists, contractor);
    Cursors& cursors = *walked;
    bool isName = false;
    // Read before the walk moves the cursors, while the selected row is still the one they start
    // on.
    QString info = batch ? batchInfo(cursors, *batchId, &isName) : QString("Import a ZANTOVAR rendszerből");
    QString batchName = isName ? code + ' ' + info : QString();
    if (folded)
        batchName = withoutAccents(batchName);

    if (exporting.progress)
        exporting.progress->setText("Import állomány: " + code);
    AbevLines lines = abevFileLines(fields.formCode, info, walkAbev(fields, cursors, exporting.progress));

    if (batch) {
        QString folder = withSlash(QFileInfo(file).path());
        if (!batchName.isEmpty() && !abevStarter(installation, abevFolder(exporting)).isEmpty()) {
            const QString company = QFileInfo(exporting.company.folder()).fileName();
            folder += plainFileName(folded ? withoutAccents(company) : company) + '/';
            makeFolder(folder);
            // A batch name "25T1011 A. B" becomes "25T1011_A_B", and the id after it keeps persons
            // of the same name apart.
            file = folder + safeFileName(QString(batchName).replace(' ', '_').remove('.')) + '_'
                   + safeFileName(batchId->trimmed()) + ".imp";
        } else {
            file = folder + safeFileName(QString(*batchId).remove(' ')) + ".imp";
        }
    }

    // Taken after the walk, so these tell where it ended.
    result.source = cursors.selected().alias();
    result.sourceAt = cursors.at(cursors.selectedIndex());
    result.path = file;
    // The lines are moved into the result only after this attempt, since the writer still reads
    // them. On failure the caller gets the lines and the path, but `written` stays false and
    // nothing is started.
    try {
        writeFile(file, [&](QIODevice& content) { lines.write(content); });
    } catch (const Error&) {
        exporting.prompter.warn(file + " file nem nyitható !");
        result.lines = std::move(lines);
        return result;
    }
    result.lines = std::move(lines);
    // Comes before handOver(), which looks for the starter in the company's folder that may be set
    // only here.
    rememberFolder(exporting, file);

    if (run == Run::BatchWithList) {
        try {
            appendToFile(installation.resolve(batchList->trimmed()),
                         encode(QString(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()) + "\r\n"),
                                CodePage::Cp1250));
        } catch (const Error&) {
            // The import file exists at this point, yet `written` stays false because its entry in
            // the list is missing.
            exporting.prompter.warn(batchList->trimmed() + " köteg file nem nyitható !");
            return result;
        }
    } else if (automatic) {
        handOver(exporting, file);
    } else if (run == Run::Ordinary && exporting.desk.showFile) {
        exporting.desk.showFile(file, CodePage::Cp1250);
    }
    result.written = true;
    return result;
}

} // namespace zan::returns
