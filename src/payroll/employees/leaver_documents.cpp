/*
 * Selects the employees who have an "M3" row, either as names for display or as full rows narrowed
 * by a name range. Both selections read the ids from the return rows first, then walk the
 * employees in Hungarian name order, so the result stays sorted.
 */
#include "payroll/employees/leaver_documents.h"

#include "core/text.h"
#include "payroll/rules/persons.h"
#include "rows/adobev.h"
#include "store/database.h"

namespace zan::employees {
namespace {

QSet<QString> withM3Rows(const Database& db)
{
    return personIdsIn(db.from<Adobev>().where(&Adobev::adt10, "M3"), &Adobev::zan11);
}

std::vector<Zantovar> byName(const Database& db)
{
    return db.from<Zantovar>().orderBy(&Zantovar::zan12, Order::Hungarian).all();
}

} // namespace

void LeaverDocuments::chooseNone()
{
    // Clears the six document choices only; `datum` and `lDatum` keep their values.
    ladatlap = lmillap = ligazolas = ltartasi = lfogligazolas = lnyilfnszab = false;
}

QStringList namesWithM3Rows(const Database& db)
{
    const QSet<QString> ids = withM3Rows(db);
    QStringList names;
    for (const Zantovar& person : byName(db)) {
        if (ids.contains(person.zan11))
            names << trimRight(person.zan12);
    }
    return names;
}

std::vector<Zantovar> employeesInNameRange(const Database& db, const lists::PersonFilter& range)
{
    const QSet<QString> ids = withM3Rows(db);
    std::vector<Zantovar> persons = byName(db);
    // Erasing keeps the order of the remaining rows, so no second sort is needed.
    std::erase_if(persons,
                  [&](const Zantovar& person) { return !ids.contains(person.zan11) || !range.admits(person); });
    return persons;
}

} // namespace zan::employees
