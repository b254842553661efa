#pragma once

#include "core/data_table.h"
#include "payroll/employees/employee_list.h"

#include <QStringList>

namespace zan {
class Company;
}

// The employees' e-mail addresses, imported from a semicolon-separated file through the table `email_cimek.dbf` of
// the import folder, which keeps the rows of the last import.
namespace zan::employees {

/// The company's folder with its `data\<year>` part replaced by `import`; empty for a folder without one.
QString emailImportFolder(const Company& company);
/// `email_cimek.dbf` of the import folder; empty when there is none.
QString emailTable(const Company& company);
/// `nemtalált.txt`, the names of the last import that matched nobody.
QString unmatchedNamesFile(const Company& company);

/// The lines of a CSV file as rows of the table's columns, the values in order and taken as they stand. Only lines
/// whose `e_mail` contains "@" are taken; a line too short to reach `e_mail` is left out and its name reported.
struct AddressLines {
    DataTable rows;
    QStringList unreadable; ///< The names of the lines left out for too few values.
};
AddressLines readAddressLines(const QByteArray& csv, const std::vector<Field>& columns);

struct AddressImport {
    int stored = 0;
    QStringList notFound;    ///< Names, trimmed.
    QStringList conflicting; ///< Persons whose address another user changed meanwhile; theirs is kept.
};

/// Which person each row's address goes to: the first in name order, among those that the filter shows, whose name
/// begins with the row's name. A row without a name matches nobody.
struct AddressMatches {
    std::vector<std::pair<Zantovar, QString>> persons; ///< As they were read, with their new address.
    QStringList notFound;
};
AddressMatches matchAddresses(const Database& db, int ev, const DataTable& rows, const StatusFilter& shown);

/// Writes only `zan97` of the matched persons, in one transaction. A person whose address another user has changed
/// since the match keeps that address.
AddressImport storeAddresses(Database& db, const AddressMatches& matches);

/// "nemtalált.txt" lines.
QString unmatchedNames(const QStringList& names);

} // namespace zan::employees
