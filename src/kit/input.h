#pragma once

#include "kit/binding.h"
#include "kit/control.h"

namespace zan {

/// How a refusal is told: in a message box of that kind, or as a transient notice.
enum class Told { Information, Warning, Stop, Notice };

/// A control that shows one value and lets the user change it, standing alone or as a column of a grid.
///
/// When it is left, even unchanged, what was typed is written and the checks run. If one refuses, the earlier value is
/// written back, and the focus and the typed text stay. Lists, tick boxes and spinners do this at every choice.
class Input : public ControlOf<Input> {
public:
    using Check = std::function<Verdict()>;

    Value value() const;
    QString text() const { return value().text(); }
    Number number() const { return value().number(); }
    int integer() const { return number().toInt(); }
    Date date() const { return value().date(); }
    bool isOn() const { return value().logical(); }
    /// Writes and shows a value; no check or handler runs.
    Input& setValue(const Value& value);
    /// As if the user had typed it and left the field: the checks and onChange() run.
    void enterValue(const Value& value);
    /// The value on entry, and putting it back.
    const Value& oldValue() const { return m_oldValue; }
    void restore() { setValue(m_oldValue); }

    /// "9-999999-9999" or "!!!" for a text, "99,999,999" or "99.9%" for a number.
    Input& mask(const QString& mask);
    Input& mask(std::function<QString()> mask) { return set(m_maskFrom, std::move(mask)); }
    /// The mask's dashes and points are stored too. Without this they are only when the column is as wide as the mask.
    Input& storeMarks() { return set(m_storesMarks, true); }
    /// Room for so many characters.
    Input& width(int characters);
    /// Takes the rest of its row, or of its grid.
    Input& wide() { return set(m_wide, true); }
    /// Its cells stand right in a grid, as figures do: for texts that are figures with marks of their own.
    Input& alignRight() { return set(m_alignsRight, true); }

    /// Takes input in edit mode only. Inputs bound to a row are so anyway.
    Input& gated() { return set(m_gated, true); }
    /// Takes input in and out of edit mode.
    Input& ungated() { return set(m_gated, false); }
    /// For filters and switches: takes input only out of edit mode.
    Input& browsingOnly();
    /// Reached with the mouse only.
    Input& skippedByTab() { return set(m_skippedByTab, true); }
    Input& readOnly() { return set(m_readOnly, true); }
    /// Read-only, but the focus stops on it: for a figure whose entering shows what stands behind it.
    Input& focusableReadOnly() { return readOnly().set(m_focusableReadOnly, true); }

    Input& required() { return set(m_required, true); }
    /// A capital letter begins every word.
    Input& proper() { return set(m_proper, true); }
    Input& ltrim() { return set(m_ltrim, true); }
    Input& range(const Value& lowest, const Value& highest);
    /// A refusal without a text is silent, for a check that has spoken itself.
    Input& check(Check check, Told told = Told::Information);
    /// For a list: a choice is written at once, but checked only when the list is left.
    Input& checkedOnLeaving() { return set(m_checkedOnLeaving, true); }

    /// Asked at every attempt to enter; on false the focus passes it by.
    Input& admitIf(Condition condition) { return set(m_admitIf, std::move(condition)); }
    Input& onEnter(Action action) { return set(m_onEnter, std::move(action)); }
    /// After the checks, when the user has changed the value.
    Input& onChange(Action action) { return set(m_onChange, std::move(action)); }
    /// After the checks, changed or not.
    Input& onLeave(Action action) { return set(m_onLeave, std::move(action)); }
    /// At every keystroke, before anything is written; see typedValue().
    Input& onTyping(Action action) { return set(m_onTyping, std::move(action)); }
    /// What stands in the box just now; null if it is no value yet.
    Value typedValue() const { return read().value_or(Value()); }

    // For the window and the grid
    const Binding& binding() const { return m_binding; }
    virtual QString display(const Value& value) const = 0;
    virtual Qt::Alignment alignment() const { return m_alignsRight ? Qt::AlignRight : Qt::AlignLeft; }
    /// Whether the widget has a use of its own for Enter, Up or Down.
    virtual bool wantsKey(const QKeyEvent&) const { return false; }
    /// Reads a list's items again.
    virtual void reload() {}
    int pixelWidth() const;
    bool isWide() const { return m_wide; }
    bool takesInput() const;
    bool isFocusableReadOnly() const { return m_focusableReadOnly; }
    bool admits() const
    {
        return (takesInput() || (m_focusableReadOnly && isWanted() && isAllowed())) && (!m_admitIf || m_admitIf());
    }
    bool hasTyping() const { return m_typed; }
    Verdict checkRequired() const;
    /// The label without its colon, as messages name the field.
    QString fieldName() const;
    /// Makes it the editor of a column of that grid.
    virtual void serveGrid(Control& grid, QWidget* viewport);
    void enter();
    bool leave();
    /// Leaves without writing or checking.
    void abandon();

    void refresh() override;

protected:
    Input(Window& window, QWidget* widget, Binding binding, FieldType type);

    virtual void show(const Value& value) = 0;
    /// Nothing if the text is no value of the type.
    virtual std::optional<Value> read() const = 0;
    /// Why a value that was read cannot be taken, such as a number too wide for the field.
    virtual Verdict checkEntry(const Value&) const { return {}; }
    virtual int naturalWidth() const = 0;
    virtual void setLocked(bool locked);
    virtual void maskChanged() {}
    virtual void entered() {}
    virtual void left() {}

    /// The widget reports a keystroke that changed its text.
    void typed();
    /// The widget reports a choice, which counts at once.
    void chosen();

    const QString& currentMask() const { return m_binding.column.mask; }
    bool storesMarks() const { return m_storesMarks; }
    bool isActive() const { return m_active; }
    bool isLocked() const { return m_locked.value_or(false); }
    bool isInGrid() const { return m_grid != nullptr; }
    int widthOfCharacters(int count) const;

private:
    struct Rule {
        Check check;
        Told told;
    };

    bool commit();
    bool passesChecks(bool changed);
    Value tidied(const Value& value) const;

    Binding m_binding;
    Value m_own;
    Value m_oldValue;
    Control* m_grid = nullptr;
    std::vector<Rule> m_rules;
    std::function<QString()> m_maskFrom;
    Condition m_admitIf;
    Action m_onEnter;
    Action m_onChange;
    Action m_onLeave;
    Action m_onTyping;
    int m_characters = 0;
    std::optional<bool> m_locked;
    bool m_wide = false;
    bool m_alignsRight = false;
    bool m_gated = false;
    bool m_focusableReadOnly = false;
    bool m_browsingOnly = false;
    bool m_readOnly = false;
    bool m_skippedByTab = false;
    bool m_required = false;
    bool m_proper = false;
    bool m_ltrim = false;
    bool m_storesMarks = false;
    bool m_active = false;
    bool m_typed = false;
    bool m_checkedThisVisit = false;
    bool m_checkedOnLeaving = false;
};

} // namespace zan
