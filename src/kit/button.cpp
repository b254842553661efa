#include "kit/button.h"

#include "kit/look.h"
#include "kit/window.h"

#include <QKeyEvent>
#include <QPushButton>

namespace zan {

Button::Button(Window& window, const QString& name, const QString& caption, Action action)
    : ControlOf(window, new QPushButton(caption)), m_action(std::move(action))
{
    setName(name);
    // A click leaves the focus in the field, so that a refused value can keep it.
    widget()->setFocusPolicy(Qt::TabFocus);
    widget()->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(pushButton(), &QPushButton::clicked, this, [this] { press(); });
}

QPushButton* Button::pushButton() const
{
    return static_cast<QPushButton*>(widget());
}

Button& Button::caption(const QString& text)
{
    pushButton()->setText(text);
    return *this;
}

Button& Button::icon(const QString& themeName)
{
    if (pushButton()->icon().name() != themeName)
        pushButton()->setIcon(themeIcon(themeName));
    return *this;
}

Button& Button::asDefault()
{
    pushButton()->setDefault(true);
    return *this;
}

Button& Button::small()
{
    m_small = true;
    widget()->setFixedWidth(std::max(26, widget()->fontMetrics().horizontalAdvance(pushButton()->text()) + 14));
    return *this;
}

bool Button::isPressable() const
{
    return widget()->isEnabled() && widget()->isVisibleTo(&window());
}

bool Button::isDefault() const
{
    return pushButton()->isDefault();
}

bool Button::answersTo(const QKeyEvent& event) const
{
    const QKeyCombination pressed(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key()));
    // A sign such as + needs Shift on some keyboards and not on others.
    const bool shiftedSign = pressed.keyboardModifiers() == Qt::ShiftModifier && event.key() < Qt::Key_Escape
                             && !QChar(event.key()).isLetter();
    const auto answers = [&](const QKeySequence& key) {
        return !key.isEmpty() && (key[0] == pressed || (shiftedSign && key[0] == QKeyCombination(pressed.key())));
    };
    return std::ranges::any_of(m_keys, answers) && isPressable();
}

void Button::press()
{
    if (isPressable() && (m_skipsChecks || window().settle()))
        window().perform(m_action);
}

void Button::refresh()
{
    Control::refresh();
    if (m_small)
        widget()->setFocusPolicy(hasKey() ? Qt::NoFocus : Qt::TabFocus);
    if (m_boldIf) {
        QFont font = widget()->font();
        font.setBold(m_boldIf());
        widget()->setFont(font);
    }
}

bool Button::keyPressed(QKeyEvent& event)
{
    if (!isEnterKey(event))
        return false;
    press();
    return true;
}

} // namespace zan
