// "Bérezési adatok"; its grids are in pay_grids.cpp.

#include "core/text.h"
#include "forms/employees/sections.h"
#include "forms/master/title_settings.h"
#include "payroll/employees/checks.h"
#include "payroll/employees/pay_data.h"
#include "payroll/rules/absence_fee.h"
#include "payroll/rules/law.h"
#include "payroll/rules/rulebook.h"

#include <QApplication>

namespace zan::employees {
namespace {

/// The codes up to this one are the authorities'.
const QString lastReservedPayee = QStringLiteral("0100");

void addBasePay(EmployeeForm& form, Panel& panel)
{
    const auto isTeacher = [&form] { return form.person().zan134 == PayForm::Teacher; };
    Input& pay = form.field(&Zantovar::zan116).label("Összege:").mask("99 999 999");
    // By the time the field is left the record holds the new amount, so the previous one is passed
    // along from the control for comparison.
    pay.onLeave([&form, &pay] { basePayEntered(form.editPerson(), pay.oldValue().number(), form.prompter()); });
    panel.row(form.field(&Zantovar::zan115).label("Változás dátuma:"), pay,
              form.label([&form] { return basePayUnit(form.person()); }).named("lblFt_ho"));
    // The hourly fee depends on the form of pay, so it is recomputed as soon as that changes; the
    // unit after the amount is a function and follows as well.
    panel.row(form.szotar(&Zantovar::zan134).wide().onChange([&form] { computeHourlyFee(form.editPerson()); }));

    Input& hours = form.field(&Zantovar::zan53).mask("99.9");
    hours.label([&form] { return hoursCaption(form.person()); });
    hours.onLeave([&form, &hours] { hoursEntered(form.editPerson(), hours.oldValue().number(), form.prompter()); });
    // The fee is computed, hence read-only, and appears only for teachers. Its caption is tied to
    // the field.
    Input& fee = form.field(&Zantovar::zan55).mask("9999").width(6).readOnly().visibleIf(isTeacher);
    panel.row(hours, "óra", fee, caption(form, fee, "Ft/óra"));
}

// The title is read at the click, not when the button is made, so the settings open for whatever
// is selected then. The combo is captured by reference and must live as long as the button.
Button& titleButton(EmployeeForm& form, const Combo& title)
{
    Button& button = form.button("cmdJogcím", "...", [&form, &title] {
        master::openTitleSettings(form.workspace(), title.integer(), title.display(title.value()));
    });
    button.small().tip("Jogcím beállítások").status("Jogcím beállítások ablak megnyitása a beállított jogcímmel");
    return button.enabledIf([&title] { return title.integer() > noTitle; });
}

void addTaxation(EmployeeForm& form, Panel& panel)
{
    Combo& title = form.szojog(&Zantovar::zan133);
    title.label("Kötelezettségek jogcíme:").wide().onChange([&form] { titleChosen(form.rules(), form.editPerson()); });
    panel.row(title, titleButton(form, title));
    panel.row(form.field(&Zantovar::zan136), form.field(&Zantovar::zan31).label("Családi kedv. egyedül érv.?"));

    // The limit and its caption show only for the tax method that uses the person's own supplement
    // limit.
    Input& limit = form.field(&Zantovar::zan140).label("").mask("99 999 999").tip("Adóalap-kiegészítés alsó határa");
    limit.visibleIf([&form] { return form.person().zan132 == TaxMethod::OwnSupplementLimit; });
    panel.row(form.szotar(&Zantovar::zan132).wide(), limit, caption(form, limit, "Ft-tól"));
}

Number minimumWage(EmployeeForm& form)
{
    return form.rules().parameters(form.workspace().ho()).par_minber;
}

// Works in two ways. During editing it toggles the base of the person on the form and asks
// nothing. Otherwise it asks which base to set and applies it to the listed employees.
void setContributionBases(EmployeeForm& form)
{
    if (form.isEditing())
        return toggleContributionBase(form.editPerson(), minimumWage(form));
    // Answers are numbered from 1 in the order of the captions: 1 leaves everything as it is, 2
    // sets the minimum base, and 3, which has no name here, means the declared pay.
    enum { No = 1, Minimum };
    // The caption speaks of a base by occupation only if the law table covers the first month of
    // the form's year; the answer is handled the same either way.
    const QString floor = law::minimumBaseByOccupation.contains({form.ev(), 1}) ? "Foglalkozás szerinti" : "Minimum";
    const int answer = form.prompter().valasz({"Beállítsuk a havi járulékalapokat ?",
                                               {"Nem", floor + " járulékalapra", "Havi alapbér szerinti bejelentésre"},
                                               No,
                                               Icon::Exclamation});
    if (answer <= No)
        return;
    const ContributionBase base = answer == Minimum ? ContributionBase::Minimum : ContributionBase::DeclaredPay;
    // Rules and wage are fetched once before the run, so every employee is computed from the same
    // figures.
    const Rulebook rules = form.rules();
    const Number wage = minimumWage(form);
    form.changeListed([&](Zantovar& employee) { setContributionBase(rules, employee, base, wage); });
}

void addContributionAllowance(EmployeeForm& form, Panel& panel)
{
    Input& kind = form.szotar(&Zantovar::zan64).label("Szoc.adókedvezmény:").wide().checkedOnLeaving();
    // The check receives the person for editing, not just for reading, so it can adjust the record
    // as well as judge it.
    panel.row(kind.check([&form] { return checkContributionAllowance(form.editPerson(), form.ev()); }));
    Input& until = form.field(&Zantovar::zan62).label("");
    panel.row(form.field(&Zantovar::zan61).label("időtartama:"), caption(form, until, "-"), until);

    // A double click acts only during editing, so it can reach only the toggle for one person. The
    // group run is left to the button.
    Input& base = form.field(&Zantovar::zan63).mask("99,999,999").onDoubleClick([&form] {
        if (form.isEditing())
            setContributionBases(form);
    });
    Button& group = updateButton(form, "cmdContributionBases", "Járulék alap csoportos beállítása",
                                 [&form] { setContributionBases(form); });
    // Hidden once the year is past the last one in the law table, or when the base field itself is
    // not wanted.
    group.visibleIf(
        [&form, &base] { return base.isWanted() && form.ev() <= law::minimumBaseByOccupation.until.year(); });
    panel.row(base, group);
}

void addNetPayTransfer(EmployeeForm& form, Panel& panel)
{
    panel.row(
        form.field(&Zantovar::zan33).check([&form] { return checkBankAccount(form.person().zan33); }, Told::Notice));
    // Passes the last reserved code as a bound, which the payee column of the deductions does not.
    Combo& payee = payeeCombo(form, &Zantovar::zan26, lastReservedPayee);
    panel.row(payee.label("Átut. címe:").wide());
}

void addAverages(EmployeeForm& form, Panel& panel)
{
    // Without this column in the database the whole row is left out, so nothing here binds to a
    // missing field.
    if (!form.db().has(&Zantovar::zan104))
        return;
    Input& average = form.field(&Zantovar::zan106).mask("9,999,999");
    average.label([&form] {
        // The column is tested first: if it is missing, the person is not examined and the caption
        // falls back to the monthly average.
        const bool quarterly = form.db().has(&Zantovar::zan107) && isAverageOfQuarters(form.person());
        return QString(quarterly ? "n.évi á.keresete:" : "havi á.keresete:");
    });
    // The daily figure is computed from the person by dailyAverage and is not a stored field.
    panel.row(form.field(&Zantovar::zan104).label("").mask("9999"), "évben", form.field(&Zantovar::zan105).label(""),
              average, form.numberField(form.persons.computed("txtZan106n", dailyAverage), "999,999").label("napi:"));
}

// Asks for the month up to which the absence fee is computed, offering a proposal. Input that
// cannot be read as a month ends in a beep and a notice, with no record changed.
void recomputeAbsenceFee(EmployeeForm& form)
{
    const QString proposal = proposedAbsenceFeeMonth(form.person(), form.ev());
    const Value answer = form.prompter().egyinput("Távolléti díj számítás (tavalyi év+)hónapig", proposal);
    const std::optional<Month> upTo = parseAbsenceFeeMonth(answer.text(), form.ev());
    if (!upTo) {
        QApplication::beep();
        return form.prompter().notice("Hibás hónap");
    }
    const Rulebook rules = form.rules();
    // One computation serves both branches, so the person being edited and the stored employees
    // get their fee by the same rules up to the same month. Only the stored run asks for
    // confirmation first.
    const auto compute = [&](Zantovar& employee) { tavdij(rules, employee, *upTo); };
    if (form.isEditing())
        compute(form.editPerson());
    else
        form.recomputeStored("Újraszámítsuk " + upTo->text() + ". hónapig a távolléti díjat?", compute);
}

void addAbsenceFee(EmployeeForm& form, Panel& panel)
{
    // Both the month and the fee column are needed; with either missing, the row and its button
    // are left out.
    if (!form.db().has(&Zantovar::zan112) || !form.db().has(&Zantovar::zan113))
        return;
    Button& recompute =
        updateButton(form, "cmdAbsenceFee", "Távolléti díj újraszámítása", [&form] { recomputeAbsenceFee(form); });
    panel.row(form.field(&Zantovar::zan113).label(""),
              form.field(&Zantovar::zan112).label("hóig számított távol. díja:"),
              form.label([&form] { return absenceFeeUnit(form.person()); }).named("lblFt_táv"),
              recompute.tip("Távolléti díj aktualizálása"));
}

} // namespace

// Rows appear in the order of these calls. The two halves are filled first, and the grids then go
// onto the page itself, below them.
void addPayPage(EmployeeForm& form, Panel& page)
{
    auto [left, right] = page.split(1, 1);
    addBasePay(form, left);
    addTaxation(form, left);
    addContributionAllowance(form, right);
    addNetPayTransfer(form, right);
    addAverages(form, right);
    addAbsenceFee(form, right);
    addPayGrids(form, page);
}

} // namespace zan::employees
