/*
 * Runs a grid whose cells are edited in the columns' own input controls. The row source holds the
 * rows and the current row, this class the current column and at most one open editor, and the
 * view draws them through the model. Keys and presses move through goTo(), which lets select()
 * check and make the move, then calls the handlers and opens the cell. refresh() brings the
 * editor, the model, the column widths and the focus policy back in line after a change.
 */
#include "kit/racs.h"

#include "kit/racs_view.h"
#include "kit/window.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyleOptionComboBox>

namespace zan {

Racs::Racs(Window& window, RowSource& rows)
    : ControlOf(window, new RacsView), m_rows(rows), m_model(std::make_unique<RacsModel>(*this))
{
    view()->attach(*this, *m_model);
}

Racs::~Racs()
{
    // Deleted here, while the model and the other members that the view was attached to still
    // exist.
    delete widget();
}

RacsView* Racs::view() const
{
    return static_cast<RacsView*>(widget());
}

// Keeps a pointer, so the input must outlive its use in the grid. A grid made read-only earlier
// passes that on here, so the order of the two calls does not matter.
Racs& Racs::addColumn(Input& input)
{
    input.serveGrid(*this, view()->viewport());
    if (m_readOnly)
        input.readOnly();
    m_columns.push_back(&input);
    return *this;
}

Racs& Racs::readOnly()
{
    for (Input* column : m_columns)
        column->readOnly();
    return set(m_readOnly, true);
}

Racs& Racs::lines(int count)
{
    view()->setLines(count);
    return *this;
}

Racs& Racs::fixedPitch()
{
    view()->setFixedPitch();
    return *this;
}

Racs& Racs::fitted()
{
    view()->fitCells();
    return *this;
}

Racs& Racs::keepsColumns()
{
    view()->keepColumnsInView();
    return *this;
}

Racs& Racs::onHeadingDoubleClick(std::function<void(int column)> action)
{
    connect(view()->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this, action](int column) {
        // If the typing in the open field cannot be committed, the action does not run.
        if (window().commitTyping())
            window().perform([&] { action(column); });
    });
    return *this;
}

Racs& Racs::onHeadingClick(std::function<void(int column)> action)
{
    view()->horizontalHeader()->setSectionsClickable(true);
    connect(view()->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, action](int column) {
        if (window().commitTyping())
            window().perform([&] { action(column); });
    });
    return *this;
}

Racs& Racs::onChoose(Action action)
{
    m_onChoose = std::move(action);
    // The same conditions as for Enter in keyPressed(): there is a row, and no cell is open.
    return onDoubleClick([this] {
        if (m_rows.hasRow() && !m_editor)
            m_onChoose();
    });
}

Racs& Racs::onHeadingDoubleClick(Input& column, Action action)
{
    // The input is looked up at the time of the click, so its place among the columns need not be
    // known yet.
    onHeadingDoubleClick([this, &column, action](int index) {
        if (m_columns[index] == &column)
            action();
    });
    return set(m_tintedHeading, &column);
}

Racs& Racs::adding(const QString& hint, Condition allowed)
{
    // No condition becomes one that agrees, because keyPressed() takes an unset m_mayAdd to mean
    // that Insert adds no row.
    m_mayAdd = allowed ? std::move(allowed) : [] { return true; };
    view()->viewport()->setToolTip(hint);
    return onDoubleClick([this] { addRow(); });
}

Racs& Racs::deleting(Condition confirm)
{
    // Likewise, an unset condition would mean to toggleDeleted() and claims() that rows cannot be
    // deleted.
    m_confirmDelete = confirm ? std::move(confirm) : [] { return true; };
    view()->verticalHeader()->show();
    return *this;
}

QString Racs::cellText(int row, int column) const
{
    const Input& input = *m_columns[column];
    return input.binding().exists ? input.display(input.binding().get(m_rows.item(row))) : QString();
}

bool Racs::hasFocus() const
{
    const QWidget* focused = window().focusWidget();
    return focused == widget() || widget()->isAncestorOf(focused);
}

bool Racs::isPinned() const
{
    return window().isEditing() && m_rows.isPinnedWhileEditing();
}

// Accepts an index outside the columns and returns false; edit() relies on that for an input that
// is not in this grid.
bool Racs::isEditable(int column) const
{
    return column >= 0 && column < std::ssize(m_columns) && m_columns[column]->takesInput();
}

