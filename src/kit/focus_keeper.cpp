/*
 * Keeps one window's focus in step with its checks by watching the events of the whole
 * application. Keys and clicks reach eventFilter before their widget; it first lets follow() catch
 * up with the focus, then offers the event to the controls, the window and the rules for moving.
 * All moves end in moveTo, which commits the input being left, places the focus and enters the new
 * input. m_input is the input still owed a commit, m_placed the last widget given the focus here,
 * and m_paused stops follow() from reacting to moves made by this class.
 */
#include "kit/focus_keeper.h"

#include "kit/racs.h"
#include "kit/window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>

namespace zan {
namespace {

bool turnsPage(const QKeyEvent& event)
{
    return event.modifiers().testFlag(Qt::ControlModifier)
           && (event.key() == Qt::Key_PageUp || event.key() == Qt::Key_PageDown);
}

// Climbs through all enclosing tab widgets, so a widget on a page within a page has each level
// turned to it. On a hidden page it could not take the focus.
void bringPageToFront(QWidget* widget)
{
    for (QWidget* outer = widget->parentWidget(); outer && !outer->isWindow(); outer = outer->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(outer);
        for (int i = 0; tabs && i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(widget))
                tabs->setCurrentIndex(i);
        }
    }
}

/// A text box that is none of our inputs and types Tab as a character, as an editor of files does.
bool typesTab(const QWidget* widget)
{
    const auto* box = qobject_cast<const QPlainTextEdit*>(widget);
    return box && !box->isReadOnly() && !box->tabChangesFocus();
}

} // namespace

FocusKeeper::FocusKeeper(Window& window) : m_window(window)
{
    // Installed on the application, the filter also sees the events of other windows, so the
    // handlers must sort out which are this window's.
    qApp->installEventFilter(this);
}

template <class T>
T* FocusKeeper::around(QWidget* widget) const
{
    // Controls of other classes on the way up are passed over: asked for a Racs, a cell's input
    // leads on to the grid around it. The window itself is not looked at.
    for (; widget && widget != &m_window; widget = widget->parentWidget()) {
        if (auto* control = dynamic_cast<T*>(m_window.m_controlOf.value(widget)))
            return control;
    }
    return nullptr;
}

template <class T, class Test>
T* FocusKeeper::firstControl(Test test) const
{
    for (const auto& control : m_window.m_controls) {
        if (auto* typed = dynamic_cast<T*>(control.get()); typed && test(*typed))
            return typed;
    }
    return nullptr;
}

bool FocusKeeper::commit()
{
    // The input is taken out before its checks run. A handler that moves the focus from within
    // leave() then finds nothing to commit and does not start the same checks again.
    Input* input = std::exchange(m_input, nullptr);
    if (!input)
        return true;
    const Pause pause(*this);
    bool accepted = false;
    m_window.perform([&] { accepted = input->leave(); });
    // A refused input gets the focus back, unless a handler has meanwhile entered another one or
    // the input no longer takes any.
    if (!accepted && !m_input && input->takesInput()) {
        m_input = input;
        place(input->widget());
    }
    return accepted;
}

void FocusKeeper::drop()
{
    // Unlike commit(), this runs no checks and cannot be refused.
    if (Input* input = std::exchange(m_input, nullptr))
        input->abandon();
}

bool FocusKeeper::hasTyping() const
{
    return m_input && m_input->hasTyping();
}

void FocusKeeper::place(QWidget* widget)
{
    const Pause pause(*this);
    bringPageToFront(widget);
    // A group of radio buttons takes the focus through one of them.
    if (widget->focusPolicy() == Qt::NoFocus && around<Input>(widget)) {
        for (QWidget* part : widget->findChildren<QWidget*>()) {
            if (part->focusPolicy() & Qt::TabFocus)
                widget = part;
        }
    }
    widget->setFocus(Qt::OtherFocusReason);
    // follow() compares the focus with this to see whether Qt has moved it, and can return to it.
    m_placed = widget;
}

