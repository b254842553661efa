#pragma once

#include <QString>

namespace zan {

class Database;

/// The number of a table's records, the deleted ones included; 0 for a name that is no table of the database.
qint64 rekordszam(const Database& db, const QString& table);

} // namespace zan
