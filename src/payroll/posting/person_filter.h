#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace zan {
class Rulebook;
struct Zantovar;
} // namespace zan

namespace zan::posting {

/// The persons whom a run counts: by organisational unit and by kind of work.
struct PersonFilter {
    /// Filtered by a unit (true), everybody (false), or everybody but the sole trader (none).
    std::optional<bool> byUnit = false;
    int unit = 1;
    /// Physical workers (true), the others (false), or everybody (none).
    std::optional<bool> physical = std::nullopt;

    bool isActive() const;
    /// Null when no condition is on.
    std::function<bool(const Zantovar&)> test(const Rulebook& rules) const;
    /// "Szűrő: ..." for the heads of the prints.
    QString text(const Rulebook& rules) const;
};

/// The caption of the unit box's third state, which leaves out the person whose name the employer's name holds.
QString withoutOwnerCaption(const Rulebook& rules);

} // namespace zan::posting
