/*
 * Works out a wage from its gross in one pass, and from its net by repeating that pass with a
 * better gross each time. A Calculation is set up for one law, one set of terms and one direction;
 * its wageOf fills a Wage step by step, and later steps read the fields that earlier ones wrote.
 * grossToNet may then apply the minimum contribution base, while netToGross starts from a rough
 * estimate and stops when the wanted net is hit or crossed. The table of gross amounts is
 * grossToNet called once for each row.
 */
#include "payroll/master/wage_calculator.h"

#include "payroll/rules/contributions.h"
#include "payroll/rules/kinds.h"
#include "payroll/rules/law.h"
#include "payroll/rules/tax_allowances.h"
#include "payroll/rules/tax_credit.h"
#include "payroll/rules/titles.h"
#include "payroll/rules/vocabulary.h"

namespace zan::master {
namespace {

constexpr law::Span minimumBase{law::declaredBaseFrom, {2011, 1}};
/// A working member of a partnership pays on more than the minimum wage.
constexpr law::Span memberHealthSurplus = law::years(2012, 2020);
constexpr Month memberSocialTaxSurplusFrom{2012, 1};
constexpr Month pensionCeilingUntil{2012, 12};
constexpr Month contributionsDeductibleUntil{1995, 12};
constexpr law::Span taxCreditByParameters = law::years(1998, 2012);
constexpr Month allowancesFrom{2014, 1};
constexpr Month familyAllowanceRaise{2025, 7};
constexpr Month familyAllowanceDoubledFrom{2026, 1};

constexpr int firstMarriageAllowance = 5'000;
// Multiplied by the months of the calculation, so a yearly wage is measured against 600,000.
constexpr int additionalCreditMonthlyThreshold = 50'000;

/// A few rules differ between working down from the gross and searching up from the net.
enum class Direction { FromGross, FromNet };

/// In per cent.
struct EmployeeRates {
    Number pension;
    Number health;
    Number solidarity;
    // Raises the amount that the health rate is taken of, not the rate itself.
    Number healthFactor = 1;
};

/// The month from which the parameters hold; January for a row of no date in the year.
Month monthOfRow(const WageLaw& law)
{
    const Month month = Month::of(law.par.par_modat);
    // For the year 2020 a row dated July 2020 gives July, and a row dated 2019 gives January 2020.
    return month.year() == law.ev ? month : Month(law.ev, 1);
}

// Includes the tax advance, so on a wage whose adober is not yet set this is the contributions
// alone. firstEstimate relies on that.
Number deductions(const Wage& wage)
{
    return wage.nyug + wage.eugy + wage.mvjar + wage.adober;
}

// Keeps references to the law and the terms, so both must outlive it. Its methods change only the
// Wage passed to them, which lets one object serve all passes of a search.
class Calculation {
public:
    Calculation(const WageLaw& law, const WageTerms& terms, Direction direction)
        : m_law(law),
          m_par(law.par),
          m_terms(terms),
          m_year(law.ev, 1),
          m_charged(monthOfRow(law)),
          m_title(asChargedIn(m_charged, terms.title)),
          m_months(terms.yearly ? 12 : 1),
          m_direction(direction)
    {
    }

    Wage wageOf(const Number& gross) const;
    void applyMinimumBase(Wage& wage) const;
    /// Where the search for a gross begins.
    std::optional<Wage> firstEstimate(const Number& net) const;

private:
    bool isMember() const;
    // Without a chosen title the general rates hold, so a charge is due whatever the flag of the
    // title row says.
    bool bears(bool flag) const { return flag || !m_terms.hasTitle(); }
    bool paysSingleContribution() const;
    EmployeeRates employeeRates() const;
    Number pensionBase(const Number& gross) const;
    Number taxOf(const Number& base, TaxTable table = TaxTable::General) const;

    Wage withContributions(const Number& gross, const EmployeeRates& rates) const;
    Number taxBase(const Wage& wage) const;
    void addEmployerCharges(Wage& wage) const;
    void addTax(Wage& wage) const;
    void addEarlyTax(Wage& wage) const;
    void addCredits(Wage& wage) const;
    void withdrawCredits(Wage& wage) const;
    void addAllowance(Wage& wage) const;
    void relieveContributions(Wage& wage, Number left) const;
    Number plainCredit(const Number& base) const;
    Number pensionRelief(const Wage& wage) const;

