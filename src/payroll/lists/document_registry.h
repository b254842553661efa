#pragma once

#include "core/month.h"

namespace zan {
class Database;
class Prompter;
} // namespace zan

namespace zan::lists {

/// Enters a PDF that a print has just written into `feladas`, once, and tells the outcome in a notice. It does nothing
/// without a file, or in a company without that table.
void registerDocument(Database& db, Prompter& prompter, Month period, const QString& name, const QString& pdfFile,
                      const QString& connectingWords = " hónapra ");

} // namespace zan::lists
