/*
 * Settles one pay item of a payee: it finds the base, withholds the contributions, charges the
 * employer, computes the tax and adds the results to the month's totals. `settleItem` runs these
 * steps through an `ItemSettlement`, whose base, pension and health amounts pass from one step to
 * the next. What the earlier items of the month used of ceilings and allowances is kept in
 * `MonthSoFar`, so the items have to be settled one after the other with the same object.
 * `chargeEmployer` stands apart from this and fills only an employer's charge that is still zero.
 */
#include "payroll/rules/occasional_item.h"

#include "core/text.h"
#include "payroll/rules/contributions.h"
#include "payroll/rules/deductions.h"
#include "payroll/rules/law.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/status.h"
#include "payroll/rules/tax_allowances.h"
#include "payroll/rules/tax_credit.h"

namespace zan {
namespace {

// The simplified public contribution, in percent.
constexpr Number ekhoHealthRate = 1.6_n;
constexpr Number ekhoPensionRate = 3.9_n;
constexpr Number ekhoTaxRate = 9.5_n;

/// The social contribution tax of capital income stops at this many January minimum wages a year.
constexpr int capitalIncomeCeiling = 24;
/// Until 2011 a yearly rent above this bore the special health contribution whatever its title said.
constexpr int rentLimit = 1'000'000;

// A title with a blank `jog11` counts as bearing the employer's contribution whatever its flags
// say, and a zero rate does not stop its charge.
bool isNameless(const Berjogcm& title)
{
    return isBlank(title.jog11);
}

/// In percent, from the title's flags.
Number employerRateOf(const PayeeMonth& state, const Berjogcm& title)
{
    const Zanparm& par = state.par;
    if (title.jog20 && state.month >= law::proportionalHealthChargeFrom)
        return par.par_eho;
    if (title.jog24)
        return par.par_tb2;
    if (state.month >= law::socialTaxFrom)
        return title.jog22 && bearsSocialTax(state.payee.isPensioner, state.month) ? par.par_tb1 : 0;
    // The first term is what `par_tb1` leaves after the three named shares, and each share comes
    // back with its own flag. A title with all four flags thus gets exactly `par_tb1`.
    return (title.jog21 ? par.par_tb1 - par.par_tb0 - par.par_ebt - par.par_mpj : 0) + (title.jog22 ? par.par_tb0 : 0)
           + (title.jog51 ? par.par_ebt : 0) + (title.jog61 ? par.par_mpj : 0);
}

/// Not rounded.
Number employerCharge(const PayeeMonth& state, const Berjogcm& title, const Zanber& item, const Number& base,
                      const Number& rate)
{
    // Here the rate is forints a month.
    if (title.jog24 && state.month >= law::lumpHealthServiceFrom)
        return daysOf(item, state.month) * rate / 30;
    return base * rate / 100;
}

// The tax-free part is a percentage with a ceiling: of 100,000 with `jog43` 30 and `jog44` 20,000,
// the lesser of 30,000 and 20,000 is free and 80,000 is the base. Without an allowance `ber30`
// percent comes off as costs, so 10 leaves 90,000.
Number sourceTaxedBase(const Berjogcm& title, const Zanber& item)
{
    if (item.ber19 == TaxAllowance::TaxFreePart)
        return item.ber14 - min(title.jog44, roundedPercent(item.ber14, title.jog43));
    if (item.ber19 == TaxAllowance::TaxFree)
        return 0;
    return item.ber14 * (1 - item.ber30 / 100);
}

/// The settling of one item, step by step.
class ItemSettlement {
public:
    // Keeps references, so the state, the month and the item must outlive the object. The used
    // health base is read here, before this item raises `ho_26`; read later, it would count the
    // item's own base against its ceiling.
    ItemSettlement(const PayeeMonth& state, MonthSoFar& month, Zanber& item)
        : m_state(state),
          m_par(state.par),
          m_payee(state.payee),
          m_year(state.year),
          m_month(month),
          m_totals(month.totals),
          m_item(item),
          m_title(asChargedIn(state.month, state.rules.titles().title(item.ber27))),
          m_days(daysOf(item, state.month)),
          m_usedHealthBase(state.year.healthBase + month.totals.ho_26),
          m_taxReduction(state.payee.pensionTax)
    {
    }

