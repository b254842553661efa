#pragma once

#include "payroll/lists/payslip_report.h"
#include "payroll/lists/sorber.h"
#include "report/character_printer.h"

#include <QDateTime>

// The payroll sheet and the payslips as lists for a character printer, from its set-up to the last page feed.
namespace zan::lists {

struct CharacterJob {
    CharacterPrinter printer;
    CharacterSettings settings;
    QDateTime now;
};

QString characterSheet(const Rulebook& rules, std::span<const SheetRow> rows, int ho, const CharacterJob& job);
/// Two to a page, or one where they have the year's totals.
QString characterPayslips(const Rulebook& rules, std::span<const Payslip> payslips, const PayslipPrint& print,
                          const CharacterJob& job);
/// The wider form in which the payroll run prints the payslip just made.
QString characterPayslip(const Rulebook& rules, const Payslip& payslip, const PayslipPrint& print,
                         const CharacterJob& job);

// What the pages of both lists begin with.

/// The program and the tax year on the left, the company on the right.
QString captionLine(const Rulebook& rules, int width);
QString periodLine(const Rulebook& rules, int ho, const QDateTime& now, int timeWidth, int page);

} // namespace zan::lists