/// -1 at the edge.
int Racs::nextColumn(int from, int step, bool editableOnly) const
{
    // The starting column itself is skipped, so a search of the whole row starts outside it: at -1
    // going right, at the number of columns going left.
    for (int column = from + step; column >= 0 && column < std::ssize(m_columns); column += step) {
        if (editableOnly ? isEditable(column) : m_columns[column]->isWanted())
            return column;
    }
    return -1;
}

void Racs::sortBy(int column, bool descending)
{
    m_sortColumn = column;
    m_descending = descending;
    if (column < 0)
        return m_rows.sortAsStored();
    const Input* input = m_columns[column];
    // A Combo is sorted by the text it displays instead of its stored value, so that the order
    // fits what the user sees.
    if (dynamic_cast<const Combo*>(input))
        m_rows.sortBy([input](int item) { return Value(input->display(input->binding().get(item))); }, descending);
    else
        m_rows.sortBy(input->binding().get, descending);
}

void Racs::headingClicked(int column)
{
    const Qt::KeyboardModifiers held = QApplication::keyboardModifiers();
    if (m_sortable && column < m_sortableColumns && window().commitTyping()) {
        // Ctrl or Alt brings back the stored order and Shift sorts descending. Plain clicks on one
        // heading alternate between ascending and descending.
        if (held & (Qt::ControlModifier | Qt::AltModifier))
            sortBy(-1);
        else
            sortBy(column, held.testFlag(Qt::ShiftModifier) || (column == m_sortColumn && !m_descending));
    }
    window().refresh();
}

/// Moves the cursor without opening the cell.
bool Racs::select(int row, int column)
{
    // Among 10 rows, 12 becomes 9 and -1 becomes 0. Without rows the result is -1.
    row = std::min(std::max(row, 0), m_rows.count() - 1);
    // focusOn() comes last because it can move the focus; the refusals before it leave everything
    // as it was.
    if (!isAllowed() || (row != m_rows.current() && isPinned()) || !window().focusOn(widget()))
        return false;
    closeEditor();
    m_column = column;
    if (row != m_rows.current()) {
        const Window::RefreshLater once(window());
        m_rows.moveTo(row);
        if (m_onRowChange)
            m_onRowChange();
    }
    showCurrent();
    return true;
}

bool Racs::goTo(int row, int column)
{
    const int rowBefore = m_rows.current();
    const int columnBefore = m_column;
    if (!select(row, column))
        return false;
    if (m_onCellChange && (m_rows.current() != rowBefore || m_column != columnBefore))
        m_onCellChange();
    // The handler above may have moved the focus elsewhere, and opening the cell would pull it
    // back.
    if (hasFocus())
        openEditor();
    if (m_cellStatus && m_rows.hasRow()) {
        QStatusTipEvent status(m_cellStatus(m_rows.current(), m_column));
        QCoreApplication::sendEvent(&window(), &status);
    }
    return true;
}

// goTo() can succeed without opening the cell, so the editor is tested as well.
bool Racs::edit(Input& column)
{
    const int index = int(std::ranges::find(m_columns, &column) - m_columns.begin());
    return isEditable(index) && goTo(m_rows.current(), index) && m_editor;
}

bool Racs::focus()
{
    if (!m_rows.hasRow()) // The focus alone chooses no row.
        return isAllowed() && window().focusOn(widget());
    const int editable = nextColumn(-1, 1, true);
    return goTo(m_rows.current(), editable >= 0 ? editable : m_column);
}

bool Racs::openEditor()
{
    if (!isEditable(m_column))
        return false;
    m_editor = m_columns[m_column];
    // Lets refresh() notice that the open cell no longer belongs to the current row.
    m_editedItem = m_rows.currentItem();
    placeEditor();
    m_editor->widget()->show();
    m_editor->refresh();
    if (!m_editor->focus())
        closeEditor();
    placeEditor(); // A list is filled when it takes the focus.
    // Null if the input refused the focus and was closed again.
    return m_editor != nullptr;
}

void Racs::closeEditor()
{
    // The member is cleared first, so that whatever the change of focus sets off finds no open
    // editor.
    if (Input* editor = std::exchange(m_editor, nullptr)) {
        // The grid takes the focus before the editor is hidden; Qt would otherwise pass it on to
        // another widget.
        if (window().focusWidget() == editor->widget())
            widget()->setFocus(Qt::PopupFocusReason);
        editor->widget()->hide();
    }
}

namespace {

/// The width a list's box needs to show any of its lines whole.
int widthOfLines(const QComboBox& box)
{
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.frame = box.hasFrame();
    int widest = box.fontMetrics().horizontalAdvance(box.currentText());
    for (int line = 0; line < box.count(); ++line)
        widest = std::max(widest, box.fontMetrics().horizontalAdvance(box.itemText(line)));
    const QSize text(widest, box.fontMetrics().height());
    return box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, &box).width();
}

} // namespace

