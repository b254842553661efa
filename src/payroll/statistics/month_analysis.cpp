/*
 * Turns one month's payslips, wage items and return rows into analysis rows and a set of figures.
 * Two routes lead to the figures: headcount, earnings and statistical headcount come from the
 * analysis rows, grouped by the payslip's daily hours, while other income, bonuses and hours
 * worked come from the single items, grouped by the return rows or the employee's daily hours.
 * MonthComputation runs the steps in a fixed order over one shared Figures, since later steps
 * correct or add up what earlier ones wrote. The analysis outlives the computation and gathers the
 * rows of several months, so its rows are told apart by their month.
 */
#include "payroll/statistics/month_analysis.h"

#include "core/identifiers.h"
#include "payroll/rules/calendar.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace zan::statistics {
namespace {

using enum StatRow;
using enum Family;

/// A year and its month as one number: March 2016 is 2016.03.
Number monthMark(Date date)
{
    return Number(date.year()) + Number(date.month()) / 100;
}

/// Working days and paid holidays between two dates of one month; 0 when either is empty.
Number daysBetween(const Calendar& calendar, Date from, Date to)
{
    return from.isEmpty() || to.isEmpty() ? Number() : Number(munka_napok(calendar, from, to, PaidHolidays::Counted));
}

bool isUnder541(const QString& account)
{
    return account.trimmed().startsWith(u"541");
}

/// Other gross labour income: outside wages, taxed, and counted by the statistics.
bool isOtherIncome(const Berjogcm& title)
{
    return (title.jog41.trimmed().isEmpty() || !isUnder541(title.jog41)) && title.jog13 < 2 && title.jog14 != "I"
           && title.jog14 != "S";
}

/// The other income of workers under 60 hours: a title booked outside 541, whatever its tax.
bool isOtherIncomeUnder60(const Berjogcm& title)
{
    // A title with an empty account fails here, although isOtherIncome() accepts it.
    return !title.jog41.trimmed().isEmpty() && !isUnder541(title.jog41) && title.jog14 != "I" && title.jog14 != "S";
}

/// The working time of a person's items and hours, from the given return rows or, without the return table, from the
/// employee's daily hours. A test holds when one of the rows passes it.
struct TimeTests {
    bool teljes = false;
    bool reszes = false;
    bool bejaro = false;
};

// Works out which working-time groups a person falls in. Both branches draw the full-time line at
// the same place, as 6.4 hours a day are 32 hours a week. Only the full-time and part-time tests
// ask for the member test; bejaro holds without it. Where the return table exists but the person
// has no row in it, every test stays false.
TimeTests timeTests(const StatisticsBook& book, const Zantovar& employee, int month, std::span<const Adjbev> returns)
{
    const bool member = book.passesMemberTest(employee, month);
    TimeTests t;
    if (!book.hasReturns()) {
        t.teljes = employee.zan53 >= 6.4_n && member;
        t.reszes = employee.zan53 >= 3.1_n && employee.zan53 <= 6.39_n && member;
        t.bejaro = employee.zan53 <= 3;
        return t;
    }
    for (const Adjbev& r : returns) {
        const Number weekly = r.adj163a + r.adj164a;
        t.teljes |= weekly >= 32 && member;
        t.reszes |= weekly > 15 && weekly <= 31.9_n && member;
        t.bejaro |= r.adj163a >= 1 && r.adj163a <= 15;
    }
    return t;
}

/// Rows of the month that the time tests put an item in.
std::vector<StatRow> timeRows(const TimeTests& t, bool physical)
{
    std::vector<StatRow> rows;
    if (t.teljes)
        rows.push_back(physical ? R01 : R02);
    if (t.reszes)
        rows.push_back(physical ? R03 : R04);
    if (t.bejaro)
        rows.push_back(physical ? R05 : R06);
    return rows;
}

Number thousands(const Number& forints)
{
    return round(forints / 1000);
}

// One computation of one month. It keeps references to the book, the month's rows and the
// analysis, so these must outlive it. The steps add to m_f, which starts at zeros, so run() is
// good for one call per object; a second would count everybody twice.
class MonthComputation {
public:
    MonthComputation(const StatisticsBook& book, const MonthRows& rows, Analysis& analysis)
        : m_book(book),
          m_rules(book.rules()),
          m_rows(rows),
          m_analysis(analysis),
          m_month(book.rules().month(rows.month)),
          m_ho(monthText(rows.month)),
          m_hours(monthHours(book, rows.month))
    {
    }

