#pragma once

#include "rows/adjbev.h"
#include "rows/berlist.h"
#include "rows/zanalk.h"
#include "rows/zanber.h"
#include "rows/zantovar.h"

#include <QHash>

#include <vector>

namespace zan {
class Rulebook;
}

// What the labour statistics read: the persons once, and then each month's payslips, items and return rows, one
// query for each.
namespace zan::statistics {

/// The persons of the company and whether the return table exists, read once for a window.
class StatisticsBook {
public:
    explicit StatisticsBook(const Rulebook& rules);

    const Rulebook& rules() const { return m_rules; }
    /// Null when the key is no employee's. Keys compare exactly.
    const Zantovar* employee(const QString& key) const;
    const Zanalk* contractor(const QString& key) const;
    /// Whether the year's database has the monthly return table adjbev.
    bool hasReturns() const { return m_hasReturns; }

    /// The member test: a company member counts only when zanstag() says so, in the month's parameters; anyone
    /// else passes. What it says is kept for each person and month.
    bool passesMemberTest(const Zantovar& employee, int month) const;

private:
    const Rulebook& m_rules;
    std::vector<Zantovar> m_employees;
    std::vector<Zanalk> m_contractors;
    QHash<QString, int> m_employeeByKey;
    QHash<QString, int> m_contractorByKey;
    bool m_hasReturns;
    mutable QHash<QString, bool> m_members;
};

/// The rows of one subject month.
struct MonthRows {
    int month = 0;
    std::vector<Berlist> payslips; ///< by person key
    std::vector<Zanber> items;     ///< by person key, then in stored order
    std::vector<Adjbev> returns;   ///< by person key, then in stored order

    static MonthRows read(const StatisticsBook& book, int month);

    /// The person's return rows of the month, the first in person, month and record order first.
    std::span<const Adjbev> returnsOf(const QString& key) const;
};

} // namespace zan::statistics
