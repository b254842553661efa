#pragma once

#include "core/month.h"
#include "rows/adolap.h"
#include "rows/berado.h"
#include "rows/beralk.h"
#include "rows/berall.h"
#include "rows/berlist.h"
#include "rows/zanber.h"
#include "rows/zanlevon.h"
#include "rows/zanpot.h"
#include "rows/zantavol.h"
#include "rows/zantovar.h"

#include <optional>
#include <vector>

namespace zan {
class Database;
} // namespace zan

namespace zan::run {

/// The rows of one employee that computing a month may change. A row that is not stored yet has no record number.
struct PersonRows {
    Zantovar employee;
    Berlist payslip;
    Berall totals;
    std::optional<Beralk> occasionalTotals;
    std::vector<Zanber> items;     ///< Of the subject month, of every kind.
    std::vector<Zanber> lateItems; ///< Monthly items of earlier months that are posted in this one.
    std::vector<Zanpot> allowances;
    std::vector<Berado> reliefs;
    std::vector<Zanlevon> deductions;
};

/// What the computation only reads. Earlier months are in month order.
struct PersonHistory {
    /// The previous employer's income certificate; blank when there is none.
    Adolap certificate;
    std::vector<Berall> totals;
    std::vector<Beralk> occasionalTotals;
    /// Whole rows only when there are late items; otherwise just the month, the work number, the absence and the
    /// special tax.
    std::vector<Berlist> payslips;
    /// Of the subject month, with both dates.
    std::vector<Zantavol> absences;
    /// Title and amount of the items of every other month; only for the balancing tax method.
    std::vector<Zanber> otherItems;
};

struct PersonMonth {
    PersonRows rows;
    PersonHistory history;
};

PersonMonth loadPersonMonth(const Database& db, const Zantovar& employee, Month month);

/// Writes what differs between the rows as loaded and as computed. Call it in the transaction that loaded them.
void storePersonRows(Database& db, const PersonRows& loaded, PersonRows computed);

} // namespace zan::run