/// A list that is open may reach over the next cells, so that its lines are shown whole, but not out of the grid.
void Racs::placeEditor()
{
    if (!m_editor)
        return;
    QRect cell = view()->visualRect(m_model->index(m_rows.current(), m_column));
    if (const auto* box = qobject_cast<const QComboBox*>(m_editor->widget())) {
        const int room = view()->viewport()->width();
        // In a grid 400 wide, a list that needs 150 in a cell of 80 gets 150. If it starts at 300,
        // its right edge would be at 449, so it is moved to end at 399.
        cell.setWidth(std::min(std::max(cell.width(), widthOfLines(*box)), room));
        if (cell.right() >= room)
            cell.moveRight(room - 1);
        m_editor->widget()->raise();
    }
    m_editor->widget()->setGeometry(cell);
}

void Racs::showCurrent()
{
    m_shownRow = m_rows.current();
    const QModelIndex cell = m_model->index(m_shownRow, m_column);
    view()->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    // Scrolling moves the cell, so the editor is placed after it.
    view()->scrollTo(cell);
    placeEditor();
}

// A negative row or column stands for the current one. With a real row, the press that opens an
// IgenNem cell also toggles it.
void Racs::cellPressed(int row, int column)
{
    if (!goTo(row < 0 ? m_rows.current() : row, column < 0 ? m_column : column) || row < 0)
        return;
    if (auto* box = dynamic_cast<IgenNem*>(m_editor))
        box->toggle();
}

void Racs::addRow()
{
    // beginEditing() is asked last, so a row refused by the other checks does not start editing.
    if (!isAllowed() || !window().commitTyping() || (m_mayAdd && !m_mayAdd()) || !window().beginEditing())
        return;
    if (!window().focusOn(widget()))
        return;
    closeEditor();
    m_rows.append();
    focus();
}

void Racs::toggleDeleted(int row)
{
    if (!m_confirmDelete || !m_rows.hasRow())
        return;
    // A row that is about to go need not pass the checks of the cell that is merely open in it.
    if (m_editor && row == m_rows.current() && !m_editor->hasTyping())
        window().dropTyping();
    // setDeleted() is given no row and works on the current one, so the cursor must get there
    // first. Restoring a row asks for no confirmation.
    if (!select(row, m_column))
        return;
    if (m_rows.isDeleted(row))
        m_rows.setDeleted(false);
    else if (m_confirmDelete())
        m_rows.setDeleted(true);
}

/// Enter and Tab go through the cells that take input, then on to the next control.
void Racs::advance(bool forward)
{
    const QWidget* before = window().focusWidget();
    // Committing can itself move the focus, and then it stays where it was put.
    if (!window().commitTyping() || window().focusWidget() != before)
        return;
    if (forward && m_columns[m_column]->focusFollower())
        return;
    const int step = forward ? 1 : -1;
    // Each turn goes through one row: the first from the current column, later ones from outside
    // the edge, so that the whole row is searched.
    for (int from = m_column;; from = forward ? -1 : int(m_columns.size())) {
        for (int column = nextColumn(from, step, true); column >= 0; column = nextColumn(column, step, true)) {
            // A successful move without an editor means that the cell could not be opened, so the
            // next one is tried.
            if (!goTo(m_rows.current(), column) || m_editor)
                return;
        }
        const int row = m_rows.current() + step;
        // The focus leaves the grid past the first or last row, if no column takes input, or if
        // select() refuses the row, as it does when the current one is pinned.
        if (nextColumn(-1, 1, true) < 0 || row < 0 || row >= m_rows.count() || !select(row, m_column))
            return window().focusBeyond(widget(), forward);
    }
}

// A pinned row without a cell to edit offers nothing to do, so Tab passes the grid by.
bool Racs::isReachable() const
{
    return isAllowed() && (!isPinned() || nextColumn(-1, 1, true) >= 0);
}

bool Racs::claims(const QKeyEvent& event) const
{
    return m_confirmDelete && event.key() == Qt::Key_Delete && event.modifiers().testFlag(Qt::ControlModifier);
}

