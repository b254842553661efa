#include "kit/report_preview.h"

#include "report/page_painter.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QPainter>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>

namespace zan {
namespace {

// Beside these two, a zoom is a percentage.
constexpr int wholePage = -1;
constexpr int pageWidth = -2;
constexpr int percentages[] = {50, 75, 100, 125, 150, 200, 300};

} // namespace

/// The pages one below the other. Only those in sight are painted.
class ReportPreview::Sheets : public QAbstractScrollArea {
public:
    explicit Sheets(const report::Document& document) : m_document(document)
    {
        setObjectName("sheets");
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }

    std::function<void(int)> onPageChanged;
    std::function<void(int)> onZoomWheel;

    int page() const { return m_page; }
    int percent() const { return qRound(m_scale / lifeSize() * 100); }

    void showPage(int page)
    {
        page = std::clamp(page, 0, std::max(0, pageCount() - 1));
        verticalScrollBar()->setValue(page * pitch());
        setPage(page);
    }

    void setZoom(int zoom)
    {
        m_zoom = zoom;
        arrange();
    }

    void arrange()
    {
        const int page = m_page;
        const qreal position = verticalScrollBar()->value() / qreal(pitch());
        const QSize room = viewport()->size() - QSize(2 * gap, 2 * gap);
        const qreal byWidth = room.width() / m_document.paper.width;
        const qreal byHeight = room.height() / m_document.paper.height;
        m_scale = std::max(0.2, m_zoom == pageWidth   ? byWidth
                                : m_zoom == wholePage ? std::min(byWidth, byHeight)
                                                      : lifeSize() * m_zoom / 100);

        verticalScrollBar()->setRange(0, pageCount() * pitch() + gap - viewport()->height());
        verticalScrollBar()->setValue(qRound(position * pitch()));
        verticalScrollBar()->setPageStep(viewport()->height());
        verticalScrollBar()->setSingleStep(3 * gap);
        horizontalScrollBar()->setRange(0, sheet().width() - room.width());
        horizontalScrollBar()->setPageStep(viewport()->width());
        horizontalScrollBar()->setSingleStep(3 * gap);
        setPage(page);
        viewport()->update();
    }

protected:
    void resizeEvent(QResizeEvent*) override { arrange(); }

    void scrollContentsBy(int, int dy) override
    {
        const QScrollBar& bar = *verticalScrollBar();
        if (dy != 0)
            setPage(bar.value() == bar.maximum() ? pageCount() - 1 : (bar.value() + pitch() / 3) / pitch());
        viewport()->update();
    }

    void wheelEvent(QWheelEvent* event) override
    {
        if (event->modifiers() & Qt::ControlModifier && event->angleDelta().y() != 0)
            onZoomWheel(event->angleDelta().y() > 0 ? 1 : -1);
        else
            QAbstractScrollArea::wheelEvent(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), QColor(0x8f, 0x98, 0xa3));
        const int top = verticalScrollBar()->value();
        const int x = std::max(gap, (viewport()->width() - sheet().width()) / 2) - horizontalScrollBar()->value();
        for (int page = top / pitch(); page < pageCount() && page * pitch() < top + viewport()->height(); ++page) {
            const QRect paper(QPoint(x, gap + page * pitch() - top), sheet());
            painter.fillRect(paper.translated(2, 2), QColor(0, 0, 0, 60));
            painter.fillRect(paper, Qt::white);
            painter.save();
            painter.setClipRect(paper);
            painter.translate(paper.topLeft());
            m_painter.paint(painter, m_document.pages[page], m_scale);
            painter.restore();
        }
    }

private:
    static constexpr int gap = 14;

    int pageCount() const { return static_cast<int>(m_document.pages.size()); }
    qreal lifeSize() const { return logicalDpiX() / 25.4; }
    QSize sheet() const { return {int(m_document.paper.width * m_scale), int(m_document.paper.height * m_scale)}; }
    int pitch() const { return sheet().height() + gap; }

    void setPage(int page)
    {
        if (std::exchange(m_page, page) != page)
            onPageChanged(page);
    }

    const report::Document& m_document;
    report::PagePainter m_painter;
    int m_zoom = 100;
    qreal m_scale = 1; ///< Pixels to the millimetre.
    int m_page = 0;
};

