/*
 * Ties a widget to the conditions, label and mouse actions that a form has set for it. A refresh
 * asks the conditions anew and shows, hides or enables the widget to match. Clicks and the menu
 * keys both end in run(), which commits pending typing before the handler starts. Widget and label
 * sit in guarded pointers, because the parent they are placed in owns them from then on.
 */
#include "kit/control.h"

#include "kit/look.h"
#include "kit/window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace zan {

namespace {

/// The context-menu key, or Shift+F10, with these further modifiers.
bool isMenuKey(const QKeyEvent& event, Qt::KeyboardModifiers with)
{
    // The modifiers are compared whole: with Ctrl asked for, Ctrl+Shift+F10 matches, but plain
    // Shift+F10 or the same with Alt added does not.
    return (event.key() == Qt::Key_Menu && event.modifiers() == with)
           || (event.key() == Qt::Key_F10 && event.modifiers() == (Qt::ShiftModifier | with));
}

/// A label that may grow narrower than its text, which it then shows cut with "…".
class ElidingLabel : public QLabel {
public:
    bool eliding = false;

    QSize minimumSizeHint() const override
    {
        const QSize hint = QLabel::minimumSizeHint();
        return eliding ? QSize(std::min(hint.width(), fontMetrics().horizontalAdvance(u'x') * 8), hint.height()) : hint;
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QRect room = contentsRect();
        if (!eliding || fontMetrics().horizontalAdvance(text()) <= room.width())
            return QLabel::paintEvent(event);
        QPainter painter(this);
        painter.drawText(room, int(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
    }
};

} // namespace

bool isMenuKey(const QKeyEvent& event)
{
    return isMenuKey(event, Qt::NoModifier);
}

// The widget gets its parent only when it is placed, so the order of placing is the order of the Tab key.
Control::Control(Window& window, QWidget* widget) : m_window(window), m_widget(widget) {}

Control::~Control()
{
    // A placed widget is deleted by its parent, so only one that never got a parent is deleted
    // here. The pointer is null if the parent went first.
    if (m_widget && !m_widget->parent())
        delete m_widget;
}

void Control::setName(const QString& name)
{
    setObjectName(name);
    m_widget->setObjectName(name);
}

void Control::setLabel(const QString& text)
{
    m_labelText = text;
    m_widget->setAccessibleName(text);
    if (m_label)
        m_label->setText(text);
}

QLabel* Control::labelWidget()
{
    if (!m_label && (m_labelFrom || !m_labelText.isEmpty())) {
        m_label = new QLabel(m_labelText);
        m_label->setTextFormat(Qt::PlainText);
    }
    return m_label;
}

bool Control::focus()
{
    return m_window.focusOn(m_widget);
}

void Control::refresh()
{
    showIfWanted();
    m_widget->setEnabled(isAllowed());
}

void Control::showIfWanted()
{
    if (m_labelFrom)
        setLabel(m_labelFrom());
    const bool wanted = isWanted();
    for (QWidget* part : {m_widget.data(), static_cast<QWidget*>(m_label.data())}) {
        // A widget not shown yet is hidden too, but without the explicit mark, so a wanted one is
        // left to appear with its parent. One without a parent is passed over, since showing it
        // would open a separate window.
        const bool hiddenByUs = part && part->isHidden() && part->testAttribute(Qt::WA_WState_ExplicitShowHide);
        if (part && part->parent() && wanted == hiddenByUs)
            part->setVisible(wanted);
    }
}

bool Control::clicked(const QMouseEvent& event)
{
    const Action* handler = nullptr;
    // The button is asked first, so a double click with the right button counts as a right click.
    // A single left click finds no handler.
    if (event.button() == Qt::RightButton)
        handler = &m_onRightClick;
    else if (event.button() == Qt::MiddleButton)
        handler = &m_onMiddleClick;
    else if (event.type() == QEvent::MouseButtonDblClick)
        handler = &m_onDoubleClick;
    return handler && run(*handler);
}

bool Control::menuKeyPressed(const QKeyEvent& event)
{
    if (isMenuKey(event, Qt::ControlModifier))
        return run(m_onMiddleClick);
    return isMenuKey(event) && run(m_onRightClick);
}

bool Control::run(const Action& handler)
{
    if (!handler || !m_widget->isEnabled())
        return false;
    // If the typing is refused, the handler does not run, yet the click or key still counts as
    // used up.
    if (m_window.commitTyping())
        m_window.perform(handler);
    return true;
}

Label::Label(Window& window, std::function<QString()> text)
    : ControlOf(window, new ElidingLabel), m_text(std::move(text))
{
    static_cast<QLabel*>(widget())->setTextFormat(Qt::PlainText);
}

Label& Label::bold()
{
    QFont font = widget()->font();
    font.setBold(true);
    widget()->setFont(font);
    return *this;
}

Label& Label::wrapped()
{
    static_cast<QLabel*>(widget())->setWordWrap(true);
    return *this;
}

Label& Label::elided()
{
    static_cast<ElidingLabel*>(widget())->eliding = true;
    return *this;
}

Label& Label::alert()
{
    QPalette palette;
    palette.setColor(QPalette::WindowText, colour::alert);
    widget()->setPalette(palette);
    return *this;
}

void Label::refresh()
{
    Control::refresh();
    static_cast<QLabel*>(widget())->setText(m_text());
    if (m_alertIf) {
        QPalette palette = widget()->palette();
        // The default palette gives the ordinary colour back, so alertIf() also overrides a colour
        // set by alert().
        palette.setColor(QPalette::WindowText, m_alertIf() ? colour::alert : QPalette().color(QPalette::WindowText));
        widget()->setPalette(palette);
    }
}

} // namespace zan
