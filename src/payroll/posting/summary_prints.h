#pragma once

#include "core/data_table.h"
#include "core/date.h"
#include "payroll/posting/context.h"
#include "report/character_printer.h"
#include "report/report_data.h"

namespace zan {
class Rulebook;
}

// The prints of a run: the summary by person group with the posting summary, the month columns of a range, and the
// analytics of the summary rows, on the layouts, on a character printer, or exported.
namespace zan::posting {

/// What the summary print registers its PDF as.
inline const QString summaryListName = QStringLiteral("Havi bérek összesítése főcsoportonként");

/// Which of a person's identifiers the analytics print (nAzonTip).
enum class Identifier { Personal = 1, Taj = 2, TaxNumber = 3 };

/// What heads the prints of a run.
struct PrintHead {
    QString caption; ///< The main window's caption, for the character list.
    Range range;
    Date today;
    QString filter; ///< szűrés
};

/// The summary rows that the prints show: those with something on them, in record order, with their `recno`.
DataTable shownSummary(const Cursors& cursors);

/// `berkonyv.lst`: a line for each shown row and an "alapja:" line under a row with a base, 104 characters wide,
/// 60 lines a page, from the printer's set-up to its last page feed.
QString characterSummary(const Rulebook& rules, const DataTable& summary, const PrintHead& head,
                         const CharacterPrinter& printer);

/// sbooking: the posting lines with an amount summed per debit and credit account, the bank flags summed too, and
/// keyed by the text of the last shown summary row (`bookdesc`), under which the layouts find it. `pairdesc` is the
/// pair's own description, that of its first line by item number.
DataTable postingSummary(const Cursors& cursors);

/// The data of `berkonyv`, `berkonyv2` (with `sbooking`) and `berkossz`: the shown rows as `fokfil`, with `elho`,
/// `felho`, `idoszak` and `szűrés`.
ReportData summaryReport(const Rulebook& rules, const Cursors& cursors, const PrintHead& head);

/// The data of `beranal`: the summary rows given, each with its analytic rows as the child `analfil` (only those of
/// `group` unless it is none), and `nAzonTip` and `lSummary`.
ReportData analyticsReport(const Rulebook& rules, const Cursors& cursors, const std::vector<int>& rows,
                           const PrintHead& head, Identifier identifier, bool summaryOnly, Group group = Group::None);

/// `analossz(expression, return line, first month, last month[, data])` over the run's summary and analytic rows, for
/// the layouts of the prints and the field definitions of the export: the expression summed over the analytic rows of
/// the summary row that goes to the return line, in those months. The rows are copied: the functions outlive nothing.
expr::Functions analyticSums(const Cursors& cursors);

/// The rows chosen in the grid's column "A.lista" that have a total.
std::vector<int> rowsChosenForAnalytics(const Cursors& cursors);

/// The analytic rows of a summary row, every group, for the export dialog: `szemely`, `taj`, `adoszam`, `szemnev`,
/// `honap`, `osszeg`, `jaralap`.
DataTable analyticsExport(const Cursors& cursors, int summaryRow);
/// "anal007".
QString analyticsExportName(int summaryRow);

} // namespace zan::posting