    void run()
    {
        (m_title.jog13 == TaxType::FringeBenefit ? m_totals.ho_08 : m_totals.ho_28) += m_item.ber14;
        // Reckoned from the whole gross, and before the base, because `findBase` may deduct it.
        m_solidarity = mvjar(m_par, m_item.ber14, m_title.jog33 || !m_title.isStored());
        findBase();
        withholdContributions();
        chargeEmployer();

        // Relies on the order of the `TaxType` values: those after `Aggregated` are taxed apart,
        // those before it bear no tax here. It comes after the contributions, because the
        // aggregated advance may not exceed what they leave of the pay.
        m_item.ber20 = m_title.jog13 == TaxType::Aggregated  ? aggregatedTax()
                       : m_title.jog13 > TaxType::Aggregated ? separateTax()
                                                             : 0;
        m_totals.ho_23 += m_item.ber20;
        if (countsInEmployerBase())
            m_month.employerBase += m_base;
        m_item.ber17 = true;
        withholdOthers();
    }

private:
    // Both limits are inclusive: the month named is itself still within the period.
    bool isFrom(Month first) const { return m_state.month >= first; }
    bool isUntil(Month last) const { return m_state.month <= last; }
    int ev() const { return m_state.month.year(); }
    const Database& db() const { return m_state.rules.db(); }

    /// Whether the item's base is one of the employer's contribution, which a pensioner's pay is not from 2019.
    bool countsInEmployerBase() const
    {
        const bool bears = isNameless(m_title) || (isFrom(law::socialTaxFrom) ? m_title.jog22 : m_title.jog21);
        return bears && bearsSocialTax(m_payee.isPensioner, m_state.month);
    }

    // The base

    void findBase()
    {
        // A type that falls in neither branch leaves the base at zero, so no contribution or
        // employer's charge arises from it.
        const int type = m_title.jog13;
        if (type == TaxType::Aggregated || type == TaxType::TransportPerDiem || type == TaxType::Ekho) {
            recordGross();
            m_base = incomeAfterCosts() - (isUntil(law::solidarityDeductibleUntil) ? m_solidarity : 0);
        } else if (isTaxedAtSource(type)) {
            m_base = sourceTaxedBase(m_title, m_item);
            m_totals.ho_19 += m_base;
        }
    }

    void recordGross()
    {
        const bool isWage = isFrom(law::wageIncomeApartFrom) && isWageType(m_title);
        // An item with any allowance mark stays out of both gross totals.
        if (m_item.ber19 == TaxAllowance::None)
            (isWage ? m_totals.ho_13 : m_totals.ho_11) += m_item.ber14;
        if (isWage && !m_payee.isEmployee && m_payee.taxMethod == TaxMethod::CumulativeWithCredit) {
            // The credit is a percentage of the pay, within what the month's earlier items left of
            // its maximum. With a maximum of 12,000, 10,000 already used and 18 percent of 50,000
            // = 9,000, only 2,000 is credited.
            const Number credit = min(max(0, m_par.par_maxjov - m_totals.ho_15), m_item.ber14 * m_par.par_adojov / 100);
            m_totals.ho_15 += credit;
            m_taxReduction += credit;
        }
    }

    Number incomeAfterCosts()
    {
        // Costs come off only for the two activity marks, and for intellectual activity only if
        // the return can show the income apart from the revenue. Otherwise the whole pay is the
        // income.
        const bool isIntellectual = m_item.ber19 == TaxAllowance::IntellectualActivity && returnHasIncomeField();
        if (!isIntellectual && m_item.ber19 != TaxAllowance::IndependentActivity)
            return m_item.ber14;
        const Number income = lessActivityCosts(m_item);
        // From the year the aggregated advance keeps its whole tax base there, this income is counted in it once.
        if (!isIntellectual)
            m_totals.ho_22 += income;
        else if (!keepsAggregatedTaxBase())
            m_totals.ho_24 += income;
        return income;
    }

    bool keepsAggregatedTaxBase() const
    {
        return m_title.jog13 == TaxType::Aggregated && isFrom(law::baseSupplement.from);
    }