ReportPreview::ReportPreview(const report::Document& document, QWidget* parent)
    : QDialog(parent, Qt::Window), m_document(document), m_bar(new QToolBar), m_sheets(new Sheets(document))
{
    setObjectName("frmpreview");
    setWindowTitle("Nyomtatási kép");
    setModal(true);
    resize(900, 680);

    m_outputs << addCommand("cmdPrint", "Nyomtatás", "document-print", {QKeySequence::Print}, [this] { onPrint(); })
              << addCommand("cmdSave", "Mentés PDF-be", "document-save", {QKeySequence::Save}, [this] { onSave(); });
    m_bar->addSeparator();
    addPaging();
    m_bar->addSeparator();
    addZoom();
    m_bar->addSeparator();
    QAction* close = addCommand("cmdExit", "Bezárás", "window-close", {Qt::Key_Escape}, [this] { reject(); });
    for (QAction* action : m_outputs + QList{close})
        static_cast<QToolButton*>(m_bar->widgetForAction(action))->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_sheets);
    m_sheets->setFocus();
    pagesAdded(false);
}

QAction* ReportPreview::addCommand(const QString& name, const QString& text, const QString& icon,
                                   const QList<QKeySequence>& keys, const std::function<void()>& run)
{
    QAction* action = m_bar->addAction(QIcon::fromTheme(icon), text);
    action->setObjectName(name);
    action->setShortcuts(keys);
    action->setToolTip(QString("%1 (%2)").arg(text, keys.first().toString(QKeySequence::NativeText)));
    connect(action, &QAction::triggered, this, run);
    return action;
}

void ReportPreview::addPaging()
{
    m_page = new QSpinBox;
    m_page->setObjectName("spPage");
    m_page->setToolTip("Ugrás az oldalra");
    m_page->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_page->setAlignment(Qt::AlignRight);
    m_page->setKeyboardTracking(false);
    m_page->setMinimumWidth(fontMetrics().horizontalAdvance("0000000"));
    m_total = new QLabel;
    m_total->setObjectName("lblPages");
    m_total->setMargin(4);

    addCommand("cmdTop", "Első oldal", "go-first", {Qt::Key_Home}, [this] { m_sheets->showPage(0); });
    addCommand("cmdPrev", "Előző oldal", "go-previous", {Qt::Key_PageUp},
               [this] { m_sheets->showPage(m_sheets->page() - 1); });
    m_bar->addWidget(m_page);
    m_bar->addWidget(m_total);
    addCommand("cmdNext", "Következő oldal", "go-next", {Qt::Key_PageDown},
               [this] { m_sheets->showPage(m_sheets->page() + 1); });
    addCommand("cmdEnd", "Utolsó oldal", "go-last", {Qt::Key_End}, [this] { m_sheets->showPage(m_page->maximum()); });

    connect(m_page, &QSpinBox::valueChanged, this, [this](int number) { m_sheets->showPage(number - 1); });
    m_sheets->onPageChanged = [this](int page) {
        const QSignalBlocker quiet(m_page);
        m_page->setValue(page + 1);
    };
}

void ReportPreview::addZoom()
{
    m_zoom = new QComboBox;
    m_zoom->setObjectName("cboZoom");
    m_zoom->addItem("Teljes oldal", wholePage);
    m_zoom->addItem("Oldalszélesség", pageWidth);
    for (const int percent : percentages)
        m_zoom->addItem(QString("%1%").arg(percent), percent);
    m_zoom->setCurrentIndex(m_zoom->findData(100));

    addCommand("cmdZoomOut", "Kicsinyítés", "zoom-out", {Qt::Key_Minus, QKeySequence::ZoomOut},
               [this] { stepZoom(-1); });
    m_bar->addWidget(m_zoom);
    addCommand("cmdZoomIn", "Nagyítás", "zoom-in", {Qt::Key_Plus, QKeySequence::ZoomIn}, [this] { stepZoom(1); });

    connect(m_zoom, &QComboBox::currentIndexChanged, this,
            [this] { m_sheets->setZoom(m_zoom->currentData().toInt()); });
    m_sheets->onZoomWheel = [this](int direction) { stepZoom(direction); };
}

void ReportPreview::stepZoom(int direction)
{
    const int now = m_sheets->percent();
    const auto next =
        direction > 0 ? std::ranges::upper_bound(percentages, now) : std::ranges::lower_bound(percentages, now);
    if (direction > 0 ? next != std::end(percentages) : next != std::begin(percentages))
        m_zoom->setCurrentIndex(m_zoom->findData(direction > 0 ? *next : next[-1]));
}

void ReportPreview::pagesAdded(bool complete)
{
    const int count = static_cast<int>(m_document.pages.size());
    m_page->setRange(1, std::max(count, 1));
    m_total->setText(QString(complete ? "/ %1" : "/ %1…").arg(count));
    for (QAction* action : m_outputs)
        action->setEnabled(complete);
    m_sheets->arrange();
}

} // namespace zan
