#include "app/work_area.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollArea>

namespace zan {
namespace {

constexpr int cascadeStep = 20;

/// Tells when it has really closed, which the window inside may refuse.
class WindowFrame : public QMdiSubWindow {
public:
    std::function<void()> onClosed;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            close();
        else
            QMdiSubWindow::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        QMdiSubWindow::closeEvent(event);
        if (event->isAccepted() && onClosed)
            onClosed();
    }
};

/// Holds a window in its frame: scrolls it where the frame is smaller, and closes as far as the window agrees to.
class WindowScroll : public QScrollArea {
public:
    WindowScroll()
    {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        // The keys move the focus by setting it, which scrolls nothing by itself: the field that gets it is brought
        // into view. A click lands where the user sees already.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && widget() && widget()->isAncestorOf(now) && QApplication::mouseButtons() == Qt::NoButton)
                ensureWidgetVisible(now, 0, 0);
        });
    }

    /// Shows the window, which then chooses where its focus begins, as it would in a frame of its own.
    void hold(QWidget* window)
    {
        setWindowTitle(window->windowTitle());
        window->installEventFilter(this);
        setWidget(window);
        fit();
    }

protected:
    void closeEvent(QCloseEvent* event) override { event->setAccepted(widget()->close()); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool handled = QScrollArea::eventFilter(watched, event);
        if (watched == widget() && event->type() == QEvent::WindowTitleChange)
            setWindowTitle(widget()->windowTitle());
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            fit();
        return handled;
    }

    bool viewportEvent(QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            fit();
        return QScrollArea::viewportEvent(event);
    }

private:
    /// The window fills the room there is, and never shrinks below what its layout needs: then it scrolls.
    void fit()
    {
        if (widget())
            widget()->resize(viewport()->size().expandedTo(widget()->minimumSizeHint()));
    }
};

} // namespace

