#pragma once

#include "payroll/company/company.h"
#include "payroll/rules/rulebook.h"
#include "rows/zantovar.h"

#include <QSet>
#include <tuple>

namespace zan::run {

/// Who is due a payslip for a month. It keeps what it has read: make a new one when the data may have changed.
class Payable {
public:
    /// All that a list has to read of an employee for includes() and for a batch.
    static constexpr std::tuple columns{&Zantovar::zan11,  &Zantovar::zan12,  &Zantovar::zan43, &Zantovar::zan44,
                                        &Zantovar::zan46,  &Zantovar::zan48,  &Zantovar::zan65, &Zantovar::zan66,
                                        &Zantovar::zan117, &Zantovar::zan132, &Zantovar::zan133};

    Payable(Company& company, Month month) : m_rules(company), m_month(month) {}

    bool includes(const Zantovar& employee) const;
    /// In name order, with only the columns above.
    std::vector<Zantovar> employees() const;
    /// Whether the month's payslip was made in mid-month, so that a month-end run leaves it alone.
    bool isPaidMidMonth(const QString& zan11) const;

private:
    bool isAwayThroughout(const Zantovar& employee) const;
    bool hasMonthlyItem(const QString& zan11) const;

    Rulebook m_rules;
    Month m_month;
    mutable std::optional<QSet<QString>> m_withMonthlyItem;
    mutable std::optional<QSet<QString>> m_paidMidMonth;
};

} // namespace zan::run
