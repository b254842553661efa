#pragma once

#include "core/date.h"
#include "payroll/lists/occasional_totals.h"
#include "payroll/rules/vocabulary.h"

#include <QStringList>
#include <optional>

// The monthly list of the payments made outside the monthly wage.
namespace zan {
class Database;
class Progress;
class Prompter;
} // namespace zan

namespace zan::lists {

enum class PayeeGroup { Everybody = 1, Employees, Contractors };

/// In the order of the groups.
QStringList payeeGroupCaptions();

struct OccasionalChoice {
    int month = 1;
    PayeeGroup group = PayeeGroup::Everybody;
    bool individual = false;
    bool smallAmounts = false;
    int title = noTitle;
    /// The employees' or the contractors' items are looked for by their posting month.
    bool findsByPostingMonth = false;
    /// These two narrow the printed rows only, not the totals.
    QString currency = {};
    Date workDay = {};
};

struct OccasionalHeadings {
    QString listacim;
    QString szures;
    QString csoport;
    QString mBer27;
};

OccasionalHeadings headingsOf(const Rulebook& rules, const OccasionalChoice& choice);
/// What the listed items have to be, in words.
QString conditionText(const Rulebook& rules, const OccasionalChoice& choice);

bool offersCurrencyFilter(const Database& db);
/// All but the forint, in code order.
QStringList foreignCurrencies(const Database& db);

/// Settles the whole month of every payee who has a chosen item, and adds up the chosen items of the group. The
/// currency and the working day narrow only what occasionalRows() lists, not these totals. Small amounts are only added
/// up. Nothing when no item is chosen.
std::optional<OccasionalTotals> settleAndTotal(const Rulebook& rules, const OccasionalChoice& choice,
                                               Prompter& prompter, Progress& progress);

/// `zanber2`, or `zanber3` for small amounts, in print order.
DataTable occasionalRows(const Rulebook& rules, const OccasionalChoice& choice);

} // namespace zan::lists
