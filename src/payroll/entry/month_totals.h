#pragma once

#include "payroll/company/company.h"
#include "rows/beralk.h"
#include "rows/berall.h"

#include <vector>

// The amounts of a person's month that can be corrected by hand. Several columns changed their meaning with the law.
namespace zan::entry {

struct TotalsField {
    ColumnRef column;
    QString label;
};

/// Of berall and of beralk, in the order of the screen, and only those that the company's year has.
std::vector<TotalsField> payrollTotalsFields(const Company& company);
std::vector<TotalsField> occasionalTotalsFields(const Company& company);

/// For Berall and Beralk.
template <class R>
Query<R> totalsOf(const Database& db, const QString& personId, const QString& month)
{
    return db.from<R>().where(&R::all11, personId).where(&R::ho_00, month);
}

} // namespace zan::entry
