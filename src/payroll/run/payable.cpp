/*
 * Decides who is due a payslip, from the employment dates, the pay terms, absence and the items
 * entered for the month. The batch list applies the same test as a question about one person. The
 * sets of person ids behind the item and mid-month questions are read on first use and then kept,
 * so a long list doesn't query again for each employee.
 */
#include "payroll/run/payable.h"

#include "payroll/rules/persons.h"
#include "payroll/rules/status.h"
#include "payroll/rules/vocabulary.h"

namespace zan::run {

bool Payable::includes(const Zantovar& employee) const
{
    // For these members an item of the month decides alone; dates and pay terms are not looked at.
    if (m_rules.employer().diakszov && diaktag(m_rules, employee))
        return hasMonthlyItem(employee.zan11);

    // One day in the month is enough: entry on its last day or exit on its first still counts.
    const bool employed = !employee.zan43.isEmpty() && employee.zan43 <= m_month.lastDay()
                          && (employee.zan44.isEmpty() || employee.zan44 >= m_month.firstDay());
    const bool hasPayTerms =
        employee.zan132 > noItem && (hasEmploymentQuality(employee.zan46) || employee.zan133 > noTitle);
    const bool smallTaxpayer = employee.zan117;
    return employed && hasPayTerms && !smallTaxpayer && (!isAwayThroughout(employee) || hasMonthlyItem(employee.zan11));
}

std::vector<Zantovar> Payable::employees() const
{
    auto byName = m_rules.db().from<Zantovar>().orderBy(&Zantovar::zan12, Order::Hungarian);
    // Other fields are not read here, so a new condition in includes() needs its column in the
    // list too.
    std::apply([&](auto... column) { byName.only(column...); }, columns);
    std::vector<Zantovar> found = byName.all();
    std::erase_if(found, [this](const Zantovar& employee) { return !includes(employee); });
    return found;
}

bool Payable::isPaidMidMonth(const QString& zan11) const
{
    if (!m_paidMidMonth) {
        const auto payslips =
            m_rules.db().from<Berlist>().where(&Berlist::blt00, m_month.text()).where(&Berlist::blt28, true);
        m_paidMidMonth = personIdsIn(payslips, &Berlist::blt11);
    }
    return m_paidMidMonth->contains(zan11);
}

bool Payable::isAwayThroughout(const Zantovar& employee) const
{
    // Exit shortens the span to be covered: for someone leaving on the 20th, an absence from the
    // 1st to the 20th is the whole month.
    const Date lastDay = employee.zan44.isEmpty() ? m_month.lastDay() : std::min(employee.zan44, m_month.lastDay());
    return !employee.zan65.isEmpty() && employee.zan65 <= m_month.firstDay()
           && (employee.zan66.isEmpty() || employee.zan66 >= lastDay);
}

bool Payable::hasMonthlyItem(const QString& zan11) const
{
    if (!m_withMonthlyItem) {
        auto items = m_rules.db().from<Zanber>().where(&Zanber::ber12, m_month.text());
        m_withMonthlyItem = personIdsIn(items.where(&Zanber::ber18, true).where(&Zanber::ber21, false), &Zanber::ber11);
    }
    return m_withMonthlyItem->contains(zan11);
}

} // namespace zan::run
