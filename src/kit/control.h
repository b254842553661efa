#pragma once

#include "kit/guard.h"

#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QLabel;

namespace zan {

class Window;

using Condition = std::function<bool()>;

/// The context-menu key or Shift+F10, which stand for a right click on the focused widget.
bool isMenuKey(const QKeyEvent& event);

/// Something that stands in a window: an input, a button, a grid, a panel. The window owns it, and refreshes it after
/// everything the user does, so a form states conditions and never switches a widget on or off itself.
class Control : public QObject {
public:
    ~Control() override;

    Window& window() const { return m_window; }
    QWidget* widget() const { return m_widget; }
    const QString& labelText() const { return m_labelText; }
    /// The label that stands before the control; null if it has none.
    virtual QLabel* labelWidget();

    bool isWanted() const { return m_exists && (!m_visibleIf || m_visibleIf()); }
    bool isAllowed() const { return !m_enabledIf || m_enabledIf(); }
    /// Brings it to the front and gives it the focus. False if the field being left, or this one, refuses.
    virtual bool focus();

    // Called by the window
    virtual void refresh();
    /// A key pressed in the widget or in one inside it; true if the key is used up.
    virtual bool keyPressed(QKeyEvent&) { return false; }
    /// Runs the handler for a right, middle or double click; false if there is none.
    bool clicked(const QMouseEvent& event);
    /// The context-menu key and Shift+F10 do what a right click does, and with Ctrl what a middle click does, so that
    /// the keyboard reaches both too.
    bool menuKeyPressed(const QKeyEvent& event);
    bool focusFollower() const { return m_focusNext && m_focusNext(); }

protected:
    Control(Window& window, QWidget* widget);

    void setName(const QString& name);
    void setLabel(const QString& text);
    void showIfWanted();

    bool m_exists = true;
    Condition m_visibleIf;
    Condition m_enabledIf;
    Condition m_focusNext;
    std::function<QString()> m_labelFrom;
    Action m_onRightClick;
    Action m_onMiddleClick;
    Action m_onDoubleClick;

private:
    bool run(const Action& handler);

    Window& m_window;
    QPointer<QWidget> m_widget;
    QPointer<QLabel> m_label;
    QString m_labelText;
};

/// The settings that every control has, each returning the control so that they can be chained.
template <class Self>
class ControlOf : public Control {
public:
    /// The object name, by which tests and refusals find it.
    Self& named(const QString& name) { return setName(name), self(); }
    /// The text before it, or its heading in a grid. An empty text leaves the label out.
    Self& label(const QString& text) { return setLabel(text), self(); }
    Self& label(std::function<QString()> text) { return set(m_labelFrom, std::move(text)); }
    Self& tip(const QString& text) { return widget()->setToolTip(text), self(); }
    /// The text of the status bar while it has the focus.
    Self& status(const QString& text) { return widget()->setStatusTip(text), self(); }
    Self& visibleIf(Condition condition) { return set(m_visibleIf, std::move(condition)); }
    Self& enabledIf(Condition condition) { return set(m_enabledIf, std::move(condition)); }
    Self& hidden()
    {
        return visibleIf([] { return false; });
    }
    Self& onRightClick(Action action)
    {
        widget()->setContextMenuPolicy(Qt::PreventContextMenu);
        return set(m_onRightClick, std::move(action));
    }
    /// Asked when Enter or Tab goes on from it; true if it has put the focus somewhere.
    Self& followedBy(Condition focusNext) { return set(m_focusNext, std::move(focusNext)); }
    Self& onMiddleClick(Action action) { return set(m_onMiddleClick, std::move(action)); }
    Self& onDoubleClick(Action action) { return set(m_onDoubleClick, std::move(action)); }

protected:
    using Control::Control;

    Self& self() { return static_cast<Self&>(*this); }
    template <class T>
    Self& set(T& setting, std::type_identity_t<T> value)
    {
        setting = std::move(value);
        return self();
    }
};

/// A text that only stands there.
class Label : public ControlOf<Label> {
public:
    Label(Window& window, std::function<QString()> text);

    Label& bold();
    Label& wrapped();
    /// Takes the room that the line leaves it, down to a few letters, and ends a text too long for it with "…".
    Label& elided();
    /// In the colour of a warning.
    Label& alert();
    /// In the colour of a warning while the condition holds.
    Label& alertIf(Condition condition) { return set(m_alertIf, std::move(condition)); }

    void refresh() override;

private:
    std::function<QString()> m_text;
    Condition m_alertIf;
};

} // namespace zan
