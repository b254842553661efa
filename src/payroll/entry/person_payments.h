#pragma once

#include "core/data_table.h"
#include "payroll/entry/entry_context.h"

namespace zan::entry {

/// One person's payments of the month, ready to print.
struct PersonPayments {
    QString layout;
    QString tableName;
    DataTable rows;
    QString subject; ///< What the list is of: the name of the item's title.
    Number tb_alap;
};

/// The small amounts, if the item is one. Otherwise the occasional payments in the item's currency, which are settled
/// and stored first, unless a month of them is closed.
PersonPayments listPayments(const EntryContext& entry, const Zanber& item);

} // namespace zan::entry
