// The year's flat-rate tax sheet: the income tax month by month, the contribution and the social contribution tax
// quarter by quarter, each of the two from the income above the exempt amount, but at least from its minimum base.

#include "payroll/flatrate/computation.h"

#include "payroll/rules/periods.h"
#include "payroll/rules/rulebook.h"

namespace zan::flatrate {

namespace {

/// The values of the year that may change from one validity period of the parameters to the next.
struct YearValues {
    Number minber;
    Number garmin;
    Number atlber;
    Number kifad;
    Number tbjar;
};

/// Where each row stands; -1 for a row that the table lacks, which then reads as zero and takes nothing.
struct Places {
    explicit Places(const Sheet& sheet)
    {
        for (const QStringView label : rowLabels())
            at.push_back(sheet.find(label));
    }

    std::vector<int> at;
};

/// The rows by their place in the list of a new sheet (rowLabels()).
enum Row {
    Bevetel,
    Koltseg,
    Jovedelem,
    Adomentes,
    Korrigalt,
    SzamitottSzja,
    NegyGyermek,
    Fiatal25,
    Anya30,
    Szemelyi,
    ElsoHazas,
    Csaladi,
    CsokkentettSzja,
    CsaladiJarulekra,
    CsaladiAlap,
    FizetendoSzja,
    Gongyolitett,
    ElozoJarulekalap,
    MentesitettJarulekalap,
    ElmeletiJarulekalap,
    MinimumJarulekalap,
    TenylegesJarulekalap,
    TenylegesJarulek,
    CsaladiJarulekAlap,
    CsaladiJarulek,
    CsokkentettJarulek,
    FizetendoJarulek,
    ElozoSzochoAlap,
    MentesitettSzochoAlap,
    ElmeletiSzochoAlap,
    MinimumSzochoAlap,
    TenylegesSzochoAlap,
    TenylegesSzocho,
    SzochoKedvezmenyAlap,
    SzochoKedvezmeny,
    CsokkentettSzocho,
    FizetendoSzocho,
};

class Table {
public:
    explicit Table(Sheet& sheet) : m_sheet(sheet), m_places(sheet) {}

    Number get(Row row, int month) const
    {
        const int at = m_places.at[row];
        return at < 0 ? Number() : m_sheet.rows[at].months[month - 1];
    }
    /// Stored amounts are whole forints.
    void set(Row row, int month, const Number& amount)
    {
        const int at = m_places.at[row];
        if (at >= 0)
            m_sheet.rows[at].months[month - 1] = round(amount);
    }

private:
    Sheet& m_sheet;
    Places m_places;
};

class Computation {
public:
    Computation(const SheetInput& input, SheetResult& result)
        : m_in(input),
          m_p(input.parameters),
          m_ev(input.rules.ev()),
          m_first(result.first),
          m_second(result.second),
          m_result(result)
    {
        m_year = {m_p.par_minber, m_p.par_garmin, m_p.par_atlber, m_p.par_kifad, m_p.par_tbjar};
        m_exempt = m_p.par_minber6;
    }

    void run()
    {
        for (int m = 1; m <= 12; ++m) {
            if (!loadParameters(m))
                return;
            const Month month(m_ev, m);
            status(m, month);
            Number base;
            Number tax;
            firstPart(m, base, tax);
            minimumBases(m, month);
            secondPart(m, base, tax);
            if (month.firstDay() > m_in.today)
                break;
            taxAllowances(m, month, base, tax);
            if (m % 3 == 0)
                quarterEnd(m);
        }
        totals();
        display();
    }

private:
    /// The year's values typed on the sheet stand until a later validity period of the parameters begins.
    bool loadParameters(int m)
    {
        const Zanparm* row = m_in.rules.parm_tolt(m);
        if (!row) {
            m_result.failure = parameterFailure(m, "feltöltés nem végezhető!");
            return false;
        }
        m_laterPeriod = m_laterPeriod || row != &m_in.rules.parameterRows().front();
        if (m_laterPeriod)
            m_year = {row->par_minber, row->par_garmin, row->par_atlber, row->par_kifad, row->par_tbjar};
        m_yearOf[m - 1] = m_year;
        return true;
    }

