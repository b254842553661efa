#pragma once

#include "payroll/entry/entry_context.h"

// How the amount of a payment item follows from days, hours or a sum in foreign currency. Each step is what leaving
// one box does; a refusal changes nothing. The amount follows only when the user changed the box being left, so that
// walking through a stored item leaves it as it was priced.
namespace zan::entry {

/// Whether the user changed the value of the box being left.
enum class Typed { Unchanged, Changed };

/// The days. `percent` is the performance.
Verdict ber29valid(const EntryContext& entry, Zanber& item, const Number& percent, Typed typed = Typed::Changed);
/// An employee's performance.
void telnapvalid(const EntryContext& entry, Zanber& item, const Number& percent, Typed typed = Typed::Changed);
/// An employee's hours, or their percent.
Verdict moravalid(const EntryContext& entry, Zanber& item, const Number& percent, Typed typed = Typed::Changed);

/// The percents of the boxes: those that the item was priced at, where the year keeps them, else the title's own.
Number performancePercent(const EntryContext& entry, const Zanber& item);
Number overtimePercent(const EntryContext& entry, const Zanber& item);

/// Whether the item can be paid in a foreign currency.
bool takesCurrency(const EntryContext& entry, const Zanber& item);
/// The rate in the middle of the subject month; 0 for an item in forints.
Number exchangeRate(const EntryContext& entry, const Zanber& item);
void currencyRateLeft(const EntryContext& entry, Zanber& item, const Number& percent, Typed typed = Typed::Changed);
void currencyAmountLeft(const EntryContext& entry, Zanber& item, Typed typed = Typed::Changed);

struct WorkedTime {
    Number days;
    Number hours;

    bool operator==(const WorkedTime&) const = default;
};

/// The sums over the items that stand for time worked, which supplements of 50 % or less do not.
WorkedTime workedTime(const Rulebook& rules, const std::vector<Zanber>& items);

} // namespace zan::entry
