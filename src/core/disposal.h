#pragma once

#include <QString>

namespace zan {

enum class Disposal { ToTrash, ForGood };

/// Removes a file, or a folder with all that is in it. Throws an Error that names it when it cannot.
void disposeOf(const QString& path, Disposal disposal);

} // namespace zan
