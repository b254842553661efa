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

/// Hands the payslips of a print to `take` one by one, in their order.
using PayslipWalk = std::function<void(const std::function<void(const Payslip&)>& take)>;
/// The same from payslips that need not all be held; `count` tells the progress how many there are.
ReportData payslipReport(const Rulebook& rules, const PayslipWalk& payslips, std::size_t count,
                         const PayslipPrint& print, Progress&& progress = SilentProgress());

/// The working days and paid holidays of the payslip's subject month.
Number paidDaysOfMonth(const Rulebook& rules, const Payslip& payslip);

} // namespace zan::lists
