/*
 * Goes through a person's deduction rows once, in their stored order, and takes from the payout
 * what each is due in the month. For every row, Deductions wipes the result of an earlier run,
 * picks one Rule from the row's kind, computes the amount under it and cuts that back to the debt
 * still open. Running sums pass from row to row, so the order of the rows affects what later ones
 * get. After the last row, finish takes a final garnishment from high pay and enters the
 * employer's fund amount. PayrollState and Payout are changed in place.
 */
#include "payroll/rules/deductions.h"
#include "core/format.h"
#include "core/text.h"
#include "payroll/rules/contributions.h"
#include "payroll/rules/law.h"
#include "payroll/run/payout.h"
#include "payroll/run/tax_methods.h"

namespace zan::run {
namespace {

/// A row with this percentage or more takes the whole remainder.
constexpr int wholeRemainderPercent = 99;
constexpr int firstGarnishmentPercent = 33;

/// What the law of enforcement leaves to a debtor each month.
struct Protection {
    Number least; ///< A garnishment may take all of the net wage above this.
    Number most;  ///< All of the pay above this goes to the creditor.
};

Protection protectionIn(Month month)
{
    // Before the change of law the upper limit is five times the minimum pension: 5 * 28,500 =
    // 142,500.
    constexpr int minimumPension = 28'500;
    return month >= law::higherProtectedIncomeFrom ? Protection{60'000, 200'000}
                                                   : Protection{minimumPension, 5 * minimumPension};
}

/// A deduction row's kind: the dictionary item, and what its text makes of it.
struct Kind {
    const Zankodszo& item;
    DeductionKinds kinds;

    bool is(DeductionKind kind) const { return kinds.has(kind); }
};

enum class Rule { ChildSupport, StudyContract, Garnishment, SupplementaryPension, PrivatePension, SpecialTax, Agreed };

/// One walk over a person's deduction rows.
class Deductions {
public:
    Deductions(PayrollState& state, Payout& payout) : s(state), m_payout(payout) {}

    void take(Zanlevon& row)
    {
        const Dictionaries& dictionaries = s.rules.dictionaries();
        const Kind kind{dictionaries.item(Dictionary::DeductionKind, row.lev11),
                        dictionaries.deductionKinds(row.lev11)};
        const Rule rule = ruleOf(kind);
        // This comes before any return, because a row that no longer applies must still lose the
        // amount that an earlier run of the month entered.
        undoEarlierRun(row, rule);
        if (!applies(row, kind))
            return;

        // Such a row is only noted, with nothing withheld for it in this walk; if several qualify,
        // the last one stays in remainderRow. In the next test an empty restOfDebt does not equal
        // zero, so a row without a debt goes on to the rules.
        if (row.lev16 >= wholeRemainderPercent)
            m_payout.remainderRow = &row;
        else if (restOfDebt(row) == Number(0))
            return;
        else if (rule == Rule::PrivatePension)
            redirectToPrivateFund(row);
        else if (rule == Rule::SpecialTax)
            withholdSpecialTax();
        else if (const Number due = amountDue(row, kind, rule); !due.isZero())
            deduct(row, kind, heldToDebt(row, round(due)));
    }

    void finish()
    {
        garnishUnprotectedPay();
        s.payslip.blt191 = percentOf(s.bases.nyug_alap, m_employersFundRate);
    }

private:
    // The first match wins, so a kind with several flags follows the earliest test. A kind whose
    // condition fails this month, such as a private fund outside law::privatePensionFunds, ends as
    // Agreed unless a later test matches it.
    Rule ruleOf(const Kind& kind) const
    {
        const bool hasFunds = law::privatePensionFunds.contains(s.month);
        if (kind.is(DeductionKind::ChildSupport))
            return Rule::ChildSupport;
        if (kind.is(DeductionKind::StudyContract))
            return Rule::StudyContract;
        if (kind.is(DeductionKind::Garnishment) && !s.client.wendrik)
            return Rule::Garnishment;
        if (kind.is(DeductionKind::SupplementaryPensionFund) && hasFunds)
            return Rule::SupplementaryPension;
        if (kind.is(DeductionKind::PrivatePensionFund) && hasFunds)
            return Rule::PrivatePension;
        if (kind.is(DeductionKind::SpecialTax) && law::specialTax.contains(s.month) && s.advance.lnMkalap <= 0)
            return Rule::SpecialTax;
        return Rule::Agreed;
    }

