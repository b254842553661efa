#pragma once

#include "rows/alkalmazo.h"

#include <vector>

namespace zan {

class Installation;

/// Makes the employer registry anew when its file cannot be opened: a row for every company folder of every year that
/// holds a database. A row comes from `known` (the registry copy of a backup) where that has the folder, else it
/// bears only the year, the folder and a name that asks to be replaced. Nothing is written into the damaged file,
/// which is kept beside the new one as `alkalmazo.db.serult`. Gives the number of rows.
int rebuildRegistry(const Installation& installation, const std::vector<Alkalmazo>& known = {});

} // namespace zan
