#pragma once

#include <QString>

namespace zan {

class Installation;
struct DataTable;

/// Where a trace file lies: a relative name is in the program folder, and one without an extension gets ".txt".
QString tracePath(const Installation& installation, const QString& fileName);

/// Appends a line end and the text to a trace file.
void dump(const Installation& installation, const QString& text, const QString& fileName = "dump");
/// The same, followed by a listing of the rows.
void dump(const Installation& installation, const QString& text, const QString& fileName, const DataTable& rows);

} // namespace zan
