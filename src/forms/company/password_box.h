#pragma once

#include "kit/window.h"
#include "payroll/company/login.h"

namespace zan {

/// The login's password field with its show/hide button and its Caps Lock warning.
class PasswordBox : public QObject {
public:
    PasswordBox(Window& window, Panel& panel, const Installation& installation);

    /// Lets the password of the earlier login stand in the field until the user types. Only its rights are kept, so
    /// there is nothing that could be shown.
    void holdEarlier(Role role);
    void clear();
    void focus() { m_input.focus(); }

    /// Of what stands in the field just now.
    const Rights& rights() const { return m_rights; }
    bool isEmpty() const { return !m_holdsEarlier && typedText().isEmpty(); }
    /// Whether the user has changed the field in this login.
    bool isTouched() const { return m_touched; }

private:
    QString typedText() const { return m_input.lineEdit()->text(); }
    void changed();
    void toggleShown();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Window& m_window;
    PasswordCheck m_check;
    TextInput& m_input;
    Rights m_rights;
    bool m_holdsEarlier = false;
    bool m_touched = false;
    bool m_capsLock = false;
};

} // namespace zan
