#pragma once

#include "core/progress.h"
#include "report/report_data.h"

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

/// The working days and paid holidays of the payslip's subject month.
Number paidDaysOfMonth(const Rulebook& rules, const Payslip& payslip);

} // namespace zan::lists