    /// Whether the return has a field for the income beside the title's field for the revenue: ADM202 for ADB202.
    bool returnHasIncomeField() const
    {
        return m_title.jog16.size() > 2 && db().has("adobev", m_title.jog16.left(2) + "M" + m_title.jog16.mid(3));
    }

    // Contributions

    bool reachesInsuranceThreshold() const { return m_base / m_days >= m_par.par_minber * m_par.par_mintb / 100 / 30; }

    /// `used` is what the year has taken of an employee's ceiling.
    Number underCeiling(const Number& base, const Number& used) const
    {
        // A zero `par_maxber` means that there is no ceiling. An employee has what is left of the
        // yearly one: 7,000,000 with 6,900,000 used lets 100,000 of a base of 300,000 through.
        // Anyone else has a daily ceiling times the item's days, so 20,000 for 10 days gives
        // 200,000.
        if (m_par.par_maxber.isZero())
            return base;
        if (m_payee.isEmployee)
            return max(0, min(m_payee.yearlyCeiling - used, base));
        return min(m_par.par_maxber * m_days, base);
    }

    /// From July 2020 a pensioner has none, and so pays no single contribution.
    Number pensionBase() const
    {
        if ((!m_title.jog32 && !m_title.jog34)
            || isSparedAsPensioner(m_payee.isPensioner, m_state.month, law::singleContributionFrom))
            return 0;
        // The daily ceiling binds an employee too, before the yearly one. `ho_25` must not yet
        // hold this item, so the caller adds the result only afterwards.
        const Number ofDays = m_par.par_maxber.isZero() ? m_base : min(m_base, m_par.par_maxber * m_days);
        const Number base = underCeiling(ofDays, m_year.pensionBase + m_totals.ho_25);
        // A negative base can pass only for an employee, and only where there is no ceiling.
        return m_payee.isEmployee ? base : max(0, base);
    }

    Number healthBase() const
    {
        if (!m_title.jog31 && !m_title.jog52)
            return 0;
        return isUntil(law::healthCeilingUntil) ? underCeiling(m_base, m_usedHealthBase) : m_base;
    }

    Number healthContribution(const Number& base) const
    {
        // Up to three parts add up on the same base, each with its own title flag, the later two
        // only from the month in which they began.
        Number health = eugyjar(m_par, base, m_title.jog31);
        if (isFrom(law::healthInKindFrom))
            health += eugyjar(m_par, base, false, m_title.jog52);
        if (isFrom(law::labourMarketContributionFrom) && m_title.jog62)
            health += roundedPercent(base, m_par.par_mpjar);
        return health;
    }

    void withholdContributions()
    {
        // Before the threshold came in, everyone counts as insured. After it the base per day
        // decides: a minimum wage of 200,000 and a `par_mintb` of 30 give 60,000 / 30 = 2,000 a
        // day, so a base of 20,000 is enough for 10 days but not for 11.
        const bool isInsured = !isFrom(law::insuranceThresholdFrom) || reachesInsuranceThreshold();
        const Number forPension = isInsured ? pensionBase() : 0;
        const Number forHealth = isInsured ? healthBase() : 0;
        m_totals.ho_25 += forPension;
        m_totals.ho_26 += forHealth;

        // These rates apply to the whole base, without the insurance threshold or the ceilings,
        // and a pensioner pays only the health part.
        if (m_title.jog13 == TaxType::Ekho) {
            m_health = roundedPercent(m_base, ekhoHealthRate);
            m_pension = m_payee.isPensioner ? 0 : roundedPercent(m_base, ekhoPensionRate);
            m_item.ber37 = 0;
        } else {
            m_health = healthContribution(forHealth);
            m_pension = nyugjar(m_par, forPension, m_title.jog32 && !m_title.jog34);
            m_item.ber37 = tbjar(m_par, forPension, m_title.jog34);
        }

        // The check for a zero `par_nyug1` also guards the division below. With rates of 8.5 and
        // 8, a pension contribution of 8,500 gives 8,000 to the fund and leaves 500 in `ber15`;
        // the two always add up to the whole.
        const bool paysFund = m_payee.isFundMember && db().has(&Zanber::ber35) && !m_par.par_nyug1.isZero();
        m_item.ber35 = paysFund ? round(m_pension * m_par.par_nyug2 / m_par.par_nyug1) : 0;
        m_item.ber15 = m_pension - m_item.ber35;
        m_item.ber16 = m_health;
    }

