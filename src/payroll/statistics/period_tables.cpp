/*
 * Rolls monthly figures up into a quarter, a year and the annual table of 23 rows, and lays that
 * table out as data and for print. YearSummary takes the months through addMonth() as running
 * sums, and finish() then turns the headcounts into averages, so it belongs after the last month
 * and must run once. The table's rows are matched by position alone: emptyAnnualTable() and
 * monthValues() must list them in the same order. Amounts here are earnings and other income
 * together, whereas Figures keeps them apart.
 */
#include "payroll/statistics/period_tables.h"

#include "payroll/rules/month_names.h"

namespace zan::statistics {
namespace {

using enum StatRow;
using enum Family;

// The conditions of the annual rows over the analysis rows.
const QString fullTime = QStringLiteral("napiora >= 6.4");
// The same limits as in workingTimeOf(); if one side changes alone, the people listed for a row no
// longer match its headcount.
const QString partTime = QStringLiteral("BETWEEN(napiora, 3.1, 6.3)");
// The test of allpolg keeps out contractor rows, which have no daily hours either.
const QString under60 = QStringLiteral("napiora <= 3 AND !EMPTY(allpolg)");

struct Group {
    const char* caption;
    const QString* condition;
    StatRow physical;
    StatRow whiteCollar;
};

const Group groups[] = {
    {"Teljes munkaidöben foglalkoztatott", &fullTime, R01, R02},
    {"Nem teljes munkaidö legalább havi 60 órás", &partTime, R03, R04},
    {"Havi 60 óra alatt foglalkoztatott", &under60, R05, R06},
};

/// The rows of one group: the group, its physical workers and their women and men, then the same of the
/// white-collar workers.
constexpr int rowsPerGroup = 7;
// Counted from 0, so this is the row numbered 23.
constexpr int totalRow = 22;

struct MonthValues {
    Number ber;
    Number fo;
    Number sl;
};

MonthValues kindOf(const Figures& f, StatRow r)
{
    // Puts the two parts together again that splitOtherIncome() separated: 90 and 30 give 120.
    return {f(b, r) + f(eb, r), f(l, r), f(sl, r)};
}

MonthValues womenOf(const Figures& f, StatRow r)
{
    return {f(nb, r) + f(enb, r), f(n, r), f(sln, r)};
}

MonthValues difference(const MonthValues& a, const MonthValues& b)
{
    // Used for the men, who have no figures of their own: 12 workers less 5 women are 7 men.
    return {a.ber - b.ber, a.fo - b.fo, a.sl - b.sl};
}

/// The month's values of the 23 rows.
std::vector<MonthValues> monthValues(const Figures& f)
{
    std::vector<MonthValues> values;
    for (const Group& g : groups) {
        const MonthValues physical = kindOf(f, g.physical);
        const MonthValues whiteCollar = kindOf(f, g.whiteCollar);
        const MonthValues physicalWomen = womenOf(f, g.physical);
        const MonthValues whiteCollarWomen = womenOf(f, g.whiteCollar);
        values.push_back({physical.ber + whiteCollar.ber, physical.fo + whiteCollar.fo, physical.sl + whiteCollar.sl});
        values.push_back(physical);
        values.push_back(physicalWomen);
        values.push_back(difference(physical, physicalWomen));
        values.push_back(whiteCollar);
        values.push_back(whiteCollarWomen);
        values.push_back(difference(whiteCollar, whiteCollarWomen));
    }
    // People outside the staff have amounts but no headcount, hence the zeros.
    values.push_back({f(b, R07) + f(eb, R07), 0, 0});
    values.push_back({f(b, R08) + f(eb, R08), f(l, R08), f(sl, R08)});
    return values;
}

} // namespace

std::vector<AnnualRow> emptyAnnualTable()
{
    std::vector<AnnualRow> rows;
    for (const Group& g : groups) {
        const QString c = *g.condition;
        const auto add = [&](const QString& caption, const char* kind, const QString& condition) {
            // The number follows from the rows already there: the second group begins after 7 rows
            // and gets number 8, the third gets 15, as the caption of the total row expects.
            rows.push_back({.sor = monthText(int(rows.size()) + 1),
                            .megnevezes = caption,
                            .fiz_szell = kind,
                            .hfilter = condition});
        };
        add(g.caption, "", c);
        add("  - ebből fizikai", "F", c + " AND fizikai");
        add("      fizikai nő", "F", c + " AND fizikai AND nonemu");
        add("      fizikai férfi", "F", c + " AND fizikai AND !nonemu");
        add("  - ebből szellemi", "S", c + " AND !fizikai");
        add("      szellemi nő", "S", c + " AND !fizikai AND nonemu");
        add("      szellemi férfi", "S", c + " AND !fizikai AND !nonemu");
    }
    rows.push_back({.sor = "22", .megnevezes = "Állományba nem tartozó munkavállalók", .hfilter = "EMPTY(allpolg)"});
    rows.push_back({.sor = "23", .megnevezes = "Összesen (01+08+15+22)"});
    // Breaks the build if the row constants drift apart: three groups of 7 rows fill positions 0
    // to 20, so the outside staff are at 21 and the total at 22.
    static_assert(outsideStaffRow == 3 * rowsPerGroup && totalRow == outsideStaffRow + 1);
    return rows;
}

void YearSummary::addMonth(int month, const Figures& figures)
{
    const auto values = monthValues(figures);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        AnnualRow& row = m_rows[i];
        const MonthValues& v = values[i];
        row.ber[month - 1] = v.ber;
        row.fo[month - 1] = v.fo;
        // Rounded before it is added, so the yearly sum is that of the monthly values as the table
        // shows them.
        row.sl[month - 1] = round(v.sl, 3);
        row.ossz_ber += v.ber;
        row.ossz_fo += v.fo;
        row.ossz_sl += row.sl[month - 1];
    }
    // Only months with staff count towards the averages of the table.
    if (figures(l, R08) > 0)
        ++m_staffedMonths;
    m_figures += figures;
}

