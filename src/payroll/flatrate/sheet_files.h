#pragma once

#include "payroll/flatrate/sheet.h"
#include "store/company_lock.h"

#include <memory>

namespace zan {
class Company;
}

namespace zan::flatrate {

/// The files of one company's sheet of one tax year, in the company's export folder.
struct SheetFiles {
    QString folder;
    int ev = 0;

    QString first() const;    ///< atalkot2025.dbf
    QString second() const;   ///< atalkot20252.dbf
    QString settings() const; ///< frmatalkot2025.mem
    QString lockFile() const; ///< Outside the names that backups take.
};

SheetFiles sheetFilesOf(const Company& company);

/// The two tables of a sheet that is open, and its lock: one user at a time has a company's sheet of a year.
struct OpenSheet {
    SheetFiles files;
    Sheet first;
    Sheet second;
    std::unique_ptr<CompanyLock> lock;
};

/// Makes the folder and the tables that are missing, and gives a second table that has fewer rows than the first
/// the first's rows, keeping its own revenues. Throws an Error that names the file when a table is not a sheet
/// table, and a Busy error when someone else has the sheet open; nothing is written then.
OpenSheet openSheet(const SheetFiles& files);

/// Writes both tables, each whole.
void storeSheet(const OpenSheet& sheet);

} // namespace zan::flatrate
