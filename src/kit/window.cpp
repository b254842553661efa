/*
 * Carries a window from opening to closing and owns its controls and row sources, while m_focus
 * handles focus and unfinished typing. The factory methods resolve a binding against the adopted
 * sources, so a source is adopted before the fields that use it. Work done through perform() is
 * followed by a refresh of the controls. m_open, raised in setVisible() and lowered in
 * closeEvent(), decides whether refresh() and setActive() do anything. A modal run in exec()
 * learns of the closing through m_onClosed.
 */
#include "kit/window.h"

#include "kit/focus_keeper.h"
#include "kit/racs.h"
#include "kit/row_source.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>

namespace zan {
namespace {

/// Sizes last for the run, so the application object carries them.
QByteArray sizeProperty(const QWidget& window)
{
    // The key is the window's name, so windows of one name share a size.
    return "wpref_" + window.objectName().toUtf8();
}

} // namespace

bool isEnterKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

int titleBarWidth(const QWidget& window)
{
    if (window.windowTitle().isEmpty())
        return 0;
    QFont bold = window.font();
    bold.setBold(true);
    constexpr int buttons = 3;
    const int button = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + 2 * buttons * button;
}

QWidget* frontWindow()
{
    if (QWidget* dialog = QApplication::activeModalWidget())
        return dialog;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // None is active just after the start, or while the user works in another program.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && qobject_cast<QMainWindow*>(window))
            return window;
    }
    return nullptr;
}

Window::Window(const WindowContext& context, const QString& name, const QString& title)
    : m_context(context), m_helpTopic(name), m_focus(std::make_unique<FocusKeeper>(*this))
{
    setObjectName(name);
    setWindowTitle(title);
    setAutoFillBackground(true);
    m_body = &make<Panel>(new QWidget, 8);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_body->widget(), 1);
}

Window::~Window()
{
    // Done here because the members are destroyed before QWidget deletes its children, and the
    // widgets must go before the row sources.
    releaseControls();
}

