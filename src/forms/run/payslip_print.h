#pragma once

#include "core/month.h"

#include <optional>

namespace zan {
class Workspace;
}

namespace zan::run {

struct PayslipOutput {
    std::optional<bool> preview = {}; ///< The run's preview switch, unless given.
    bool characterPrinter = false;
    bool withYear = false;
};

/// Prints one employee's payslip, or tells why it cannot.
void printPayslip(Workspace& workspace, const QString& zan11, Month month, const PayslipOutput& output = {});

} // namespace zan::run
