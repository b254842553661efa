/*
 * Collects the choices for opening the next year, has openYear carry them out, and moves the
 * workspace to the company that results. The radio groups write numbers counted from 1 into the
 * members, and open() turns them into enums. Windows that should follow are queued until this one
 * has closed.
 */
#include "forms/service/year_opening_form.h"

#include "kit/calculator.h"
#include "kit/progress_window.h"
#include "payroll/service/year_opening.h"

namespace zan::service {

bool YearOpeningForm::mayOpen(Workspace& workspace)
{
    return mayOpenYear(workspace.company(), workspace.prompter());
}

YearOpeningForm::YearOpeningForm(Workspace& workspace)
    : Window(workspace.windowContext(), "beropen",
             "Új év nyitása: törzsadatok, szótárak másolása, paraméterek beállítása"),
      m_workspace(workspace),
      m_raise(int(proposedRaise(workspace.company().ev()))),
      m_service(hasStructureFiles(workspace.company()))
{
    const Company& closed = workspace.company();
    body().row(textField("txtEv", 4).setValue(QString::number(closed.ev() + 1)).label("Új év:").readOnly(),
               textField("Text1").setValue(closed.employer().fnev).label("Felhasználó:").width(40).wide().readOnly());

    auto [employees, contractors] = body().group("Másolandó törzsadatok:").split(1, 1);
    employees.row("Főállásúak")
        .row(options(variable("optAllando", m_employees),
                     {"Kivétel nélkül mindenki", "Kilépettek kivételével", "Üres állomány"}, Qt::Vertical));
    contractors.row("Megbízottak")
        .row(options(variable("optAlkalmi", m_contractors),
                     {"Kivétel nélkül mindenki", "Csak múlt évi kifizetésűek", "Üres állomány"}, Qt::Vertical));

    // The fourth option is appended last, so the numbers of the other three hold whether or not it
    // is offered.
    QStringList raises = {"Csak régiről újra", "FEOR szerint újra", "Nem kell"};
    if (offersExpectedRaise(closed.ev()))
        raises << "Elvárt";
    // Without this row m_raise keeps the proposed value from the constructor, and open() still
    // passes it on.
    if (isMainCompanyOpened(closed))
        body().row(options(variable("optMinber", m_raise), raises).label("Minimálbérek felemelése:"));
    // When the box is not offered m_service is false, so no service follows.
    if (m_service)
        body().row(igenem(variable("chkSzerviz", m_service)).label("Adatbázis szerviz:"));

    Button& cancel = cancelButton().tip("Kilépés").status("Kilépés új év nyitása nélkül").onRightClick([this] {
        if (context().administrator)
            Calculator(context()).exec();
    });
    body().buttons(okButton([this] { open(); }).asDefault().tip("Másolás indítása").status(windowTitle()), cancel);
    setPreferredSize(600, 0); // For the title.
}

void YearOpeningForm::open()
{
    const OpeningChoices choices{EmployeesToCarry(m_employees), ContractorsToCarry(m_contractors), WageRaise(m_raise)};
    // The lambda ends the progress window's life before the company is switched and the closing
    // message appears.
    const OpenedYear opened = [&] {
        ProgressWindow progress("Új év nyitása");
        return openYear(m_workspace.company(), choices, prompter(), progress);
    }();
    m_workspace.switchCompany(opened.employer);
    // What to check stays until it is read: a passing notice would give way to the service's own.
    if (opened.hasBuiltInValues)
        prompter().inform(closingMessage(opened));
    else
        prompter().notice(closingMessage(opened));

    // The callbacks run after this form has closed, so they capture the workspace and not the
    // form. The argument 1 is Pace::Fast, which makes the service start by itself.
    Workspace& workspace = m_workspace;
    if (m_service)
        workspace.whenNoWindowIsOpen([&workspace] { workspace.openForm("addzip", {.extra = {1}}); });
    if (opened.hasBuiltInValues)
        workspace.whenNoWindowIsOpen([&workspace] { workspace.openForm("zanparm"); });
    accept();
}

void YearOpeningForm::closed()
{
    // Applies to whichever company the workspace holds at closing, after a cancel as well as after
    // an opening.
    m_workspace.company().lock().share();
}

} // namespace zan::service
