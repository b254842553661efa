#pragma once

#include "kit/input.h"
#include "kit/row_source.h"

namespace zan {

class RacsModel;
class RacsView;

/// Where a colour is not given, the cell has its row's.
struct CellColours {
    QColor text = {};
    QColor ground = {};
};

/// The grid. Its columns are ordinary inputs bound to its rows: each formats its cells and, where it takes input,
/// opens over the current cell with its mask and checks.
///
/// A click on a heading orders by that column, with Shift or a second time backwards, with Ctrl or Alt as stored.
class Racs : public ControlOf<Racs> {
public:
    Racs(Window& window, RowSource& rows);
    ~Racs() override;

    template <class... Inputs>
    Racs& columns(Inputs&... inputs)
    {
        (addColumn(inputs), ...);
        return *this;
    }
    Racs& addColumn(Input& input);

    /// Only for looking and choosing: no cell takes input.
    Racs& readOnly();
    /// The headings do not order it.
    Racs& fixedOrder() { return set(m_sortable, false); }
    /// The headings of this column, counted from 0, and of those after it do not order it.
    Racs& fixedOrderFrom(int column) { return set(m_sortableColumns, column); }
    /// Asks for the height of so many rows.
    Racs& lines(int count);
    /// Cells and headings in a font whose letters are all equally wide, for lines whose columns are made by blanks.
    Racs& fixedPitch();
    /// The test gets a row of the list, for `rows.at(row)`.
    Racs& boldIf(std::function<bool(int row)> test) { return set(m_boldIf, std::move(test)); }
    /// Cells that show other figures than their neighbours, such as those of another table.
    Racs& italicIf(std::function<bool(int row, int column)> test) { return set(m_italicIf, std::move(test)); }
    Racs& colourBy(std::function<QColor(int row)> colour) { return set(m_colourOf, std::move(colour)); }
    Racs& colourCells(std::function<CellColours(int row, int column)> of) { return set(m_cellColours, std::move(of)); }
    /// The name of a theme icon before the first cell of the row.
    Racs& iconBy(std::function<QString(int row)> icon) { return set(m_iconOf, std::move(icon)); }
    /// The text of the status bar on moving to a cell.
    Racs& cellStatus(std::function<QString(int row, int column)> of) { return set(m_cellStatus, std::move(of)); }
    /// Shows all its rows and columns at once, and scales them with the window.
    Racs& fitted();
    /// Never narrower than its columns, so that none of them, nor its heading, is cut.
    Racs& keepsColumns();
    Racs& onHeadingDoubleClick(std::function<void(int column)> action);
    /// When the mouse is released on a column's heading.
    Racs& onHeadingClick(std::function<void(int column)> action);
    /// Enter or a double click, when no cell is being edited.
    Racs& onChoose(Action action);
    /// What Ins does in a grid that adds no rows.
    Racs& onInsert(Action action) { return set(m_onInsert, std::move(action)); }

    /// When the user goes to another row; a reload or a move by code does not count.
    Racs& onRowChange(Action action) { return set(m_onRowChange, std::move(action)); }
    /// When the user goes to another cell, in the row or in another one.
    Racs& onCellChange(Action action) { return set(m_onCellChange, std::move(action)); }
    /// Tints the column's heading, and runs the action at a double click on it.
    Racs& onHeadingDoubleClick(Input& column, Action action);

    /// A double click or Insert enters edit mode and appends a row. The hint is the tool tip over the rows.
    Racs& adding(const QString& hint = {}, Condition allowed = {});
    /// Moving down from the last row appends one too.
    Racs& addingBelow(Condition allowed) { return set(m_addsBelow, true).adding({}, std::move(allowed)); }
    /// Shows the deletion bar, where a click or Ctrl+Delete deletes a row or brings it back. `confirm` is asked before
    /// deleting, with that row current. Out of edit mode a data form stores the change when the grid is left.
    Racs& deleting(Condition confirm = {});

    RowSource& rows() const { return m_rows; }
    const std::vector<Input*>& inputs() const { return m_columns; }
    QString cellText(int row, int column) const;
    int currentColumn() const { return m_column; }
    /// Whether the focus is in it.
    bool hasFocus() const;

    void sortBy(int column, bool descending = false);
    /// False if the cell being left refuses, or if edit mode holds the list on its row.
    bool goTo(int row, int column);
    /// Opens that column on the current row.
    bool edit(Input& column);
    void advance(bool forward);
    void addRow();
    void toggleDeleted(int row);

    bool focus() override;
    void refresh() override;
    bool keyPressed(QKeyEvent& event) override;
    /// A key that means something here although a button of the window has it too.
    bool claims(const QKeyEvent& event) const;
    void closeEditor();
    /// Whether Tab stops at it: not while edit mode holds it on a row where nothing can be entered.
    bool isReachable() const;

private:
    friend class RacsModel;
    friend class RacsView;

    RacsView* view() const;
    bool isPinned() const;
    bool isEditable(int column) const;
    int nextColumn(int from, int step, bool editableOnly) const;
    bool select(int row, int column);
    bool openEditor();
    void placeEditor();
    void showCurrent();
    bool moveByKey(const QKeyEvent& event);
    void cellPressed(int row, int column);
    void headingClicked(int column);
    void layOutColumns();

    RowSource& m_rows;
    std::unique_ptr<RacsModel> m_model;
    std::vector<Input*> m_columns;
    Input* m_editor = nullptr;
    std::function<bool(int)> m_boldIf;
    std::function<bool(int, int)> m_italicIf;
    std::function<QColor(int)> m_colourOf;
    std::function<CellColours(int, int)> m_cellColours;
    std::function<QString(int)> m_iconOf;
    std::function<QString(int, int)> m_cellStatus;
    Action m_onChoose;
    Action m_onRowChange;
    Action m_onCellChange;
    const Input* m_tintedHeading = nullptr;
    Condition m_mayAdd;
    Action m_onInsert;
    Condition m_confirmDelete;
    QString m_layout;
    int m_column = 0;
    int m_shownRow = -1;
    int m_editedItem = -1;
    int m_sortColumn = -1;
    bool m_descending = false;
    bool m_readOnly = false;
    bool m_addsBelow = false;
    bool m_sortable = true;
    int m_sortableColumns = INT_MAX;
};

} // namespace zan
