/*
 * Shows the pages of a report in a scrolling area with commands for paging, zooming, printing and
 * saving. The area counts pages from 0 and owns scale and scroll position, while the window counts
 * from 1 in the variable behind its page field. Commands go from the window to the area; scrolling
 * comes back through a callback that updates the field. The document is read by reference and may
 * grow while it is shown, and pagesAdded() must follow so that the scroll range fits again.
 * Printing and saving are enabled once the document is complete.
 */
#include "kit/report_preview.h"

#include "report/page_painter.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace zan {
namespace {

// Beside these two, a zoom is a percentage.
constexpr int wholePage = -1;
constexpr int pageWidth = -2;
// Must stay in ascending order, since stepZoom() searches it by halves.
constexpr int percentages[] = {50, 75, 100, 125, 150, 200, 300};

// Built from the array that stepZoom() picks from, so a stepped zoom has its entry in the box.
Options zoomOptions()
{
    Options options = {{wholePage, "Teljes oldal"}, {pageWidth, "Oldalszélesség"}};
    for (const int percent : percentages)
        options.push_back({percent, QString("%1%").arg(percent)});
    return options;
}

} // namespace

/// The pages one below the other. Only those in sight are painted.
class ReportPreview::Sheets : public QAbstractScrollArea {
public:
    explicit Sheets(const report::Document& document) : m_document(document)
    {
        setObjectName("sheets");
        setFrameShape(QFrame::NoFrame);
        // A bar that came and went would change the viewport's width, and with it the scale that
        // fits the page width.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }

    // Both must be set before the page can change or the wheel can zoom: calling an empty
    // std::function throws.
    std::function<void(int)> onPageChanged;
    std::function<void(int)> onZoomWheel;

    int page() const { return m_page; }
    // Holds for the two fitting zooms as well, as it is taken from the scale in use.
    int percent() const { return qRound(m_scale / lifeSize() * 100); }

    void showPage(int page)
    {
        page = std::clamp(page, 0, std::max(0, pageCount() - 1));
        verticalScrollBar()->setValue(page * pitch());
        // The bar may stop short of the page, and at its end scrollContentsBy() reports the last
        // page. Setting the page afterwards makes the requested one count.
        setPage(page);
    }

    void setZoom(int zoom)
    {
        m_zoom = zoom;
        arrange();
    }

    void arrange()
    {
        // Both are taken before the scale changes, because pitch() depends on it. The position is
        // in pages: 1500 at a pitch of 1000 is 1.5, and becomes 3000 at a pitch of 2000.
        const int page = m_page;
        const qreal position = verticalScrollBar()->value() / qreal(pitch());
        const QSize room = viewport()->size() - QSize(2 * gap, 2 * gap);
        const qreal byWidth = room.width() / m_document.paper.width;
        const qreal byHeight = room.height() / m_document.paper.height;
        // The lower bound keeps the scale positive even when the viewport is smaller than its
        // margins.
        m_scale = std::max(0.2, m_zoom == pageWidth   ? byWidth
                                : m_zoom == wholePage ? std::min(byWidth, byHeight)
                                                      : lifeSize() * m_zoom / 100);

        // Each page has a gap above it, and one more follows the last. Three pages at a pitch of
        // 1000 in a viewport of 600 give 3000 + 14 - 600 = 2414. If all fits, the negative maximum
        // is raised by Qt to 0.
        verticalScrollBar()->setRange(0, pageCount() * pitch() + gap - viewport()->height());
        verticalScrollBar()->setValue(qRound(position * pitch()));
        verticalScrollBar()->setPageStep(viewport()->height());
        verticalScrollBar()->setSingleStep(3 * gap);
        horizontalScrollBar()->setRange(0, sheet().width() - room.width());
        horizontalScrollBar()->setPageStep(viewport()->width());
        horizontalScrollBar()->setSingleStep(3 * gap);
        // Moving the bar may have changed the page through scrollContentsBy(), so a new zoom or
        // size puts it back.
        setPage(page);
        viewport()->update();
    }

protected:
    void resizeEvent(QResizeEvent*) override { arrange(); }

    void scrollContentsBy(int, int dy) override
    {
        const QScrollBar& bar = *verticalScrollBar();
        // A page counts as current once its slot starts within the upper third of a pitch: at a
        // pitch of 1000, page 1 lasts up to 1666 and page 2 begins at 1667. At the end of the bar
        // it is the last page, whose top may never get that high.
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
        // Centres a sheet that fits, 700 in 900 starting at 100; a wider one starts at the gap and
        // moves with the horizontal bar.
        const int x = std::max(gap, (viewport()->width() - sheet().width()) / 2) - horizontalScrollBar()->value();
        // From the page whose slot holds the upper edge to the last that starts above the lower
        // one: top 2500, pitch 1000 and height 600 paint pages 2 and 3.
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
    // Pixels to the millimetre at 100 percent, an inch being 25.4 mm.
    qreal lifeSize() const { return logicalDpiX() / 25.4; }
    QSize sheet() const { return {int(m_document.paper.width * m_scale), int(m_document.paper.height * m_scale)}; }
    int pitch() const { return sheet().height() + gap; }

    void setPage(int page)
    {
        // The new page is stored before the callback runs, and an unchanged one is not reported.
        if (std::exchange(m_page, page) != page)
            onPageChanged(page);
    }

    const report::Document& m_document;
    report::PagePainter m_painter;
    int m_zoom = 100;
    qreal m_scale = 1; ///< Pixels to the millimetre.
    int m_page = 0;
};

ReportPreview::ReportPreview(const WindowContext& context, const report::Document& document)
    : Window(context, "frmpreview", "Nyomtatási kép"), m_document(document), m_sheets(new Sheets(document))
{
    setPreferredSize(900, 680);
    addCommands();
    body().fill(m_sheets);
    // Callbacks come before pagesAdded(), which arranges the sheets and may already report a page.
    m_sheets->onPageChanged = [this](int page) {
        m_page = page + 1;
        refresh();
    };
    m_sheets->onZoomWheel = [this](int direction) { perform([&] { stepZoom(direction); }); };
    pagesAdded(false);
}

void ReportPreview::addCommands()
{
    const auto command = [this](const QString& name, const QString& text, const QString& icon,
                                const QList<QKeySequence>& keys, Action action) -> Button& {
        // The tip names the first key, so the list of keys must not be empty.
        const QString tip = QString("%1 (%2)").arg(text, keys.first().toString(QKeySequence::NativeText));
        return button(name, QString(), std::move(action)).icon(icon).keys(keys).tip(tip);
    };
    const auto complete = [this] { return m_complete; };
    // As the variable counts from 1 and showPage() from 0, the variable itself is the next page
    // and two less the previous one: on page 3 they are 3 and 1. On page 1 "previous" gives -1,
    // which the sheets clamp to 0.
    body().row(
        command("cmdPrint", "Nyomtatás", "document-print", {QKeySequence::Print}, [this] { onPrint(); })
            .caption("Nyomtatás")
            .enabledIf(complete),
        command("cmdSave", "Mentés PDF-be", "document-save", {QKeySequence::Save}, [this] { onSave(); })
            .caption("Mentés PDF-be")
            .enabledIf(complete),
        command("cmdTop", "Első oldal", "go-first", {Qt::Key_Home}, [this] { showPage(0); }),
        command("cmdPrev", "Előző oldal", "go-previous", {Qt::Key_PageUp}, [this] { showPage(m_page - 2); }),
        spinner(variable("spPage", m_page), 1, 1)
            .bounds([this] { return std::pair(1, std::max(pageCount(), 1)); })
            .onChange([this] { showPage(m_page - 1); })
            .label(QString())
            .tip("Ugrás az oldalra"),
        label([this] { return QString(m_complete ? "/ %1" : "/ %1…").arg(pageCount()); }).named("lblPages"),
        command("cmdNext", "Következő oldal", "go-next", {Qt::Key_PageDown}, [this] { showPage(m_page); }),
        command("cmdEnd", "Utolsó oldal", "go-last", {Qt::Key_End}, [this] { showPage(pageCount() - 1); }),
        command("cmdZoomOut", "Kicsinyítés", "zoom-out", {Qt::Key_Minus, QKeySequence::ZoomOut},
                [this] { stepZoom(-1); }),
        combo(variable("cboZoom", m_zoom), zoomOptions())
            .onChange([this] { m_sheets->setZoom(m_zoom); })
            .label(QString()),
        command("cmdZoomIn", "Nagyítás", "zoom-in", {Qt::Key_Plus, QKeySequence::ZoomIn}, [this] { stepZoom(1); }), gap,
        command("cmdExit", "Bezárás", "window-close", {Qt::Key_Escape}, [this] { dismiss(); }).caption("Bezárás"));
}

void ReportPreview::focusStart()
{
    focusOn(m_sheets);
}

void ReportPreview::showPage(int page)
{
    m_sheets->showPage(page);
    // Read back because the sheets clamp the number, and they report nothing if their page stays
    // the same.
    m_page = m_sheets->page() + 1;
}

void ReportPreview::stepZoom(int direction)
{
    // Starts from the percentage in use, as the zoom may be one of the negative fitting values. At
    // 110 a step in gives 125 and a step out 100; at exactly 100 they give 125 and 75.
    const int now = m_sheets->percent();
    const auto next =
        direction > 0 ? std::ranges::upper_bound(percentages, now) : std::ranges::lower_bound(percentages, now);
    // Beyond either end of the list nothing changes, so a fitted page at 40 percent keeps its zoom
    // on a step out.
    if (direction > 0 ? next == std::end(percentages) : next == std::begin(percentages))
        return;
    m_zoom = direction > 0 ? *next : next[-1];
    m_sheets->setZoom(m_zoom);
}

void ReportPreview::pagesAdded(bool complete)
{
    m_complete = complete;
    m_sheets->arrange();
    refresh();
}

} // namespace zan
