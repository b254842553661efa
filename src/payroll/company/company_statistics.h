#pragma once

#include "core/data_table.h"

namespace zan {

class Prompter;
class Registry;

/// `zanlibs`: the head counts of each company of the year, in name order, with a column `felhoNN` for every posting
/// month that any company's return has. A company that cannot be read is named in a warning and left out.
DataTable companyStatistics(const Registry& registry, int year, Prompter& prompter);

} // namespace zan
