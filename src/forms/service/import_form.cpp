/*
 * Lets the user pick a folder and some of its files, then imports them into the open company. The
 * folder list on the left feeds the file lists on the right through folderChanged(). run() gathers
 * the choices, hands them to runImport() together with callbacks for the report and for a changed
 * employer, and closes the window afterwards.
 */
#include "forms/service/import_form.h"

#include "kit/mover_lists.h"
#include "kit/progress_window.h"
#include "kit/racs.h"
#include "kit/text_viewer.h"
#include "payroll/company/installation.h"
#include "payroll/service/data_import.h"
#include "payroll/service/database_service.h"

#include <QCloseEvent>

namespace zan::service {
namespace {

bool isTable(const QFileInfo& file)
{
    // The suffix is compared without regard to case, so both X.DBF and x.dbf are listed.
    return file.suffix().compare("dbf", Qt::CaseInsensitive) == 0;
}

} // namespace

bool ImportForm::mayOpen(Workspace& workspace)
{
    if (workspace.role() != Role::Administrator) {
        workspace.prompter().inform("Nincs megfelelő jogosultsága!");
        return false;
    }
    return true;
}

ImportForm::ImportForm(Workspace& workspace)
    : Window(workspace.windowContext(), "import", "Adatbázis import"),
      m_workspace(workspace),
      m_folders(*this, {"*"}, isTable)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setPreferredSize(760, 460);
    auto [left, right] = body().split(1, 1);
    m_folders.onFolderChange = [this] { folderChanged(); };
    left.fill(m_folders.grid("List1", "Mappák és táblák"));
    m_files = &make<MoverLists>(QStringList());
    m_files->widget()->setObjectName("Moverlists1");
    right.fill(*m_files);
    right.row(checkBox(variable("chkValidate", m_validate), "&Adatstruktúrák ellenőrzése"));
    right.row(checkBox(variable("chkRebuild", m_rebuild), "&Rendezettség helyreállítása"));
    right.row(checkBox(variable("chkZap", m_zap), "Állományok &ürítése"));
    body().buttons(
        button("cmdOK", "&Import", [this] { run(); }).asDefault().tip("A kiválasztott állományok importálása"),
        button("cmdCancel", "&Mégsem", [this] { dismiss(); }).tip("Kilépés müveletvégzés nélkül"));
    // Has to come last: show() calls folderChanged() at once, and that uses m_files.
    m_folders.show(workspace.installation().folder());
}

void ImportForm::folderChanged()
{
    // A folder without tables leaves the lists as they were.
    if (const QStringList files = importableFiles(m_folders.folder().path()); !files.isEmpty())
        m_files->offer(files);
}

void ImportForm::run()
{
    // Input still being typed has to be accepted first; if it is not, nothing is imported and the
    // window stays open.
    if (!commitTyping())
        return;
    ImportChoices choices{m_folders.folder().path(), m_files->selected(), m_validate, m_rebuild, m_zap};
    ProgressWindow progress("Adatbázis import");
    ImportSetting setting{prompter(), progress, context().clock};
    setting.showReport = [this](const QString& report) {
        // The viewer waits until this window is gone, so the inner callable holds its own copy of
        // the report and a reference to the workspace, not to the form.
        m_workspace.whenNoWindowIsOpen([&workspace = m_workspace, report] {
            workspace.present("valdbc", std::make_unique<TextViewer>(workspace.windowContext(), "valdbc.txt", report));
        });
    };
    setting.employerChanged = [this] { m_workspace.switchCompany(Alkalmazo(m_workspace.company().employer())); };
    runImport(m_workspace.company(), choices, setting);
    // Set before accept(), so that closeEvent() does not hold back the closing that follows.
    m_closing = true;
    accept();
}

void ImportForm::closeEvent(QCloseEvent* event)
{
    // The window has no close box: only its two buttons end it.
    if (!m_closing && event->spontaneous())
        return event->ignore();
    Window::closeEvent(event);
}

} // namespace zan::service
