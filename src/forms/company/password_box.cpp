#include "forms/company/password_box.h"

namespace zan {

PasswordBox::PasswordBox(Window& window, Panel& panel, const Installation& installation)
    : m_window(window), m_check(installation), m_input(window.textField("txtPassword").password())
{
    m_input.label("Jelszó:").status("A jelszó megadása kötelező !").width(14).browsingOnly();
    m_input.onTyping([this] { changed(); });
    m_input.lineEdit()->setStyleSheet("lineedit-password-character: 64"); // @
    m_input.lineEdit()->installEventFilter(this);

    Button& show = window.button("cmdSzem", "", [this] { toggleShown(); }).icon("view-visible").small().skipChecks();
    show.tip("Jelszó megjelenítése/rejtése").visibleIf([this] { return !typedText().isEmpty(); }).enabledIf([this] {
        return !m_window.isEditing();
    });
    Label& capsLock = window.label([this] { return QString(m_capsLock ? "Caps Lock!" : ""); }).alert().named("lblCL");
    panel.row(m_input, show, capsLock);
}

void PasswordBox::holdEarlier(Role role)
{
    m_holdsEarlier = true;
    m_rights = {role, true};
    m_input.lineEdit()->setPlaceholderText("@@@@@@@@");
}

void PasswordBox::clear()
{
    m_input.setValue("");
    changed();
}

void PasswordBox::changed()
{
    m_touched = true;
    m_holdsEarlier = false;
    m_input.lineEdit()->setPlaceholderText({});
    m_input.lineEdit()->repaint(); // the key shows before its hash is worked out
    m_rights = m_check.rightsOf(typedText());
}

void PasswordBox::toggleShown()
{
    QLineEdit& field = *m_input.lineEdit();
    field.setEchoMode(field.echoMode() == QLineEdit::Normal ? QLineEdit::Password : QLineEdit::Normal);
}

bool PasswordBox::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    // Qt does not tell the state of Caps Lock, but the case of a typed letter gives it away.
    if (const QString letter = key.text(); letter.toUpper() != letter.toLower())
        m_capsLock = letter.isUpper() != key.modifiers().testFlag(Qt::ShiftModifier);
    else if (key.key() == Qt::Key_CapsLock)
        m_capsLock = !m_capsLock;
    else if (m_holdsEarlier && (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete))
        changed();
    m_window.refresh();
    return false;
}

} // namespace zan