    void undoEarlierRun(Zanlevon& row, Rule rule) const
    {
        // Reading and clearing the month's column in one step lets the month be run again without
        // counting twice. If lev14 is 50,000 and this month's earlier deduction was 10,000, it
        // goes back to 40,000. Private fund fees are passed over, since redirectToPrivateFund
        // fills the column without touching lev14.
        const Number earlier = std::exchange(row.*deductedColumn(s.month.number()), 0);
        const bool wasRepayment = rule != Rule::PrivatePension || row.lev16 >= wholeRemainderPercent;
        if (row.lev13 > 0 && wasRepayment)
            row.lev14 = atLeastZero(row.lev14 - earlier);
    }

    bool applies(const Zanlevon& row, const Kind& kind) const
    {
        const bool active = isInForce(row.lev17, s.month) && row.lev07 < s.hovege;
        // The free slot is checked here because deduct and redirectToPrivateFund append to the
        // group without asking again.
        return active && kind.item.kod2 > noItem && !kind.is(DeductionKind::EmployersFundPayment)
               && hasFreeSlot(s.payslip, SlotGroup::Deductions);
    }

    Number amountDue(Zanlevon& row, const Kind& kind, Rule rule)
    {
        switch (rule) {
        case Rule::ChildSupport: return childSupport(row);
        case Rule::StudyContract: return claimed(row);
        case Rule::Garnishment: return garnishment(row);
        case Rule::SupplementaryPension: return supplementaryPension(row);
        default: return agreedAmount(row, kind);
        }
    }

    Number affordable(const Number& amount) const { return min(m_payout.available(), atLeastZero(amount)); }
    // The fixed amount is a floor under the percentage: 5,000 beside 10% gives 8,000 on a net wage
    // of 80,000, but 5,000 on one of 40,000.
    Number ofNet(const Zanlevon& row) const { return max(row.lev15, percentOf(m_payout.netto, row.lev16)); }
    Number claimed(const Zanlevon& row) const { return affordable(ofNet(row)); }
    Number halfOfNet() const { return trunc(m_payout.netto / 2); }

    Number childSupport(const Zanlevon& row) const
    {
        const Number leftOfHalf = halfOfNet() - m_childSupport - m_garnished;
        return leftOfHalf > 0 ? min(claimed(row), leftOfHalf) : claimed(row);
    }

    Number garnishment(Zanlevon& row)
    {
        const Number& netto = m_payout.netto;
        // On a net wage of 200,000 the share is 66,000 for the first garnishment, and 100,000 once
        // another has been taken. As m_garnished comes off the limit, the later share is for all
        // of them together.
        const Number share = m_garnished.isZero() ? percentOf(netto, firstGarnishmentPercent) : halfOfNet();
        const Number limit = max(share, netto - protectionIn(s.month).least) - m_garnished;
        const Number amount = atLeastZero(min(claimed(row), limit));
        // A later row with debt left over replaces an earlier one. The slot returns to 0 because
        // deduct sets it only when an amount is entered, and 0 tells garnishUnprotectedPay to open
        // a slot itself.
        if (row.lev13 - row.lev14 > amount) {
            m_openGarnishment = &row;
            m_openGarnishmentSlot = 0;
        }
        return amount;
    }

