/*
 * Fills in or proposes the fields that follow from one just entered on an employee, a tax
 * allowance, a deduction or a dependant, and decides which list items are offered. The functions
 * work on rows in memory and leave saving to the caller. Values entered by hand are mostly
 * respected: many proposals go only into an empty field or one still holding the earlier proposal.
 * Legal rules are switched by year through one shared test, and the rulebook supplies the year,
 * dictionaries and amounts.
 */
#include "payroll/employees/proposals.h"

#include "core/identifiers.h"
#include "core/prompter.h"
#include "core/text.h"
#include "payroll/rules/ages.h"
#include "payroll/rules/deductions.h"
#include "payroll/rules/law.h"
#include "payroll/rules/leave_quota.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/status.h"
#include "payroll/rules/tax_allowances.h"
#include "rows/zanatut.h"

namespace zan::employees {
namespace {

constexpr int sexAndBirthDigits = 7;
/// The item of ZAN139 for one who has reached the retirement age.
constexpr int oldAgePensioner = 9;
// Sick leave figures that startEntered may replace; another figure is taken as entered on purpose.
constexpr std::array fullSickLeaveQuotas = {0, 10, 15};
/// The highest percentage that the field takes stands for the whole income.
constexpr Number wholeIncome = 99.99_n;

bool isInForce(Month from, int ev)
{
    // Compares years only: a rule starting in July counts as in force for the whole of that year.
    return ev >= from.year();
}

int paidLeaveQuota(const Rulebook& rules, const Zantovar& employee)
{
    return fizszab_nap(rules.ev(), employee.zan11, employee.zan43, employee.zan44);
}

int sickLeaveQuota(const Rulebook& rules, const Zantovar& employee)
{
    return betszab_nap(rules.dictionaries(), rules.ev(), employee.zan43, employee.zan44, employee.zan46);
}

/// Under that age in a month of the year, as one is up to the end of the birthday month, and a citizen of a country
/// whose people may claim the allowance.
bool qualifiesAsYoung(const Rulebook& rules, const Zantovar& employee, int age)
{
    return isUnderAllowanceAge(employee.zan11, age, rules.month(1))
           && acceptsCitizenship(rules.dictionaries(), rules.ev(), employee.zan22);
}

} // namespace

Date endOfBirthdayMonth(const QString& personId, int age)
{
    // For a birthday on 15 March 2000 and age 25 this is 31 March 2025.
    return Month::of(szuldate(personId).addYears(age)).lastDay();
}

std::optional<Zantovar> earlierEntryOf(const Database& db, const Zantovar& employee)
{
    std::optional<Zantovar> first = db.from<Zantovar>().where(&Zantovar::zan12, employee.zan12).first();
    // The name alone may belong to somebody else, so the leading digits of the identifier must
    // agree too. Only the first row found is examined.
    if (first && first->zan11.left(sexAndBirthDigits) != employee.zan11.left(sexAndBirthDigits))
        return {};
    return first;
}

void startNewEmployee(Zantovar& employee)
{
    if (employee.zan22 <= noItem)
        employee.zan22 = CitizenshipItem::Hungarian;
}

void takeOverPersonalData(Zantovar& employee, const Zantovar& earlier)
{
    // Set aside because the loop overwrites the text columns, the identifier among them. Dates,
    // numbers and flags of the new entry are not touched.
    const QString personId = employee.zan11;
    const RowType& type = Zantovar::rowType();
    for (int column = 0; column < type.columnCount(); ++column) {
        if (type.column(column).type == FieldType::Text)
            employee.set(column, earlier.get(column));
    }
    employee.zan11 = personId;
}

void proposeBirthName(Zantovar& employee)
{
    // Proposed for men only, and an existing birth name is never replaced.
    if (isBlank(employee.zan14) && isMan(employee.zan11))
        employee.zan14 = employee.zan12;
}

void taxIdLeft(Zantovar& employee)
{
    const QString offered = taxIdBeginning(szuldate(employee.zan11));
    // Only an untouched beginning is cleared; once a further digit is typed the texts differ and
    // the entry stays.
    if (!offered.isEmpty() && trim(employee.zan138) == offered)
        employee.zan138.clear();
}

void pensionerFlagChanged(Zantovar& employee, Date today)
{
    // Clearing the flag drops the status as well. Setting it proposes old age only if the person
    // has the right to it on `today`; otherwise zan139 is left as it is.
    if (!employee.zan125)
        employee.zan139 = noItem;
    else if (nyugjog_2009(employee.zan11, today))
        employee.zan139 = oldAgePensioner;
}

bool hasPensionerStatus(const Zantovar& employee, int ev)
{
    return employee.zan125 || isInForce(law::earlyPensionsReplacedFrom, ev);
}

bool isPensionerStatusOffered(const Zantovar& employee, int ev, int item, int highest)
{
    // The last item is withheld from those without the pensioner flag; every other item is offered
    // to them.
    if (!employee.zan125)
        return item != highest;
    const int yearsSinceReform = ev - law::earlyPensionsReplacedFrom.year();
    if (item == noItem || isInForce(law::workingPensionersLimitedFrom, employee.zan129.year()))
        return true;
    // In the year of the reform only the last item is offered, in the next year only the old-age
    // item, and in other years all of them. "No item" was already admitted above.
    return yearsSinceReform == 0 ? item == highest : yearsSinceReform != 1 || item == oldAgePensioner;
}

bool isCooperativeMember(const Alkalmazo& employer, const Zantovar& employee)
{
    return employer.diakszov && employee.zan123;
}

void computeLeaveQuotas(const Rulebook& rules, Zantovar& employee)
{
    // Returning early protects the member's own figures in zan126 and zan127 from being
    // overwritten.
    if (isCooperativeMember(rules.employer(), employee))
        return;
    employee.zan126 = paidLeaveQuota(rules, employee);
    employee.zan127 = sickLeaveQuota(rules, employee);
}

void startEntered(const Rulebook& rules, Zantovar& employee, Date before)
{
    if (!isCooperativeMember(rules.employer(), employee)) {
        // A quota already present is kept here, whereas computeLeaveQuotas replaces it.
        if (employee.zan126.isZero())
            employee.zan126 = paidLeaveQuota(rules, employee);
        const bool withinTheYear =
            employee.zan43.year() == rules.ev() && (employee.zan44.isEmpty() || employee.zan44.year() == rules.ev());
        // A stored 10 is recomputed for the new start, but a 7 is kept. Employment reaching
        // outside the year leaves the figure alone too.
        if (withinTheYear && std::ranges::count(fullSickLeaveQuotas, employee.zan127.toInt()) > 0)
            employee.zan127 = sickLeaveQuota(rules, employee);
    }
    employee.zan45 = std::max(employee.zan45, noItem);
    // zan115 follows the start while it is empty or equal to the old start: moving 1 March to 1
    // April takes it along, but a later pay change on 1 June stays.
    if (employee.zan115.isEmpty() || employee.zan115 == before)
        employee.zan115 = employee.zan43;
}

void endEntered(Zantovar& employee)
{
    if (employee.zan44.isEmpty())
        employee.zan45 = noItem;
    // An absence still open at the end of employment closes on the same day. With no end date this
    // assigns an empty date and changes nothing.
    if (!employee.zan65.isEmpty() && employee.zan66.isEmpty())
        employee.zan66 = employee.zan44;
}

void absenceStartEntered(Zantovar& employee)
{
    // Without a start there is no absence, so its end and its kind are cleared together. With a
    // start, a zan67 of 0 is still normalised to `noItem`.
    if (employee.zan65.isEmpty())
        employee.zan66 = {};
    if (employee.zan65.isEmpty() || employee.zan67 == 0)
        employee.zan67 = noItem;
}

void jobChosen(const Rulebook& rules, Zantovar& employee)
{
    if (employee.zan49 > noItem) {
        const QString occupation = trim(rules.dictionaries().item(Dictionary::Job, employee.zan49).kod42);
        // The text is fitted to the column before storing. This does not run occupationEntered,
        // which depends on zan51.
        employee.zan51 = rules.db().fitted(&Zantovar::zan51, occupation);
    }
}

void occupationEntered(Zantovar& employee)
{
    // The ninth major group holds the unskilled occupations.
    if (employee.zan51.startsWith('9'))
        employee.zan24 = true;
}

bool isTaxAllowanceOffered(const Rulebook& rules, const Zantovar& employee, int kind)
{
    const int ev = rules.ev();
    // Before the narrowing year, the allowances for mothers and the young are offered regardless
    // of sex, age and citizenship, as long as the allowance itself is in force.
    const bool anybody = !isInForce(law::personalAllowancesNarrowedFrom, ev);
    switch (kind) {
    case TaxAllowance::None:
    case TaxAllowance::Employee:
    case TaxAllowance::UnionFee:
    case TaxAllowance::Disability:
    case TaxAllowance::PensionFund:
    case TaxAllowance::MutualFund: return true;
    case TaxAllowance::Family: return isInForce(law::familyAllowanceOffTax.from, ev);
    case TaxAllowance::FirstMarriage: return isInForce(law::firstMarriageFrom, ev);
    case TaxAllowance::MotherOfFour:
        return isInForce(law::motherOfFourFrom, ev) && (anybody || isWoman(employee.zan11));
    case TaxAllowance::Under25:
        return isInForce(law::under25From, ev) && (anybody || qualifiesAsYoung(rules, employee, 25));
    case TaxAllowance::MotherUnder30:
        return isInForce(law::motherUnder30From, ev)
               && (anybody || (isWoman(employee.zan11) && qualifiesAsYoung(rules, employee, 30)));
    default: return false;
    }
}

void taxAllowanceChosen(const Rulebook& rules, const Zantovar& employee, Berado& allowance)
{
    const int kind = allowance.ado12;
    // One branch runs per call, so ado16 is zeroed only when no earlier branch matched. An end
    // date already in ado15 is kept.
    if (kind == TaxAllowance::MotherOfFour && isInForce(law::motherOfFourFrom, rules.ev()))
        allowance.ado16 = wholeIncome;
    else if (kind == TaxAllowance::Under25 && allowance.ado15.isEmpty())
        allowance.ado15 = endOfBirthdayMonth(employee.zan11, 25);
    else if (kind == TaxAllowance::MotherUnder30 && allowance.ado15.isEmpty())
        allowance.ado15 = endOfBirthdayMonth(employee.zan11, 30);
    else if (kind == TaxAllowance::Disability && isInForce(law::disabilityOffBaseFrom, rules.ev()))
        allowance.ado13 = disabledPersonsAllowance(rules.ev(), rules.parameters(1).par_minber);
    else
        allowance.ado16 = 0;
}

void proposeTaxAllowanceAmount(const Rulebook& rules, int month, Berado& allowance)
{
    const bool upToAverageWage =
        (allowance.ado12 == TaxAllowance::Under25 && isInForce(law::under25From, rules.ev()))
        || (allowance.ado12 == TaxAllowance::MotherUnder30 && isInForce(law::motherUnder30From, rules.ev()));
    // An amount already entered stays; the average wage is that of the given month, not of
    // January.
    if (upToAverageWage && allowance.ado13.isZero())
        allowance.ado13 = rules.parameters(month).par_atlber;
}

bool mayClaimContributionRelief(const Berado& allowance, int ev)
{
    return allowance.ado12 == TaxAllowance::Family && isInForce(law::familyContributionReliefFrom, ev);
}

void askWhetherClaimedAlone(Zantovar& employee, const Berado& allowance, Prompter& prompter)
{
    // The question comes up only if the flag is not yet set, so a confirmed answer is not asked
    // for again.
    if (allowance.ado12 == TaxAllowance::Family && allowance.ado13 > employee.zan116 && !employee.zan31)
        employee.zan31 = prompter.confirm("A családi kedvezményt egyedül érvényesíti?");
}

void payeeChosen(const Rulebook& rules, Zanlevon& deduction, Prompter& prompter)
{
    // A payee that is not on file leaves the deduction unchanged.
    const std::optional<Zanatut> payee = rules.db().from<Zanatut>().where(&Zanatut::atu11, deduction.lev19).first();
    if (!payee)
        return;
    const Dictionaries& dictionaries = rules.dictionaries();
    // A garnishment's text holds the case number.
    if (!isGarnishmentOrder(dictionaries, deduction.lev11)) {
        // This uses the kind the deduction already has, because the payee's own kind is proposed
        // only further down.
        if (const QString kind = dictionaries.szoertek(deduction.lev11, Dictionary::DeductionKind); !kind.isEmpty())
            prompter.notice(kind);
        deduction.lev18 = rules.db().fitted(&Zanlevon::lev18, payee->atu12);
    }
    if (deduction.lev11 <= noItem) {
        // The payee's kind is used only if the dictionary still knows it, and only for a deduction
        // without a kind; otherwise the field is set to `noItem`.
        const bool known = payee->atu17 > noItem && dictionaries.find(Dictionary::DeductionKind, payee->atu17);
        deduction.lev11 = known ? payee->atu17 : noItem;
    }
}

void dependantsTaxIdEntered(Zangyer& dependant)
{
    // The identifier must be valid before a birth date is read from it, and a date already entered
    // takes precedence.
    if (dependant.gye17.isEmpty() && isValidTaxId(dependant.gye18))
        dependant.gye17 = birthDateOfTaxId(dependant.gye18);
}

} // namespace zan::employees
