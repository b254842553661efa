#pragma once

#include "files/table_export.h"

namespace zan {

struct WindowContext;

/// Asks where, in which type and in which code page to export; nothing if the user cancels.
/// `fileName` is the proposed name, without folder and extension.
std::optional<ExportTarget> askExportTarget(const WindowContext& context, const QString& title,
                                            const QString& fileName);

/// Writes the table under the notice "Exportálás..." and returns the file's path. If the type cannot hold the table,
/// it says why and returns an empty text. A file that cannot be written throws.
QString exportTable(const WindowContext& context, const DataTable& table, const ExportTarget& target);

/// Both steps in one; an empty text if nothing was written.
QString exportTable(const WindowContext& context, const DataTable& table, const QString& title,
                    const QString& fileName);

} // namespace zan
