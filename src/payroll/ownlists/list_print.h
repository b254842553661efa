#pragma once

#include "payroll/ownlists/own_list.h"
#include "report/report_data.h"

namespace zan {
class Installation;
}

// What the prints of an own list show, and which layout shows it.
namespace zan::ownlists {

/// The options of the print mode, in their order on the window.
enum class PrintMode { Portrait, Landscape, File, Export };

struct PrintChoice {
    QString layout;
    /// Grouped by the summary expression, in its order.
    bool summarised = false;
    /// The page of a text print, in characters and lines.
    int columns = 0;
    int lines = 0;
};

/// The layout of a graphic or text print; nothing is printed in mode Export.
PrintChoice choosePrint(const Zanlst& definition, PrintMode mode);

/// The rows of the list for its layouts: `lista` with `sor`, each row's first line, and for a second line `lista2` with
/// `sor2` under it; summarised, `clista` with `adatsum1` and `adatsor`, in their order. The definition's columns, the
/// headers' lines (`fej1`, `fej2`, `fej3`, `fej4`), `listasor`, `listasor2` and `lcrelkey` are variables.
/// Throws an Error as the language does.
ReportData listReportData(const OwnList& list, const ListRows& rows, bool summarised);

/// Where the text print of a layout goes: the user's own work folder, so that no other user sees or replaces it.
QString textPrintPath(const Installation& installation, const QString& layout);

} // namespace zan::ownlists
