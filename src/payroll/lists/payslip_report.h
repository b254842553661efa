#pragma once

#include "core/progress.h"
#include "report/report_data.h"
#include "store/row.h"

#include <span>

namespace zan {
class Rulebook;
}

namespace zan::lists {

struct Payslip;

/// What is the same for all individual payslips of one print.
struct PayslipPrint {
    int ho = 1;
    bool withYear = false;
    QString cNyilat = {}; ///< The employer's declaration, under each payslip.
};

/// The data of the layout `zanber1`, which gives each payslip a page.
ReportData payslipReport(const Rulebook& rules, std::span<const Payslip> payslips, const PayslipPrint& print,
                         Progress&& progress = SilentProgress());

/// Where a payslip of a print is stored.
struct PayslipKey {
    RecNo person = 0;
    RecNo payslip = 0;
};
/// The same data, each payslip read and composed only when the layout reaches it, so that a print of a large company
/// holds one at a time. The data reads the company through `rules`, which must outlive it.
ReportData payslipReport(const Rulebook& rules, std::vector<PayslipKey> payslips, const PayslipPrint& print);

/// The working days and paid holidays of the payslip's subject month.
Number paidDaysOfMonth(const Rulebook& rules, const Payslip& payslip);

} // namespace zan::lists
