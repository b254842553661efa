#pragma once

#include "payroll/flatrate/parameters.h"
#include "payroll/flatrate/sheet.h"

#include <optional>

namespace zan {
class Rulebook;
}

namespace zan::flatrate {

struct SheetInput {
    /// Row 1 of each holds the revenues; nothing else of them is read.
    const Sheet& first;
    const Sheet& second;
    const SheetParameters& parameters;
    /// The year's parameter rows, loaded month by month.
    const Rulebook& rules;
    /// The owner's calendar days outside the employment or in a long absence, month by month.
    std::array<int, 12> missingDays{};
    /// No month that begins after it is worked out.
    Date today;
};

struct SheetResult {
    Sheet first;
    Sheet second;
    /// For each row of the first table, whether the sheet shows it.
    std::vector<bool> visible;
    /// The stop message of a month without parameters; the months before it are worked out, the totals are not.
    std::optional<QString> failure;
};

/// Works out the whole year from the revenues: each month's tax with its allowances, each quarter's contribution
/// and social contribution tax with their minimum bases and allowances, the totals and the rows shown. A sheet
/// without rows gets its row list, an older one the row it lacks.
SheetResult feltoltes(const SheetInput& input);

/// The rows up to and including this one are shown to a pensioner or a student without status periods.
int lastRowShown(const Sheet& sheet, const SheetParameters& parameters);

} // namespace zan::flatrate