    // The order carries meaning. writeIncomes() looks up the rows that addEmployeeRows() added,
    // and splitOtherIncome() needs the earnings of countRows() and the other income of sumItems().
    // addTotals() has to follow the split and sumOutsideStaff(), or its totals would include other
    // income in the earnings and miss row 07.
    Figures run()
    {
        addEmployeeRows();
        writeIncomes();
        countRows();
        sumItems();
        splitOtherIncome();
        addContractorRows();
        sumOutsideStaff();
        addTotals();
        sumHours();
        return m_f;
    }

private:
    const Berjogcm* titleOf(const Zanber& item) const { return m_rules.titles().find(item.ber27); }

    /// The age at the day less a birth date, unrounded; nothing without a valid birth date.
    static std::optional<Number> age(Date day, const QString& key)
    {
        const Date birth = szuldate(key);
        // Months count as hundredths and days not at all. From May 1991 to March 2016 the result
        // is 2016.03 - 1991.05 = 24.98, which sumItems() compares as it is and wholeAge() rounds
        // to 25.
        return birth.isEmpty() ? std::nullopt : std::optional(monthMark(day) - monthMark(birth));
    }

    static int wholeAge(Date day, const QString& key)
    {
        const auto years = age(day, key);
        // 0 stands for a missing birth date; countsIn() relies on it to keep such a person out of
        // row 10.
        return years ? round(*years).toInt() : 0;
    }

    void addEmployeeRows();
    void writeIncomes();
    void countRows();
    void sumItems();
    void splitOtherIncome();
    void addContractorRows();
    void sumOutsideStaff();
    void addTotals();
    void sumHours();