    void status(int m, Month month)
    {
        const StatusPeriod* chosen = &m_p.periods[0];
        if (!m_p.periods[0].hasNoDates()) {
            const auto overlapping = std::ranges::find_if(m_p.periods, [&](const StatusPeriod& period) {
                return ido_atfedes(period.from, period.to, month.firstDay(), month.lastDay());
            });
            if (overlapping != m_p.periods.end())
                chosen = &*overlapping;
        }
        m_status[m - 1] = chosen->status;
        m_kozep[m - 1] = chosen->kozep;
    }

    /// Cost, income, exempt part, corrected base and tax of one part of the month.
    void part(Table& table, const Number& revenue, int m, Number& base, Number& tax)
    {
        const Number cost = round(revenue * m_p.costRatio() / 100);
        const Number income = revenue - cost;
        table.set(Koltseg, m, cost);
        table.set(Jovedelem, m, income);
        m_income += income;
        Number exempt;
        if (m_exempt > 0) {
            exempt = min(m_exempt, income);
            m_exempt -= exempt;
        }
        table.set(Adomentes, m, exempt);
        const Number corrected = income - exempt;
        table.set(Korrigalt, m, corrected);
        const Number computed = round(corrected * m_year.kifad / 100);
        table.set(SzamitottSzja, m, computed);
        base += corrected;
        tax += computed;
    }

    void firstPart(int m, Number& base, Number& tax) { part(m_first, m_first.get(Bevetel, m), m, base, tax); }

    void secondPart(int m, Number& base, Number& tax)
    {
        const Number revenue = m_second.get(Bevetel, m);
        if (revenue > 0)
            part(m_second, revenue, m, base, tax);
    }

    /// The days of the minimum bases: those of the status period that begins or ends inside the month, else the
    /// days of the month in the employment.
    int minimumDays(int m, Month month) const
    {
        const Date d1 = month.firstDay();
        const Date d2 = month.lastDay();
        for (const StatusPeriod& period : m_p.periods) {
            if (!period.to.isEmpty() && period.to >= d1 && period.to < d2)
                return std::max(0, period.to - std::max(d1, period.from) + 1);
            if (!period.from.isEmpty() && period.from > d1 && period.from <= d2)
                return d2 - period.from + 1;
        }
        return month.days() - m_in.missingDays[m - 1];
    }

    void minimumBases(int m, Month month)
    {
        if (m_status[m - 1] != Foallas)
            return;
        const Number wage = m_kozep[m - 1] ? m_year.garmin : m_year.minber;
        const int days = minimumDays(m, month);
        m_first.set(MinimumJarulekalap, m, wage * days / month.days());
        m_first.set(MinimumSzochoAlap, m, round(wage * 1.125_n) * days / month.days());
    }

    /// An allowance up to the tax of the average earnings, and the base that it leaves for the next.
    void averageCapped(Row row, int m, Number& base, Number& tax)
    {
        if (base > m_year.atlber) {
            const Number allowance = round(m_year.atlber * m_year.kifad / 100);
            m_first.set(row, m, allowance);
            tax -= allowance;
            base -= m_year.atlber;
        } else {
            m_first.set(row, m, tax);
            tax = 0;
        }
    }

    void capped(Row row, int m, const Number& cap, Number& tax)
    {
        const Number allowance = min(tax, cap);
        m_first.set(row, m, allowance);
        tax -= allowance;
    }

    void taxAllowances(int m, Month month, Number& base, Number& tax)
    {
        if (tax > 0 && m_p.netak.appliesIn(month)) {
            m_first.set(NegyGyermek, m, tax);
            tax = 0;
        }
        if (tax > 0 && m_p.ak25.appliesIn(month))
            averageCapped(Fiatal25, m, base, tax);
        if (tax > 0 && m_p.anya30.appliesIn(month))
            averageCapped(Anya30, m, base, tax);
        if (tax > 0 && m_p.szk.appliesIn(month))
            capped(Szemelyi, m, round(m_year.minber * 5 / 100), tax);
        if (tax > 0 && m_p.ehk.appliesIn(month))
            capped(ElsoHazas, m, 5000, tax);
        if (tax > 0 && m_p.csk.appliesIn(month))
            familyAllowance(m, tax);
        if (tax > 0 && m_p.anyTaxAllowance())
            m_first.set(CsokkentettSzja, m, tax);
        m_quarterTax += tax;
    }

