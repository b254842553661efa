#pragma once

#include "kit/window.h"
#include "payroll/lists/payslip_selection.h"

namespace zan {

class Database;

/// A drop-down list of a dictionary's items in item order, showing the text and keeping the number.
Input& dictionaryBox(Window& window, Database& db, const QString& name, int& item, const QString& dictionary);

/// The employment type, pensioner and unit narrowing of the person lists: each half has its switch, "Szűrve" or
/// "Mindenki", and a box that counts only while the switch is on.
struct PersonNarrowing {
    bool byKind = false;
    bool byUnit = false;
    lists::PersonFilter chosen; ///< What the boxes show, whether switched on or not.

    /// Places `chkZan46`, `cboZan46`, `chkZan125`, `chkZan48` and `cboZan48`.
    void place(Window& window, Database& db, Panel& panel);
    lists::PersonFilter filter() const;
    /// `cSzerv`: "Szervezeti egység: " and the unit's text while one unit is chosen, else empty.
    QString unitHeading(Database& db) const;
};

} // namespace zan