bool FocusKeeper::moveTo(QWidget* widget)
{
    Input* input = around<Input>(widget);
    Racs* grid = around<Racs>(widget);
    // Moving within the input already entered, as between the parts of a group, needs no commit
    // and no second enter().
    if (input && input == m_input) {
        place(widget);
        return true;
    }
    // Leaving comes before anything else changes, so on a refusal the old field, grid and status
    // text all stay.
    if (!commit())
        return false;
    // A hidden input in a grid is a cell editor that is not open; the grid has to open it, so the
    // move is handed over.
    if (input && grid && input->widget()->isHidden())
        return grid->edit(*input);
    if (input) {
        const Pause pause(*this);
        if (!input->admits())
            return false;
    }
    // moveBeyond() compares this count to notice that a handler has already moved the focus.
    ++m_moves;
    place(widget);
    // m_grid already names the new grid while the old one closes its editor. Moves between the
    // cells of one grid do not count as leaving it.
    if (Racs* previous = std::exchange(m_grid, grid); previous && previous != grid) {
        const Pause pause(*this);
        previous->closeEditor();
        m_window.perform([this] { m_window.gridLeft(); });
    }
    const Control* control = around<Control>(widget);
    // A control in a grid without a tip of its own shows the grid's. With no tip at all the empty
    // text clears the previous one.
    QStatusTipEvent status(control && (!grid || !control->widget()->statusTip().isEmpty())
                               ? control->widget()->statusTip()
                           : grid ? grid->widget()->statusTip()
                                  : QString());
    QCoreApplication::sendEvent(&m_window, &status);
    if (input) {
        const Pause pause(*this);
        // Set before enter(), so that a move made by a handler in there commits this input like
        // any other.
        m_input = input;
        input->enter();
    }
    return true;
}

void FocusKeeper::advanceBeyond(QWidget* widget)
{
    moveBeyond(widget, true, Step::Enter);
    // If nothing else took the focus, there is no move to remember and the next Enter works as
    // usual.
    if (m_window.focusWidget() != widget)
        m_advancedTo = m_window.focusWidget();
}

bool FocusKeeper::isStop(QWidget* widget, Step step) const
{
    if (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy() || !m_window.isAncestorOf(widget))
        return false;
    // Enter goes on from field to field, past the small buttons beside them.
    if (const auto* button = dynamic_cast<const Button*>(m_window.m_controlOf.value(widget));
        button && button->isSmall() && step == Step::Enter)
        return false;
    // A grid counts as one stop: its own widget qualifies, the editors inside it do not.
    const Racs* grid = around<Racs>(widget);
    return widget->isEnabled() && widget->isVisibleTo(&m_window) && (!grid || grid->widget() == widget);
}

bool FocusKeeper::moveInto(QWidget* container)
{
    // The focus chain is a ring through the whole window, so widgets outside the container are
    // skipped and the search ends on coming round. A stop that refuses the focus is passed over
    // for the next.
    for (QWidget* next = container->nextInFocusChain(); next != container; next = next->nextInFocusChain()) {
        if (container->isAncestorOf(next) && isStop(next) && !qobject_cast<QTabBar*>(next)) {
            Racs* grid = around<Racs>(next);
            if (grid ? grid->focus() : moveTo(next))
                return true;
        }
    }
    return false;
}

void FocusKeeper::moveBeyond(QWidget* widget, bool forward, Step step)
{
    const int moves = m_moves;
    if (!commit() || moves != m_moves) // refused, or a handler has chosen where to go
        return;
    // A follower set on the control goes before the chain, but only on the way forward.
    if (const Control* left = around<Control>(widget); forward && left && left->focusFollower())
        return;
    // The widget itself is tried last. If it is the only stop, it is entered again after the
    // commit above has left it.
    for (QWidget* next = widget;;) {
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
        if (isStop(next, step) && !qobject_cast<QTabBar*>(next)) {
            Racs* grid = around<Racs>(next);
            if (grid ? grid->focus() : moveTo(next))
                return;
        }
        if (next == widget)
            return;
    }
}

