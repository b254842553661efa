/*
 * Feeds a grid's rows and columns to Qt's table view and shares out the widths on screen. The
 * model works from row and column counts of its own, which catch up with the list in catchUp()
 * alone, so the view can still ask for rows that have gone. Left presses on cells and clicks on
 * headings go to the grid, which decides what they mean, and keys are left for the parent widget.
 * Column widths are worked out again at each resize through stretch(). The grid must be attached
 * before the view is measured or stretched, since both read its inputs.
 */
#include "kit/racs_view.h"

#include "kit/choice_inputs.h"
#include "kit/look.h"
#include "kit/racs.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

namespace zan {

// When only the contents changed and the counts did not, no signal goes out: the return value is
// then the sole sign that something is new.
bool RacsModel::catchUp()
{
    const int columns = int(m_grid.inputs().size());
    if (m_revision == m_grid.rows().revision() && m_columnCount == columns)
        return false;
    m_revision = m_grid.rows().revision();
    if (columns != m_columnCount) {
        // Qt wants the old count to hold at the begin call and the new one at the end call, so the
        // member changes between them. Any difference is taken as growth: from 3 columns to 5,
        // sections 3 to 4 are announced.
        beginInsertColumns({}, m_columnCount, columns - 1);
        m_columnCount = columns;
        endInsertColumns();
    }
    // Not a reset, which would lose the scroll position and the column widths.
    if (const int rows = m_grid.rows().count(); rows > m_rowCount) {
        beginInsertRows({}, m_rowCount, rows - 1);
        m_rowCount = rows;
        endInsertRows();
    } else if (rows < m_rowCount) {
        // Rows go from the end, whichever ones the list really lost: from 5 rows to 3, rows 3 to 4
        // are announced as removed.
        beginRemoveRows({}, rows, m_rowCount - 1);
        m_rowCount = rows;
        endRemoveRows();
    }
    return true;
}

// Starts from an empty font, so that family and size come from the view, fixed pitch included, and
// just these three traits are imposed.
QFont RacsModel::fontOf(int row, int column) const
{
    QFont font;
    font.setBold(m_grid.m_boldIf && m_grid.m_boldIf(row));
    font.setItalic(m_grid.m_italicIf && m_grid.m_italicIf(row, column));
    font.setStrikeOut(m_grid.rows().isDeleted(row));
    return font;
}

QVariant RacsModel::data(const QModelIndex& index, int role) const
{
    const RowSource& rows = m_grid.rows();
    const int row = index.row();
    // The list may have shrunk since the last catchUp(), and a repaint in between still asks for
    // the old rows.
    if (row >= rows.count())
        return {};
    const Input& column = *m_grid.inputs()[index.column()];
    // A cell's own colour goes before the tint of the current row and the faint text of a deleted
    // one. An invalid colour falls through to those.
    if (m_grid.m_cellColours && (role == Qt::ForegroundRole || role == Qt::BackgroundRole)) {
        const CellColours colours = m_grid.m_cellColours(row, index.column());
        if (const QColor own = role == Qt::ForegroundRole ? colours.text : colours.ground; own.isValid())
            return own;
    }
    switch (role) {
    case Qt::DisplayRole: return m_grid.cellText(row, index.column());
    case Qt::TextAlignmentRole: return int(column.alignment() | Qt::AlignVCenter);
    case Qt::FontRole: return fontOf(row, index.column());
    case Qt::DecorationRole:
        return m_grid.m_iconOf && index.column() == 0 ? QVariant(themeIcon(m_grid.m_iconOf(row))) : QVariant();
    case Qt::BackgroundRole: return row == rows.current() ? QVariant(colour::currentRow) : QVariant();
    // A valid value here makes Qt draw a check box, so other kinds of input must return nothing at
    // all.
    case Qt::CheckStateRole:
        if (dynamic_cast<const IgenNem*>(&column))
            return column.binding().get(rows.item(row)).logical() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole:
        if (rows.isDeleted(row))
            return colour::faintText;
        if (const QColor own = m_grid.m_colourOf ? m_grid.m_colourOf(row) : QColor(); own.isValid())
            return own;
        return {};
    default: return {};
    }
}

QVariant RacsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        const Input& column = *m_grid.inputs()[section];
        if (role == Qt::TextAlignmentRole)
            return int(column.alignment() | Qt::AlignVCenter);
        if (role == Qt::BackgroundRole && &column == m_grid.m_tintedHeading)
            return QBrush(QColor(0xff, 0xc8, 0xc8));
        if (role == Qt::ToolTipRole)
            return column.widget()->toolTip();
        return role == Qt::DisplayRole ? column.labelText() : QVariant();
    }
    switch (role) {
    // The same guard against a list that has shrunk before the view was told.
    case Qt::DisplayRole: return section < m_grid.rows().count() && m_grid.rows().isDeleted(section) ? "×" : "";
    case Qt::ForegroundRole: return colour::alert;
    case Qt::ToolTipRole: return "Törlősáv !";
    default: return {};
    }
}

