#pragma once

#include "store/database.h"

#include <limits>

namespace zan {
struct Alkalmazo;
}

namespace zan::service {

/// What an upgrade rule works on. The rules keep no record of having run: each tests the data, so that it can run
/// again at every structure check. The caller holds the transaction.
struct Upgrade {
    Database& db;
    int ev;
    const Alkalmazo& employer;
};

/// The tax years in which a rule runs.
struct Years {
    int first = 0;
    int last = std::numeric_limits<int>::max();

    constexpr bool contains(int year) const { return first <= year && year <= last; }
};

constexpr Years everyYear{};

constexpr Years in(int year)
{
    return {year, year};
}

constexpr Years from(int year)
{
    return {.first = year};
}

/// When in a structure check a change is made: "table.column" when a structure list names that column, or
/// `closingRules` after all the tables.
using Trigger = QStringView;
constexpr Trigger closingRules = u"closing";

/// Passes each of the rows to `change`, and stores those that it changed.
template <class R>
void changeRows(Database& db, const Query<R>& rows, const std::function<void(R&)>& change)
{
    for (const R& before : rows.all()) {
        R after = before;
        change(after);
        if (!sameValues(before, after))
            db.update(before, after);
    }
}

template <class R>
void changeEveryRow(Database& db, const std::function<void(R&)>& change)
{
    changeRows(db, db.from<R>(), change);
}

} // namespace zan::service
