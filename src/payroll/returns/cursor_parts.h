#pragma once

#include "core/data_table.h"
#include "core/date.h"
#include "payroll/returns/jarlap.h"

#include <span>
#include <vector>

// What the certificate cursors share.
namespace zan::returns {

/// The cursor as the caller has it, made with these columns where it has none. Throws where it has others.
DataTable& cursorWith(DataTable& cursor, const std::vector<Field>& fields);

/// The person's lines of the sheet other than the year's summary where `withSummary` is false, in order of month
/// and kind.
std::vector<const Jarlap*> linesOf(std::span<const Jarlap> sheet, const QString& person, bool withSummary);

/// The day of the tax year that a month and a day text name ("03", "15"); empty where there is no such day.
Date dayOf(int ev, const QString& month, const QString& day);
/// The day of the tax year that a key of month and day names ("0315"); empty where there is no such day.
Date dayOf(int ev, const QString& monthAndDay);
/// "03.15"; empty for the empty date.
QString textDate(Date date);

/// The later and the earlier of two dates, where an empty one counts for nothing.
Date laterOf(Date a, Date b);
Date earlierOf(Date a, Date b);

} // namespace zan::returns