/// Catches up with a focus that Qt has moved. False if it had to be taken back.
bool FocusKeeper::follow()
{
    QWidget* focused = m_window.focusWidget();
    if (m_paused || !focused || focused == &m_window)
        return true;
    const Input* input = around<Input>(focused);
    // An input that takes no typing is not entered; only the one before it is left.
    if (input && !input->takesInput())
        return commit();
    if (focused == m_placed && input == m_input)
        return true;
    // moveTo() may overwrite m_placed, and its handlers may delete the widget, so the old place is
    // kept in a QPointer.
    const QPointer<QWidget> before = m_placed;
    if (moveTo(focused))
        return true;
    // After a refused commit m_input is set again and has the focus already. This is for the other
    // refusals, such as an input that does not admit the user.
    if (!m_input && before && before != focused)
        place(before);
    return false;
}

bool FocusKeeper::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    // Only a change in this count matters: mousePressed() reads it to learn that a modal dialog
    // opened during the checks.
    case QEvent::WindowBlocked: ++m_dialogs; return false;
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: break;
    default: return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !m_window.isOpen())
        return false;
    // A focus change is only watched, never held back, as it has already happened.
    if (event->type() == QEvent::FocusIn) {
        focusArrived(widget, static_cast<QFocusEvent*>(event)->reason());
        return false;
    }
    if (Window::of(widget) != &m_window)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // The window's own keys go before those of the main menu.
        const bool claimed = claims(*static_cast<QKeyEvent*>(event));
        if (claimed)
            event->accept();
        return claimed;
    }
    // Stays true if the handler ends before giving a result, so the event then does not reach the
    // widget.
    bool used = true;
    guarded([&] {
        used = event->type() == QEvent::KeyPress ? keyPressed(*static_cast<QKeyEvent*>(event))
                                                 : mousePressed(widget, *static_cast<QMouseEvent*>(event));
    });
    return used;
}

void FocusKeeper::focusArrived(QWidget* widget, Qt::FocusReason reason)
{
    const Window* owner = Window::of(widget);
    if (owner != &m_window) {
        // A message box or a dialog is part of the work in this window.
        if (owner && !owner->window()->isModal())
            m_window.setActive(false);
        return;
    }
    // A click was dealt with in mousePressed(), and a focus that returns with the window or from a
    // popup is no move by the user.
    if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        guarded([this] { follow(); });
    m_window.setActive(true);
}

bool FocusKeeper::mousePressed(QWidget* widget, const QMouseEvent& event)
{
    m_advancedTo = nullptr;
    const int dialogs = m_dialogs;
    // The page must be settled before the tab bar sees the click, or it would turn with a field
    // unchecked.
    if (qobject_cast<QTabBar*>(widget) && !m_window.settle())
        return true;
    // After a message box the button is up again, and the widget would wait for its release in vain.
    if (widget->focusPolicy() & Qt::ClickFocus && (!follow() || dialogs != m_dialogs))
        return true;
    // Clicking another input enters it first; if that is refused, the click is swallowed.
    if (Input* input = around<Input>(widget);
        input && input != m_input && (input->takesInput() || input->isFocusableReadOnly()) && !input->focus())
        return true;
    // The click is offered from the innermost control outwards, and the first to use it ends the
    // search.
    for (; widget && widget != &m_window; widget = widget->parentWidget()) {
        if (Control* control = m_window.m_controlOf.value(widget); control && control->clicked(event))
            return true;
    }
    return false;
}

bool FocusKeeper::claims(const QKeyEvent& event) const
{
    // Accepting the override makes Qt send the key as an ordinary key press instead of triggering
    // a shortcut, so it comes back to keyPressed().
    return event.key() == Qt::Key_Escape || turnsPage(event)
           || firstControl<Button>([&](const Button& button) { return button.answersTo(event); });
}

