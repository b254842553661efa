#pragma once

#include "core/data_table.h"
#include "core/error.h"

#include <QStringList>

namespace zan {
class Database;
}

// Two tools of the administrator that describe a company's database and change nothing in it.
namespace zan::service {

/// The rows of the data dictionary report, `dbctofrx`: a row for each table, then one for each of its columns and
/// one for each of its tags, the tables in name order.
DataTable dataDictionary(const Database& db);

/// The database, its tables and their columns, tags and relations, one row each in name order, as the structure file
/// writer offers them to choose from: `objectid`, `parentid`, `objecttype`, `rekordszam`, `objectname`.
DataTable catalogueObjects(const Database& db);

/// The table that a row of catalogueObjects() stands for: a table's own name, the owner of a column, tag or
/// relation; empty for the database itself.
QString tableOfObject(const DataTable& objects, int row);

/// Writes `<table>.ext` into the folder, replacing one there, so that the next structure check builds the table as
/// the database has it now. A column whose name is too long for the file writes nothing, and is named.
Verdict writeStructureFile(const Database& db, const QString& table, const QString& folder);

} // namespace zan::service
