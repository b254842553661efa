#pragma once

#include "core/date.h"
#include "core/month.h"
#include "core/number.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The income list and the earnings certificate: a person's incomes month by month, with their tax base, tax advance,
// contributions, deductions and net pay, then the total and the average of those months.
namespace zan {
class Database;
class Rulebook;
struct DataTable;
struct Zantovar;
} // namespace zan

namespace zan::lists {

enum class IncomeGroup { Active = 1, Left, Contractors };
enum class IncomeKind { YearList = 1, Certificate };

/// What the form has chosen; it decides whose months a collection takes.
struct IncomeChoice {
    IncomeGroup group = IncomeGroup::Active;
    IncomeKind kind = IncomeKind::YearList;
    int from = 1; ///< The months of the year's list.
    int to = 12;
    int certificateMonths = 6; ///< 3, 6 or 12

    bool operator==(const IncomeChoice&) const = default;
};

inline const QString totalKey = QStringLiteral("Összesen");
inline const QString averageKey = QStringLiteral("átlag");

/// A row of `zanjov`. The amounts are whole forints; `all...` is the employee's side, `alk...` the occasional
/// payments'.
struct IncomeRow {
    QString azon;
    QString honap; ///< "2025.03.", totalKey or averageKey
    bool par_ok = false;
    Number nyugdij;
    Number allbrutto;
    Number alkbrutto;
    Number allalap;
    Number alkalap;
    Number allszja;
    Number alkszja;
    Number alltbjar;
    Number alktbjar;
    Number allnyug;
    Number alknyug;
    Number alleugy;
    Number alkeugy;
    Number allmvjar;
    Number letiltas;

    bool isMonth() const { return honap != totalKey && honap != averageKey; }
    Number brutto() const { return allbrutto + alkbrutto; }
    Number adoalap() const { return allalap + alkalap; }
    Number szja() const { return allszja + alkszja; }
    Number nyug() const { return allnyug + alknyug; }
    Number eugy() const { return alleugy + alkeugy; }
    Number tbjar() const { return alltbjar + alktbjar; }
    /// From 2020 the health and the labour-market contributions are shown together.
    Number eugyShown(int ev) const;
    /// From 2020 the social-security contributions come off too.
    Number netto(int ev) const;
};

/// The months of a person's rows, both included. `employee` is null for a contractor.
struct IncomeMonths {
    Month first;
    Month last;
};
IncomeMonths incomeMonths(const IncomeChoice& choice, int ev, Date today, const Zantovar* employee,
                          bool startsAtEmployment);

/// Whether the newer collection, over the payslip rows, serves the year.
bool collectsPayslips(const Rulebook& rules);

/// A person's rows: the months in order, the total and the average; nothing when no month of the range has income.
/// A certificate also has a row for each month without income, after the average. `employee` is null for a
/// contractor.
/// When last year's company cannot be read, `lastYearFailed` hears which year and why, and its months stay empty.
std::vector<IncomeRow> collectIncome(const Rulebook& rules, const IncomeChoice& choice, Date today,
                                     const QString& personId, const Zantovar* employee,
                                     const std::function<void(int year, const QString& why)>& lastYearFailed = {});

/// The rows of the persons collected since it was last emptied (`zanjov`). Another choice empties it; a person
/// already held is not collected again, even when his payroll has changed since.
class IncomeList {
public:
    /// `lastYearFailed` hears once which year could not be read; its months are then empty.
    IncomeList(const Rulebook& rules, Date today, std::function<void(int year, const QString& why)> lastYearFailed);

    const IncomeChoice& choice() const { return m_choice; }
    /// Empties the list when the choice differs but in the group: the contractors' months are the whole year anyway,
    /// and nobody is both.
    void choose(const IncomeChoice& choice);
    void clear();

    /// Collects the person unless he is held already; nothing for an empty identifier.
    const std::vector<IncomeRow>& collect(const QString& personId, const Zantovar* employee);
    bool holds(const QString& personId) const { return m_rows.contains(personId); }
    /// Empty when the person is not held or has no income.
    const std::vector<IncomeRow>& rowsOf(const QString& personId) const;
    bool hasAnyRow() const;

    /// The rows of these persons, in their order, as `zanjov` of a layout.
    DataTable table(const std::vector<QString>& personIds) const;

private:
    const Rulebook& m_rules;
    Date m_today;
    std::function<void(int, const QString&)> m_lastYearFailed;
    bool m_lastYearTold = false;
    IncomeChoice m_choice;
    QHash<QString, std::vector<IncomeRow>> m_rows;
};

/// Whether the person has a monthly cumulative row: in `berall` for an employee, in `beralk` for a contractor.
bool hasMonthlyTotals(const Database& db, const QString& personId, bool contractor);

/// The columns of `zanjov`.
DataTable incomeTable();

/// The persons whom the layouts go through, in the order given (`szemely`): `azon`, `név`, the identifiers and, of an
/// employee, his birth, address and employment.
DataTable incomePersons(const Database& db, const std::vector<QString>& personIds, bool contractors);

} // namespace zan::lists
