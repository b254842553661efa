// The buttons with which a privileged user keeps the employer registry from the login.

#include "forms/company/company_search_dialog.h"
#include "forms/company/employer_editor.h"
#include "forms/company/login_form.h"
#include "forms/company/password_box.h"
#include "kit/printing.h"
#include "payroll/company/company_maintenance.h"
#include "payroll/company/employer_checks.h"

namespace zan {

using namespace std::chrono_literals;

void LoginForm::addOrSave()
{
    if (m_editing)
        return save();
    auto employer = m_registry.db().newRow<Alkalmazo>();
    employer.ev = QString::number(m_year);
    employer.dir = proposedDir(m_year);
    startEditing(employer, "dir");
}

void LoginForm::editOrCancel()
{
    if (m_editing)
        stopEditing();
    else
        startEditing(chosenCompany(), "fnev");
}

void LoginForm::offerSecondCompany()
{
    if (m_fullLayout || m_editing || !hasRole(Role::Privileged) || !settle())
        return;
    if (prompter().ask({"Új adatkönyvtárat akar nyitni másik cég adatainak ?", Icon::Question, Buttons::OkCancel})
        != Answer::Ok)
        return;
    m_fullLayout = true;
    addOrSave();
}

void LoginForm::startEditing(const Alkalmazo& row, const QString& firstField)
{
    m_editor->load(row);
    m_editing = true;
    refresh();
    fitToLayout();
    control(firstField)->focus();
}

void LoginForm::stopEditing()
{
    dropTyping();
    m_editing = false;
    refresh();
    fitToLayout();
    control(m_fullLayout ? "lstFnev" : "cmdOpen")->focus();
}

void LoginForm::save()
{
    const Alkalmazo& employer = m_editor->row();
    if (const Verdict refusal = checkEmployer(employer, m_severalCompanies))
        return tell(*refusal);
    if (!employer.isStored())
        return createAndEnter(employer);
    m_registry.saveChanges(m_editor->loadedRow(), employer);
    stopEditing();
}

void LoginForm::createAndEnter(Alkalmazo employer)
{
    prompter().notice("Az új felhasználói adatkönyvtár létrehozása...", Prompter::untilKey);
    createCompany(m_registry, employer);
    prompter().notice("Az új felhasználói adatkönyvtár létrehozása kész!", 2s);
    finish({LoginResult::Outcome::Entered, m_year, m_password->rights().role, openCompany(m_registry, employer)});
}

void LoginForm::deleteChosen()
{
    const Alkalmazo employer = chosenCompany();
    if (!canDeleteCompany(employer)) {
        prompter().ask({.text = "Ez a felhasználó nem törölhető !", .icon = Icon::Stop, .title = employer.fnev});
        return;
    }
    enum { No = 1, ToTrash, ForGood };
    const int answer = prompter().valasz(
        {.question =
             QString("Biztosan törölni akarja ezt a céget:\n%1 (mappa: %2)\nés a benne lévő személyek adatait ?")
                 .arg(employer.fnev, employer.dir),
         .captions = {"Nem", "Igen, lomtárba", "Véglegesen, lomtár nélkül"},
         .title = employer.fnev});
    if (answer != ToTrash && answer != ForGood)
        return;

    prompter().notice("Törlés...", Prompter::untilKey);
    deleteCompany(m_registry, employer, answer == ToTrash ? Disposal::ToTrash : Disposal::ForGood);
    prompter().notice("Törlés kész !");
    const int position = m_companies.current();
    std::erase_if(m_offered, [&](const Alkalmazo& row) { return row.recno == employer.recno; });
    listCompanies();
    m_companies.moveTo(position);
}

void LoginForm::restoreDeleted()
{
    if (!hasRole(Role::Privileged))
        return;
    std::optional<Alkalmazo> employer = restorableCompany(m_registry, m_year);
    if (!employer)
        return prompter().inform("Nincs visszaállítható cégmappa");
    if (!prompter().confirm("Visszaállítsuk a törölt cégmappát: " + employer->dir))
        return;
    m_registry.db().recall(*employer);
    prompter().notice("A visszaállított mappa a következő belépéskor választható");
}

void LoginForm::searchCompanies()
{
    runCompanySearch(m_workspace, m_registry, m_year);
}

void LoginForm::printStatistics()
{
    if (m_workspace.printing().layoutExists("zanlibs"))
        m_workspace.openForm("zanlibs", {.key = m_year, .extra = {chosenCompany().recno}});
}

void LoginForm::printRegistrationSheets()
{
    if (hasRole(Role::Privileged))
        m_workspace.openForm("nyenyilap", {.key = m_year, .extra = {chosenCompany().recno}});
}

void LoginForm::checkAllCompanies()
{
    if (!m_editing && hasRole(Role::Administrator) && m_workspace.printing().layoutExists("zanlibs"))
        finish({LoginResult::Outcome::CheckAllCompanies, m_year, Role::Administrator});
}

} // namespace zan
