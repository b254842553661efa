#include "working_copy.h"

#include "core/format.h"
#include "payroll/company/login.h"
#include "payroll/company/registry.h"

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

Contents contentsOf(const Database& db)
{
    Contents contents;
    for (const QString& table : db.tableNames()) {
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