void YearSummary::finish()
{
    // At least 1, so a year without staff does not divide by zero.
    const int divisor = std::max(m_staffedMonths, 1);
    for (AnnualRow& row : m_rows) {
        row.ossz_fo = round(row.ossz_fo / divisor, 2);
        row.ossz_sl = round(row.ossz_sl / divisor, 3);
    }
    // The figures are averaged over all twelve months, the table rows over the staffed ones. With
    // 10 people in 4 months the table gives 40 / 4 = 10 and the figures 40 / 12, about 3.33.
    // Amounts and hours stay sums in both.
    for (const Family family : {l, n, sl, sln})
        for (int r = 0; r < statRowCount; ++r)
            m_figures(family, static_cast<StatRow>(r)) /= 12;
}

// Expects the three months of a quarter, as the divisor is fixed at 3 whatever the span holds.
// Headcounts of 10, 10 and 11 give 31 / 3, rounded to 10; statistical headcounts keep three
// decimals. Amounts and hours remain sums.
Figures quarterFigures(std::span<const Figures> months)
{
    Figures quarter;
    for (const Figures& month : months)
        quarter += month;
    for (int i = 0; i < statRowCount; ++i) {
        const auto r = static_cast<StatRow>(i);
        for (const Family family : {l, n})
            quarter(family, r) = round(quarter(family, r) / 3);
        for (const Family family : {sl, sln})
            quarter(family, r) = round(quarter(family, r) / 3, 3);
    }
    return quarter;
}

// Three text columns, three blocks of twelve months and a total, then the condition: 3 + 3 * 13 +
// 1 = 43 columns. toDataTable() fills them by position, so a change of order here must be made
// there too.
const std::vector<Field>& annualFields()
{
    static const std::vector<Field> fields = [] {
        std::vector<Field> made = {
            {"sor", FieldType::Text, 2}, {"megnevezés", FieldType::Text, 40}, {"fiz_szell", FieldType::Text, 1}};
        const auto months = [&](const QString& suffix, Field month, Field total) {
            for (int m = 1; m <= 12; ++m)
                made.push_back({bermezo(m, suffix).toLower(), FieldType::Number, month.width, month.decimals});
            made.push_back({"ossz" + suffix, FieldType::Number, total.width, total.decimals});
        };
        months("_ber", {.width = 7}, {.width = 8});
        months("_fo", {.width = 3}, {.width = 7, .decimals = 2});
        months("_sl", {.width = 7, .decimals = 3}, {.width = 8, .decimals = 3});
        made.push_back({"hfilter", FieldType::Text, 60});
        return made;
    }();
    return fields;
}

DataTable toDataTable(const std::vector<AnnualRow>& rows)
{
    DataTable table{.fields = annualFields()};
    for (const AnnualRow& row : rows) {
        std::vector<Value>& v = table.addRow();
        int i = 0;
        v[i++] = row.sor;
        v[i++] = row.megnevezes;
        v[i++] = row.fiz_szell;
        for (const auto& [months, total] :
             {std::pair{&row.ber, &row.ossz_ber}, std::pair{&row.fo, &row.ossz_fo}, std::pair{&row.sl, &row.ossz_sl}}) {
            for (const Number& month : *months)
                v[i++] = month;
            v[i++] = *total;
        }
        v[i++] = row.hfilter;
    }
    return table;
}

// Gives one of the three blocks under the same column names, m1 to m12 and ossz, whichever is
// chosen. A group other than "ber" or "fo" gives the statistical headcount.
DataTable annualPrintTable(const std::vector<AnnualRow>& rows, const QString& group, int outsideStaff)
{
    DataTable table{.fields = {{"sor", FieldType::Text, 2},
                               {"megnevezés", FieldType::Text, 40},
                               {"fiz_szell", FieldType::Text, 1}}};
    for (int m = 1; m <= 12; ++m)
        table.fields.push_back({"m" + QString::number(m), FieldType::Number, 8, 3});
    table.fields.push_back({"ossz", FieldType::Number, 9, 3});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The row of the outside staff, given as a position from 0, has nothing but amounts, so
        // the headcount tables leave it out.
        if (group != "ber" && int(i) == outsideStaff)
            continue;
        const AnnualRow& row = rows[i];
        const auto& [months, total] = group == "ber"  ? std::pair{&row.ber, &row.ossz_ber}
                                      : group == "fo" ? std::pair{&row.fo, &row.ossz_fo}
                                                      : std::pair{&row.sl, &row.ossz_sl};
        std::vector<Value>& v = table.addRow();
        v[0] = row.sor;
        v[1] = row.megnevezes;
        v[2] = row.fiz_szell;
        for (int m = 0; m < 12; ++m)
            v[3 + m] = (*months)[m];
        // Position 15 comes after the 3 text columns and the 12 months.
        v[15] = *total;
    }
    return table;
}

} // namespace zan::statistics