    Number supplementaryPension(const Zanlevon& row)
    {
        if (s.bases.nyug_alap <= 0)
            return 0;
        const Number fee = affordable(percentOf(s.bases.nyug_alap, min(s.par.par_nyug3, row.lev16)));
        // What the person's own rate leaves below par_nyug3 also caps the employer's rate. With a
        // cap of 10, an own rate of 8 and an employer's rate of 6 set by an earlier private fund
        // row, 2 remains; an own rate above the cap leaves 0.
        m_employersFundRate = atLeastZero(min(s.par.par_nyug3 - row.lev16, m_employersFundRate));
        if (law::pensionContributionRelief.contains(s.month)) {
            constexpr int supplementaryPensionRelief = 9;
            s.totals.ho_19 = roundedPercent(fee, s.par.par_nyad3);
            appendSlot(s.payslip, SlotGroup::Reliefs, supplementaryPensionRelief, s.totals.ho_19);
            // The relief cannot push the tax below zero. A relief of 3,000 against a tax of 2,000
            // brings blt19 to 0 and returns 2,000 to the payout through the negative withhold,
            // while ho_19 and the slot keep the full 3,000.
            const Number taxSaved = min(s.payslip.blt19, s.totals.ho_19);
            s.totals.ho_23 = s.payslip.blt19 -= taxSaved;
            withhold(s, m_payout, -taxSaved);
        }
        return fee;
    }

    /// A deduction that the person agreed to: a fixed amount, a percentage, or the larger of the two.
    Number agreedAmount(const Zanlevon& row, const Kind& kind)
    {
        if (kind.item.kod6 && !(isBlank(row.lev18) && isBlank(row.lev19)))
            return s.result.page.atutalas = claimed(row);
        // A negative fixed amount bypasses affordable, which would raise it to zero, so it adds to
        // the pay.
        if (row.lev16 <= 0)
            return row.lev15 < 0 ? row.lev15 : affordable(row.lev15);
        if (row.lev15 <= 0 && kind.is(DeductionKind::FundFee))
            return affordable(percentOf(s.totals.ho_13, row.lev16));
        if (kind.is(DeductionKind::UnionFee))
            return affordable(unionFee(row));
        // Half of the net wage has to stay with the person. With a net wage of 200,000 and 120,000
        // still payable, a row of 30% asks for 60,000 but gets 20,000.
        return affordable(min(ofNet(row), m_payout.kifiz - halfOfNet()));
    }

    /// A fee that is also claimed as a tax relief is due on the regular pay only, as the relief is.
    Number unionFee(const Zanlevon& row)
    {
        const Number ofGross = max(row.lev15, percentOf(s.payslip.blt16, row.lev16));
        if (round(ofGross) != s.tax.szdijmax)
            return ofGross;
        if (row.lev15 <= 0)
            s.tax.szdij = roundedPercent(s.grade.atlagber + s.income.nyelvpot, row.lev16);
        return s.tax.szdij;
    }

    /// Never more than the debt; in the row's last month, all of it.
    Number heldToDebt(const Zanlevon& row, const Number& amount) const
    {
        const std::optional<Number> debt = restOfDebt(row);
        if (!debt)
            return amount;
        // With 30,000 owed and an instalment of 10,000, an ordinary month takes 10,000, while the
        // month of lev17 takes up to 30,000 if the payout allows it.
        return s.month.contains(row.lev17) ? affordable(*debt) : min(amount, *debt);
    }

    void deduct(Zanlevon& row, const Kind& kind, const Number& amount)
    {
        const int slot = appendSlot(s.payslip, SlotGroup::Deductions, row.lev11, amount);
        withhold(s, m_payout, amount);
        recordDeducted(s, row, amount);
        s.result.page.egylev += amount;

        // These sums go by kind, not by rule: a garnishment that ruleOf treats as Agreed because
        // of s.client.wendrik still counts in m_garnished.
        m_childSupport += when(kind.is(DeductionKind::ChildSupport), amount);
        m_garnished += when(kind.is(DeductionKind::Garnishment), amount);
        if (&row == m_openGarnishment)
            m_openGarnishmentSlot = slot;
        if (s.client.wendrik && !row.lev15.isZero() && amount != row.lev15)
            s.result.deviations << deviationLine(row, kind, amount);
    }

    QString deviationLine(const Zanlevon& row, const Kind& kind, const Number& amount) const
    {
        const Database& db = s.rules.db();
        // The call with four arguments fills the places in one pass, so a percent sign inside a
        // name is not mistaken for a place marker.
        return QString("%1 %2 előírás: %3 levonás: %4")
            .arg(padRight(s.employee.zan12, db.column(&Zantovar::zan12).width),
                 padRight(kind.item.kod3.toLower(), db.column(&Zankodszo::kod3).width), formatPlain(row.lev15, 0, 10),
                 formatPlain(amount, 0, 10));
    }