    /// What the family allowance leaves of the tax unused goes against the contribution.
    void familyAllowance(int m, Number& tax)
    {
        // Without an income tax there is no income whose tax the allowance equals.
        m_familyBase = m_year.kifad.isZero() ? Number() : round(m_p.par_gyk * 100 / m_year.kifad);
        m_first.set(CsaladiAlap, m, m_familyBase);
        if (tax > m_p.par_gyk) {
            m_first.set(Csaladi, m, m_p.par_gyk);
            tax -= m_p.par_gyk;
        } else {
            m_first.set(Csaladi, m, tax);
            m_first.set(CsaladiJarulekra, m, m_p.par_gyk - tax);
            m_familyLeft += m_p.par_gyk - tax;
            tax = 0;
        }
    }

    void quarterEnd(int m)
    {
        m_first.set(FizetendoSzja, m, m_quarterTax);
        m_quarterTax = 0;
        // A quarter in which the owner was in a job for a month pays for that month, whatever its last month says.
        const bool anyWorking =
            m_p.periods[0].status < Nyugdijas
            || std::any_of(m_status.begin() + m - 3, m_status.begin() + m, [](int s) { return s < Nyugdijas; });
        if (!anyWorking)
            return;
        m_first.set(Gongyolitett, m, m_income);
        if (m >= 6) {
            m_first.set(ElozoJarulekalap, m, m_contributionBases);
            m_first.set(ElozoSzochoAlap, m, m_taxBases);
        }
        contribution(m);
        socialTax(m);
    }

    /// The quarter's income above the exempt amount and the bases charged so far, a third of it a month.
    Number theoreticalBase(Row row, int m, const Number& earlierBases)
    {
        m_first.set(row, m, max(Number(), m_income - m_p.par_minber6 - earlierBases));
        return m_first.get(row, m) / 3;
    }

    void contribution(int m)
    {
        const YearValues& year = m_yearOf[m - 1];
        const Number t = theoreticalBase(MentesitettJarulekalap, m, m_contributionBases);
        Number payable;
        for (int k = m - 2; k <= m; ++k) {
            const Number actual = max(t, m_first.get(MinimumJarulekalap, k));
            m_first.set(ElmeletiJarulekalap, k, t);
            m_first.set(TenylegesJarulekalap, k, actual);
            m_first.set(TenylegesJarulek, k, actual * year.tbjar / 100);
            payable += m_first.get(TenylegesJarulek, k);
            // What was really charged, so that no part of it is charged again in the next quarter.
            m_contributionBases += actual;
        }
        if (m_first.get(TenylegesJarulek, m) > 0 && m_familyLeft > 0 && m_p.csjk.appliesIn(Month(m_ev, m)))
            payable = familyContributionAllowance(m, t);
        m_first.set(FizetendoJarulek, m, payable);
    }

    /// The family allowance that the tax left unused, against each month's own contribution.
    Number familyContributionAllowance(int m, const Number& t)
    {
        const YearValues& year = m_yearOf[m - 1];
        const Number average = m_contributionBases / m;
        Number base = t;
        Number payable;
        for (int k = m - 2; k <= m; ++k) {
            const Number contribution = m_first.get(TenylegesJarulek, k);
            base = min(m_first.get(Jovedelem, k), max(base, average));
            m_first.set(CsaladiJarulekAlap, k, base);
            if (m_first.get(CsokkentettSzja, k).isZero() && m_familyBase > base) {
                const Number allowance =
                    min(m_first.get(CsaladiJarulekra, k), round((m_familyBase - base) * year.kifad / 100));
                const Number granted = min(contribution, allowance);
                m_first.set(CsaladiJarulek, k, granted);
                m_familyLeft -= granted;
                const Number left = max(Number(), contribution - allowance);
                m_first.set(CsokkentettJarulek, k, left);
                payable += left;
            } else {
                m_first.set(CsokkentettJarulek, k, contribution);
                payable += contribution;
            }
        }
        return payable;
    }

