#pragma once

#include "report/document.h"

#include <QDialog>

class QLabel;
class QSpinBox;
class QComboBox;
class QToolBar;

namespace zan {

/// The window in which every report is previewed (`frmpreview`). The document may still be growing while it is shown.
class ReportPreview : public QDialog {
public:
    ReportPreview(const report::Document& document, QWidget* parent);

    /// Takes notice of new pages. Printing and saving wait for a complete document.
    void pagesAdded(bool complete);

    std::function<void()> onPrint;
    std::function<void()> onSave;

private:
    class Sheets;

    QAction* addCommand(const QString& name, const QString& text, const QString& icon, const QList<QKeySequence>& keys,
                        const std::function<void()>& run);
    void addPaging();
    void addZoom();
    void stepZoom(int direction);

    const report::Document& m_document;
    QToolBar* m_bar;
    Sheets* m_sheets;
    QSpinBox* m_page = nullptr;
    QLabel* m_total = nullptr;
    QComboBox* m_zoom = nullptr;
    QList<QAction*> m_outputs;
};

} // namespace zan
