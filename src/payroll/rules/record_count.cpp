/*
 * Counts a table's records with a query where its name has a row type, and otherwise by reading
 * the whole table.
 */
#include "payroll/rules/record_count.h"

#include "store/database.h"

namespace zan {

qint64 rekordszam(const Database& db, const QString& table)
{
    const QString name = table.trimmed().toLower();
    if (!db.table(name))
        return 0;
    const RowType* type = rowTypeNamed(name);
    return type ? db.from(*type).withDeleted().count() : std::ssize(db.read(name).rows);
}

} // namespace zan