    const StatisticsBook& m_book;
    const Rulebook& m_rules;
    const MonthRows& m_rows;
    Analysis& m_analysis;
    Month m_month;
    QString m_ho;
    Number m_hours;
    Figures m_f;
};

// Payslips of one person, or of a re-entered person under keys that share their first seven characters, with the
// person's return rows.
struct EmployeeGroup {
    AnalysisRow row;
    std::vector<const Berlist*> payslips;
};

// Builds one analysis row for each group of payslips that agree in the first seven characters of
// the key, tax number, name, kind of work, sex and citizenship. Payslips of people without an
// employee record, or who fail the member test, give no row and so never reach countRows().
void MonthComputation::addEmployeeRows()
{
    using GroupKey = std::tuple<QString, QString, QString, bool, bool, QString>;
    std::map<GroupKey, EmployeeGroup> groups;
    for (const Berlist& payslip : m_rows.payslips) {
        const Zantovar* e = m_book.employee(payslip.blt11);
        if (!e || !m_book.passesMemberTest(*e, m_rows.month))
            continue;
        AnalysisRow row{
            .ho = m_ho,
            .szem = payslip.blt11.left(7),
            .adoazon = e->zan138,
            .nev = e->zan12,
            .fizikai = e->zan24,
            .nonemu = isWoman(payslip.blt11),
            .allpolg = m_rules.dictionaries().szoertek(e->zan22, Dictionary::Citizenship).left(10),
        };
        const GroupKey key{row.szem, row.adoazon, row.nev, row.fizikai, row.nonemu, row.allpolg};
        auto [group, added] = groups.try_emplace(key);
        // The key has copied its parts by now, so the row may be moved from. For a later payslip
        // of the same group the new row is simply dropped.
        if (added)
            group->second.row = std::move(row);
        group->second.payslips.push_back(&payslip);
    }

    const Calendar& calendar = m_rules.calendar();
    for (auto& [key, group] : groups) {
        AnalysisRow& row = group.row;
        QStringList keys;
        for (const Berlist* payslip : group.payslips) {
            // Daily hours take the largest value and earnings the sum: payslips of 4 hours with
            // 100000 forint and 8 hours with 200000 make one row of 8 hours and 300000 forint.
            row.napiora = max(row.napiora, payslip->blt53);
            row.ber += payslip->blt16;
            if (!keys.contains(payslip->blt11))
                keys << payslip->blt11;
        }
        // Each return row once, though a later posting may add a second payslip row of the month under its key.
        for (const QString& personKey : keys) {
            for (const Adjbev& r : m_rows.returnsOf(personKey)) {
                // Weekly hours over five give the hours of a day: 40 hours a week over 21 counted
                // days are 40 * 21 / 5 = 168. An empty start or end date makes the days, and so
                // the hours, 0.
                row.haviora += r.adj164a * daysBetween(calendar, r.adj164b, r.adj164c) / 5;
                row.reszora += r.adj163a * daysBetween(calendar, r.adj163b, r.adj163c) / 5;
                const Number weekly = max(r.adj163a, r.adj164a);
                row.tavora1 += weekly * daysBetween(calendar, r.adj165b, r.adj165c) / 5;
                row.tavora2 += weekly * daysBetween(calendar, r.adj527b, r.adj527c) / 5;
            }
        }
        for (Number* hours : {&row.haviora, &row.reszora, &row.tavora1, &row.tavora2})
            *hours = round(*hours, 3);
        // One decimal is what workingTimeOf() depends on. Its limits leave gaps between 3 and 3.1
        // and between 6.3 and 6.4, and an unrounded 6.35 would fall into none of the groups.
        row.napiora = round(row.napiora, 1);
        // The ages of the group's last payslip; without a valid birth date the person has none.
        const QString& last = group.payslips.back()->blt11;
        row.kora1 = wholeAge(m_month.firstDay(), last);
        row.kora31 = wholeAge(m_month.lastDay(), last);
        m_analysis.add(std::move(row));
    }
}

// Sums other income and bonuses for each person first, then writes them to the person's row. Items
// of people who have no analysis row this month are passed over when the lookup finds nothing.
void MonthComputation::writeIncomes()
{
    struct Incomes {
        QString szem;
        QString adoazon;
        Number other;
        Number bonus;
    };
    std::map<std::pair<QString, QString>, Incomes> sums;
    for (const Zanber& item : m_rows.items) {
        const Zantovar* e = m_book.employee(item.ber11);
        const Berjogcm* title = titleOf(item);
        if (!e || !title)
            continue;
        Incomes& incomes = sums[{item.ber11.left(7), e->zan138}];
        incomes.szem = item.ber11.left(7);
        incomes.adoazon = e->zan138;
        if (isOtherIncome(*title))
            incomes.other += item.ber14;
        if (m_rules.titles().is(*title, SpecialTitle::BonusOrPremium))
            incomes.bonus += item.ber14;
    }
    for (const auto& [key, incomes] : sums) {
        if (incomes.other + incomes.bonus <= 0)
            continue;
        if (AnalysisRow* row = m_analysis.find(m_ho, incomes.szem, incomes.adoazon)) {
            // Assigned, not added, so computing the same month again does not double the amounts
            // in a row that is already there.
            row->egyebjov = incomes.other;
            row->premjut = incomes.bonus;
        }
    }
}

// Counts the month's analysis rows into the rows of the return. A person may count in several: a
// foreign full-time physical worker goes into R01 and R09. R07 is left to sumOutsideStaff(), R08
// and R012 to addTotals().
void MonthComputation::countRows()
{
    std::array<Number, statRowCount> earnings, womensEarnings, hours, womensHours;
    for (const AnalysisRow& row : m_analysis.rows()) {
        // The analysis also holds the rows of other months computed before.
        if (row.ho != m_ho)
            continue;
        for (const StatRow r : {R01, R02, R03, R04, R05, R06, R09, R10}) {
            if (!countsIn(row, r))
                continue;
            const auto i = static_cast<std::size_t>(r);
            m_f(l, r) += 1;
            earnings[i] += row.ber;
            hours[i] += row.workedHours();
            if (row.nonemu) {
                m_f(n, r) += 1;
                womensEarnings[i] += row.ber;
                womensHours[i] += row.workedHours();
            }
        }
    }
    for (const StatRow r : {R01, R02, R03, R04, R05, R06, R09, R10}) {
        const auto i = static_cast<std::size_t>(r);
        // Rounded once, after adding: three earnings of 400 forint make 1 thousand, where rounding
        // each of them first would make 0.
        m_f(b, r) = thousands(earnings[i]);
        m_f(nb, r) = thousands(womensEarnings[i]);
        // Without a calendar row the month has 0 hours; the statistical headcount then stays 0
        // instead of being divided by zero. With 168 hours in the month, 252 worked hours give 252
        // / 168 = 1.5.
        if (m_hours > 0) {
            m_f(sl, r) = hours[i] / m_hours;
            // Relies on R01 to R06 coming first in the enum.
            if (r <= R06)
                m_f(sln, r) = womensHours[i] / m_hours;
        }
    }
}

// Adds each item to every row its person belongs to. The age and citizenship rows come on top of
// the working-time rows, so the same amount can count in R01, R09 and R10.
void MonthComputation::sumItems()
{
    std::array<Number, statRowCount> other, womensOther, bonus;
    for (const Zanber& item : m_rows.items) {
        const Zantovar* e = m_book.employee(item.ber11);
        const Berjogcm* title = titleOf(item);
        if (!e || !title)
            continue;
        const std::span<const Adjbev> returns = m_rows.returnsOf(item.ber11);
        // Where the return table exists, a person without a return row is left out altogether,
        // from rows 09 and 10 as well.
        if (m_book.hasReturns() && returns.empty())
            continue;

        std::vector<StatRow> rows = timeRows(timeTests(m_book, *e, m_rows.month, returns), e->zan24);
        if (e->zan22 > CitizenshipItem::Hungarian && m_book.passesMemberTest(*e, m_rows.month))
            rows.push_back(R09);
        const auto first = age(m_month.firstDay(), item.ber11);
        const auto last = age(m_month.lastDay(), item.ber11);
        // Both ages come from the same birth date, so they exist together and testing the first
        // covers the second.
        if (first && (*first < 25 || *last >= 55))
            rows.push_back(R10);

        const bool woman = isWoman(item.ber11);
        const bool isBonus = m_rules.titles().is(*title, SpecialTitle::BonusOrPremium);
        for (const StatRow r : rows) {
            const auto i = static_cast<std::size_t>(r);
            const bool isOther = r == R05 || r == R06 ? isOtherIncomeUnder60(*title) : isOtherIncome(*title);
            if (isOther) {
                other[i] += item.ber14;
                if (woman)
                    womensOther[i] += item.ber14;
            }
            if (isBonus)
                bonus[i] += item.ber14;
        }
    }
    // Covers all rows, though no item was put in R07, R08 or R012. These get 0 here, which is one
    // more reason for sumOutsideStaff() and addTotals() to run later.
    for (int i = 0; i < statRowCount; ++i) {
        const auto r = static_cast<StatRow>(i);
        m_f(eb, r) = thousands(other[i]);
        m_f(enb, r) = thousands(womensOther[i]);
        m_f(pj, r) = thousands(bonus[i]);
    }
}

void MonthComputation::splitOtherIncome()
{
    // The earnings came from payslip totals, so the other income summed from the items is taken
    // out of them here.
    for (const StatRow r : {R01, R02, R09, R10}) {
        m_f(b, r) -= m_f(eb, r);
        m_f(nb, r) -= m_f(enb, r);
    }
    // In part time the other income is split off only where the earnings cover it.
    for (const StatRow r : {R03, R04, R05, R06}) {
        for (const auto& [earned, otherIncome] : {std::pair{b, eb}, std::pair{nb, enb}}) {
            // Earnings of 120 with other income of 30 become 90 and 30. Earnings of 20 with other
            // income of 30 stay 20 and the other income becomes 0; equal amounts go the same way.
            // The women's pair is tested by itself and may turn out differently from the pair of
            // the whole row.
            if (m_f(earned, r) > m_f(otherIncome, r))
                m_f(earned, r) -= m_f(otherIncome, r);
            else
                m_f(otherIncome, r) = 0;
        }
    }
}

void MonthComputation::addContractorRows()
{
    using GroupKey = std::tuple<QString, QString, QString>;
    std::map<GroupKey, AnalysisRow> groups;
    for (const Zanber& item : m_rows.items) {
        const Zanalk* c = m_book.contractor(item.ber11);
        const Berjogcm* title = titleOf(item);
        // A person with both records counts as an employee and gets no contractor row.
        if (!c || m_book.employee(item.ber11) || !title)
            continue;
        const GroupKey key{item.ber11.left(7), c->alk38, c->alk12};
        auto [group, added] = groups.try_emplace(key);
        AnalysisRow& row = group->second;
        if (added) {
            // Citizenship, daily hours and ages are not filled in. The empty allpolg is what the
            // annual table's condition for people outside the staff looks for.
            row.ho = m_ho;
            row.szem = item.ber11.left(7);
            row.adoazon = c->alk38;
            row.nev = c->alk12;
            row.fizikai = c->alk25;
            row.nonemu = isWoman(item.ber11);
        }
        if (isWageType(*title))
            row.ber += item.ber14;
        if (isOtherIncome(*title))
            row.egyebjov += item.ber14;
        if (m_rules.titles().is(*title, SpecialTitle::BonusOrPremium))
            row.premjut += item.ber14;
    }
    for (auto& [key, row] : groups)
        if (row.ber + row.egyebjov + row.premjut > 0)
            m_analysis.add(std::move(row));
}

// Fills row 07 from the items of everyone without an employee record. No contractor record is
// asked for, so an item can count here although addContractorRows() made no analysis row for its
// person.
void MonthComputation::sumOutsideStaff()
{
    Number earnings, womensEarnings, other, womensOther, bonus;
    for (const Zanber& item : m_rows.items) {
        const Berjogcm* title = titleOf(item);
        if (m_book.employee(item.ber11) || !title)
            continue;
        const bool woman = isWoman(item.ber11);
        // An item with ber18 set counts as earnings only if ber21 is set too; addContractorRows()
        // makes no such test, so its rows can add up to more than this figure.
        if ((!item.ber18 || item.ber21) && isWageType(*title)) {
            earnings += item.ber14;
            if (woman)
                womensEarnings += item.ber14;
        }
        if (isOtherIncome(*title)) {
            other += item.ber14;
            if (woman)
                womensOther += item.ber14;
        }
        if (m_rules.titles().is(*title, SpecialTitle::BonusOrPremium))
            bonus += item.ber14;
    }
    m_f(b, R07) = thousands(earnings);
    m_f(nb, R07) = thousands(womensEarnings);
    m_f(eb, R07) = thousands(other);
    m_f(enb, R07) = thousands(womensOther);
    m_f(pj, R07) = thousands(bonus);
}

// Adds up the finished rows. R09 and R10 stay out of R08, because their people are already in R01
// to R06. The headcounts take the staff rows only, while the money also takes in R07.
void MonthComputation::addTotals()
{
    for (const Family family : {l, n, b, nb, eb, enb, pj})
        m_f(family, R012) = m_f(family, R01) + m_f(family, R02);
    for (const Family family : {l, n, sl})
        for (const StatRow r : staffRows)
            m_f(family, R08) += m_f(family, r);
    for (const Family family : {b, nb, eb, enb, pj})
        for (const StatRow r : {R01, R02, R03, R04, R05, R06, R07})
            m_f(family, R08) += m_f(family, r);
}

void MonthComputation::sumHours()
{
    using enum Hours;
    for (const Zanber& item : m_rows.items) {
        const Zantovar* e = m_book.employee(item.ber11);
        const Berjogcm* title = titleOf(item);
        if (!e || !title || !m_book.passesMemberTest(*e, m_rows.month))
            continue;
        const std::span<const Adjbev> all = m_rows.returnsOf(item.ber11);
        // Only the first return row counts here, unlike in sumItems(); a person without one gets
        // an empty span.
        const std::span<const Adjbev> returns = all.first(std::min<std::size_t>(1, all.size()));
        const TimeTests t = timeTests(m_book, *e, m_rows.month, returns);
        // The first test that holds wins, so the hours of an item go into one category at most,
        // even where several tests pass.
        const std::optional<Hours> category = t.teljes   ? std::optional(e->zan24 ? m2a1 : m2a2)
                                              : t.reszes ? std::optional(m2a3)
                                              : t.bejaro ? std::optional(m2a4)
                                                         : std::nullopt;
        std::optional<Number> worked;
        if (m_rules.titles().is(*title, SpecialTitle::OvertimeHours)) {
            worked = item.ber31;
            // Overtime is counted here and again below in m2a and the category, as it is part of
            // the hours worked.
            m_f[m2b] += item.ber31;
        } else if (item.ber29 > 0) {
            if (item.ber27 == e->zan133 && item.ber31 > 0)
                worked = item.ber31;
            else if (!returns.empty())
                worked = item.ber29 * (returns[0].adj163a + returns[0].adj164a) / 5;
        }
        if (!worked)
            continue;
        // Hours without a category still count in the total, so the four categories can add up to
        // less than m2a.
        m_f[m2a] += *worked;
        if (category)
            m_f[*category] += *worked;
    }

    // Paid holidays, paid leave and sick-leave days times the daily hours.
    for (const Berlist& payslip : m_rows.payslips) {
        const Zantovar* e = m_book.employee(payslip.blt11);
        // 1 + 2 + 0 days at 8 hours a day are 24 hours. The hours a day come from the employee
        // record, while the payslip's own value decides below between full time and the others. A
        // payslip without an employee adds 0.
        const Number paid = e ? (payslip.blt31 + payslip.blt32 + payslip.blt33) * e->zan53 : Number();
        const bool fullTime = payslip.blt53 >= 6.4_n && (!e || m_book.passesMemberTest(*e, m_rows.month));
        m_f[fullTime ? m2c12 : m2c34] += paid;
    }
}

} // namespace

