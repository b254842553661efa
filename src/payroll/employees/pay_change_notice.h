#pragma once

#include "payroll/lists/payslip_selection.h"
#include "report/report_data.h"

#include <optional>

namespace zan {
class Database;
}

// The notice that tells employees of the change of their base pay.
namespace zan::employees {

/// Whom the notices go to. Both ends of the range count; who has left is not left out.
struct NoticeChoice {
    lists::PersonFilter filter;
    bool minimumWageOnly = false;
    Date from;
    Date until;
};

/// The range proposed for the last pay changes: from the earliest to the latest among those still employed, with the
/// minimum wage only of those paid exactly that. Empty dates when nobody counts.
std::pair<Date, Date> proposedNoticeRange(const Database& db, bool minimumWageOnly, const Number& minimumWage);

/// The persons of the notices, in name order.
std::vector<Zantovar> noticePersons(const Database& db, const NoticeChoice& choice, const Number& minimumWage);

/// What the layout `ertesites` reads: the persons with their percentage allowances as `zanpot`, `dDattol` and
/// `dDatig`.
ReportData noticeData(const Database& db, std::vector<Zantovar> persons, const NoticeChoice& choice);

} // namespace zan::employees