WorkArea::WorkArea()
{
    setOption(DontMaximizeSubWindowOnActivation);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void WorkArea::setBackdrop(QWidget* backdrop)
{
    m_backdrop = backdrop;
    backdrop->setParent(viewport());
    backdrop->lower();
}

void WorkArea::add(const QString& formName, std::unique_ptr<QWidget> window)
{
    QWidget* content = window.release();
    const QSize wanted = content->testAttribute(Qt::WA_Resized) ? content->size() : content->sizeHint();
    content->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* frame = new WindowFrame;
    // A frame made smaller than its window, as tiling may, scrolls the window rather than squeezing it.
    auto* scroll = new WindowScroll;
    frame->setWidget(scroll);
    frame->setWindowIcon(windowIcon());
    addSubWindow(frame);
    // The frame's own Ctrl+F4 would clash with the menu's.
    for (QAction* action : frame->systemMenu()->actions())
        action->setShortcuts({});

    m_open.push_back({formName, content, frame, {}});
    frame->onClosed = [this, content] { release(content); };
    content->installEventFilter(this);
    place(*frame, wanted);
    frame->show();
    scroll->hold(content);
    // Only now has the form hidden the controls that do not apply, so only now is its smallest size known. No
    // remembered size, tiling or drag of the frame may squeeze it below that: its labels would be cut.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QSize needed = QLayout::closestAcceptableSize(content, {0, 0}) + (frame->size() - scroll->size());
    m_open.back().needed = needed;
    frame->setMinimumSize(needed.boundedTo(viewport()->size()));
    place(*frame, wanted);
    setActiveSubWindow(frame);
    if (onChanged)
        onChanged();
}

void WorkArea::place(QMdiSubWindow& frame, QSize wanted) const
{
    frame.ensurePolished();
    const QSize room = viewport()->size();
    const QSize size = wanted.grownBy(frame.contentsMargins()).boundedTo(room).expandedTo(frame.minimumSize());
    const QSize spare = (room - size).expandedTo({0, 0});
    const int shift = cascadeStep * int(m_open.size() - 1);
    frame.setGeometry(std::min(spare.width() / 2 + shift, spare.width()),
                      std::min(spare.height() / 2 + shift, spare.height()), size.width(), size.height());
}

bool WorkArea::eventFilter(QObject* watched, QEvent* event)
{
    // A window that closes itself only hides inside its frame. So does one whose frame is being minimised.
    if (event->type() == QEvent::HideToParent) {
        const auto slot = std::ranges::find(m_open, watched, [](const Slot& open) { return open.window.data(); });
        if (slot != m_open.end() && !slot->frame->isMinimized())
            release(watched);
    }
    return QMdiArea::eventFilter(watched, event);
}

void WorkArea::release(QObject* window)
{
    const auto slot = std::ranges::find(m_open, window, [](const Slot& open) { return open.window.data(); });
    if (slot == m_open.end())
        return;
    QMdiSubWindow* frame = slot->frame;
    m_open.erase(slot);
    m_closed << frame;
    frame->hide();
    frame->deleteLater();
    const QList<QMdiSubWindow*> stack = subWindowList(StackingOrder);
    // The keyboard goes on in the window that has come to the top.
    for (QMdiSubWindow* below : stack | std::views::reverse) {
        if (!below->isHidden() && !below->isMinimized()) {
            bringForward(windowOf(below));
            break;
        }
    }
    // After the last window it goes on in the desktop, where it was left.
    if (m_open.empty() && m_backdrop && m_backdrop->focusWidget())
        m_backdrop->focusWidget()->setFocus();
    if (onChanged)
        onChanged();
}

void WorkArea::deleteClosed()
{
    for (const QPointer<QMdiSubWindow>& frame : std::exchange(m_closed, {}))
        delete frame.data();
}

bool WorkArea::viewportEvent(QEvent* event)
{
    if (m_backdrop && (event->type() == QEvent::Resize || event->type() == QEvent::Paint))
        m_backdrop->setGeometry(viewport()->rect());
    return QMdiArea::viewportEvent(event);
}

std::vector<QWidget*> WorkArea::windows() const
{
    std::vector<QWidget*> open;
    for (const Slot& slot : m_open)
        open.push_back(slot.window);
    return open;
}

QWidget* WorkArea::activeWindow() const
{
    const auto slot = std::ranges::find(m_open, currentSubWindow(), [](const Slot& open) { return open.frame.data(); });
    return slot == m_open.end() ? nullptr : slot->window.data();
}

bool WorkArea::isOpen(const QString& formName) const
{
    return std::ranges::find(m_open, formName, &Slot::formName) != m_open.end();
}

bool WorkArea::bringForward(const QString& formName)
{
    const auto slot = std::ranges::find(m_open, formName, &Slot::formName);
    if (slot == m_open.end())
        return false;
    bringForward(slot->window);
    return true;
}

QWidget* WorkArea::windowOf(const QMdiSubWindow* frame) const
{
    const auto slot = std::ranges::find(m_open, frame, [](const Slot& open) { return open.frame.data(); });
    return slot == m_open.end() ? nullptr : slot->window.data();
}

void WorkArea::bringForward(QWidget* window)
{
    const auto slot = std::ranges::find(m_open, window, [](const Slot& open) { return open.window.data(); });
    if (slot == m_open.end())
        return;
    QMdiSubWindow* frame = slot->frame;
    if (frame->isMinimized())
        frame->showNormal();
    setActiveSubWindow(frame);
    if (!window->isAncestorOf(QApplication::focusWidget()))
        (window->focusWidget() ? window->focusWidget() : window)->setFocus();
}

bool WorkArea::closeAll()
{
    const std::vector<Slot> open = m_open;
    for (const Slot& slot : open | std::views::reverse) {
        if (slot.frame)
            slot.frame->close();
    }
    return m_open.empty();
}

void WorkArea::cascade(Corner from)
{
    QPoint corner;
    for (const Slot& slot : m_open) {
        slot.frame->showNormal();
        if (from == Corner::Left)
            corner.rx() += cascadeStep;
        else if (&slot == &m_open.front())
            corner.setX(std::max(viewport()->width() - slot.frame->width(), 0));
        else
            corner.setX(std::max(corner.x() - cascadeStep, 0));
        corner.ry() += cascadeStep;
        slot.frame->move(corner);
        setActiveSubWindow(slot.frame);
    }
}

/// Side by side where the windows fit so, else in fewer columns. The windows never overlap: where even one column has
/// too little room for a window, its frame gets the room there is and the window scrolls inside it.
void WorkArea::tile()
{
    std::vector<const Slot*> shown;
    for (const Slot& slot : m_open) {
        if (slot.frame && !slot.frame->isHidden()) {
            slot.frame->showNormal();
            shown.push_back(&slot);
        }
    }
    const int count = int(shown.size());
    if (count == 0)
        return;
    const QSize room = viewport()->size();
    int columns = count;
    for (; columns > 1; --columns) {
        const QSize cell(room.width() / columns, room.height() / ((count + columns - 1) / columns));
        if (std::ranges::all_of(shown, [&](const Slot* slot) {
                return slot->needed.width() <= cell.width() && slot->needed.height() <= cell.height();
            }))
            break;
    }
    const int rows = (count + columns - 1) / columns;
    const QSize cell(room.width() / columns, room.height() / rows);
    for (int index = 0; index < count; ++index) {
        QMdiSubWindow* frame = shown[index]->frame;
        frame->setMinimumSize(shown[index]->needed.boundedTo(cell));
        frame->setGeometry(QRect(QPoint((index % columns) * cell.width(), (index / columns) * cell.height()), cell));
    }
}

} // namespace zan
