#pragma once

#include "payroll/lists/payslip_files.h"
#include "payroll/lists/payslip_report.h"

namespace zan {
class Workspace;
}

namespace zan::lists {

/// What becomes of each PDF. Nothing is sent by FTP: those files only wait in their folder.
enum class Sending { None, Email, Ftp };

struct PdfRun {
    Sending sending = Sending::None;
    PdfKey key = PdfKey::None;
    bool toCentralAddress = false;
    bool registers = false; ///< The files go into the document registry.
};

/// Writes a PDF for each person, then mails and registers it as asked. A person's payslips must follow each other.
/// Returns whether the files were registered, which the user may also decide on the way.
bool writePayslipPdfs(Workspace& workspace, std::span<const Payslip> payslips, const PayslipPrint& print, PdfRun run);

} // namespace zan::lists
