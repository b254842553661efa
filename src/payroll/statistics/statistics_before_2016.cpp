/*
 * Sorts each payslip of a month into one of six staff rows by kind of work, pension and working
 * time, and adds up headcount, earnings and worked hours there. computeMonth10() then corrects the
 * earnings by the month's items, scales them to thousands and forms row 08. LabourStatistics10
 * runs this for one chosen month, or for all twelve in computeYear(), which hands each result to
 * addMonth10() and closes with finishYear10(). That order matters: addMonth10() only sums the
 * headcounts, and finishYear10() divides them.
 */
#include "payroll/statistics/statistics_before_2016.h"

#include "core/identifiers.h"
#include "payroll/rules/calendar.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "store/database.h"

#include <QHash>

namespace zan::statistics {
namespace {

// Positions count from 0, so a loop that stops below outsideStaff covers the staff rows alone.
constexpr int outsideStaff = 6; // row 07
constexpr int total = 7;        // row 08

enum class Time { Neither, Full, Part };

/// What one person counts as in the month.
struct Standing {
    bool physical = false;
    bool pensioner = false;
    Time time = Time::Neither;
    const Adjbev* returnRow = nullptr;

    /// Rows 01 to 06 at 0 to 5; -1 for an active person who is neither in full nor in part time.
    int row() const
    {
        // Even positions are physical, odd ones white-collar: a white-collar part-timer gets 2 + 1
        // = 3, which is row 04.
        const int kind = physical ? 0 : 1;
        // Pension outranks working time, so a pensioner has a row even with Time::Neither.
        if (pensioner)
            return 4 + kind;
        return time == Time::Full ? kind : time == Time::Part ? 2 + kind : -1;
    }
};

bool isPensioner(const Zantovar& e, Date firstDay)
{
    // An empty zan129 sets no starting date. Otherwise the date must have come by the first day of
    // the month: with 2 March, March does not count yet and April does.
    return e.zan125 && (e.zan129.isEmpty() || firstDay >= e.zan129);
}

/// The first return row of the person and month, in key order; null when there is none.
const Adjbev* firstReturn(std::span<const Adjbev> rows)
{
    return rows.empty() ? nullptr : &rows.front();
}

// With a return table adj164a is asked before adj163a, so a row with both above zero counts as
// full time, and a person without a return row stays at Neither.
Standing standingOf(const StatisticsBook& book, const Zantovar& e, Date firstDay, const Adjbev* returnRow)
{
    Standing s{.physical = e.zan24, .pensioner = isPensioner(e, firstDay), .returnRow = returnRow};
    // Without the return table zan53 decides alone: 6 is still part time, and Neither cannot
    // occur.
    if (!book.hasReturns())
        s.time = e.zan53 > 6 ? Time::Full : Time::Part;
    else if (returnRow)
        s.time = returnRow->adj164a > 0 ? Time::Full : returnRow->adj163a > 0 ? Time::Part : Time::Neither;
    return s;
}

Number workingDays(const Calendar& calendar, Date from, Date to)
{
    // An open end gives 0, so a period that is not filled in adds nothing to the worked hours.
    return from.isEmpty() || to.isEmpty() ? Number() : Number(munka_napok(calendar, from, to, PaidHolidays::LeftOut));
}

const char* const codes[8] = {"01", "02", "03", "04", "05", "06", "07", "08"};

} // namespace

std::optional<Number> Figures10::byName(QStringView name) const
{
    const QString lower = name.toString().toLower();
    for (int r = 0; r < 8; ++r) {
        const QString code = codes[r];
        if (lower == "b" + code)
            return b[r];
        if (lower == "nb" + code)
            return nb[r];
        // The families below have no box in row 07: "l07" ends as nullopt, while "b07" has been
        // answered above.
        if (r == outsideStaff)
            continue;
        if (lower == "l" + code)
            return l[r];
        if (lower == "n" + code)
            return n[r];
        if (lower == "sl" + code)
            return sl[r];
    }
    return std::nullopt;
}

const QStringList& Figures10::names()
{
    // Built on the first call, family by family. Three families of 7 and two of 8 give 37 names,
    // the same ones that byName() answers.
    static const QStringList all = [] {
        QStringList made;
        for (const QString family : {"l", "n", "b", "nb", "sl"})
            for (int r = 0; r < 8; ++r)
                if (r != outsideStaff || family == "b" || family == "nb")
                    made << family + codes[r];
        return made;
    }();
    return all;
}

Figures10 computeMonth10(const StatisticsBook& book, const MonthRows& rows)
{
    const Rulebook& rules = book.rules();
    const Calendar& calendar = rules.calendar();
    const Month month = rules.month(rows.month);
    const Bernap* days = calendar.find(rows.month);
    // Eight hours for each working day: 21 days give 168. It is 0 when the calendar lacks the
    // month, and then no statistical headcount is formed.
    const Number hours = days ? 8 * Number(munka_napok(*days)) : Number();

    Figures10 f;
    // Kept unrounded until the last loop, so that a row's earnings are rounded once and not
    // payslip by payslip.
    std::array<Number, 8> earned{}, womenEarned{}, worked{};
    for (const Berlist& payslip : rows.payslips) {
        const Zantovar* e = book.employee(payslip.blt11);
        // Payslips of persons who are not in the employee list are passed over, so row 07 gets its
        // earnings from the items alone.
        if (!e || payslip.blt11.isEmpty())
            continue;
        // The payslip finds its return row by the posting month.
        const Adjbev* returnRow = nullptr;
        // Declared outside the branch because returnRow may point into it until the end of this
        // pass.
        std::optional<Adjbev> otherMonth;
        if (book.hasReturns()) {
            // The return rows of the subject month are already in memory; only a payslip with
            // another month in blt10 costs a query of its own.
            if (payslip.blt10 == payslip.blt00) {
                returnRow = firstReturn(rows.returnsOf(payslip.blt11));
            } else {
                otherMonth = rules.db()
                                 .from<Adjbev>()
                                 .where(&Adjbev::zan11, payslip.blt11)
                                 .where(&Adjbev::adt10, payslip.blt10)
                                 .first();
                returnRow = otherMonth ? &*otherMonth : nullptr;
            }
        }
        const Standing s = standingOf(book, *e, month.firstDay(), returnRow);
        const int r = s.row();
        if (r < 0)
            continue;
        const bool woman = isWoman(payslip.blt11);
        f.l[r] += 1;
        f.n[r] += woman ? 1 : 0;
        Number gross = payslip.blt16;
        // In the part-time rows 03 and 04 blt23 takes the place of a zero blt16.
        if ((r == 2 || r == 3) && payslip.blt16 == 0)
            gross += payslip.blt23;
        earned[r] += gross;
        if (woman)
            womenEarned[r] += gross;
        if (returnRow) {
            // Dividing by 5 spreads a weekly figure over the days: 40 with 21 working days gives
            // 40 * 21 / 5 = 168.
            const Number full = returnRow->adj164a * workingDays(calendar, returnRow->adj164b, returnRow->adj164c) / 5;
            const Number part = returnRow->adj163a * workingDays(calendar, returnRow->adj163b, returnRow->adj163c) / 5;
            // Rows 05 and 06 do not tell full from part time, so a pensioner brings the hours of
            // both periods.
            worked[r] += r < 2 ? full : r < 4 ? part : full + part;
        }
    }

    // Items: the non-wage payroll items come off the earnings of their person's row, the occasional ones add to it;
    // each once, with the test taken on the first return row of the person and subject month.
    for (const Zanber& item : rows.items) {
        const bool occasional = !item.ber18 || item.ber21;
        const bool woman = isWoman(item.ber11);
        const Zantovar* e = book.employee(item.ber11);
        // Someone outside the employee list goes to row 07, and with occasional items only; their
        // other items change nothing.
        if (!e) {
            if (occasional) {
                earned[outsideStaff] += item.ber14;
                if (woman)
                    womenEarned[outsideStaff] += item.ber14;
            }
            continue;
        }
        Number amount;
        if (occasional) {
            amount = item.ber14;
        } else {
            const Berjogcm* title = rules.titles().find(item.ber27);
            const QString account = title ? title->jog41.trimmed() : QString();
            // An item is taken off only when its title is known and has an account that does not
            // begin with 541.
            if (account.isEmpty() || account.startsWith(u"541"))
                continue;
            amount = -item.ber14;
        }
        const int r = standingOf(book, *e, month.firstDay(), firstReturn(rows.returnsOf(item.ber11))).row();
        if (r < 0)
            continue;
        earned[r] += amount;
        if (woman)
            womenEarned[r] += amount;
    }

    for (int r = 0; r < total; ++r) {
        f.b[r] = round(earned[r] / 1000);
        f.nb[r] = round(womenEarned[r] / 1000);
        // With 252 hours worked in a month of 168 the row gets 1.5 persons. The test on hours also
        // keeps the division from meeting a zero.
        if (r < outsideStaff && book.hasReturns() && hours > 0)
            f.sl[r] = worked[r] / hours;
        if (r < outsideStaff) {
            f.l[total] += f.l[r];
            f.n[total] += f.n[r];
            f.sl[total] += f.sl[r];
        }
        // Row 08 adds the rounded rows, so it agrees with what is printed above it: 1.4 and 1.4
        // thousand give 1 + 1 = 2, not 3.
        f.b[total] += f.b[r];
        f.nb[total] += f.nb[r];
    }
    return f;
}

std::vector<AnnualRow> emptyAnnualTable10()
{
    // The order is binding, because addMonth10() finds the rows by position.
    return {
        {.sor = "01", .megnevezes = "Teljes munkaidöben", .fiz_szell = "F"},
        {.sor = "02", .megnevezes = "  foglalkoztatott ", .fiz_szell = "S"},
        {.sor = "03", .megnevezes = "Nem teljes m.idöben", .fiz_szell = "F"},
        {.sor = "04", .megnevezes = "  foglalkoztatott ", .fiz_szell = "S"},
        {.sor = "05", .megnevezes = "Foglalkoztatott", .fiz_szell = "F"},
        {.sor = "06", .megnevezes = "   nyugdíjas ", .fiz_szell = "S"},
        {.sor = "07", .megnevezes = "Állományba nem tartozó munkavállalók"},
        {.sor = "08", .megnevezes = "Összesen (01+02+03+04+05+06+07)"},
    };
}

// The table must hold the eight rows of emptyAnnualTable10() and month must lie in 1 to 12; both
// are used as indexes without a check.
bool addMonth10(std::vector<AnnualRow>& table, int month, const Figures10& f)
{
    for (int r = 0; r < 8; ++r) {
        AnnualRow& row = table[r];
        row.ber[month - 1] = f.b[r];
        row.ossz_ber += f.b[r];
        if (r == outsideStaff)
            continue;
        row.fo[month - 1] = f.l[r];
        // Rounded before it is summed, so the year adds up the very figures that the monthly
        // columns show.
        row.sl[month - 1] = round(f.sl[r], 3);
        row.ossz_fo += f.l[r];
        row.ossz_sl += row.sl[month - 1];
    }
    return f.l[total] > 0;
}

void finishYear10(std::vector<AnnualRow>& table, int staffedMonths)
{
    // A year without staff divides by 1 and keeps its zeros. Headcounts of 10 and 13 in two
    // staffed months average 11.5; the earnings remain a sum.
    const int divisor = std::max(staffedMonths, 1);
    for (AnnualRow& row : table) {
        row.ossz_fo = round(row.ossz_fo / divisor, 2);
        row.ossz_sl = round(row.ossz_sl / divisor, 3);
    }
}

bool LabourStatistics10::hasPayslips(int month) const
{
    return m_book.rules().db().from<Berlist>().where(&Berlist::blt00, monthText(month)).exists();
}

bool LabourStatistics10::chooseMonth(int month)
{
    // Set before the payslips are looked for, so currentMonth() moves on even when the answer is
    // false.
    m_month = month;
    const MonthRows rows = MonthRows::read(m_book, month);
    if (rows.payslips.empty())
        return false;
    m_figures = computeMonth10(m_book, rows);
    return true;
}

void LabourStatistics10::computeYear(const std::function<void(int month)>& beforeMonth)
{
    // A filled table marks the year as computed; a second call leaves the current month and its
    // figures alone.
    if (!m_annual.empty())
        return;
    std::vector<AnnualRow> table = emptyAnnualTable10();
    int staffed = 0;
    for (int month = 1; month <= 12; ++month) {
        // The default argument is an empty function, and calling one would throw.
        if (beforeMonth)
            beforeMonth(month);
        // The women's figures are not cleared: a month without payslips keeps them, and the table does not read them.
        m_figures.l = {};
        m_figures.b = {};
        m_figures.sl = {};
        // For a month without payslips the cleared figures stay, so addMonth10() writes zeros and
        // does not report the month as staffed.
        chooseMonth(month);
        staffed += addMonth10(table, month, m_figures) ? 1 : 0;
    }
    finishYear10(table, staffed);
    // Stored only when complete: if a month throws, m_annual stays empty and the next call starts
    // again.
    m_annual = std::move(table);
}

} // namespace zan::statistics
