#pragma once

#include "payroll/returns/abev_walk.h"
#include "payroll/returns/export_desk.h"

#include <optional>

namespace zan::returns {

class RowList;

/// What abev_export() leaves behind.
struct AbevExport {
    bool written = false; ///< The import file is written (and entered in the batch list).
    QString path;
    /// The line cursor `abev_exp`: every line of the file, in its order.
    AbevLines lines;
    QString source; ///< The list that the walk ended on, and where on it.
    qsizetype sourceAt = 0;
};

/// Writes the tax authority's import file of a form from its definition table (`reports\25T1011_mezodef`), and hands
/// it over to the form program or shows it.
///
/// The first list is the source: one repeating page for each of its rows. The others are its children (related to
/// it) and the further sources that definition rows switch to. A batch id names one person's file in a batch run;
/// with a batch list the written file is entered there and no program is started.
AbevExport abev_export(const Exporting& exporting, const QString& definition, const std::vector<const RowList*>& lists,
                       const std::optional<QString>& batchId = std::nullopt,
                       const std::optional<QString>& batchList = std::nullopt);

/// The lines of the file as the form program reads them: the header, then the fields of abev_export().
AbevLines abevFileLines(const QString& formCode, const QString& info, AbevLines fields);

/// The folder without a last folder named `import`.
QString withoutImportFolder(const QString& folder);

} // namespace zan::returns