RacsView::RacsView()
{
    // Qt's own selection stays off; the current row is shown by the background that the model
    // gives it.
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(ScrollPerPixel);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(20);
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Lets fitCells() squeeze the rows below the minimum height of the style.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 7);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // sizeHint() and minimumSizeHint() reckon with the same 16 pixels.
    verticalHeader()->setFixedWidth(16);
    verticalHeader()->hide();
}

void RacsView::attach(Racs& grid, RacsModel& model)
{
    m_grid = &grid;
    setModel(&model);
    // A press on a heading would move Qt's own cursor.
    disconnect(horizontalHeader(), SIGNAL(sectionPressed(int)), this, nullptr);
    disconnect(horizontalHeader(), SIGNAL(sectionEntered(int)), this, nullptr);
    disconnect(verticalHeader(), SIGNAL(sectionPressed(int)), this, nullptr);
    disconnect(verticalHeader(), SIGNAL(sectionEntered(int)), this, nullptr);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, &grid,
            [&grid](int column) { guarded([&] { grid.headingClicked(column); }); });
    connect(verticalHeader(), &QHeaderView::sectionClicked, &grid,
            [&grid](int row) { guarded([&] { grid.toggleDeleted(row); }); });
    // The open editor lies over a cell, so it has to follow when a column changes its width.
    connect(horizontalHeader(), &QHeaderView::sectionResized, &grid, [&grid] { grid.placeEditor(); });
}

void RacsView::setFixedPitch()
{
    // The headings take the view's font.
    setFont(fixedPitchFont(font()));
    // The constructor measured the row height with the former font.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 7);
}

void RacsView::setWideColumn(int column, int width)
{
    m_wideColumn = column;
    m_wideColumnWidth = width;
    stretch();
    updateGeometry();
}

