#pragma once

#include "rows/alkalmazo.h"

#include <functional>
#include <vector>

namespace zan {

class Installation;

/// Keeps a copy of the company's registry row beside its database, by which a rebuild of the registry knows the firm
/// even without a backup. Written only when it differs.
void keepRegistryCopy(const Installation& installation, const Alkalmazo& employer);

struct RebuiltRegistry {
    int companies = 0;
    /// The rows of the firms that neither a backup nor their folder's copy knew, as they were stored.
    std::vector<Alkalmazo> unknown;
};

/// Makes the employer registry anew when its file cannot be opened: a row for every company folder of every year that
/// holds a database. A row comes from `known` (the registry copy of a backup) where that has the folder, else from
/// the copy that the folder keeps. Of a firm that neither knows the row bears the year and the folder, and `askFirm`,
/// where given, fills in what the administrator knows of it; a name that is still missing tells the year and the
/// folder. Nothing is written into the damaged file, which is kept beside the new one as `alkalmazo.db.serult`.
RebuiltRegistry rebuildRegistry(const Installation& installation, const std::vector<Alkalmazo>& known = {},
                                const std::function<void(Alkalmazo&)>& askFirm = {});

} // namespace zan
