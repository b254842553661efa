#pragma once

#include "core/data_table.h"
#include "rows/zantovar.h"

#include <functional>
#include <vector>

namespace zan {
class Company;
class Database;
class Progress;
} // namespace zan

// The employees taken together.
namespace zan::employees {

/// Whom the list shows. With nothing ticked, those who left before the tax year.
struct StatusFilter {
    bool active = true;
    bool leftThisYear = true;
    bool everybody = false;

    bool shows(const Zantovar& employee, int ev) const;
};

/// Whether the company has a data folder for the next year, where a new person more likely belongs.
bool isOpenedForNextYear(const Company& company);

/// Changes these employees, all or none. The work is done outside the transaction, and only the columns that it
/// changes are written, so whatever others store meanwhile is kept.
void changeEmployees(Database& db, const std::vector<RecNo>& employees, const std::function<void(Zantovar&)>& change,
                     Progress& progress);

/// The rows that share a value of `number` with another row, in the order of `order`, with the given columns.
DataTable rowsSharing(const Database& db, ColumnRef number, ColumnRef order, const std::vector<ColumnRef>& columns);

} // namespace zan::employees
