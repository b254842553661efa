#include "payroll/service/structure_lists.h"

#include "core/text.h"
#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "rows/zanber.h"

#include <QDir>

#include <algorithm>

namespace zan::service {

namespace {

constexpr int languageColumnWidth = 40;

/// The paths of a folder's structure files by table, in name order.
using Files = std::map<QString, QString>;

Files structureFilesIn(const QString& folder)
{
    Files files;
    for (const QFileInfo& file : QDir(folder).entryInfoList({"*.ext"}, QDir::Files, QDir::Name))
        files[file.completeBaseName().toLower()] = file.filePath();
    return files;
}

/// The installation's own files come before those of the build.
Files programFiles(const Company& company)
{
    Files files = structureFilesIn(company.installation().folder());
    files.merge(structureFilesIn(Installation::shareFolder()));
    return files;
}

QString yearFolder(const Company& company)
{
    return company.installation().resolve(Installation::mainCompanyDir(company.ev()));
}

/// The marks of invoiced and mid-month payments, which one client keeps on its payment items.
std::vector<Column> korvetColumns()
{
    return {ColumnRef(&Zanber::ber47).declared(), ColumnRef(&Zanber::ber48).declared()};
}

void add(StructureList& list, const std::vector<Column>& columns)
{
    for (const Column& column : columns) {
        if (!list.names(column.name))
            list.columns.push_back(column);
    }
}

/// Every optional column of the payment items that is not the client's is a currency column.
StructureList currencyPaymentItems(const Company& company)
{
    StructureList list{Zanber::rowType().table().columns};
    if (!company.switches().korvet) {
        const StructureList korvet{korvetColumns()};
        std::erase_if(list.columns, [&](const Column& column) { return korvet.names(column.name); });
    }
    return list;
}

void widenTitleName(StructureList& titles)
{
    for (Column& column : titles.columns) {
        if (column.name == "jog11" && column.width == 30)
            column.width = 40;
    }
}

Column languageColumn(const QString& language)
{
    Column column;
    column.name = language.toLower();
    column.width = languageColumnWidth;
    column.caption = proper(language) + " nyelvű érték";
    return column;
}

/// Leaves out what came in later tax years, since rules take the presence of a column for the law of its year.
/// False when that is the whole table.
bool keepToYear(TableStructure& structure, int year)
{
    const RowType* type = rowTypeNamed(structure.table);
    if (!type)
        return true;
    std::erase_if(structure.list.columns, [&](const Column& listed) {
        const Column* declared = type->table().column(listed.name);
        return declared && declared->since > year;
    });
    return type->table().since <= year;
}

} // namespace

QStringList currencyTables()
{
    return {"arfolyam", "deviza"};
}

bool hasYearFolder(const Company& company)
{
    return QFileInfo(yearFolder(company)).isDir();
}

std::map<QString, StructureList> switchedStructures(const Company& company)
{
    const Files shipped = programFiles(company);
    std::map<QString, StructureList> lists;
    const auto changeShipped = [&](const QString& table, const std::function<void(StructureList&)>& change) {
        if (!shipped.contains(table))
            return;
        if (!lists.contains(table))
            lists[table] = readStructureFile(shipped.at(table));
        change(lists[table]);
    };

    if (company.employer().deviza) {
        for (const QString& table : currencyTables())
            lists[table] = {rowTypeNamed(table)->table().columns};
        lists["zanber"] = currencyPaymentItems(company);
        changeShipped("berjogcm", widenTitleName);
    }
    if (const QString language = company.employer().nyelv.trimmed();
        !language.isEmpty() && shipped.contains("zankodszo")) {
        for (const char* table : {"zankodszo", "berjogcm"})
            changeShipped(table, [&](StructureList& list) { add(list, {languageColumn(language)}); });
    }
    return lists;
}

std::vector<TableStructure> findStructures(const Company& company)
{
    const auto switched = switchedStructures(company);

    std::vector<Files> passes = {programFiles(company)};
    if (hasYearFolder(company))
        passes.push_back(structureFilesIn(yearFolder(company)));
    passes.push_back(structureFilesIn(company.folder()));
    for (const auto& [table, list] : switched)
        passes.back().try_emplace(table);

    std::vector<TableStructure> structures;
    for (auto pass = passes.begin(); pass != passes.end(); ++pass) {
        int ordinal = 0;
        for (const auto& [name, path] : *pass) {
            const QString& table = name;
            ++ordinal;
            if (std::any_of(pass + 1, passes.end(), [&](const Files& later) { return later.contains(table); }))
                continue;
            // The year folder is also the main company's, whose currency lists are not for the others.
            if (!company.employer().deviza && currencyTables().contains(table))
                continue;

            TableStructure structure{table, switched.contains(table) ? switched.at(table) : readStructureFile(path),
                                     int(pass - passes.begin()) + 1, ordinal};
            if (table == "zanber" && company.switches().korvet)
                add(structure.list, korvetColumns());
            if (keepToYear(structure, company.ev()))
                structures.push_back(std::move(structure));
        }
    }
    return structures;
}

} // namespace zan::service
