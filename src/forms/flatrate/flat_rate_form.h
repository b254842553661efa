#pragma once

#include "kit/racs.h"
#include "kit/table_rows.h"
#include "kit/window.h"
#include "payroll/flatrate/parameters.h"
#include "payroll/flatrate/sheet_files.h"

namespace zan {
class Workspace;
}

namespace zan::flatrate {

/// `atalkot`: opens the year's sheet, or says why it cannot be opened.
void openFlatRateSheet(Workspace& workspace);

/// The grid of the sheet, which tells the form which key moved it.
class SheetGrid : public Racs {
public:
    using Racs::Racs;

    bool keyPressed(QKeyEvent& event) override;
    /// The key of the last move by key, taken once; 0 after a move by the mouse.
    int takeKey() { return std::exchange(m_key, 0); }
    std::function<void()> onCtrlEnter;

private:
    int m_key = 0;
};

/// `frmAtalkot`, the flat-rate tax sheet of a sole proprietor: the monthly revenues in the grid, the year's
/// parameters above it, and the figures worked out from them.
class FlatRateForm : public Window {
public:
    FlatRateForm(Workspace& workspace, OpenSheet sheet, SheetParameters parameters, bool recompute);

private:
    void addBasics(Panel& panel);
    void addStatuses(Panel& panel);
    void addAllowances(Panel& panel);
    void addGrid();
    Input& dateOf(const QString& name, Date& date);
    IgenNem& allowanceRow(Panel& panel, const QString& caption, const QString& box, const QString& from,
                          const QString& to, Allowance& allowance, Condition enabled = {}, Action extra = {});
    Binding monthColumn(int month);
    Binding totalColumn();

    /// Whether a boundary of a status period falls inside the month, so that it has a second part.
    bool isSplit(int month) const;
    Sheet& tableOf(int month);
    Number cell(int item, int month);
    void setCell(int month, const Value& value);
    QString moved(int row, int column);
    void switchColumn(int row, int column, bool byUpArrow);

    /// The status periods are sound; if not, says what is wrong.
    bool checked();
    void recompute();
    void print();
    void exportReturn();
    void closed() override;
    void focusStart() override;

    Workspace& m_workspace;
    OpenSheet m_sheet;
    SheetParameters m_p;
    std::array<int, 12> m_missingDays{};
    std::vector<bool> m_visible;
    std::array<bool, 12> m_showsSecond{};
    bool m_hasDefinition = false;
    ValueRows<int>& m_lines;
    SheetGrid* m_grid = nullptr;
    Button* m_refresh = nullptr;
};

} // namespace zan::flatrate
