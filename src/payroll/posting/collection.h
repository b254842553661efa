#pragma once

#include "core/error.h"
#include "payroll/posting/context.h"

#include <functional>
#include <optional>

namespace zan {
class Clock;
class Progress;
class Rulebook;
} // namespace zan

// The collection of the wage posting (bérkigyűjtés): a range of posting months turned into the summary rows, the
// analytic rows, the posting lines and, for a single month, the month's return rows.
namespace zan::posting {

struct RunOptions {
    Range range;
    UnitFilter unitFilter = UnitFilter::Everybody;
    Rounding rounding = Rounding::ForThePeriod;
    /// The persons of the filters; empty for everybody.
    std::function<bool(const Zantovar&)> persons = {};
};

struct RunOutcome {
    /// The stop box of missing parameters: nothing was stored, and the cursors hold what was collected, unfiltered.
    std::optional<Refusal> stop;
    /// What the closing notice tells: amounts without a row, deduction codes without a kind, persons of closed months.
    QStringList notices;
};

/// Collects the range into the cursors and stores what the run writes in one transaction after its last phase.
RunOutcome berkigyujtes(const Rulebook& rules, const Clock& clock, Cursors& cursors, const RunOptions& options,
                        Progress& progress);

} // namespace zan::posting
