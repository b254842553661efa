/*
 * Turns a figure's period, row and column into a condition text, runs such a text over the
 * analysis rows and sums up what it lets through. The texts use the field names that
 * `AnalysisScope` resolves, and leave `m.ho`, `m.ho1` and `m.ho2` for the outer scope to fill in
 * at evaluation. An empty part means no restriction and is dropped when the parts are joined.
 */
#include "payroll/statistics/drill_down.h"

#include "payroll/rules/calendar.h"
#include "payroll/rules/month_names.h"

#include <array>

namespace zan::statistics {
namespace {

using enum StatRow;
using enum Family;

// With one decimal in `napiora`, the limits 3, 3.1, 6.3 and 6.4 leave no gap between the bands.
// R10 takes in whoever is under 25 on the first day or 55 by the last: ages 54 and 55 in one month
// count.
QString rowPart(StatRow row)
{
    switch (row) {
    case R01: return "fizikai AND napiora >= 6.4";
    case R02: return "!fizikai AND napiora >= 6.4";
    case R012: return "napiora >= 6.4";
    case R03: return "fizikai AND BETWEEN(napiora, 3.1, 6.3)";
    case R04: return "!fizikai AND BETWEEN(napiora, 3.1, 6.3)";
    case R05: return "fizikai AND napiora <= 3 AND !EMPTY(allpolg)";
    case R06: return "!fizikai AND napiora <= 3 AND !EMPTY(allpolg)";
    case R07: return "EMPTY(allpolg)";
    case R08: return {};
    case R09: return "allpolg # \"magyar\" AND !EMPTY(allpolg)";
    // One without a birth date has the ages 0, and no age group.
    case R10: return "kora1 > 0 AND (kora1 < 25 OR kora31 >= 55) AND !EMPTY(allpolg)";
    }
    return {};
}

QString columnPart(Family family)
{
    switch (family) {
    case n:
    case nb: return "nonemu";
    case eb: return "egyebjov > 0";
    case enb: return "egyebjov > 0 AND nonemu";
    case pj: return "premjut > 0";
    default: return {};
    }
}

QString joined(const QStringList& parts)
{
    QStringList present;
    // AND binds tighter than OR, so `fizikai OR nonemu` narrowed to March must become `(fizikai OR
    // nonemu) AND ho == "03"`; unbracketed, the month would restrict `nonemu` alone.
    for (const QString& part : parts)
        if (!part.isEmpty())
            present << (part.contains(" OR ") && !part.startsWith(u'(') ? '(' + part + ')' : part);
    return present.join(" AND ");
}

} // namespace

QString figureCondition(Period period, Family family, StatRow row)
{
    const QString periodPart = period == Period::Month ? "ho == m.ho" : "BETWEEN(ho, m.ho1, m.ho2)";
    return joined({periodPart, rowPart(row), columnPart(family)});
}

QString annualCondition(const QString& hfilter, int month)
{
    return joined({hfilter, month >= 1 && month <= 12 ? "ho == \"" + monthText(month) + '"' : QString()});
}

// The pointers lead into the rows of `analysis` and hold only until it is cleared or grows.
std::vector<const AnalysisRow*> listedRows(const Analysis& analysis, const QString& condition, const expr::Scope& outer)
{
    std::vector<const AnalysisRow*> listed;
    const auto& rows = analysis.rows();
    const std::optional<expr::Expression> test = expr::Expression::tryParse(condition);
    AnalysisScope scope(&outer);
    // A condition that is no logical expression over the rows is not applied: the first row tells.
    bool applies = test && !test->isEmpty() && !rows.empty();
    if (applies) {
        try {
            scope.setRow(rows.front());
            // Null passes as well as a logical value, so a condition is not discarded because the
            // first row leaves it undecided.
            applies = test->evaluate(scope).isLogical() || test->evaluate(scope).isNull();
        } catch (const Error&) {
            applies = false;
        }
    }
    for (const int i : analysis.nameOrder()) {
        scope.setRow(rows[i]);
        if (!applies || test->holds(scope))
            listed.push_back(&rows[i]);
    }
    return listed;
}

ListTotals listTotals(const std::vector<const AnalysisRow*>& rows, const Calendar& calendar)
{
    ListTotals totals;
    std::array<bool, 13> listedMonths{};
    for (const AnalysisRow* row : rows) {
        totals.hours += row->haviora;
        totals.hours += row->reszora;
        totals.hours -= row->tavora1;
        totals.hours -= row->tavora2;
        totals.earnings += row->ber;
        totals.otherIncome += row->egyebjov;
        totals.bonuses += row->premjut;
        // Marks the month once however many rows it has, so its days count once below. The range
        // check keeps the index inside the array.
        if (const int month = monthNumber(row->ho); month >= 1 && month <= 12)
            listedMonths[month] = true;
    }
    Number days;
    int months = 0;
    for (int month = 1; month <= 12; ++month) {
        const Bernap* calendarMonth = listedMonths[month] ? calendar.find(month) : nullptr;
        if (calendarMonth) {
            days += calendarMonth->ho_00 + calendarMonth->ho_01;
            ++months;
        }
    }
    totals.monthHours = 8 * days;
    // Guards both divisions, since days above 0 imply at least one month. With 21 days the month
    // has 168 hours; rows of 168 and 84 hours give 252 / 168 = 1.5.
    if (days > 0) {
        totals.statistical = round(totals.hours / totals.monthHours, 3);
        totals.headcount = round(Number(qint64(rows.size())) / months);
    }
    return totals;
}

} // namespace zan::statistics