    Number employerRate() const
    {
        // The two types use `par_kozte` in opposite directions of time: simplified employment
        // until its daily burden begins, ekho from the month its rate begins.
        const bool isPublicBurden =
            (m_title.jog13 == TaxType::SimplifiedEmployment && !isFrom(law::dailyPublicBurdenFrom))
            || (m_title.jog13 == TaxType::Ekho && isFrom(law::ekhoRateFrom));
        return isPublicBurden ? m_par.par_kozte : employerRateOf(m_state, m_title);
    }

    void chargeEmployer()
    {
        // Cleared first, so that each early way out leaves 0 and not an older charge. From the
        // social tax on, an employee's item keeps 0 unless it is ekho, although `run` may still
        // add its base to the month's employer base.
        m_item.ber22 = 0;
        const Number rate = employerRate();
        if (m_base <= 0 || (rate <= 0 && !isNameless(m_title)))
            return;
        const Number charge = employerCharge(m_state, m_title, m_item, m_base, rate);
        if (isFrom(law::socialTaxFrom)) {
            if (!m_payee.isEmployee || m_title.jog13 == TaxType::Ekho)
                m_item.ber22 = charge;
        } else if (!m_payee.isEmployee && m_days > 0) {
            if (reachesInsuranceThreshold())
                m_item.ber22 = charge;
            // A contractor who is not insured pays no pension contribution either.
            if (m_item.ber22.isZero())
                m_item.ber15 = m_item.ber35 = m_pension = 0;
        }
    }

    // The advance on aggregated income

    Number aggregatedTax()
    {
        const Beralk& earlier = m_year.earlier;
        // The year's base is `ho_24` where that has been kept, otherwise the sum of the two older
        // totals.
        const Number yearBase = earlier.ho_24.isZero() ? earlier.ho_10 + earlier.ho_22 : earlier.ho_24;
        const Number taxBase = szuper_brutto(
            m_par, ev(), m_base,
            {.method = m_payee.taxMethod, .limit = m_payee.supplementLimit, .yearBase = yearBase + m_year.wageIncome});
        if (keepsAggregatedTaxBase())
            m_totals.ho_24 += taxBase;

        const Number tax = advanceOn(taxBase);
        if (m_title.jog30 && law::rentAggregatedWithHealthCharge.contains(m_state.month))
            chargeRent(taxBase);
        // The advance cannot take more than the pay has left: of 100,000 with 10,000 pension and
        // 7,000 health contribution it is at most 83,000. A negative result becomes 0.
        return max(0, min(tax, m_item.ber14 - m_pension - m_health - m_solidarity));
    }

    Number advanceOn(const Number& taxBase)
    {
        // Above the yearly limit the advance is the tax on the year's income with this item less
        // the tax without it. This returns before the exemptions, the pension relief and a
        // typed-in advance, so none of them has a part in it.
        const Number yearIncome = m_year.taxBase + m_year.wageIncome;
        if (isFrom(law::supplementAboveLimitFrom) && isUntil(law::baseSupplement.until)
            && m_payee.taxMethod == TaxMethod::Cumulative && yearIncome + taxBase > supplementYearlyLimit) {
            const TaxBands& bands = m_state.rules.taxBands();
            return bands.szja_ev(yearIncome + taxBase) - bands.szja_ev(yearIncome);
        }
        // The whole base is exempt and goes to `ho_29`. Being decided first, it uses up nothing of
        // the monthly limits below.
        if (m_payee.isMotherOfFour && gy4kedv_jogcim(m_title.jog16)) {
            m_totals.ho_29 += taxBase;
            return 0;
        }
        // The mothers' allowance goes first and the under-25 one gets only the rest, so no part is
        // exempted twice. Of 400,000 with 300,000 and 150,000 left of the limits, they cover
        // 300,000 and 100,000, and the advance is 0 even if one was typed in.
        const Number exempt = exemptOfMotherUnder30(taxBase);
        const Number exemptOfYoung = exemptUnder25(taxBase - exempt);
        if (taxBase > 0 && exempt + exemptOfYoung == taxBase)
            return 0;

        const bool hasRelief = ev() == 1995 || ev() >= 1998;
        const Number relief = hasRelief ? roundedPercent(m_pension, m_par.par_nyad1) : 0;
        // An advance that was typed in or computed earlier stands; the relief is already off it.
        if (!m_item.ber20.isZero()) {
            m_totals.ho_20 += relief;
            return m_item.ber20;
        }
        const Number tax = max(0, computedAdvance(taxBase - exempt, exemptOfYoung));
        // Only the relief that is really used is recorded: a tax of 3,000 with a relief of 5,000
        // adds 3,000 to `ho_20` and leaves no advance.
        m_totals.ho_20 += min(tax, relief);
        return tax - min(tax, relief);
    }