    /// The fund's fee is a part of the pension contribution, which has been withheld already.
    void redirectToPrivateFund(Zanlevon& row)
    {
        const Zanparm& par = s.par;
        if (s.bases.nyug_alap <= 0)
            return;
        Number fee = roundedPercent(s.bases.nyug_alap, par.par_nyug2);
        if (m_payout.kifiz > 0)
            fee = min(fee, m_payout.kifiz);
        m_employersFundRate = par.par_nyug4;
        // The same amount leaves blt192 and enters a deduction slot, so the payout stays as it was
        // and no withhold is needed.
        s.payslip.blt192 -= fee;
        appendSlot(s.payslip, SlotGroup::Deductions, row.lev11, fee);
        row.*deductedColumn(s.month.number()) = fee;
        row.lev20 = s.month.toDigits();

        if (const int slot = s.contributions.takenOverPensionSlot) {
            Number& takenOver = slotAmount(s.payslip, SlotGroup::TaxFree, slot);
            // The amount taken over is split in the ratio of the rates. With par_nyug1 at 10,
            // par_nyug2 at 8 and 5,000 taken over, 1,000 stays in the old slot and 4,000 gets a
            // new one; subtracting the rounded part keeps the total exact.
            const Number statePart = round(takenOver * proportion(par.par_nyug1 - par.par_nyug2, par.par_nyug1));
            appendSlot(s.payslip, SlotGroup::TaxFree, row.lev11, takenOver - statePart);
            takenOver = statePart;
        }
    }

    /// For one who asked for it, since the income elsewhere is above the threshold.
    void withholdSpecialTax()
    {
        // A positive base entered here keeps a second such row from charging the tax again, since
        // ruleOf picks SpecialTax only while lnMkalap is not above zero.
        s.payslip.blt41 = s.advance.lnMkalap = s.payslip.blt16;
        const Number tax = roundedPercent(s.payslip.blt16, law::specialTaxPercent);
        s.payslip.blt186 += tax;
        withhold(s, m_payout, tax);
    }

    void garnishUnprotectedPay()
    {
        if (!m_openGarnishment)
            return;
        Zanlevon& row = *m_openGarnishment;
        // With 230,000 payable and a limit of 200,000, the creditor gets 30,000 more, or 12,000 if
        // that is all that is still owed.
        const Number excess = min(m_payout.kifiz - protectionIn(s.month).most, row.lev13 - row.lev14);
        if (excess <= 0)
            return;
        // Raising the slot that the row already has works even when the group is full.
        if (m_openGarnishmentSlot != 0)
            slotAmount(s.payslip, SlotGroup::Deductions, m_openGarnishmentSlot) += excess;
        else if (hasFreeSlot(s.payslip, SlotGroup::Deductions))
            appendSlot(s.payslip, SlotGroup::Deductions, row.lev11, excess);
        else
            return;
        withhold(s, m_payout, excess);
        recordDeducted(s, row, excess);
    }

    PayrollState& s;
    Payout& m_payout;
    Number m_childSupport;
    Number m_garnished;
    Number m_employersFundRate;
    /// The last garnishment whose debt outlasts the month, and its slot if it has one.
    Zanlevon* m_openGarnishment = nullptr;
    int m_openGarnishmentSlot = 0;
};

} // namespace

void takeDeductions(PayrollState& s, Payout& payout)
{
    Deductions deductions(s, payout);
    // The rows are taken by reference because they are written to and their addresses are kept in
    // m_openGarnishment and remainderRow. The container must not grow or be reordered while those
    // pointers are in use.
    for (Zanlevon& row : s.rows.deductions)
        deductions.take(row);
    // The excess is measured on the pay that all the rows have left, and a later row can still
    // change the fund rate, so this has to come last.
    deductions.finish();
}

} // namespace zan::run