    void socialTax(int m)
    {
        const YearValues& year = m_yearOf[m - 1];
        const Number s = theoreticalBase(MentesitettSzochoAlap, m, m_taxBases);
        std::array<Number, 3> actual;
        Number payable;
        for (int k = m - 2; k <= m; ++k) {
            actual[k - m + 2] = max(s, m_first.get(MinimumSzochoAlap, k));
            m_first.set(ElmeletiSzochoAlap, k, s);
            m_first.set(TenylegesSzochoAlap, k, actual[k - m + 2]);
            m_first.set(TenylegesSzocho, k, actual[k - m + 2] * m_p.par_szocho / 100);
            payable += m_first.get(TenylegesSzocho, k);
            m_taxBases += actual[k - m + 2];
        }
        // Each month's allowance is measured against its own base, so months of different bases come out right.
        if (m_first.get(TenylegesSzocho, m) > 0 && m_p.szocak.appliesIn(Month(m_ev, m))) {
            payable = 0;
            for (int k = m - 2; k <= m; ++k) {
                const Number base = min(actual[k - m + 2], year.minber * 2);
                const Number allowance = round(base * m_p.par_szocho / 100);
                const Number reduced = max(Number(), m_first.get(TenylegesSzocho, k) - allowance);
                m_first.set(SzochoKedvezmenyAlap, k, base);
                m_first.set(SzochoKedvezmeny, k, allowance);
                m_first.set(CsokkentettSzocho, k, reduced);
                payable += reduced;
            }
        }
        m_first.set(FizetendoSzocho, m, payable);
    }

    void totals()
    {
        Sheet& first = m_result.first;
        const Sheet& second = m_result.second;
        for (std::size_t i = 0; i < first.rows.size(); ++i) {
            Number total;
            for (const Number& amount : first.rows[i].months)
                total += amount;
            if (i < second.rows.size()) {
                for (const Number& amount : second.rows[i].months)
                    total += amount;
            }
            first.rows[i].osszes = total;
        }
    }

    void display()
    {
        const Sheet& first = m_result.first;
        const int last = lastRowShown(first, m_p);
        for (std::size_t i = 0; i < first.rows.size(); ++i) {
            const SheetRow& row = first.rows[i];
            m_result.visible[i] = (!row.osszes.isZero() || !isAllowanceRow(row)) && static_cast<int>(i) <= last;
        }
    }

    const SheetInput& m_in;
    const SheetParameters& m_p;
    const int m_ev;
    Table m_first;
    Table m_second;
    SheetResult& m_result;

    YearValues m_year;
    std::array<YearValues, 12> m_yearOf{};
    bool m_laterPeriod = false;
    std::array<int, 12> m_status{};
    std::array<bool, 12> m_kozep{};

    Number m_exempt;            ///< E: what is left of the exempt amount.
    Number m_income;            ///< GI: the income so far, both parts.
    Number m_contributionBases; ///< GB: the contribution bases charged in the quarters so far.
    Number m_taxBases;          ///< GS: the same of the social contribution tax.
    Number m_quarterTax;        ///< QT
    Number m_familyLeft;        ///< L: family allowance that the tax left for the contribution.
    Number m_familyBase;        ///< F: the latest base of the family allowance.
};

void prepare(Sheet& first, Sheet& second)
{
    if (first.rows.empty())
        first.rows = newRows();
    else
        insertMissingRows(first);
    for (Sheet* sheet : {&first, &second}) {
        for (std::size_t i = 1; i < sheet->rows.size(); ++i) {
            sheet->rows[i].months.fill(Number());
            sheet->rows[i].osszes = Number();
        }
    }
}

} // namespace

int lastRowShown(const Sheet& sheet, const SheetParameters& parameters)
{
    const StatusPeriod& first = parameters.periods[0];
    const int payable = sheet.find(row::fizetendoSzja);
    if (first.status >= Nyugdijas && first.hasNoDates() && payable >= 0)
        return payable;
    return static_cast<int>(sheet.rows.size()) - 1;
}

SheetResult feltoltes(const SheetInput& input)
{
    SheetResult result{input.first, input.second, {}, {}};
    prepare(result.first, result.second);
    result.visible.assign(result.first.rows.size(), true);
    Computation computation(input, result);
    computation.run();
    if (result.failure)
        result.visible.assign(result.first.rows.size(), true);
    return result;
}

} // namespace zan::flatrate
