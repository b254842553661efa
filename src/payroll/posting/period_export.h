#pragma once

#include "core/data_table.h"
#include "payroll/posting/context.h"
#include "payroll/posting/summary_prints.h"
#include "payroll/returns/export_desk.h"

#include <array>
#include <functional>
#include <optional>

namespace zan {
class Clock;
class Installation;
struct Alkalmazo;
struct Zantovar;
} // namespace zan

// The export of a run's period totals to the tax authority's form program: the summary return of the employer's
// return period, the small-business tax (KIVA) return and the monthly vocational training contribution return of
// 2012. The form code names the field-definition table `reports\<code>_mezodef` that ships beside the program; the
// program ships none of the authority's forms itself, so without a table there is no export.
namespace zan::posting {

/// The form code that the export offers when the form opens: the summary return of the return period (the year, "0"
/// and `bevido`; the sole trader's yearly return "584"), else the KIVA form, else the year's "12" form. Empty when no
/// table of these ships: then the form has no export.
QString openingFormCode(const Installation& installation, const Alkalmazo& employer, int ev);

/// "2025083": the second form of a period up to March 2006, "8" before the sixth character.
QString withEightInserted(const QString& code);
/// "2025084a": the second form of a yearly filer's twelve months from April 2006.
QString withEightyFourA(const QString& code);

/// "202501 Adatexport ABEV-nek", with " + " and the second form's code where its table ships.
QString abevTip(const Installation& installation, const QString& code);

/// Whether the posting months are a period of the small-business tax.
bool isKivaPeriod(const Alkalmazo& employer, int ev, Range range);

/// The export button over the current summary row.
struct AbevButton {
    bool visible = false;
    QString tip;
};
AbevButton abevButton(const Installation& installation, const Alkalmazo& employer, int ev, const QString& openingCode,
                      const SummaryRow* current, Range range);

/// Month amounts in thousands of forints, each month's remainder carried into the next month that has an amount; the
/// carry left after December is dropped.
std::array<qint64, 12> inThousands(const std::array<qint64, 12>& months);

/// The export table `bevall`: `jogcim`, `jan` … `dec`, `bevsor`, `jaralap`, `mindossz` of the summary rows whose
/// return line or total is above 0, in return-line order.
DataTable exportTable(const Summary& summary);

/// The owner: the first employee, in stored order, whose name stands in the employer's name.
std::optional<Zantovar> ownerOf(const std::vector<Zantovar>& employees, const Alkalmazo& employer);

/// Everything around an export.
struct PeriodExporting {
    Company& company;
    const Clock& clock;
    Prompter& prompter;
    returns::ExportDesk desk;
};

/// What the form holds when its export is pressed.
struct PeriodChoice {
    Range range;
    int current = 0;    ///< The current summary row's record number.
    QString openingTip; ///< The tooltip built when the form opened.
    Identifier identifier = Identifier::TaxNumber;
    bool summaryOnly = true;            ///< "Tételes lista:" not ticked.
    std::optional<bool> byUnit = false; ///< The organisational-unit box: none is "Egyéni vállalkozó nélkül".
    std::function<bool(const Zantovar&)> persons; ///< The run's person filter; null for everybody.
};

enum class PeriodExportKind { None, Kiva, Training, Summary };

struct PeriodExported {
    PeriodExportKind kind = PeriodExportKind::None; ///< None when refused.
    QStringList codes;                              ///< The forms handed to the writer, in order.
    /// After a summary return the grid shows the rows with a total other than 0, from the first.
    bool nonZeroOnly = false;
};

/// Exports the form's period totals. A refusal says why and writes nothing.
PeriodExported exportPeriodTotals(const PeriodExporting& exporting, const Cursors& cursors, const PeriodChoice& choice);

} // namespace zan::posting
