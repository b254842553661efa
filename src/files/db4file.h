#pragma once

#include <QString>

namespace zan {

/// Sets the table-type byte of a dBase file to 0x43, as exports for the pension funds once had it. Returns false, and
/// does nothing, when the file is missing or cannot be written.
bool db4file(const QString& path);

} // namespace zan