    /// The part of the tax base of an item marked for the allowance of mothers under 30 that the allowance covers:
    /// what the allowance's monthly limit leaves after the month's payslip and earlier items. The mark keeps the item
    /// out of the gross tax base and puts it into the return's exempt field, as the under-25 mark does.
    Number exemptOfMotherUnder30(const Number& taxBase)
    {
        const Berado* allowance =
            isFrom(law::motherUnder30From) && m_item.ber19 == TaxAllowance::MotherUnder30
                ? exemptingAllowance(m_payee.taxAllowances, TaxAllowance::MotherUnder30, m_title.jog16, m_state.month)
                : nullptr;
        if (!allowance || taxBase <= 0)
            return 0;
        // A limit of 500,000 with 350,000 used by the payslip and 100,000 by earlier items leaves
        // 50,000.
        const Number left =
            youngAllowanceLimit(*allowance, m_par) - m_payee.motherUnder30UsedByPayslip - m_month.motherUnder30Exempt;
        // What is left may be negative if the payslip used more than the limit; it then exempts
        // nothing.
        const Number exempt = min(taxBase, max(0, left));
        m_month.motherUnder30Exempt += exempt;
        m_totals.ho_08 += exempt;
        return exempt;
    }

    /// The part of the tax base of a person under 25 that the allowance's monthly limit covers: what the month's
    /// payslip and the month's earlier items have left of it, of the titles whose income the allowance covers. An item
    /// marked for the allowance puts what it exempts into the return's exempt field.
    Number exemptUnder25(const Number& taxBase)
    {
        // With `under25ByMark` only marked items are exempted; otherwise an unmarked one is too,
        // but its exempt part does not go to `ho_08`.
        const bool marked = m_item.ber19 == TaxAllowance::Under25;
        if (!m_payee.isUnder25 || m_payee.under25Limit <= 0 || taxBase <= 0 || !am25kedv_jogcim(m_title.jog16)
            || (m_payee.under25ByMark && !marked))
            return 0;
        const Number left = m_payee.under25Limit - m_payee.under25UsedByPayslip - m_month.under25Exempt;
        const Number exempt = min(taxBase, max(0, left));
        m_month.under25Exempt += exempt;
        if (marked)
            m_totals.ho_08 += exempt;
        return exempt;
    }

    Number computedAdvance(const Number& taxBase, const Number& exemptOfYoung) const
    {
        const Number taxed = taxBase - exemptOfYoung;
        // A rate given on the item itself takes precedence over the tax bands.
        if (!m_item.ber28.isZero())
            return roundedPercent(taxed, m_item.ber28);

        const TaxBands& bands = m_state.rules.taxBands();
        if (m_payee.isEmployee) {
            // The rate of the band that the year's income is expected to reach; nothing in the lowest.
            const Adotabla& band = bands.bandOf(m_year.taxBase + 12 * m_payee.basePay + taxed);
            // The lowest band is recognised by its address, so `band` must stay a reference into
            // the table; a copy would never compare equal.
            return &band == &bands.first() ? 0 : round(trunc(taxBase * band.tbl13 / 100) - m_taxReduction / 12);
        }
        const Number reduction = m_taxReduction + (ev() == 1995 || ev() == 1998 ? m_year.earlier.ho_20 : 0);
        // The tax on the year so far with this item, less what was already withheld and the
        // reductions. If 300,000 is due, 250,000 was withheld and the reduction is 10,000, that is
        // 40,000; with a `par_kifad` of 20 on a base of 150,000 the cap below lowers it to 30,000.
        const Number due = round(bands.szja_ev(m_year.taxBase + taxed) - m_year.earlier.ho_23 - reduction);
        return min(due, roundedPercent(taxBase, m_par.par_kifad));
    }

