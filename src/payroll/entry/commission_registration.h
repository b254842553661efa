#pragma once

#include "core/data_table.h"
#include "rows/zanalk.h"
#include "rows/zanber.h"

namespace zan {
class Database;
class Installation;
class Rulebook;
} // namespace zan

// The registration of an insured commission (employment quality "41") on the tax authority's form T1041: first its
// start, then, once the start is reported, its end.
namespace zan::entry {

/// This year's form code ("25T1041"), or last year's while only that one's field definitions ship; empty when
/// neither does.
QString commissionFormCode(const Installation& installation, int ev);

/// Whether the next report of the item has its date: the start until that is reported, the end afterwards.
bool hasDateToReport(const Zanber& item);

/// The work table `bejelent` of the item: a row for each employment-quality item of the person's code. Empty when the
/// dictionary has none. The occupation is the one last reported before the item's subject month.
DataTable bejelent(const Rulebook& rules, const Zanalk& person, const Zanber& item);

/// The tax identifier of the employer's own row among the employees: the first in name order whose name begins the
/// employer's name, case ignored. Empty when there is none.
QString employerOwnTaxId(const Database& db, const QString& fnev);

/// The question after the export.
QString commissionConfirmation(const Zanber& item);

/// Marks the item's start reported. Only `ber45` of that item is written; a change that another user made to it
/// meanwhile is kept.
void markStartReported(Database& db, const Zanber& item);

} // namespace zan::entry
