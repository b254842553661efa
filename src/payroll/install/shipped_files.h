#pragma once

#include <QString>

namespace zan {
class Installation;
}

namespace zan::install {

/// Brings the installation's layouts, code lists, structure files and help up to those of `shareFolder`. A file that
/// is no longer as it was shipped is the user's, and stays.
void updateShippedFiles(const Installation& installation, const QString& shareFolder);

} // namespace zan::install
