#pragma once

#include "payroll/flatrate/parameters.h"
#include "payroll/flatrate/sheet.h"
#include "payroll/returns/export_desk.h"
#include "rows/adjbev.h"

#include <optional>

namespace zan {
class Clock;
class Dictionaries;
class Database;
struct Zantovar;
namespace expr {
class Variables;
}
} // namespace zan

namespace zan::flatrate {

/// The quarter that the export proposes in a month: the last one that has ended, at least the first.
int proposedQuarter(int ho);

/// The status part of one month of the quarter, as the return wants it.
struct MonthSlot {
    QString stol; ///< yyyymmdd; empty when no status applies to the month
    QString stig;
    QString am;       ///< legal-relation code
    QString ny = "0"; ///< pensioner code
};

/// One status a month: that of the first period, in their order, that reaches into it with a status.
std::array<MonthSlot, 3> monthSlots(const SheetParameters& parameters, int ev, int quarter);

/// A quarter's values of the return, from the sheet as it is shown.
struct QuarterValues {
    Date neveleje;
    Date nevvege;
    std::array<MonthSlot, 3> slots;
    std::array<bool, 3> csjk{}; ///< The family contribution allowance was granted in the month.
    Number a20;                 ///< Income of the quarter.
    Number a21;                 ///< Exempt part of the quarter.
    /// The monthly values by name: c7, a7, c8, c28 … c37, c1 … c4.
    std::vector<std::pair<QString, std::array<Number, 3>>> months;

    const std::array<Number, 3>& month(const QString& name) const;
};

/// `visible` tells the rows that the sheet shows; a hidden row counts as 0.
QuarterValues quarterValues(const Sheet& first, const Sheet& second, const std::vector<bool>& visible,
                            const SheetParameters& parameters, int ev, int quarter);

/// The exempt part month by month: a third each, but no month more than its income, what the last month cannot
/// take going back to the month before it and then to the first.
std::array<Number, 3> exemptByMonth(const std::array<Number, 3>& income, const Number& exempt);

/// What the definition table's expressions see of the quarter: the monthly values as `c7(1)` to `c7(3)`, the
/// others by name, and the sheet's parameters by their names.
void addQuarterValues(expr::Variables& scope, const QuarterValues& values, const SheetParameters& parameters);

/// The owner's return row of the quarter, added when there is none (in a transaction of its own).
struct QuarterRow {
    Adjbev row;
    bool added = false;
};
QuarterRow quarterRow(Database& db, const Dictionaries& dictionaries, const Zantovar& owner, int quarter, Date today);

/// Everything around the export of a sheet's quarterly return.
struct QuarterlyReturn {
    Company& company;
    const Clock& clock;
    Prompter& prompter;
    returns::ExportDesk desk;
};

struct ExportedQuarter {
    bool written = false;
    /// The month in process, moved to the quarter's first month when the return row was added.
    std::optional<int> ho;
};

/// Asks the quarter, makes sure of the owner's return row, writes the import file from the year's definition
/// table and marks the registry when it is written.
ExportedQuarter exportQuarter(const QuarterlyReturn& context, const Sheet& first, const Sheet& second,
                              const std::vector<bool>& visible, const SheetParameters& parameters, int ho);

/// `reports\202558_mezodef`, as the definition is named.
QString quarterDefinition(int ev);

} // namespace zan::flatrate
