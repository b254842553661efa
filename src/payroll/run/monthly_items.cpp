#include "core/text.h"
#include "payroll/rules/contributions.h"
#include "payroll/rules/month_names.h"
#include "payroll/run/item_list.h"
#include "payroll/run/phases.h"
#include "payroll/run/terms.h"

namespace zan::run {
namespace {

/// Independent and intellectual activity may always count this percentage of the income as cost.
constexpr int leastCostRatio = 10;

/// An item that is posted a month late goes on its own month's payslip only if that is posted with it.
bool isPaidInItsSubjectMonth(const Zanber& item, const Berlist& payslipOfSubjectMonth)
{
    const int monthsLate = monthNumber(item.ber10) - monthNumber(item.ber12);
    return monthsLate == 1 ? payslipOfSubjectMonth.blt10 == item.ber10 : monthsLate == 0 || monthsLate == -1;
}

/// An allowance is paid by the run that makes its item, however late that is posted.
bool isAllowanceOn(const Berlist& payslip, const Zanber& item)
{
    const auto standsIn = [&](SlotGroup group) {
        return std::ranges::count(slotsOf(payslip, group), item.ber27, &Slot::code) > 0;
    };
    return item.ber24 && payslip.blt10 == item.ber10
           && (standsIn(SlotGroup::Allowances) || standsIn(SlotGroup::TaxFree));
}

bool wasPaidEarlier(const PayrollState& s, const Zanber& lateItem)
{
    const auto payslip = std::ranges::find(s.history.payslips, lateItem.ber12, &Berlist::blt00);
    return payslip != s.history.payslips.end()
           && (isPaidInItsSubjectMonth(lateItem, *payslip) || isAllowanceOn(*payslip, lateItem));
}

/// A title that is unknown or taxed at source counts as none: a blank one.
const Berjogcm& ownTitle(const PayrollState& s, const Zanber& item)
{
    static const Berjogcm none;
    const Berjogcm& title = s.rules.titles().title(item.ber27);
    return title.jog13 > TaxType::Aggregated ? none : title;
}

/// Automatic leave and holiday pay stand in for base pay, and so bear what that bears.
const Berjogcm& chargedTitle(const PayrollState& s, const Zanber& item)
{
    const AbsenceTitles& absence = s.terms.absenceTitles;
    const bool standsIn = item.ber24 && (item.ber27 == absence.fizszab || item.ber27 == absence.fizunnep);
    return standsIn && s.terms.alapjog.jog10 != untitledBasePay ? s.terms.alapjog : ownTitle(s, item);
}

void enterOnPayslip(PayrollState& s, const Zanber& item, bool taxFree)
{
    if (taxFree && s.month >= law::taxFreeOutsideGrossFrom) {
        appendSlot(s.payslip, SlotGroup::TaxFree, item.ber27, item.ber14);
        return;
    }
    const int slot = appendSlot(s.payslip, SlotGroup::WageItems, item.ber27, item.ber14);
    setWorkedTime(s.payslip, slot, {item.ber31, item.ber29});
    s.payslip.blt14 += item.ber14;
}

void countLeaveDays(PayrollState& s, const Zanber& item, const Berjogcm& title)
{
    const TitleKinds kinds = s.rules.titles().kindsOf(title);
    if (item.ber29 <= 0 || !kinds.has(SpecialTitle::Leave))
        return;
    if (kinds.has(SpecialTitle::LeaveRedemption)) { // Leave that is paid out counts as insured time.
        Number& uninsured = s.terms.kilep ? s.insured.kilnap : s.insured.tavnap;
        uninsured = atLeastZero(uninsured - item.ber29);
    } else if (kinds.has(SpecialTitle::PaidLeave) && item.ber29 == s.payslip.blt32) {
        s.days.sznap = s.payslip.blt32;
    }
}

/// Days taken back from an earlier month take their share of its lump health contribution with them.
void correctLumpHealthContribution(PayrollState& s, const Zanber& item)
{
    if (item.ber10 <= item.ber12 || item.ber29 >= 0)
        return;
    const Number wholeMonth = eujar(s.par, s.ev, s.employee.zan53, daysOfPayMonth, {0, 0});
    s.payslip.blt38 = atLeastZero(s.payslip.blt38 + item.ber29 * wholeMonth / daysOfPayMonth);
}

void chargeEmployer(const PayrollState& s, Zanber& item, const Berjogcm& title)
{
    if (title.jog22 || isBlank(title.jog11))
        item.ber22 = when(bearsSocialTax(s), roundedPercent(item.ber14, s.par.par_tb1));
    else if (title.jog24)
        item.ber22 = when(s.month < law::lumpHealthServiceFrom, roundedPercent(item.ber14, s.par.par_tb2));
}

/// Returns what is left of the item after its costs.
Number deductCosts(PayrollState& s, const Zanber& item, Number Berall::*taxableTotal)
{
    const Number costs = roundedPercent(item.ber14, max(leastCostRatio, item.ber30));
    appendSlot(s.payslip, SlotGroup::Reliefs, item.ber19, costs);
    s.totals.*taxableTotal += item.ber14 - costs;
    return item.ber14 - costs;
}

/// Books the item in the cumulative row by its tax treatment, and returns its taxable part.
Number bookTaxablePart(PayrollState& s, const Zanber& item, const Berjogcm& title)
{
    const bool reliefSuspended = s.ev == 1992 && (item.ber19 == 4 || item.ber19 == TaxAllowance::IndependentActivity);
    if (item.ber19 <= TaxAllowance::None || reliefSuspended) {
        addToTaxableTotals(s, title, item.ber14);
        return item.ber14;
    }
    if (item.ber19 == TaxAllowance::IntellectualActivity)
        return deductCosts(s, item, &Berall::ho_24);
    if (item.ber19 == TaxAllowance::IndependentActivity)
        return deductCosts(s, item, &Berall::ho_22);
    if (item.ber19 == TaxAllowance::TaxFree && s.month < law::taxFreeOutsideGrossFrom)
        appendSlot(s.payslip, SlotGroup::Reliefs, item.ber19, item.ber14);
    return 0;
}

void takeItem(PayrollState& s, Zanber& item)
{
    const Berjogcm& title = chargedTitle(s, item);
    const bool ofTaxFreeTitle = ownTitle(s, item).jog13 == TaxType::TaxFree;
    if (!item.ber14.isZero()) {
        enterOnPayslip(s, item, ofTaxFreeTitle || item.ber19 == TaxAllowance::TaxFree);
        countLeaveDays(s, item, ownTitle(s, item));
        correctLumpHealthContribution(s, item);
        chargeEmployer(s, item, title);
        addToBases(s, title, item.ber14);
        s.bases.tb_egy += when(!item.ber23 && title.jog33 && !isBlank(title.jog11), item.ber14);
    }
    item.ber17 = true;
    s.income.sajat_ado += item.ber20;
    if (ofTaxFreeTitle)
        return;

    const Number adozo = bookTaxablePart(s, item, title);
    if (!item.ber23)
        (isWageType(title) ? s.income.egyber : s.income.egyjov) += adozo;
    addToExemptions(s, title, adozo);
}

} // namespace

void takeMonthlyItems(PayrollState& s)
{
    for (Zanber* item : monthlyItems(s)) {
        if (isPaidInItsSubjectMonth(*item, s.payslip))
            takeItem(s, *item);
    }
    for (Zanber& item : s.rows.lateItems) {
        if (!wasPaidEarlier(s, item))
            takeItem(s, item);
    }
    s.payslip.blt16 = s.payslip.blt14;
}

} // namespace zan::run
