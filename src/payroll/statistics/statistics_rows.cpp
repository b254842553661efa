/*
 * Loads the persons once, indexes them by key, and reads the rows of a month with one query for
 * each table. MonthRows::read() asks the StatisticsBook whether the return table exists before it
 * queries it, and returnsOf() relies on the sorting that read() asks for.
 */
#include "payroll/statistics/statistics_rows.h"

#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/status.h"
#include "store/database.h"

#include <algorithm>

namespace zan::statistics {

StatisticsBook::StatisticsBook(const Rulebook& rules)
    : m_rules(rules),
      m_employees(rules.db().from<Zantovar>().all()),
      m_contractors(rules.db().from<Zanalk>().all()),
      m_hasReturns(rules.db().has<Adjbev>())
{
    // The hashes keep positions in the vectors. insert() replaces, so of two rows with one key the
    // later is found.
    for (int i = 0; i < int(m_employees.size()); ++i)
        m_employeeByKey.insert(m_employees[i].zan11, i);
    for (int i = 0; i < int(m_contractors.size()); ++i)
        m_contractorByKey.insert(m_contractors[i].alk11, i);
}

const Zantovar* StatisticsBook::employee(const QString& key) const
{
    const auto found = m_employeeByKey.constFind(key);
    return found == m_employeeByKey.constEnd() ? nullptr : &m_employees[*found];
}

const Zanalk* StatisticsBook::contractor(const QString& key) const
{
    const auto found = m_contractorByKey.constFind(key);
    return found == m_contractorByKey.constEnd() ? nullptr : &m_contractors[*found];
}

bool StatisticsBook::passesMemberTest(const Zantovar& employee, int month) const
{
    if (!employee.zan123)
        return true;
    const QString key = monthText(month) + employee.zan11;
    const auto known = m_members.constFind(key);
    if (known != m_members.constEnd())
        return *known;
    const Zanparm* par = m_rules.parm_tolt(month);
    // A member does not count in a month without parameters, and that answer is remembered too.
    const bool counts = par && zanstag(m_rules, *par, employee.zan11);
    m_members.insert(key, counts);
    return counts;
}

MonthRows MonthRows::read(const StatisticsBook& book, int month)
{
    const Database& db = book.rules().db();
    const QString ho = monthText(month);
    MonthRows rows{.month = month};
    rows.payslips = db.from<Berlist>().where(&Berlist::blt00, ho).orderBy(&Berlist::blt11).all();
    rows.items = db.from<Zanber>().where(&Zanber::ber12, ho).orderBy(&Zanber::ber11).all();
    // Without the table the vector stays empty, and returnsOf() gives an empty span.
    if (book.hasReturns())
        rows.returns = db.from<Adjbev>().where(&Adjbev::adt10, ho).orderBy(&Adjbev::zan11).all();
    return rows;
}

std::span<const Adjbev> MonthRows::returnsOf(const QString& key) const
{
    // The binary search needs the rows in order of zan11. The span points into returns and must
    // not outlive it.
    const auto [first, last] = std::ranges::equal_range(returns, key, {}, &Adjbev::zan11);
    return {first, last};
}

} // namespace zan::statistics
