#pragma once

#include "rows/zanber.h"

#include <functional>

// Payments outside the monthly wage: fees, rents, dividends, casual work.
namespace zan {

class Prompter;
class Rulebook;
struct Zanparm;

using ItemFilter = std::function<bool(const Zanber&)>;

/// Neither a monthly item nor a small amount.
bool isOccasional(const Zanber& item);

/// Settles a person's items of a subject month: their contributions and tax go into the items and their totals into
/// the month's beralk row, in one transaction. Returns the base of the employer's contribution, of all the items
/// or of those that count. Without parameters it tells so, changes nothing and returns 0. When any of the items
/// belongs to a closed month, it stores nothing and returns the base.
Number megber(const Rulebook& rules, Prompter& prompter, const QString& personId, int month,
              const ItemFilter& takesPart = isOccasional, const ItemFilter& countsInResult = {});

/// A first estimate of an item's tax advance, from its person, title, amount, small-amount flag, rate, tax treatment,
/// cost ratio and days. The item need not be stored.
Number megb_szja(const Rulebook& rules, const Zanparm& par, int month, const Zanber& item);

} // namespace zan
