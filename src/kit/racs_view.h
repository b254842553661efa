#pragma once

#include <QAbstractTableModel>
#include <QTableView>

namespace zan {

class Racs;

/// A grid's rows and columns as Qt's view wants them.
class RacsModel : public QAbstractTableModel {
public:
    explicit RacsModel(const Racs& grid) : m_grid(grid) {}

    /// Tells the view if the list was put together anew; true if so.
    bool catchUp();

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rowCount; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_columnCount; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QFont fontOf(int row, int column) const;

    const Racs& m_grid;
    int m_rowCount = 0;
    int m_columnCount = 0;
    int m_revision = -1;
};

/// Only paints and scrolls: the grid decides where the cursor may go.
class RacsView : public QTableView {
public:
    RacsView();

    void attach(Racs& grid, RacsModel& model);
    void setLines(int lines) { m_lines = lines; }
    /// Its cells and headings in a fixed-pitch font, with rows as high as that needs.
    void setFixedPitch();
    /// This column takes the spare width, but no less than its own.
    void setWideColumn(int column, int width);
    void fitCells();
    /// Its layout may not make it narrower than its columns, so it never scrolls sideways.
    void keepColumnsInView();
    int rowsInPage() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateEditorGeometries() override;

private:
    void stretch();
    void shareWidth();
    int heightOfLines(int lines) const;

    Racs* m_grid = nullptr;
    int m_lines = 8;
    int m_wideColumn = -1;
    int m_wideColumnWidth = 0;
    bool m_fitted = false;
    bool m_keepsColumns = false;
};

} // namespace zan