WorkingTime workingTimeOf(const AnalysisRow& row)
{
    if (row.napiora >= 6.4_n)
        return WorkingTime::Full;
    if (row.napiora >= 3.1_n && row.napiora <= 6.3_n)
        return WorkingTime::Part;
    // Without the staff test, a contractor row, whose daily hours are never filled in, would count
    // as a worker under 60 hours.
    if (row.napiora <= 3 && row.isStaff())
        return WorkingTime::Under60;
    return WorkingTime::None;
}

bool countsIn(const AnalysisRow& row, StatRow r)
{
    const WorkingTime time = workingTimeOf(row);
    switch (r) {
    case R01: return row.fizikai && time == WorkingTime::Full;
    case R02: return !row.fizikai && time == WorkingTime::Full;
    case R03: return row.fizikai && time == WorkingTime::Part;
    case R04: return !row.fizikai && time == WorkingTime::Part;
    case R05: return row.fizikai && time == WorkingTime::Under60;
    case R06: return !row.fizikai && time == WorkingTime::Under60;
    case R07: return !row.isStaff();
    case R09: return row.isStaff() && !row.isHungarian();
    // Without a birth date a person is of no age group.
    case R10: return row.isStaff() && row.kora1 > 0 && (row.kora1 < 25 || row.kora31 >= 55);
    case R012: return time == WorkingTime::Full;
    case R08: return true;
    }
    return false;
}

Number monthHours(const StatisticsBook& book, int month)
{
    const Bernap* days = book.rules().calendar().find(month);
    // 20 working days and 1 paid holiday make 8 * 21 = 168 hours, the divisor of the statistical
    // headcount in countRows().
    return days ? 8 * (days->ho_00 + days->ho_01) : Number();
}

Figures computeMonth(const StatisticsBook& book, const MonthRows& rows, Analysis& analysis)
{
    if (rows.payslips.empty())
        return {};
    return MonthComputation(book, rows, analysis).run();
}

} // namespace zan::statistics
