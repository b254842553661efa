#pragma once

#include "payroll/entry/entry_context.h"

namespace zan::entry {

/// The checks and questions before an item of the buffer is stored. They change nothing: what the answers call for,
/// in the item and in the payslip's day counters, is left in `followUp`.
Verdict checkItem(const EntryContext& entry, Zanber& item, FollowUp& followUp);

} // namespace zan::entry
