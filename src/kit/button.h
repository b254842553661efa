#pragma once

#include "kit/control.h"

#include <QKeySequence>

class QPushButton;

namespace zan {

/// A push button. Its action runs only once the field being typed into has passed its checks.
class Button : public ControlOf<Button> {
public:
    Button(Window& window, const QString& name, const QString& caption, Action action);

    /// Replaces the action.
    Button& onClick(Action action) { return set(m_action, std::move(action)); }
    Button& caption(const QString& text);
    Button& icon(const QString& themeName);
    /// The key that presses it from anywhere in the window.
    Button& key(const QKeySequence& key) { return set(m_keys, {key}); }
    /// Several keys that press it.
    Button& keys(const QList<QKeySequence>& keys) { return set(m_keys, keys); }
    Button& boldIf(Condition condition) { return set(m_boldIf, std::move(condition)); }
    /// Enter presses it, instead of moving to the next field.
    Button& asDefault();
    /// For cancelling: it works also while a field holds a refused value.
    Button& skipChecks(bool skip = true) { return set(m_skipsChecks, skip); }
    /// As narrow as its caption, and passed over by Enter: for the "..." beside a field. Tab stops at it, unless it has
    /// a key of its own.
    Button& small();

    /// Does what a click does; nothing if the button is hidden or disabled.
    void press();
    bool isPressable() const;
    bool isDefault() const;
    bool answersTo(const QKeyEvent& event) const;
    bool hasKey() const { return !m_keys.isEmpty(); }
    bool isSmall() const { return m_small; }

    void refresh() override;
    bool keyPressed(QKeyEvent& event) override;

private:
    QPushButton* pushButton() const;

    Action m_action;
    Condition m_boldIf;
    QList<QKeySequence> m_keys;
    bool m_skipsChecks = false;
    bool m_small = false;
};

} // namespace zan
