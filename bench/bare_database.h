#pragma once

#include <QStringList>

#include <vector>

namespace zan::test {

/// Every row of the tables, one query a table.
QStringList wholeTables(const std::vector<const char*>& tables);

/// Reads every row that the queries give, one statement each.
double bareReading(const QString& path, const QStringList& queries);

/// Takes the tables' rows of the posting month out of a copy of the database and times putting them back with prepared
/// statements, in one durable transaction.
double bareInserting(const QString& path, const std::vector<const char*>& tables, const QString& month);

} // namespace zan::test
