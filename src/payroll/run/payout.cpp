/*
 * Turns the computed payslip into the amount paid out. Tax and contributions come off first, then
 * the deductions, and what remains is either sent on by a remainder row or left as cash and
 * rounded. A Payout carries the amount still to be paid through these steps, and withhold() moves
 * it together with the payslip's total in blt21, so the order of the steps decides what each one
 * finds left.
 */
#include "payroll/run/payout.h"

#include "core/cash_denominations.h"
#include "core/text.h"
#include "payroll/rules/deductions.h"
#include "payroll/run/phases.h"

namespace zan::run {
namespace {

constexpr int studentMembershipFee = 1000;

Number taxAndContributions(const PayrollState& s)
{
    const Berlist& payslip = s.payslip;
    const Contributions& c = s.contributions;
    const Number reliefs = payslip.blt192k + payslip.blt193k + payslip.blt194k + payslip.blt195k;
    return payslip.blt19 + payslip.blt186 + c.nyug + c.mvjar + c.eugy + when(s.employee.zan123, payslip.blt188)
           - reliefs;
}

/// In 1995 a month above the income limit lost the employee allowance of the whole year.
void takeBackEmployeeAllowance(PayrollState& s, Payout& payout)
{
    if (s.tax.employeeAllowanceSlot == 0)
        return;
    // Capped by what is still available, so a small pay gives back only part of the allowance.
    const Number takenBack = min(s.soFar.osszadj, payout.available());
    // The relief turns negative and the tax grows by the same sum: 3000 taken back shows as -3000
    // here and 3000 more in blt19. As blt21 was summed before, it gets the sum through withhold().
    slotAmount(s.payslip, SlotGroup::Reliefs, s.tax.employeeAllowanceSlot) = s.totals.ho_15 = -takenBack;
    s.payslip.blt19 += takenBack;
    s.totals.ho_23 += takenBack;
    withhold(s, payout, takenBack);
}

/// A student pays the cooperative's fee with the first pay, and gets it back on leaving.
void arrangeMembershipFee(PayrollState& s)
{
    const Zankodszo* kind = s.rules.dictionaries().firstDeductionItem(DeductionKind::MembershipFee);
    if (!kind)
        return;

    std::vector<Zanlevon>& deductions = s.rows.deductions;
    // A deduction row of any kind keeps a new fee from being added.
    if (deductions.empty()) {
        Zanlevon& fee = deductions.emplace_back();
        fee.zan11 = s.employee.zan11;
        fee.lev11 = kind->kod2;
        fee.lev15 = studentMembershipFee;
        fee.lev07 = s.hoeleje;
        fee.lev17 = s.hovege;
        s.rows.employee.zan122 = 1;
        return;
    }

    const auto fee = std::ranges::find(deductions, kind->kod2, &Zanlevon::lev11);
    const Date exit = s.employee.zan44;
    if (fee == deductions.end() || fee->lev15 != studentMembershipFee || exit.isEmpty() || exit > s.hovege)
        return;
    // Computing a month again must not refund the fee that this very month takes.
    if (fee->lev07 == s.hoeleje && fee->lev17 == s.hovege)
        return;
    // The refund reuses the fee's own row. Its amount is now -1000, which no longer equals the
    // fee, so a later run leaves it alone.
    fee->lev15 = -studentMembershipFee;
    fee->lev07 = s.hoeleje;
    fee->lev17 = exit;
}

void deduct(PayrollState& s, Payout& payout, Zanlevon& row, const Number& amount)
{
    appendSlot(s.payslip, SlotGroup::Deductions, row.lev11, amount);
    withhold(s, payout, amount);
    recordDeducted(s, row, amount);
}

/// False when the pay, or what a debt leaves of it, is still to be paid in cash.
bool sendRemainder(PayrollState& s, Payout& payout)
{
    if (!payout.remainderRow || !hasFreeSlot(s.payslip, SlotGroup::Deductions))
        return false;
    Zanlevon& row = *payout.remainderRow;
    const Number remainder = payout.available();

    // With 50000 left and a debt of 30000, the row takes 30000 and the other 20000 goes on to cash
    // rounding. A settled debt takes nothing, and one at least as large as the remainder falls
    // through and takes it all.
    if (const auto debt = restOfDebt(row); debt && (debt->isZero() || *debt < remainder)) {
        if (*debt > 0)
            deduct(s, payout, row, *debt);
        return false;
    }
    if (isBlank(row.lev18) && isBlank(row.lev21)) {
        deduct(s, payout, row, remainder);
    } else {
        // A transfer is pay and not a deduction: it lowers the cash but leaves blt21 as it was.
        s.payslip.blt199 = remainder;
        s.result.page.atutalas += remainder;
        payout.kifiz -= remainder;
        recordDeducted(s, row, remainder);
    }
    return true;
}

void roundForCash(PayrollState& s, Payout& payout)
{
    const Number rounded = kerekit(payout.kifiz);
    if (s.month < law::cashRoundingFrom || !isUsable(s.basis.titles.kerek) || rounded == payout.kifiz)
        return;
    // The difference goes on the payslip to explain the rounded cash: if 12343 becomes 12345, the
    // slot shows 2. It is negative when rounding down.
    appendSlot(s.payslip, SlotGroup::TaxFree, s.basis.titles.kerek, rounded - payout.kifiz);
    payout.kifiz = rounded;
}

} // namespace

// Keeps blt21 and the cash in step; changing one without the other would break the payslip's sum.
void withhold(PayrollState& s, Payout& payout, const Number& amount)
{
    s.payslip.blt21 += amount;
    payout.kifiz -= amount;
}

void recordDeducted(const PayrollState& s, Zanlevon& row, const Number& amount)
{
    // Adds to the month's column, so several amounts from one row in the same month accumulate.
    // lev14 grows only where lev13 sets a total to be paid off.
    row.*deductedColumn(s.month.number()) += amount;
    row.lev14 += when(row.lev13 > 0, amount);
    row.lev20 = amount > 0 ? s.month.toDigits() : QString();
}

// No value means that the row has no total to reach, while zero means that the debt is paid off;
// callers must tell the two apart.
std::optional<Number> restOfDebt(const Zanlevon& row)
{
    return row.lev13 > 0 ? std::optional(atLeastZero(row.lev13 - row.lev14)) : std::nullopt;
}

void payOut(PayrollState& s)
{
    Berlist& payslip = s.payslip;
    // Must come before the sum below, which reads blt186.
    if (!s.advance.lnMkado.isZero()) {
        payslip.blt186 = s.advance.lnMkado;
        payslip.blt41 = s.advance.lnMkalap;
    }
    payslip.blt21 = slotTotal(payslip, SlotGroup::Deductions) + taxAndContributions(s);

    Payout payout;
    payout.kifiz = payslip.blt16 - payslip.blt21;
    payout.netto = s.tax.ber_alap - s.tax.previousWage - payslip.blt21;
    takeBackEmployeeAllowance(s, payout);
    // Added only now, so kifiz holds no tax-free items while the allowance is taken back.
    payout.kifiz += slotTotal(payslip, SlotGroup::TaxFree);

    // Comes before the deductions are taken, so that a fee or refund row made here is already in
    // the list.
    if (s.terms.lldiaktag)
        arrangeMembershipFee(s);
    takeDeductions(s, payout);
    if (!sendRemainder(s, payout))
        roundForCash(s, payout);
    s.result.page.kifiz = payslip.blt23 = payout.kifiz;

    // Shown as income, but paid by someone else.
    if (s.employee.zan132 == TaxMethod::MonthlyWithCredit)
        payslip.blt16 += atLeastZero(s.soFar.masjov);
}

} // namespace zan::run
