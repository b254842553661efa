/*
 * Prepares a throwaway copy of an installation and reduces database states to text that can be
 * compared. WorkingCopy clones a folder and opens the main company in it; giveBank and
 * postedJanuary set up what a posting needs. Two snapshots from the Contents functions go to
 * differences, which returns the keys where they disagree.
 */
#include "working_copy.h"

#include "core/clock.h"
#include "core/format.h"
#include "payroll/company/login.h"
#include "payroll/company/registry.h"
#include "payroll/posting/collection.h"

#include <filesystem>

namespace zan::test {
namespace {

QString lineOf(const std::vector<Value>& row)
{
    QStringList cells;
    for (const Value& value : row)
        cells << formatValue(value);
    return cells.join('|');
}

} // namespace

// m_installation takes its path from m_folder, so m_folder must stay declared first in the class.
// The files arrive only in the body, after m_installation has been constructed.
WorkingCopy::WorkingCopy(const Installation& model) : m_installation(m_folder.path())
{
    std::filesystem::copy(model.folder().toStdString(), m_folder.path().toStdString(),
                          std::filesystem::copy_options::recursive);
}

std::unique_ptr<Company> WorkingCopy::open(int year, Access access) const
{
    const Registry registry(m_installation);
    return openCompany(registry, registry.mainCompany(year).value(), access);
}

void giveBank(const Installation& installation)
{
    Registry registry(installation);
    Alkalmazo employer = *registry.mainCompany(2025);
    employer.bank1 = "Budapest Bank";
    employer.bank2 = "10100008-10000001-00000000";
    employer.bank_file = "";
    registry.db().save(employer);
}

posting::Cursors postedJanuary(const Rulebook& rules, Progress& progress)
{
    // One clock serves both the catalogue and the collecting, so the two steps agree on the day.
    const FixedClock clock(Date(2025, 2, 5));
    posting::Cursors cursors;
    cursors.catalogue = std::get<posting::Catalogue>(posting::layOutCatalogue(rules, clock));
    // The range {1, 1} is January alone. A stop becomes an exception, so no caller receives
    // half-filled cursors.
    if (posting::berkigyujtes(rules, clock, cursors, {.range = {1, 1}}, progress).stop)
        throw Error("The posting stopped");
    return cursors;
}

Contents contentsOf(const Database& db)
{
    Contents contents;
    for (const QString& table : db.tableNames()) {
        // Creates the key even for a table without rows. differences still treats that like a
        // missing key, because value() yields an empty list for both.
        QStringList& lines = contents[table];
        for (const std::vector<Value>& row : db.read(table).rows)
            lines << lineOf(row);
    }
    return contents;
}

Contents payrollByPerson(const Database& db)
{
    const std::pair<const char*, const char*> personColumns[] = {{"berlist", "blt11"}, {"berall", "all11"},
                                                                 {"zanber", "ber11"},  {"zanlevon", "zan11"},
                                                                 {"berado", "zan11"},  {"zantovar", "zan11"}};
    Contents contents;
    for (const auto& [table, column] : personColumns) {
        const DataTable rows = db.read(table);
        const int person = rows.indexOf(column);
        for (const std::vector<Value>& row : rows.rows)
            contents[row[person].text()] << table + lineOf(row);
    }
    // A repeated run makes its automatic items afresh, behind the others.
    for (QStringList& lines : contents)
        lines.sort();
    return contents;
}

QStringList differences(const Contents& a, const Contents& b)
{
    QStringList keys = a.keys() + b.keys();
    keys.removeDuplicates();
    keys.removeIf([&](const QString& key) { return a.value(key) == b.value(key); });
    return keys;
}

} // namespace zan::test