// The order of the tests decides: Ctrl+Delete comes before other Ctrl and Alt keys are declined,
// and Enter chooses a row before it counts as a step onward. False leaves the key to others.
bool Racs::keyPressed(QKeyEvent& event)
{
    if (claims(event))
        toggleDeleted(m_rows.current());
    else if (event.key() == Qt::Key_Insert && event.modifiers() == Qt::NoModifier && m_mayAdd)
        addRow();
    else if (event.key() == Qt::Key_Insert && event.modifiers() == Qt::NoModifier && m_onInsert)
        window().perform(m_onInsert);
    else if (isEnterKey(event) && !m_editor && m_onChoose && m_rows.hasRow())
        window().perform(m_onChoose);
    else if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    else if (isEnterKey(event) || event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab)
        advance(event.key() != Qt::Key_Backtab && !event.modifiers().testFlag(Qt::ShiftModifier));
    else
        return moveByKey(event);
    return true;
}

bool Racs::moveByKey(const QKeyEvent& event)
{
    const int row = m_rows.current();
    const int rowCount = m_rows.count();
    // Left and Right are declined while a LineInput is open, as they move the caret in its text.
    const bool typing = dynamic_cast<LineInput*>(m_editor) != nullptr;
    const auto sideways = [&](int step) {
        if (const int column = nextColumn(m_column, step, false); column >= 0 && !typing)
            goTo(row, column);
        return !typing;
    };
    switch (event.key()) {
    case Qt::Key_Up: goTo(row - 1, m_column); return true;
    case Qt::Key_Down:
        // On the last of 10 rows, Down asks for row 10 and is held at 9, so the row is unchanged
        // and a new one is added. The count is compared in case the move itself changed the rows.
        if (goTo(row + 1, m_column) && m_addsBelow && rowCount == m_rows.count() && row == m_rows.current())
            addRow();
        return true;
    case Qt::Key_PageUp: goTo(row - view()->rowsInPage(), m_column); return true;
    case Qt::Key_PageDown: goTo(row + view()->rowsInPage(), m_column); return true;
    case Qt::Key_Home: return !m_editor && goTo(0, m_column);
    case Qt::Key_End: return !m_editor && goTo(m_rows.count() - 1, m_column);
    case Qt::Key_Left: return sideways(-1);
    case Qt::Key_Right: return sideways(1);
    default: return false;
    }
}

void Racs::layOutColumns()
{
    QString layout;
    for (const Input* column : m_columns)
        layout += (column->isWanted() ? '+' : '-') + column->labelText();
    // The string holds each column's label and whether it is wanted. If it is unchanged, the
    // present widths are left alone.
    if (layout == std::exchange(m_layout, layout))
        return;

    constexpr int narrowestText = 130;
    int wide = -1;
    int wideMinimum = 0;
    int widest = 0;
    for (int index = 0; const Input* column : m_columns) {
        const int heading = view()->fontMetrics().size(0, column->labelText()).width() + (m_sortable ? 26 : 14);
        view()->setColumnHidden(index, !column->isWanted());
        view()->setColumnWidth(index, std::max(heading, column->pixelWidth()));
        // The largest claim makes the wide column: one marked wide comes first, then the widest,
        // and a right-aligned one only if there is no other. Among equals the first wins, as with
        // 60, 200, 200.
        const int claim = column->isWide()                        ? QWIDGETSIZE_MAX
                          : column->alignment() == Qt::AlignRight ? 1
                                                                  : column->pixelWidth();
        if (column->isWanted() && claim > widest) {
            widest = claim;
            wide = index;
            // A text column of 300 may shrink to 130 and one of 90 to no less than 90, but none
            // below its heading.
            wideMinimum = std::max(heading, std::min(column->pixelWidth(), narrowestText));
        }
        ++index;
    }
    view()->setWideColumn(wide, wideMinimum);
}

void Racs::refresh()
{
    showIfWanted();
    for (Input* column : m_columns)
        column->refresh();
    // An editor with typing in it stays open even if the row has changed, so that the typing is
    // not lost.
    if (m_editor && (!m_editor->takesInput() || m_editedItem != m_rows.currentItem()) && !m_editor->hasTyping())
        closeEditor();

    const bool rearranged = m_model->catchUp();
    // Comes before showCurrent(), which places the editor by the column widths.
    layOutColumns();
    // If neither the order nor the row has changed, the user's scroll position is kept.
    if (rearranged || m_shownRow != m_rows.current())
        showCurrent();

    // The grid takes the focus of a click itself, after the checks of the field that had it.
    widget()->setFocusPolicy(isReachable() ? Qt::TabFocus : Qt::NoFocus);
    view()->horizontalHeader()->setSortIndicatorShown(m_sortColumn >= 0);
    view()->horizontalHeader()->setSortIndicator(m_sortColumn, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    view()->viewport()->update();
    view()->verticalHeader()->viewport()->update();
}

} // namespace zan
