#pragma once

#include "core/date.h"
#include "payroll/lists/payslip_selection.h"

#include <QStringList>

namespace zan {
class Database;
}

// What the printing of the documents due at the end of an employment asks first.
namespace zan::employees {

/// The documents chosen in `kivalaszt`, with the date printed on them.
struct LeaverDocuments {
    bool ladatlap = false;      ///< The data sheet of the year.
    bool lmillap = false;       ///< The employer's certificate at the end of the employment.
    bool ligazolas = false;     ///< The certificate for the job-seeker's allowance.
    bool ltartasi = false;      ///< The data sheet on maintenance obligations.
    bool lfogligazolas = false; ///< The employment certificate, from 2024.
    bool lnyilfnszab = false;   ///< The declaration on unpaid leave, from 2024.
    Date datum;
    bool lDatum = false; ///< A student cooperative narrows to this exit date.

    /// Cancel chooses none of them.
    void chooseNone();
};

/// The names of the employees who have a return row of posting month "M3", in name order.
QStringList namesWithM3Rows(const Database& db);

/// `szűrő` of the name-range filter: those with an "M3" row whose names lie in the range.
std::vector<Zantovar> employeesInNameRange(const Database& db, const lists::PersonFilter& range);

} // namespace zan::employees