    // The special health contribution, and the social contribution tax that followed it

    /// `paid` is what the year has already paid toward the ceiling, the month's earlier items apart.
    void chargeSpecialHealth(const Number& paid)
    {
        // With 430,000 paid and 5,000 from the month's earlier items, 15,000 is left of 450,000,
        // so a computed 28,000 is cut to 15,000. The result replaces the health contribution that
        // `ber16` held.
        const Number left = (ev() <= 2006 ? 400'000 : 450'000) - paid - m_month.specialHealth;
        m_item.ber16 = max(0, min(roundedPercent(m_item.ber14, m_par.par_eho4), left));
        m_month.specialHealth += m_item.ber16;
    }

    Number employeeHealthPaid() const { return roundedPercent(m_usedHealthBase, m_par.par_eujar - m_par.par_mpjar); }
    Number employerHealthPaid() const { return roundedPercent(m_usedHealthBase, m_par.par_tb1 - m_par.par_tb0); }
    Number paidOnRent() const { return roundedPercent(m_year.earlier.ho_27, m_par.par_eho4); }

    Number paidOnOtherMonthsDividends() const
    {
        Number paid;
        for (const Zanber& other : db().from<Zanber>().where(&Zanber::ber11, m_payee.id).all()) {
            // The item's own month is left out because its earlier items are already in
            // `m_month.specialHealth`; counting them here too would use up the ceiling twice.
            if (other.ber12 != m_item.ber12 && m_state.rules.titles().title(other.ber27).jog13 == TaxType::Dividend)
                paid += roundedPercent(other.ber14, m_par.par_eho4);
        }
        return paid;
    }

    void chargeRent(const Number& taxBase)
    {
        m_totals.ho_27 += m_item.ber14;
        // The yearly ceiling applies only to a payee named in the employer. Anyone else is charged
        // on the tax base without a ceiling, but that amount still counts for the month's later
        // items.
        if (m_year.earlier.ho_27 + m_item.ber14 > 0
            && isNamedInEmployer(m_payee.employeeName, m_state.rules.employer())) {
            chargeSpecialHealth(employeeHealthPaid() + paidOnRent());
        } else {
            m_item.ber16 = roundedPercent(taxBase, m_par.par_eho4);
            m_month.specialHealth += m_item.ber16;
        }
    }

    void chargeSeparateRent()
    {
        m_item.ber16 = 0;
        m_totals.ho_27 += m_item.ber14;
        // Without the title's flag the year's rent decides: 900,000 earlier and 150,000 now pass
        // the limit of 1,000,000.
        if (db().has(&Zanparm::par_eho4) && (m_title.jog30 || m_year.earlier.ho_27 + m_item.ber14 > rentLimit))
            chargeSpecialHealth(employerHealthPaid() + paidOnRent());
    }

    void chargeCapitalIncome()
    {
        // Without this flag `ber16` stays as the contributions step set it.
        if (!m_title.jog30)
            return;
        if (isUntil(law::specialHealthContributionUntil)) {
            const bool isDividend = m_title.jog13 == TaxType::Dividend;
            chargeSpecialHealth(isDividend ? paidOnOtherMonthsDividends() + employeeHealthPaid()
                                           : employerHealthPaid());
            return;
        }
        const Number ceiling = capitalIncomeCeiling * m_state.rules.parameters(1).par_minber;
        // With a January minimum wage of 200,000 the ceiling is 4,800,000. If 4,500,000 and
        // 100,000 are used, 200,000 is left, and an item of 300,000 is charged on that much.
        // Adding it to `ho_26` below lowers the room for later items.
        const Number base = max(0, min(m_item.ber14, ceiling - m_usedHealthBase - m_year.earlier.ho_09));
        m_item.ber16 = roundedPercent(base, m_par.par_tb1);
        m_totals.ho_26 += base;
    }

    // Income taxed apart

