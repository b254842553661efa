#pragma once

#include "payroll/service/structure_file.h"

#include <map>

namespace zan {
class Company;
}

namespace zan::service {

/// The structure list that decides one table of a company.
struct TableStructure {
    QString table;
    StructureList list; ///< Without the columns that came in later tax years.
    int pass = 1;       ///< Of the folders searched, the one that it comes from, counted from 1.
    int ordinal = 1;    ///< Its place among that folder's structure files.
};

/// The tables that exist only while the employer pays in foreign currency.
QStringList currencyTables();

/// The lists that the employer's currency and language switches call for, by table. The structure check leaves them
/// in the company folder, so that what was entered in their columns outlives the switch.
std::map<QString, StructureList> switchedStructures(const Company& company);

/// Every table's list, in the order of the check: those of the program folder, of the year folder, then of the
/// company folder, each table from the last of these that has a file for it. It reads files and changes nothing.
std::vector<TableStructure> findStructures(const Company& company);

/// Whether the folder `data/<year>` exists.
bool hasYearFolder(const Company& company);

} // namespace zan::service