bool FocusKeeper::keyPressed(QKeyEvent& event)
{
    // Cleared by whatever key comes, so only the very next Enter is swallowed. If a full field has
    // sent the focus on and the user ends it with Enter out of habit, the new field is not
    // skipped.
    const QWidget* advancedTo = std::exchange(m_advancedTo, nullptr);
    const bool isEnter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (isEnter && event.modifiers() == Qt::NoModifier && advancedTo && advancedTo == m_window.focusWidget())
        return true;
    // Esc goes before follow(), so closing does not first enter the field that has the focus.
    if (event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier) {
        m_window.dismiss();
        return true;
    }
    // When the focus had to be taken back, the key was meant for another field and is dropped.
    if (!follow())
        return true;
    // Read only now, since follow() may have moved the focus.
    QWidget* focused = m_window.focusWidget();
    for (QWidget* widget = focused; widget && widget != &m_window; widget = widget->parentWidget()) {
        if (Control* control = m_window.m_controlOf.value(widget); control && control->menuKeyPressed(event))
            return true;
    }
    // The grid's claimed keys go before the window's buttons and paging, and its answer is final.
    if (m_grid && m_grid->claims(event))
        return m_grid->keyPressed(event);
    if (windowKey(event))
        return true;
    for (QWidget* widget = focused; widget && widget != &m_window; widget = widget->parentWidget()) {
        Control* control = m_window.m_controlOf.value(widget);
        if (control && control->keyPressed(event))
            return true;
    }
    return moveByKey(focused ? focused : &m_window, event);
}

bool FocusKeeper::windowKey(QKeyEvent& event)
{
    if (Button* button = firstControl<Button>([&](const Button& b) { return b.answersTo(event); })) {
        button->press();
        return true;
    }
    Pages* pages =
        turnsPage(event) ? firstControl<Pages>([](const Pages& p) { return p.widget()->isVisible(); }) : nullptr;
    // If the page cannot be settled it does not turn, but the key still counts as used.
    if (pages && pages->hasTabs() && m_window.settle())
        pages->turn(event.key() == Qt::Key_PageDown ? 1 : -1);
    return pages != nullptr;
}

bool FocusKeeper::moveByKey(QWidget* from, const QKeyEvent& event)
{
    // Qt usually reports Shift+Tab as Backtab, but Tab with Shift is also taken as backwards.
    const bool tabKey = event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
    // A text that types Tab is left by Ctrl+Tab and Ctrl+Shift+Tab.
    if (tabKey && (event.modifiers() & ~Qt::ShiftModifier) == Qt::ControlModifier && typesTab(from)
        && !around<Input>(from)) {
        moveBeyond(from, event.key() == Qt::Key_Tab && !event.modifiers().testFlag(Qt::ShiftModifier), Step::Tab);
        return true;
    }
    // Other keys with Ctrl or Alt are left to the widget.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (event.key() == Qt::Key_Tab && event.modifiers() == Qt::NoModifier && typesTab(from) && !around<Input>(from))
        return false;
    if (tabKey) {
        moveBeyond(from, event.key() == Qt::Key_Tab && !event.modifiers().testFlag(Qt::ShiftModifier), Step::Tab);
        return true;
    }
    const Input* input = around<Input>(from);
    const bool arrow = event.key() == Qt::Key_Up || event.key() == Qt::Key_Down;
    // A widget that is none of our inputs keeps its keys.
    if ((!arrow && !isEnterKey(event)) || !input || input->wantsKey(event))
        return false;
    // Enter in an input presses the default button if it can be pressed, and otherwise moves on.
    // The arrows always move, Up backwards and Down forwards.
    Button* preferred = firstControl<Button>([](const Button& b) { return b.isDefault() && b.isPressable(); });
    if (preferred && !arrow)
        preferred->press();
    else
        moveBeyond(from, event.key() != Qt::Key_Up, Step::Enter);
    return true;
}

} // namespace zan