    Number separateTax()
    {
        // A reference, so the rate chosen here is also stored on the item. A dividend keeps a rate
        // it already has, and a type without a case of its own is taxed at the rate the item
        // carries.
        Number& rate = m_item.ber28;
        switch (m_title.jog13) {
        case TaxType::SmallAmount: rate = m_par.par_kisfa; break;
        case TaxType::Dividend:
            rate = rate.isZero() ? m_par.par_oszta : rate;
            chargeCapitalIncome();
            break;
        case TaxType::Securities:
            rate = m_par.par_ertpa;
            chargeCapitalIncome();
            break;
        case TaxType::RealEstate:
            if (!isFrom(law::rentAggregatedWithHealthCharge.from)) {
                rate = m_par.par_ingat;
                chargeSeparateRent();
            }
            break;
        case TaxType::FringeBenefit: rate = 0; break;
        case TaxType::TransportPerDiem:
            rate = m_par.par_kifad;
            // Changes the base only after the contributions and the employer's charge were taken
            // from the unmultiplied one; the tax and the steps after it use the new value.
            m_base = round(m_base * perDiemMultiplier);
            break;
        case TaxType::Ekho: rate = ekhoTaxRate; break;
        }
        return roundedPercent(m_base, rate);
    }

    void withholdOthers()
    {
        if (law::specialTax.contains(m_state.month)) {
            // Both end days count, which gives 365, or 366 in a leap year, for turning the daily
            // ceiling into a yearly one.
            const int yearDays = Date(ev(), 12, 31) - Date(ev(), 1, 1) + 1;
            const bool aboveCeiling = m_year.taxBase + m_year.earlier.ho_27 + m_base > m_par.par_maxber * yearDays;
            const bool due = m_payee.owesSpecialTax || (!m_payee.isEmployee && aboveCeiling);
            m_item.ber36 = due ? roundedPercent(m_base, law::specialTaxPercent) : 0;
        } else if (m_state.rules.switches().salmuz && m_payee.isEmployee && ev() >= 2022) {
            // The net needs the final contributions and tax of the item, which is why this step
            // runs last.
            const Number net = m_item.ber14 - m_item.ber15 - m_item.ber16 - m_item.ber20 - m_item.ber37;
            m_item.ber36 = letilt(m_state.rules, m_payee.id, m_state.month.number(), net);
        }
    }

    const PayeeMonth& m_state;
    const Zanparm& m_par;
    const Payee& m_payee;
    const YearSoFar& m_year;
    MonthSoFar& m_month;
    Beralk& m_totals;
    Zanber& m_item;
    const Berjogcm m_title;
    const Number m_days;
    /// The year's health base before this item.
    const Number m_usedHealthBase;

    // Starts from the payee's pension tax and grows by the credit in `recordGross`, so the base
    // has to be found before the advance is computed.
    Number m_taxReduction;
    Number m_base;
    Number m_solidarity;
    // The whole contribution, the private fund's part included; the advance's cap and the relief
    // use this sum and not `ber15`.
    Number m_pension;
    Number m_health;
};

} // namespace

// Costs are at least 10 percent: 100,000 gives 90,000 when `ber30` is 0 and 70,000 when it is 30.
Number lessActivityCosts(const Zanber& item)
{
    return item.ber14 * (1 - max(10, item.ber30) / 100);
}

// An item without days of its own counts for the whole month, which also keeps divisions by the
// days away from zero.
Number daysOf(const Zanber& item, Month month)
{
    return item.ber29.isZero() ? month.days() : item.ber29;
}

// Each call adds to the month's totals, so settling an item twice with the same `month` counts it
// twice.
void settleItem(const PayeeMonth& state, MonthSoFar& month, Zanber& item)
{
    ItemSettlement(state, month, item).run();
}

void chargeEmployer(const PayeeMonth& state, Zanber& item)
{
    const Berjogcm& title = state.rules.titles().title(item.ber27);
    // The employer's tax on a fringe benefit, with the charge on it, is the posting's, by the benefit's own rule.
    if (title.jog13 == TaxType::FringeBenefit)
        return;
    const Number rate = employerRateOf(state, title);
    // A charge that is already there stands.
    if (item.ber22.isZero() && (rate > 0 || isNameless(title)))
        item.ber22 = employerCharge(state, title, item, sourceTaxedBase(title, item), rate);
}

} // namespace zan
