#pragma once

#include "core/cash_denominations.h"
#include "core/data_table.h"

namespace zan::lists {

struct CaptionedTotal {
    QString caption;
    Number amount;
};

/// `egyber` as the layout cimletossz prints it: up to thirteen totals beside the denominations and their sum.
DataTable cashSummary(const std::vector<CaptionedTotal>& totals, const CashDenominations& cash);

} // namespace zan::lists