// Sets the modes only; the columns get their widths when stretch() next runs. They are fixed
// because shareWidth() sets each one, while Qt spreads the rows over the height by itself.
void RacsView::fitCells()
{
    m_fitted = true;
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void RacsView::keepColumnsInView()
{
    m_keepsColumns = true;
    // A column that grows to its values makes the grid need more room.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { updateGeometry(); });
    updateGeometry();
}

/// Each column gets a share of the width in proportion to what its heading and its values need.
void RacsView::shareWidth()
{
    constexpr int headingMargins = 14;
    // Running sums of the needs, an unwanted column adding 0. Needs of 100, 50 and 150 give the
    // edges 0, 100, 150, 300, and in a viewport of 600 the widths 200, 100 and 300.
    std::vector<int> edges = {0};
    for (const Input* column : m_grid->inputs()) {
        const int heading = fontMetrics().horizontalAdvance(column->labelText()) + headingMargins;
        edges.push_back(edges.back() + (column->isWanted() ? std::max(heading, column->pixelWidth()) : 0));
    }
    // Scaling edges instead of widths keeps rounding losses from adding up: three equal needs in
    // 100 pixels give 33, 33 and 34, with no gap at the right. The lower bound of 1 avoids a
    // division by zero when no column is wanted.
    const auto scaled = [&](int edge) { return edges[edge] * viewport()->width() / std::max(edges.back(), 1); };
    for (int column = 0; column + 1 < std::ssize(edges); ++column)
        setColumnWidth(column, scaled(column + 1) - scaled(column));
}

void RacsView::stretch()
{
    if (m_fitted)
        return shareWidth();
    if (m_wideColumn < 0)
        return;
    const int others = horizontalHeader()->length() - columnWidth(m_wideColumn);
    const int room = viewport()->width() - others;
    // A grid that scrolls sideways anyway shows the text of its wide column whole, up to a reasonable width.
    constexpr int widestText = 400;
    const int whole = std::max(m_wideColumnWidth, std::min(m_grid->inputs()[m_wideColumn]->pixelWidth(), widestText));
    // With an own width of 200 and 250 pixels to spare, the column takes the 250. With 100 to
    // spare the grid scrolls, and a text of 350 gets 350, one of 600 gets 400.
    setColumnWidth(m_wideColumn, room >= m_wideColumnWidth ? room : whole);
}

int RacsView::rowsInPage() const
{
    return std::max(1, viewport()->height() / verticalHeader()->defaultSectionSize());
}

int RacsView::heightOfLines(int lines) const
{
    return horizontalHeader()->sizeHint().height() + lines * verticalHeader()->defaultSectionSize() + 2 * frameWidth();
}

// The wide column counts with what its text needs, not with its present width: stretch() derives
// that from the viewport, and the hint would then follow the size it is meant to suggest.
QSize RacsView::sizeHint() const
{
    constexpr int widest = 900;
    int width = verticalScrollBar()->sizeHint().width() + 2 * frameWidth() + (verticalHeader()->isHidden() ? 0 : 16);
    for (int column = 0; column < model()->columnCount(); ++column) {
        if (!isColumnHidden(column))
            width += column == m_wideColumn ? std::max(m_wideColumnWidth, m_grid->inputs()[column]->pixelWidth())
                                            : columnWidth(column);
    }
    return {std::min(width, widest), heightOfLines(m_lines)};
}

QSize RacsView::minimumSizeHint() const
{
    if (m_fitted)
        return sizeHint();
    if (m_keepsColumns) {
        // The row heads are as wide as their style makes them, not as the rough guess of the size hint.
        constexpr int guessedRowHeads = 16;
        // The size hint already holds 16 pixels for the row heads, so only the excess is added:
        // heads of 22 pixels add 6.
        const int rowHeads = verticalHeader()->isHidden() ? 0 : verticalHeader()->sizeHint().width() - guessedRowHeads;
        constexpr int roundings = 4;
        return {sizeHint().width() + std::max(rowHeads, 0) + roundings, heightOfLines(std::min(m_lines, 3))};
    }
    return {120, heightOfLines(std::min(m_lines, 3))};
}

void RacsView::mousePressEvent(QMouseEvent* event)
{
    // Beside the cells the index is invalid, and the grid gets -1 for row and column. The base
    // class is not called, as it would move Qt's own cursor. The second press of a double click
    // arrives here too.
    const QModelIndex cell = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        guarded([&] { m_grid->cellPressed(cell.row(), cell.column()); });
}

void RacsView::keyPressEvent(QKeyEvent* event)
{
    // An ignored key event travels on to the parent widget; the base class would use it to move
    // its own cursor.
    event->ignore();
}

void RacsView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    stretch();
}

// Qt calls this when it lays out its own editors anew. The editor here belongs to the grid, which
// does not exist for the view until attach().
void RacsView::updateEditorGeometries()
{
    if (m_grid)
        m_grid->placeEditor();
}

} // namespace zan
