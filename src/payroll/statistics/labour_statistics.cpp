/*
 * Runs the month, quarter and year computations and keeps their latest results side by side over
 * one shared set of analysis rows. A quarter and a year are both built from computeMonth(), so
 * computing either one also replaces the current month, its figures and the variable ho. A month
 * or a quarter is computed again on every call, while a finished year is kept and later calls
 * return at once.
 */
#include "payroll/statistics/labour_statistics.h"

#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "store/database.h"

namespace zan::statistics {

LabourStatistics::LabourStatistics(const Rulebook& rules) : m_book(rules)
{
    m_variables.set("ev", rules.ev());
    m_variables.set("ho", QString());
    m_variables.set("ho1", QString());
    m_variables.set("ho2", QString());
}

bool LabourStatistics::hasPayslips(int firstMonth, int lastMonth) const
{
    return m_book.rules()
        .db()
        .from<Berlist>()
        .where(&Berlist::blt00, Is::AtLeast, monthText(firstMonth))
        .where(&Berlist::blt00, Is::AtMost, monthText(lastMonth))
        .exists();
}

void LabourStatistics::setMonth(int month)
{
    m_month = month;
    m_variables.set("ho", monthText(month));
}

const Figures& LabourStatistics::computeMonth(int month)
{
    setMonth(month);
    m_monthFigures = statistics::computeMonth(m_book, MonthRows::read(m_book, month), m_analysis);
    return m_monthFigures;
}

const Figures& LabourStatistics::computeQuarter(int quarter)
{
    m_quarter = quarter;
    // Quarter 3 starts at (3 - 1) * 3 + 1 = 7 and so covers months 7 to 9.
    const int first = (quarter - 1) * 3 + 1;
    m_variables.set("ho1", monthText(first));
    m_variables.set("ho2", monthText(first + 2));
    m_quarterFigures = {};
    // The quarter and its variables ho1 and ho2 are already set here, so an empty quarter still
    // becomes the chosen one, while the current month stays as it was.
    if (!hasPayslips(first, first + 2))
        return m_quarterFigures;
    // Holds copies, because computeMonth() returns a reference to the one month member, which the
    // next call overwrites.
    std::vector<Figures> months;
    for (int month = first; month <= first + 2; ++month)
        months.push_back(computeMonth(month));
    m_quarterFigures = statistics::quarterFigures(months);
    return m_quarterFigures;
}

void LabourStatistics::computeYear(const std::function<void(int month)>& beforeMonth)
{
    if (m_year)
        return;
    YearSummary year;
    for (int month = 1; month <= 12; ++month) {
        if (beforeMonth)
            beforeMonth(month);
        year.addMonth(month, computeMonth(month));
    }
    year.finish();
    // Set only after finish(), so hasYear() stays false while beforeMonth is being called.
    m_year = std::move(year);
}

const std::vector<AnnualRow>& LabourStatistics::annualTable() const
{
    static const std::vector<AnnualRow> none;
    return m_year ? m_year->rows() : none;
}

const Figures& LabourStatistics::yearFigures() const
{
    static const Figures zeros;
    return m_year ? m_year->figures() : zeros;
}

std::vector<const AnalysisRow*> LabourStatistics::listed(const QString& condition) const
{
    return listedRows(m_analysis, condition, m_variables);
}

std::optional<Number> LabourStatistics::figure(const QString& name, PeriodSet period) const
{
    if (const auto own = m_monthFigures.byName(name))
        return own;
    if (!name.startsWith(u'o', Qt::CaseInsensitive))
        return std::nullopt;
    const Figures& set = period == PeriodSet::Year ? yearFigures() : m_quarterFigures;
    return set.byName(QStringView(name).mid(1));
}

} // namespace zan::statistics
