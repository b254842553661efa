#include "forms/company/about_box.h"

#include "core/format.h"
#include "payroll/company/company_folders.h"
#include "payroll/company/installation.h"
#include "payroll/company/program.h"
#include "payroll/company/registry.h"

namespace zan {
namespace {

QString versionText()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QStringList lines = {
        "File leírás: Bér- és adóelszámolási rendszer",
        "File verzió: " + programVersion() + QString(10, ' ') + formatDateTime(program.lastModified()),
        "Belső név: zantovar",
        "Eredeti file-név: " + program.fileName(),
        "Termék neve: ZANTOVAR",
        "Termék verzió: " + programVersion(),
        "Nyelvi verzió: magyar",
    };
    return lines.join('\n');
}

} // namespace

AboutBox::AboutBox(Workspace& workspace)
    : Window(workspace.windowContext(), "nevjegy", "A program névjegye"), m_installation(workspace.installation())
{
    const Registry registry(m_installation);
    const int year = workspace.hasCompany() ? workspace.company().ev() : workspace.clock().today().year();
    const bool several = holdsSeveralCompanies(registry, year);

    auto& updates = igenem(computed(
        "chkFrissit", [this] { return m_installation.updatesEnabled(); },
        [this](bool on) { m_installation.setUpdatesEnabled(on); }));
    auto& multiCompany = igenem(computed(
        "chkTobbceg", [this, several] { return several || m_installation.multiCompany(); },
        [this](bool on) { m_installation.setMultiCompany(on); }));
    if (several || registry.db().from<Alkalmazo>().count() != 1)
        multiCompany.readOnly();

    body()
        .row(label("ZANTOVAR bér- és adóelszámolási rendszer Windows-ra").bold())
        .fill(memo("edtVerzio", 8).setValue(versionText()).readOnly().label(""))
        .row(updates.captions("Bekapcsolva", "Kikapcsolva").label("Frissítés FTP tárhelyről:"))
        .row(multiCompany.label("Több vállalkozás részére:"))
        .buttons(okButton().asDefault());
    setMinimumSize(420, 200);
}

void AboutBox::opened()
{
    raiseInstalledVersion(m_installation);
}

} // namespace zan