void Window::releaseControls()
{
    // Lowered first, so that a refresh() asked for while the widgets go does not reach them.
    m_open = false;
    m_focus.reset();
    // The widgets go first: a grid's view must not outlive its rows.
    while (auto* child = findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
    m_controlOf.clear();
    m_controls.clear();
    m_sources.clear();
}

Window* Window::of(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (auto* window = dynamic_cast<Window*>(widget))
            return window;
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

void Window::adopt(std::unique_ptr<Control> control)
{
    m_controlOf.insert(control->widget(), control.get());
    m_controls.push_back(std::move(control));
}

void Window::adopt(std::unique_ptr<RowSource> source)
{
    m_sources.push_back(std::move(source));
}

// A binding that already has its source, or names no stored field, comes back unchanged. Otherwise
// the first adopted source that can bind it wins, and if none can, an Error is thrown.
Binding Window::resolve(Binding binding) const
{
    if (!binding.stored || binding.source)
        return binding;
    for (const auto& source : m_sources) {
        if (auto found = source->bind(*binding.stored))
            return *found;
    }
    throw Error(QString("Belső hiba: az ablak nem nyitotta meg a(z) %1 táblát.").arg(binding.stored->rowType().name()));
}

// Of several controls with one name, the last input that takes input wins; if there is none, the
// first control does. An unknown name gives null.
Control* Window::control(const QString& name) const
{
    Control* found = nullptr;
    for (const auto& control : m_controls) {
        const auto* input = dynamic_cast<const Input*>(control.get());
        if (control->objectName() == name && (!found || (input && input->takesInput())))
            found = control.get();
    }
    return found;
}

Input& Window::field(Binding binding)
{
    binding = resolve(std::move(binding));
    switch (binding.column.type) {
    case FieldType::Number:
    case FieldType::Currency: return numberField(std::move(binding));
    case FieldType::Date: return dateField(std::move(binding));
    case FieldType::Logical: return igenem(std::move(binding));
    case FieldType::Memo: return memo(std::move(binding));
    default: return textField(std::move(binding));
    }
}

TextInput& Window::textField(Binding binding, int length)
{
    return make<TextInput>(resolve(std::move(binding)), length);
}

Input& Window::numberField(Binding binding, const QString& mask)
{
    Input& input = make<NumberInput>(resolve(std::move(binding)));
    return mask.isEmpty() ? input : input.mask(mask);
}

Input& Window::dateField(Binding binding)
{
    return make<DateInput>(resolve(std::move(binding)));
}

Input& Window::memo(Binding binding, int lines)
{
    return make<MemoInput>(resolve(std::move(binding)), lines);
}

Input& Window::txtnumber(Binding binding, const QString& mask, NumberEntry::Style style)
{
    Input& input = make<TxtNumber>(resolve(std::move(binding)), style);
    return mask.isEmpty() ? input : input.mask(mask);
}

IgenNem& Window::igenem(Binding binding)
{
    return make<IgenNem>(resolve(std::move(binding)));
}

Input& Window::checkBox(Binding binding, const QString& text)
{
    // Both captions are the same text, so it does not change with the value.
    return igenem(std::move(binding)).captions(text, text).label("");
}

Combo& Window::combo(Binding binding, Options lines)
{
    return combo(std::move(binding), [lines = std::move(lines)] { return lines; });
}

Combo& Window::combo(Binding binding, std::function<Options()> lines)
{
    return make<Combo>(resolve(std::move(binding)), std::move(lines));
}

OptionGroup& Window::options(Binding binding, const QStringList& captions, Qt::Orientation orientation)
{
    return make<OptionGroup>(resolve(std::move(binding)), captions, orientation);
}

Spinner& Window::spinner(Binding binding, int lowest, int highest)
{
    return make<Spinner>(resolve(std::move(binding)), lowest, highest);
}

Spinner& Window::monthSpinner(Binding binding)
{
    return spinner(std::move(binding), 1, 12).asMonth();
}

Button& Window::button(const QString& name, const QString& caption, Action action)
{
    return make<Button>(name, caption, std::move(action));
}

Button& Window::okButton(Action action, const QString& caption)
{
    return button(
               "cmdOk", caption, action ? std::move(action) : [this] { accept(); })
        .icon("dialog-ok-apply");
}

Button& Window::cancelButton(const QString& caption)
{
    return button("cmdCancel", caption, [this] { dismiss(); }).icon("dialog-cancel").skipChecks();
}

Label& Window::label(const QString& text)
{
    return label([text] { return text; });
}

Label& Window::label(std::function<QString()> text)
{
    return make<Label>(std::move(text));
}

Racs& Window::racs(const QString& name, RowSource& rows)
{
    return make<Racs>(rows).named(name);
}

// Does nothing while the window is closed or a RefreshLater holds it. A call made during a refresh
// only sets m_refreshAgain, which gives another round instead of a nested one. Three rounds are
// the limit, so controls that keep asking cannot go on forever.
void Window::refresh()
{
    if (!m_open || m_refreshHolds > 0)
        return;
    m_refreshAgain = true;
    if (m_refreshing)
        return;
    const QScopedValueRollback busy(m_refreshing, true);
    const FocusKeeper::Pause pause(*m_focus);
    // A refresh can move a row or turn a page, which asks for another one.
    for (int round = 0; round < 3 && std::exchange(m_refreshAgain, false); ++round) {
        refreshing();
        // Goes by index because a control adopted during a refresh may move the vector's storage,
        // which would break an iterator.
        for (std::size_t i = 0; i < m_controls.size(); ++i)
            m_controls[i]->refresh();
    }
}

Window::RefreshLater::~RefreshLater()
{
    // Of nested holds, the last to end refreshes. The refresh is left out while an exception
    // unwinds, and it is guarded because an exception must not leave a destructor.
    if (--m_window.m_refreshHolds == 0 && std::uncaught_exceptions() == 0)
        guarded([this] { m_window.refresh(); });
}

bool Window::perform(const Action& action)
{
    // The action may delete this window, so the pointer is checked before a member is touched
    // again. The refresh follows a failed action too, but the result tells of the action alone.
    const QPointer<Window> alive(this);
    const bool done = guarded(action);
    if (alive)
        guarded([this] { refresh(); });
    return done;
}

void Window::tell(const Refusal& refusal, Told told)
{
    if (!refusal.text.isEmpty()) {
        switch (told) {
        case Told::Information: prompter().inform(refusal.text); break;
        case Told::Warning: prompter().warn(refusal.text); break;
        case Told::Stop: prompter().stop(refusal.text); break;
        case Told::Notice: prompter().notice(refusal.text); break;
        }
    }
    // The focus moves after the message, and also when there is no message to show.
    if (Control* named = refusal.field.isEmpty() ? nullptr : control(refusal.field))
        named->focus();
}

void Window::reloadLists()
{
    for (const auto& control : m_controls) {
        if (auto* input = dynamic_cast<Input*>(control.get()))
            input->reload();
    }
}

bool Window::commitTyping()
{
    return m_focus->commit();
}

void Window::dropTyping()
{
    m_focus->drop();
}

bool Window::hasTyping() const
{
    return m_focus->hasTyping();
}

bool Window::settle()
{
    // The grid is left only once the typing is committed; a refused commit ends it here.
    return commitTyping() && guarded([this] { gridLeft(); });
}

bool Window::focusOn(QWidget* widget)
{
    return m_focus->moveTo(widget);
}

bool Window::focusFirstIn(QWidget* container)
{
    return m_focus->moveInto(container);
}

void Window::focusBeyond(QWidget* widget, bool forward)
{
    m_focus->moveBeyond(widget, forward);
}

void Window::advanceBeyond(QWidget* widget)
{
    m_focus->advanceBeyond(widget);
}

void Window::setActive(bool active)
{
    // While the window is closed the first test ends the condition, so m_active keeps its old
    // state.
    if (!m_open || active == std::exchange(m_active, active))
        return;
    perform([this, active] {
        if (!active)
            return deactivated();
        // exchange() gives the former flag, so the first activation skips returned().
        if (std::exchange(m_wasActive, true))
            returned();
        activated();
    });
}

void Window::setVisible(bool visible)
{
    const bool opening = visible && !m_open;
    if (opening) {
        // Raised before opened(), since the refresh in perform() needs it. A window hidden and
        // shown again without closing is still open and does not come through here.
        m_open = true;
        m_accepted = false;
        perform([this] { opened(); });
        if (isWindow() && !testAttribute(Qt::WA_Resized))
            resize(sizeHint().boundedTo(screen()->availableSize()));
    }
    {
        // Showing lets Qt give the focus to the first widget that takes it, a page's tab perhaps; the window chooses.
        const FocusKeeper::Pause pause(*m_focus);
        QWidget::setVisible(visible);
    }
    // opened() may have placed the focus already, and then it stays.
    if (opening && !m_focus->hasBeenPlaced())
        guarded([this] { focusStart(); });
}

QSize Window::sizeHint() const
{
    const QSize remembered = qApp->property(sizeProperty(*this)).toSize();
    // A size remembered from a tiled or squeezed window is never below what the layout needs.
    const QSize size = remembered.isValid() ? remembered.expandedTo(minimumSizeHint())
                                            : QWidget::sizeHint().expandedTo(m_preferredSize);
    // Shown on its own, or about to be put into a frame: its title is not cut.
    return isWindow() ? size.expandedTo({titleBarWidth(*this), 0}) : size;
}

void Window::showModal()
{
    if (m_open)
        return;
    // The parent and the modality are set before show(), because a changed modality does not take
    // effect on a window already visible.
    setParent(frontWindow(), Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    show();
}

bool Window::exec()
{
    QEventLoop loop;
    // Set before the window is shown, as it may close while it opens. m_open is then false and the
    // loop is not entered: a quit() that came before exec() would be lost, and the wait would not
    // end.
    m_onClosed = [&loop] { loop.quit(); };
    showModal();
    if (m_open)
        loop.exec(QEventLoop::DialogExec);
    // The callback refers to the local loop and must not outlive it.
    m_onClosed = {};
    setParent(nullptr); // it belongs to the caller
    return m_accepted;
}

void Window::accept()
{
    // Raised before closing; closeEvent() lowers it again if mayClose() refuses.
    m_accepted = true;
    dismiss();
}

// Widens the outer frame by as much of the wish as there is room for, and tells whether it grew at
// all. In a room 1000 wide, a frame of 700 at 200, asked for 400 more, grows by 300 and moves left
// by 200.
bool Window::widen(int pixels)
{
    QMdiSubWindow* const inFrame = frame();
    QWidget* const outer = inFrame      ? static_cast<QWidget*>(inFrame)
                           : isWindow() ? static_cast<QWidget*>(this)
                                        : nullptr;
    if (pixels <= 0 || !outer || outer->isMaximized() || outer->isFullScreen())
        return false;
    const QRect room = inFrame ? QRect({}, inFrame->parentWidget()->size()) : screen()->availableGeometry();
    // The frame's geometry takes in the title bar and the borders that the system draws around a window of its own.
    QRect framed = outer->frameGeometry();
    const int grown = std::min(framed.width() + pixels, room.width()) - framed.width();
    if (grown <= 0)
        return false;
    framed.setWidth(framed.width() + grown);
    if (framed.right() > room.right())
        framed.moveRight(room.right());
    const QPoint shift = framed.topLeft() - outer->frameGeometry().topLeft();
    // setGeometry() does not count the system's frame, so the shift and growth found on the framed
    // rectangle are applied to the inner one.
    outer->setGeometry(outer->geometry().translated(shift).adjusted(0, 0, grown, 0));
    return true;
}

QMdiSubWindow* Window::frame() const
{
    // A top-level window can still have a parent, as after showModal(), but it has no frame.
    for (QWidget* outer = parentWidget(); outer && !isWindow(); outer = outer->parentWidget()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(outer))
            return frame;
        if (outer->isWindow())
            break;
    }
    return nullptr;
}

void Window::dismiss()
{
    // Closing the subwindow also closes the widget in it, which leads to closeEvent() here.
    if (QMdiSubWindow* outer = frame())
        outer->close();
    else
        close();
}

void Window::closeEvent(QCloseEvent* event)
{
    // False for an open window until mayClose() has answered, so a question that fails keeps it
    // open.
    bool agreed = !m_open;
    if (m_open)
        guarded([&] { agreed = mayClose(); });
    event->setAccepted(agreed);
    m_accepted = m_accepted && agreed;
    if (!agreed || !m_open)
        return;
    // Typing is dropped before the refresh that setActive() brings, and setActive() needs m_open
    // still raised, or deactivated() would not run.
    dropTyping();
    setActive(false);
    m_open = false;
    // Only a window with a preferred size is remembered, and not while maximized, or it would next
    // open at that size.
    if (m_preferredSize.isValid() && !isMaximized() && !(frame() && frame()->isMaximized()))
        qApp->setProperty(sizeProperty(*this), size());
    guarded([this] { closed(); });
    // Comes last, because in a modal run it ends the loop in exec().
    if (m_onClosed)
        m_onClosed();
}

} // namespace zan
