#include "core/text.h"
#include "payroll/rules/contributions.h"
#include "payroll/run/item_list.h"
#include "payroll/run/phases.h"

namespace zan::run {
namespace {

// Return fields (jog16) that make an allowance special.
const QStringList untaxedPaidElsewhere{"ADB71", "ADT21"};
const QStringList untaxedPaidHere{"ADB75", "ADB088", "ADB085", "ADB389"};
const QStringList grantedOnce{"ADO109", "ADO110"};

/// Notes income that bears no tax. True if the employer only has to know of it, not to pay it.
bool noteUntaxedIncome(PayrollState& s, const Zanpot& allowance, const Berjogcm& title)
{
    const bool counts = s.month >= law::untaxedIncomeCounts.from;
    if (s.rules.titles().is(title, SpecialTitle::FamilyAllowance)) {
        if (counts)
            s.income.hcsp = s.totals.ho_08 = allowance.pot12;
        return true;
    }

    const bool paidElsewhere = untaxedPaidElsewhere.contains(title.jog16);
    if (counts && (paidElsewhere || untaxedPaidHere.contains(title.jog16))) {
        Beralk& occasional = s.rows.occasionalTotals ? *s.rows.occasionalTotals : s.rows.occasionalTotals.emplace();
        occasional.all11 = s.employee.zan11;
        occasional.ho_00 = s.month.text();
        occasional.ho_08 = s.income.hanj += allowance.pot12;
    }
    return paidElsewhere;
}

bool isSupplement(const PayrollState& s, const Berjogcm& title)
{
    return s.rules.titles().is(title, SpecialTitle::Supplement);
}

Number wholeMonthAmount(const PayrollState& s, const Zanpot& allowance, const Berjogcm& title)
{
    if (allowance.pot12 < 0)
        return allowance.pot12;
    if (allowance.pot12.isZero() && allowance.pot14 > 0 && isSupplement(s, title))
        return roundedPercent(monthAtGradePay(s, s.grade.besorolas), allowance.pot14);
    return max(allowance.pot12, percentOf(s.grade.atlagber, allowance.pot14));
}

/// The part of the month for which a time-proportional allowance is not due: the days that the base pay does not pay,
/// counted as the base pay counts them, and never more than the month. One that counts into the absence fee is paid
/// for the days of leave and sick leave as a part of that fee.
Number unearnedShare(const PayrollState& s, const Berjogcm& title)
{
    const Days& days = s.days;
    if (title.jog19)
        return min((days.missed + s.payslip.blt33 + days.sznap) / days.ofMonth, Number(1));
    return min(s.terms.lnaptari ? days.nnap / daysOfPayMonth : days.missed / days.ofMonth, Number(1));
}

/// The `fenkar` client pays the sick days' part of a supplement at the rate of sick leave. Returns that pay. The sick
/// pay of a supplement that counts into the absence fee holds that part already, so that the supplement only loses
/// the sick days, once: a time-proportional one has lost them with the days not worked.
Number splitOffSickLeave(const PayrollState& s, const Berjogcm& title, Number& amount)
{
    const int sickLeave = s.terms.absenceTitles.betszab;
    if (!s.client.fenkar || !isSupplement(s, title) || s.payslip.blt33 <= 0 || !isUsable(sickLeave))
        return 0;
    const Number ofSickDays = amount * s.payslip.blt33 / s.terms.payableDays();
    if (title.jog19) {
        if (!title.jog17)
            amount -= round(ofSickDays);
        return 0;
    }
    amount -= round(ofSickDays);
    return roundedPercent(ofSickDays, s.rules.titles().title(sickLeave).jog18);
}

/// The employer's payment into a fund is a percentage of the month's wages, not of the base pay.
Number fundPayment(PayrollState& s, const Zanpot& allowance, const Berjogcm& title)
{
    const Number payment = round(max(allowance.pot12, percentOf(s.totals.ho_13, allowance.pot14)));
    (s.rules.titles().is(title, SpecialTitle::PensionFund) ? s.income.nyugpot : s.income.egpot) = payment;
    s.income.potsz = allowance.pot14;
    return payment;
}

/// What is taxed at source is paid as an occasional item, except by the `wendrik` client.
bool goesOnPayslip(const PayrollState& s, const Berjogcm& title)
{
    return title.jog13 <= TaxType::Aggregated || s.client.wendrik;
}

int taxTreatment(const PayrollState& s, const Berjogcm& title)
{
    if (title.jog13 == TaxType::TaxFree)
        return TaxAllowance::TaxFree;
    const bool hasTaxFreePart =
        title.jog13 == TaxType::FringeBenefit
        && !s.rules.dictionaries().szoertek(TaxAllowance::TaxFreePart, Dictionary::TaxAllowance).isEmpty();
    return hasTaxFreePart ? TaxAllowance::TaxFreePart : TaxAllowance::None;
}

void addItem(PayrollState& s, const Zanpot& allowance, const Berjogcm& title, const Number& amount)
{
    Zanber item = automaticItem(s, allowance.pot11, amount);
    item.ber13 = allowance.pot16;
    item.ber17 = title.jog13 <= TaxType::Aggregated;
    item.ber18 = goesOnPayslip(s, title);
    item.ber19 = taxTreatment(s, title);
    // A regular occasional item would be copied into the next month, which makes its own.
    item.ber23 = item.ber18 && (allowance.pot13.isEmpty() || allowance.pot13 >= Date(s.ev, 12, 31));

    // An unchanged occasional item stays, with the withholdings that may have been computed for it since.
    const auto same = std::ranges::find_if(s.earlierBenefits, [&](const Zanber& earlier) {
        return !item.ber18 && earlier.ber27 == item.ber27 && earlier.ber14 == item.ber14;
    });
    if (same != s.earlierBenefits.end()) {
        item = std::move(*same);
        s.earlierBenefits.erase(same);
    }
    s.rows.items.push_back(std::move(item));
}

/// A benefit in kind is no money, so it comes off the net pay again under the deduction "<title> miatt".
void deductBenefitInKind(PayrollState& s, const Berjogcm& title, const Number& amount)
{
    if (const Zankodszo* kind = benefitInKindDeduction(s.rules.dictionaries(), title))
        appendSlot(s.payslip, SlotGroup::Deductions, kind->kod2, amount);
}

void enterTaxable(PayrollState& s, int title, const Number& amount)
{
    appendSlot(s.payslip, SlotGroup::Allowances, title, amount);
    s.payslip.blt16 += amount;
}

void enterOnPayslip(PayrollState& s, const Berjogcm& title, const Number& amount)
{
    addToBases(s, title, amount);
    addToExemptions(s, title, amount);
    if (title.jog13 == TaxType::TaxFree) {
        appendSlot(s.payslip, SlotGroup::TaxFree, title.jog10, amount);
        return;
    }
    addToTaxableTotals(s, title, amount);
    enterTaxable(s, title.jog10, amount);
    if (title.jog13 == TaxType::FringeBenefit)
        deductBenefitInKind(s, title, amount);
}

void pay(PayrollState& s, Zanpot& allowance, const Berjogcm& title, Number ujpot)
{
    s.income.nyelvpot += when(s.rules.titles().is(title, SpecialTitle::LanguageAllowance), ujpot);
    if (title.jog13 == TaxType::Aggregated && !isWageType(title) && allowance.pot14 > 0)
        ujpot = fundPayment(s, allowance, title);

    if (!isBlank(allowance.pot16))
        addItem(s, allowance, title, ujpot);
    else if (grantedOnce.contains(title.jog16) && allowance.pot13.isEmpty())
        allowance.pot13 = s.hovege;

    if (goesOnPayslip(s, title))
        enterOnPayslip(s, title, ujpot);
}

/// Returns the sick-leave pay that was split off the allowance.
Number takeAllowance(PayrollState& s, Zanpot& allowance, const Berjogcm& title)
{
    // A taxable allowance keeps the work number of its first month.
    if (title.jog13 > TaxType::TaxFree && isBlank(allowance.pot16)) {
        drawWorkNumber(s);
        allowance.pot16 = s.munkaszam;
    }

    Number ujpot = wholeMonthAmount(s, allowance, title);
    if (title.jog17)
        ujpot -= round(ujpot * unearnedShare(s, title));
    const Number betpot = splitOffSickLeave(s, title, ujpot);

    if (!round(ujpot).isZero())
        pay(s, allowance, title, round(ujpot));
    if (betpot > 0) {
        // Sick pay is wage of the month like the rest of the supplement.
        const Berjogcm& sickLeave = s.rules.titles().title(s.terms.absenceTitles.betszab);
        addToTaxableTotals(s, sickLeave, betpot);
        enterTaxable(s, sickLeave.jog10, betpot);
    }
    return atLeastZero(betpot);
}

void bookSickLeaveShares(PayrollState& s, const Number& betszabra)
{
    const Berjogcm& title = s.rules.titles().title(s.terms.absenceTitles.betszab);
    drawWorkNumber(s);
    s.rows.items.push_back(automaticItem(s, title.jog10, betszabra));
    s.rows.items.back().ber17 = true;

    for (Number* exempt : {&s.income.gy4adokedv, &s.income.am25kedv, &s.income.anya30kedv})
        *exempt += when(*exempt > 0, betszabra);
    s.bases.tb_alap += when(title.jog22 || title.jog24, betszabra);
    s.bases.nyug_alap += when(title.jog32 || title.jog34, betszabra);
}

} // namespace

void takeAllowances(PayrollState& s)
{
    Number betszabra;
    for (Zanpot& allowance : s.rows.allowances) {
        const Berjogcm* title = s.rules.titles().find(allowance.pot11);
        if (!title || allowance.pot11 == noTitle || !isInForce(allowance.pot13, s.month))
            continue;
        if (!noteUntaxedIncome(s, allowance, *title))
            betszabra += takeAllowance(s, allowance, *title);
    }
    if (betszabra > 0)
        bookSickLeaveShares(s, betszabra);
}

} // namespace zan::run