    const WageLaw& m_law;
    const Zanparm& m_par;
    const WageTerms& m_terms;
    // January of the year, so comparisons with it go by whole years: a limit until December 2012
    // still covers 2012 and ends with 2013.
    Month m_year;
    /// The contributions are those of this month, and so is the title.
    Month m_charged;
    // Initialised from m_charged, so it must stay declared after it.
    Berjogcm m_title;
    int m_months;
    Direction m_direction;
};

// Credits above the tax are lost here: a tax of 10,000 with credits of 12,000 gives an advance of
// 0, not -2,000. The advance must be set before the net, which subtracts it, and the whole must be
// run again whenever a contribution changes.
void settle(Wage& wage)
{
    wage.adober = max(0, wage.szja - wage.adojov - wage.nyadokedv);
    wage.netto = wage.brutto - deductions(wage);
}

// Working down from the gross, only a chosen title can make a member; searching from the net, the
// kinds of the title row count even when none is chosen.
bool Calculation::isMember() const
{
    return (m_terms.hasTitle() || m_direction == Direction::FromNet)
           && titleKindsOf(m_title).has(SpecialTitle::CompanyMember);
}

// A chosen title decides by its own flag; without one, the month of the parameters decides.
bool Calculation::paysSingleContribution() const
{
    return m_terms.hasTitle() ? m_title.jog34 : m_charged >= law::singleContributionFrom;
}

EmployeeRates Calculation::employeeRates() const
{
    const Berjogcm& title = m_title;
    // The single contribution replaces the other three and travels in the solidarity slot, so it
    // ends up in mvjar.
    if (paysSingleContribution())
        return {0, 0, m_par.par_tbjar};
    EmployeeRates rates{bears(title.jog32) ? m_par.par_nyug1 : 0, 0, bears(title.jog33) ? m_par.par_mvjar : 0};
    // Without a title this branch is always taken, so the par_eho4 rate below is reached only by a
    // chosen title that has jog30 but not jog31.
    if (bears(title.jog31)) {
        rates.health = m_par.par_eujar;
        rates.healthFactor = isMember() && memberHealthSurplus.contains(m_year) ? 1.5_n : 1;
    } else if (title.jog30) {
        rates.health = m_par.par_eho4;
    }
    return rates;
}

Number Calculation::pensionBase(const Number& gross) const
{
    if (m_year > pensionCeilingUntil)
        return gross;
    // The ceiling is a daily amount. A year takes its real 365 or 366 days, a month a flat 30:
    // 10,000 a day would cap a month at 300,000.
    const int days = m_terms.yearly ? (m_year + 12).firstDay() - m_year.firstDay() : 30;
    return min(gross, m_par.par_maxber * days);
}

Number Calculation::taxOf(const Number& base, TaxTable table) const
{
    return m_terms.yearly ? m_law.bands.szja_ev(base, table) : m_law.bands.szja_ho(base, table);
}

Wage Calculation::withContributions(const Number& gross, const EmployeeRates& rates) const
{
    Wage wage;
    // Both start equal, which means no shortfall; applyMinimumBase may raise minjaralap later.
    wage.brutto = wage.minjaralap = gross;
    wage.nyug = roundedPercent(pensionBase(gross), rates.pension);
    // The factor is applied before rounding: at 1.5 and 7 per cent, a gross of 200,000 pays on
    // 300,000, which is 21,000.
    wage.eugy = roundedPercent(rates.healthFactor * gross, rates.health);
    wage.mvjar = roundedPercent(gross, rates.solidarity);
    return wage;
}

Number Calculation::taxBase(const Wage& wage) const
{
    SupplementTerms supplement;
    if (m_terms.yearly) {
        supplement.method = TaxMethod::OwnSupplementLimit;
        supplement.limit = supplementYearlyLimit;
    }
    const Number base = szuper_brutto(m_par, m_law.ev, wage.brutto, supplement);
    // Up to 1995 mvjar comes off the base, so the contributions must already be filled in.
    return m_year <= contributionsDeductibleUntil ? base - wage.mvjar : base;
}

void Calculation::addEmployerCharges(Wage& wage) const
{
    const Berjogcm& title = m_title;
    // The supplement of the tax base is itself the employer's contribution, and bears none.
    const Number base = (law::baseSupplement.contains(m_year) ? wage.brutto : wage.adoalap)
                        * (isMember() && m_year >= memberSocialTaxSurplusFrom ? 1.125_n : 1);
    // When a title has both jog22 and jog24, the percentage wins from the gross and the fixed
    // amount wins from the net. The fixed amount is multiplied by the months only from
    // lumpHealthServiceFrom on; before that it is taken once, for a year too.
    if (m_terms.hasTitle() && title.jog24 && (m_direction == Direction::FromNet || !title.jog22))
        wage.szocado = m_par.par_tb2 * (m_year >= law::lumpHealthServiceFrom ? m_months : 1);
    else if (bears(title.jog22))
        wage.szocado = roundedPercent(base, m_par.par_tb1);
    if (bears(title.jog25))
        wage.szakkephj = roundedPercent(base, m_par.par_szjar);
    wage.osszberktg = wage.brutto + wage.szocado + wage.szakkephj;
}

void Calculation::addTax(Wage& wage) const
{
    // The full tax comes first because the credit rules below read or replace it. Years before
    // 1998 go to addEarlyTax, 1998 to 2012 to the parameter credits and 2014 onwards to the
    // allowances; 2013 matches no branch and keeps the plain tax.
    wage.szja = taxOf(wage.adoalap);
    if (m_year < taxCreditByParameters.from) {
        addEarlyTax(wage);
    } else if (taxCreditByParameters.contains(m_year)) {
        addCredits(wage);
        // Must follow addCredits, as it cuts back the amounts set there.
        withdrawCredits(wage);
    } else if (m_year >= allowancesFrom) {
        addAllowance(wage);
    }
}

/// Each of these years had a rule of its own.
void Calculation::addEarlyTax(Wage& wage) const
{
    const Number& base = wage.adoalap;
    // The health contribution counts only when searching from the net.
    const Number deductible = m_direction == Direction::FromNet ? wage.nyug + wage.eugy : wage.nyug;
    switch (m_law.ev) {
    // The relief lowers the base itself here, so both credits stay 0.
    case 1994: wage.szja = taxOf(base - deductible); break;
    case 1995:
        // The limit is tested on the base scaled to a year: 41,000 a month makes 492,000 and earns
        // 600, while 42,000 makes 504,000 and earns nothing.
        wage.adojov = base * 12 / m_months <= 500'000 ? 600 * m_months : 0;
        wage.nyadokedv = roundedPercent(deductible, 25);
        break;
    // The credit is the gap between the two tables, so the advance comes out as the tax of the
    // Wage1996 table.
    case 1996: wage.adojov = wage.szja - taxOf(base, TaxTable::Wage1996); break;
    // The cap is reached at a monthly base of 18,000, of which 20 per cent is 3,600.
    case 1997: wage.adojov = min(3'600 * m_months, roundedPercent(base, 20)); break;
    default: break;
    }
}

Number Calculation::plainCredit(const Number& base) const
{
    return min(m_par.par_maxjov * m_months, roundedPercent(base, m_par.par_adojov));
}

Number Calculation::pensionRelief(const Wage& wage) const
{
    return law::pensionContributionRelief.contains(m_year) ? roundedPercent(wage.nyug, m_par.par_nyad1) : 0;
}

void Calculation::addCredits(Wage& wage) const
{
    const Number& base = wage.adoalap;
    // For a year, each monthly maximum is multiplied by the number of months that its parameter
    // gives.
    const Number firstMaximum = m_par.par_maxjov * (m_terms.yearly ? m_par.par_tbdat : 1);
    const Number secondMaximum = m_par.par_maxjo2 * (m_terms.yearly ? m_par.par_tbdat2 : 1);
    wage.nyadokedv = pensionRelief(wage);
    if (!m_law.hasCreditMonths) {
        wage.adojov = plainCredit(base);
    } else if (m_year >= law::additionalCreditFrom) {
        // From additionalCreditFrom on, nyadokedv holds the additional credit and overwrites the
        // pension relief set above. A monthly base of 80,000 earns it on 30,000; a base up to
        // 50,000 earns none.
        const Number aboveThreshold = max(0, base - additionalCreditMonthlyThreshold * m_months);
        wage.adojov = min(firstMaximum, roundedPercent(base, m_par.par_adojov));
        wage.nyadokedv = min(secondMaximum, roundedPercent(aboveThreshold, m_par.par_adojov));
    } else if (m_terms.yearly) {
        // A year spans both credit periods, so the maxima are added and the higher of the two
        // rates is used.
        wage.adojov = min(firstMaximum + secondMaximum, roundedPercent(base, max(m_par.par_adojov, m_par.par_adojo2)));
    } else if (m_terms.monthOfToday <= m_par.par_tbdat) {
        wage.adojov = plainCredit(base);
    } else {
        wage.adojov = min(secondMaximum, roundedPercent(base, m_par.par_adojo2));
    }
}

void Calculation::withdrawCredits(Wage& wage) const
{
    // The yearly limit is cut to the months worked out: 1,200,000 a year is 100,000 for one month.
    // A base below it gives 0.
    const auto above = [&](const Number& yearlyLimit) { return max(0, wage.adoalap - yearlyLimit * m_months / 12); };
    const bool lostAtTheLimit = m_year == taxCreditByParameters.from;
    // In 1998 passing the limit costs the whole credit rather than a share of the excess.
    // nyadokedv is left as it is on this path.
    if ((lostAtTheLimit && above(m_law.jovhatar) > 0) || !m_law.hasCreditWithdrawal) {
        wage.adojov = 0;
        return;
    }
    // With a rate of 18 per cent, a base 10,000 above the limit takes 1,800 off the credit, which
    // stops at 0.
    wage.adojov = max(0, wage.adojov - roundedPercent(above(m_law.jovhatar), m_par.par_jovisz));
    if (m_year >= law::additionalCreditFrom)
        wage.nyadokedv = max(0, wage.nyadokedv - roundedPercent(above(m_law.jovhatar2), m_par.par_adojo2));
}

/// Only the first allowance that applies counts.
void Calculation::addAllowance(Wage& wage) const
{
    // The allowance is the tax on the base up to a monthly ceiling, so earnings above the ceiling
    // stay taxed.
    const auto taxOfFirst = [&](const Number& monthly) { return taxOf(min(wage.adoalap, monthly * m_months)); };
    const bool young =
        (m_terms.par_25ak && m_year >= law::under25From) || (m_terms.par_30anya && m_year >= law::motherUnder30From);
    if (m_terms.par_csk && m_terms.par_gyk > 0) {
        // May exceed the tax. With a tax of 30,000 and an allowance of 40,000, the 10,000 left
        // goes to the contributions if par_csjk is set; otherwise settle drops it.
        wage.adojov = m_terms.par_gyk * m_months;
        if (m_terms.par_csjk && wage.adojov > wage.szja)
            relieveContributions(wage, wage.adojov - wage.szja);
    } else if (m_terms.par_ehk && m_year >= law::firstMarriageFrom) {
        wage.adojov = min(firstMarriageAllowance * m_months, wage.szja);
    } else if (m_terms.par_netak && m_year >= law::motherOfFourFrom) {
        wage.adojov = wage.szja;
    } else if (m_terms.par_szk && m_year >= law::disabilityOffBaseFrom) {
        wage.adojov = taxOfFirst(disabledPersonsAllowance(m_law.ev, m_law.firstDayMinimumWage));
    } else if (young && m_law.hasAverageEarnings) {
        wage.adojov = taxOfFirst(m_par.par_atlber);
    }
}

/// The family allowance that the tax leaves comes off the single contribution, or before it off the health
/// contributions, their labour-market share apart, and then off the pension, as the payroll's relief does.
void Calculation::relieveContributions(Wage& wage, Number left) const
{
    // Takes as much as it can without pushing the contribution below the kept part, and lowers
    // `left` so that the next call sees only the rest.
    const auto setAgainst = [&left](Number& contribution, const Number& kept) {
        const Number relief = min(left, max(0, contribution - kept));
        contribution -= relief;
        left -= relief;
    };
    if (paysSingleContribution())
        return setAgainst(wage.mvjar, 0);
    // The kept share is capped at the contribution itself. Health must come before pension,
    // because each call uses up `left`; what remains after both is lost.
    setAgainst(wage.eugy, min(wage.eugy, roundedPercent(wage.brutto, m_par.par_mpjar)));
    setAgainst(wage.nyug, 0);
}

// The order is fixed: the employer's charges and the tax need adoalap, and addTax may still lower
// contributions, so settle comes last. With a single contribution of 18.5 per cent, a tax of 15
// per cent and no credit or supplement, a gross of 400,000 loses 74,000 and 60,000 and leaves
// 266,000.
Wage Calculation::wageOf(const Number& gross) const
{
    Wage wage = withContributions(gross, employeeRates());
    wage.adoalap = taxBase(wage);
    addEmployerCharges(wage);
    addTax(wage);
    settle(wage);
    return wage;
}

void Calculation::applyMinimumBase(Wage& wage) const
{
    // Never below the gross, so a wage at or above twice the minimum has no shortfall and is left
    // unchanged.
    wage.minjaralap = max(2 * m_par.par_minber * m_months, wage.brutto);
    const Number shortfall = wage.minjaralap - wage.brutto;
    if (shortfall.isZero())
        return;
    wage.atvnyug = roundedPercent(shortfall, m_par.par_nyug1);
    wage.atveugy = roundedPercent(shortfall, m_par.par_eujar);
    // The employee's part is the rounded whole less the employer's rounded part, so the two add up
    // exactly. With a minimum wage of 70,000, a gross of 100,000 and 9.5 per cent, the whole is
    // 13,300, the employer takes 3,800 and the employee 9,500.
    wage.nyug = roundedPercent(wage.minjaralap, m_par.par_nyug1) - wage.atvnyug;
    wage.eugy = roundedPercent(wage.minjaralap, m_par.par_eujar) - wage.atveugy;
    settle(wage);
}

std::optional<Wage> Calculation::firstEstimate(const Number& net) const
{
    EmployeeRates rates = employeeRates();
    if (!m_terms.hasTitle())
        rates.healthFactor = 1;
    // In per cent. The single contribution is not grossed up here; the later passes make up the
    // difference.
    const Number kept = paysSingleContribution() ? 100 : 100 - rates.pension - rates.health - rates.solidarity;
    // Also guards the division below against zero.
    if (kept <= 0)
        return {};
    // Rates of 18.5 per cent in all leave 81.5, a factor of about 1.227. Taken of a net of
    // 100,000, they then give about 22,699, the contributions on the gross that would leave
    // 100,000 before tax.
    const Number grossUp = 100 / kept;
    const Wage onNet = withContributions(
        net, {rates.pension * grossUp, rates.health * grossUp, rates.solidarity * grossUp, rates.healthFactor});

    Wage wage = withContributions(net + deductions(onNet) + taxOf(net), rates);
    wage.adoalap = taxBase(wage);
    addTax(wage);
    // Replaces the credits of addTax with simpler ones, without withdrawal or month rules. A rough
    // start is enough, since wageOf applies the full rules in each pass.
    if (taxCreditByParameters.contains(m_year)) {
        wage.adojov = plainCredit(wage.adoalap);
        wage.nyadokedv = pensionRelief(wage);
    }
    settle(wage);
    return wage;
}

// Ties a column's name and least width to the Wage field it shows, so headings and cells come from
// one list.
struct TableColumn {
    const char* name;
    int width;
    Number Wage::*value;
};

constexpr TableColumn tableColumns[] = {
    {"brutto", 8, &Wage::brutto},         {"szja", 7, &Wage::szja},       {"adojov", 6, &Wage::adojov},
    {"adober", 7, &Wage::adober},         {"eugy", 6, &Wage::eugy},       {"nyug", 6, &Wage::nyug},
    {"nyadokedv", 5, &Wage::nyadokedv},   {"mvjar", 6, &Wage::mvjar},     {"netto", 8, &Wage::netto},
    {"adoalap", 8, &Wage::adoalap},       {"szocado", 8, &Wage::szocado}, {"szakkephj", 6, &Wage::szakkephj},
    {"osszberktg", 8, &Wage::osszberktg},
};

} // namespace

bool hasTbTitle(const WageLaw& law, const WageTerms& terms)
{
    // Looks the title up as the Calculation does, so the two agree. Without a chosen title the
    // answer is no, even where the general rates are the single contribution.
    return terms.hasTitle() && asChargedIn(monthOfRow(law), terms.title).jog34;
}

bool hasMinimumBase(const Zanparm& par)
{
    return minimumBase.contains(Month::of(par.par_modat));
}

Wage grossToNet(const WageLaw& law, const WageTerms& terms, const Number& gross)
{
    const Calculation calculation(law, terms, Direction::FromGross);
    Wage wage = calculation.wageOf(gross);
    // Runs on a finished wage, because it replaces the employee's contributions and settles again.
    if (hasMinimumBase(law.par) && !terms.baseDeclared)
        calculation.applyMinimumBase(wage);
    return wage;
}

std::optional<Wage> netToGross(const WageLaw& law, const WageTerms& terms, const Number& net)
{
    // Each pass closes a share of the gap, so even at 99 per cent the search ends well within this.
    constexpr int mostPasses = 5'000;
    const Calculation calculation(law, terms, Direction::FromNet);
    // An empty estimate skips the loop and gives nothing. The estimate itself is never returned,
    // as it lacks the employer's charges.
    std::optional<Wage> previous = calculation.firstEstimate(net);
    for (int pass = 0; previous && pass < mostPasses; ++pass) {
        // The next gross is the wanted net plus the previous deductions. At 33.5 per cent and a
        // net of 266,000, a gross of 390,000 misses by 6,650 and the next one, 396,650, by about
        // 2,228.
        Wage wage = calculation.wageOf(net + deductions(*previous));
        // Opposite signs mean that the two nets lie on either side of the wanted one, which
        // rounding may make impossible to hit exactly. Stopping here keeps the search from
        // swinging to and fro.
        const bool crossed = (previous->netto - net).sign() * (wage.netto - net).sign() < 0;
        if (wage.netto == net || crossed)
            return wage;
        previous = std::move(wage);
    }
    return {};
}

Number familyAllowance(int ev, int dependants)
{
    // The amounts for one and two dependants are totals; from three on it is 33,000 for each, so
    // three give 99,000, and 198,000 from 2026.
    const int amount = dependants <= 0 ? 0 : dependants == 1 ? 10'000 : dependants == 2 ? 40'000 : 33'000 * dependants;
    return Month(ev, 1) >= familyAllowanceDoubledFrom ? 2 * amount : amount;
}

std::optional<Number> raisedFamilyAllowance(int ev, const Number& amount, Date today)
{
    // Asked only for 2025 and from June on, the month before the raise. 99,000 then becomes
    // 148,500.
    if (ev != familyAllowanceRaise.year() || today.month() < familyAllowanceRaise.previous().number())
        return {};
    return amount * 1.5_n;
}

DataTable grossPayTable(const WageLaw& law, const WageTerms& terms, const GrossRange& range)
{
    DataTable table;
    for (const TableColumn& column : tableColumns)
        table.fields.push_back({column.name, FieldType::Number, column.width});
    // An empty range gives the columns without rows.
    for (qint64 index = 0, count = range.count(); index < count; ++index) {
        const Wage wage = grossToNet(law, terms, range.at(index));
        std::vector<Value>& row = table.rows.emplace_back();
        for (const TableColumn& column : tableColumns) {
            const Number amount = round(wage.*column.value);
            // The cell is not yet appended, so the row's size is the index of its column. The
            // width must therefore be adjusted before emplace_back.
            int& width = table.fields[row.size()].width;
            width = std::max(width, int(amount.toString().size()));
            row.emplace_back(amount);
        }
    }
    return table;
}

} // namespace zan::master
