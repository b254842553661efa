/*
 * Finds the rows of a person and moves them when the person's identifier is edited. The finders
 * are plain queries by identifier, some narrowed to a month. For an edit, followPersonId goes
 * through the columns listed by personKeyColumns and rewrites the identifier in each, and
 * followEditedId wraps it to turn a clash into a refusal.
 */
#include "payroll/rules/persons.h"

#include "core/month.h"
#include "core/text.h"
#include "payroll/rules/month_names.h"
#include "store/database.h"

namespace zan {
namespace {

/// Where the table keeps its person: by its relation to the persons or, in a table that holds employees and
/// contractors alike and so has no relation, by the column's name.
std::optional<ColumnRef> personKeyOf(const RowType& type)
{
    // The persons' own tables are left out, because the caller saves the edited person itself.
    if (&type == &Zantovar::rowType() || &type == &Zanalk::rowType())
        return {};
    // The first relation that leads to a person wins over a column name, and a table yields at
    // most one column.
    for (const Relation& relation : type.table().relations) {
        if (relation.parentColumn == "zan11" || relation.parentColumn == "alk11")
            return ColumnRef(type, relation.column);
    }
    for (const char* name : {"zan11", "all11"}) {
        if (type.indexOf(name) >= 0)
            return ColumnRef(type, QString(name));
    }
    return {};
}

Selection rowsOf(const Database& db, ColumnRef key, const QString& personId)
{
    return db.from(key.rowType()).where(key, Is::Equal, personId);
}

} // namespace

std::optional<Zantovar> findEmployee(const Database& db, const QString& personId)
{
    return db.from<Zantovar>().where(&Zantovar::zan11, personId).first();
}

std::optional<Zanalk> findContractor(const Database& db, const QString& personId)
{
    return db.from<Zanalk>().where(&Zanalk::alk11, personId).first();
}

std::optional<Berlist> findPayslip(const Database& db, const QString& personId, int month)
{
    return db.from<Berlist>().where(&Berlist::blt11, personId).where(&Berlist::blt00, monthText(month)).first();
}

/// The payroll always files its work under a work number.
bool isComputed(const Berlist& payslip)
{
    return !isBlank(payslip.blt29);
}

std::vector<Zanber> itemsOf(const Database& db, const QString& personId, int month)
{
    return db.from<Zanber>()
        .where(&Zanber::ber11, personId)
        .where(&Zanber::ber12, monthText(month))
        .orderBy(&Zanber::ber13)
        .all();
}

std::vector<Zantavol> absencesOf(const Database& db, const QString& personId, int year, int month)
{
    // zan64 begins with the year and month, so the prefix picks the month and sorting by the same
    // column gives the sequence.
    return db.from<Zantavol>()
        .where(&Zantavol::zan11, personId)
        .where(&Zantavol::zan64, Is::Prefixed, Month(year, month).toDigits())
        .orderBy(&Zantavol::zan64)
        .all();
}

QSet<QString> personIdsIn(const Selection& rows, ColumnRef key)
{
    QSet<QString> ids;
    for (const Value& id : rows.values(key))
        ids.insert(id.text());
    return ids;
}

const std::vector<ColumnRef>& personKeyColumns()
{
    // Worked out on the first call and then kept; it depends on the row types alone, not on a
    // database.
    static const std::vector<ColumnRef> columns = [] {
        std::vector<ColumnRef> found;
        for (const RowType* type : allRowTypes()) {
            if (const auto key = personKeyOf(*type))
                found.push_back(*key);
        }
        return found;
    }();
    return columns;
}

void followPersonId(Database& db, PersonKind kind, const QString& oldId, const QString& newId)
{
    if (oldId.isEmpty() || oldId == newId)
        return;
    Transaction transaction(db);
    // The person's closed months keep their figures; only the identifier under them changes.
    const UncheckedWrites identifierOnly(db);
    // When a contractor's identifier is edited but an employee also bears the old one, the rows
    // stay where they are.
    if (kind == PersonKind::Employee || !findEmployee(db, oldId)) {
        for (const ColumnRef key : personKeyColumns()) {
            // The list comes from the row types, so a database may lack one of these columns.
            if (!db.has(key))
                continue;
            // Has to precede the write to this column: afterwards the rows of the two persons
            // could not be told apart.
            if (rowsOf(db, key, newId).exists()) {
                throw Error(ErrorKind::Duplicate,
                            QString("A(z) %1 személyi azonosítóhoz már más személy adatai tartoznak (%2)!")
                                .arg(newId, key.rowType().table().caption));
            }
            // Deleted rows move too, so that none stays behind under the old identifier.
            db.setAll(rowsOf(db, key, oldId).withDeleted(), key, newId);
        }
    }
    transaction.commit();
}

Verdict followEditedId(Database& db, PersonKind kind, const QString& oldId, const QString& newId)
{
    try {
        followPersonId(db, kind, oldId, newId);
    } catch (const Error& error) {
        // Only a clash of identifiers becomes a refusal, tied to the identifier column of the
        // edited person's table; other errors pass on to the caller.
        if (error.kind() != ErrorKind::Duplicate)
            throw;
        return Refusal{error.message(), kind == PersonKind::Employee ? "zan11" : "alk11"};
    }
    return {};
}

} // namespace zan
