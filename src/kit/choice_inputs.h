#pragma once

#include "kit/input.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QSpinBox;

namespace zan {

/// An input whose widget has no read-only state of its own: while it is locked, it ignores the mouse and the keys.
class ChoiceInput : public Input {
protected:
    ChoiceInput(Window& window, QWidget* widget, Binding binding, FieldType type);

    bool eventFilter(QObject* watched, QEvent* event) override;
};

/// One line of a drop-down list.
struct Option {
    Value value;
    QString text;
    bool enabled = true;
    /// The list's tool tip while this line is chosen.
    QString tip = {};
};
using Options = std::vector<Option>;

/// A drop-down list that shows a line's text and stores its value.
class Combo : public ChoiceInput {
public:
    /// The lines are read when first needed, and again after reload() and whenever the window is activated.
    Combo(Window& window, Binding binding, std::function<Options()> lines);

    /// Offers only these lines, asked anew at every entry. The stored value is shown even if it is not among them.
    Combo& narrow(std::function<bool(const Option&)> offered);
    /// A value that no line has is shown as the first line, and stays as it is until the user chooses.
    Combo& firstLineIfUnknown();
    /// What the wheel does over the list while it takes no input.
    Combo& onLockedWheel(Action action);

    const Options& lines() const;
    /// The line of the present value; null if there is none.
    const Option* chosenLine() const { return lineOf(value()); }

    void reload() override;
    QString display(const Value& value) const override;
    bool wantsKey(const QKeyEvent& event) const override;

private:
    QComboBox* comboBox() const;
    const Option* lineOf(const Value& value) const;
    void fill();

    void show(const Value& value) override;
    std::optional<Value> read() const override;
    int naturalWidth() const override;
    void entered() override;
    void left() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::function<Options()> m_read;
    std::function<bool(const Option&)> m_offered;
    Action m_onLockedWheel;
    mutable std::optional<Options> m_lines;
    mutable int m_width = 0;
    /// The values of the lines in the widget, which is filled only while it has the focus.
    std::optional<std::vector<Value>> m_listed;
    bool m_firstLineIfUnknown = false;
};

/// A tick box whose caption tells its state: "Igen" or "Nem".
class IgenNem : public ChoiceInput {
public:
    IgenNem(Window& window, Binding binding);

    IgenNem& captions(const QString& yes, const QString& no);
    /// Adds the third state, whose value is null.
    IgenNem& withNull(const QString& caption);
    void toggle();

    QString display(const Value& value) const override;
    void serveGrid(Control& grid, QWidget* viewport) override;

private:
    QCheckBox* checkBox() const;

    void show(const Value& value) override;
    std::optional<Value> read() const override;
    int naturalWidth() const override;

    QString m_yes = "Igen";
    QString m_no = "Nem";
    QString m_null;
};

/// Radio buttons; the value is the number of the chosen one, from 1.
class OptionGroup : public ChoiceInput {
public:
    OptionGroup(Window& window, Binding binding, const QStringList& captions, Qt::Orientation orientation);

    OptionGroup& optionEnabledIf(int number, Condition condition);
    /// A caption that follows the form's state, asked at every refresh.
    OptionGroup& optionCaption(int number, std::function<QString()> caption);
    /// The tooltips of the options, from the first on.
    OptionGroup& optionTips(const QStringList& tips);
    /// Renames an option, as a form whose option stands for one of two returns does.
    OptionGroup& optionCaption(int number, const QString& caption);

    QString display(const Value& value) const override;
    bool keyPressed(QKeyEvent& event) override;
    void refresh() override;

private:
    void show(const Value& value) override;
    std::optional<Value> read() const override;
    int naturalWidth() const override;
    void setLocked(bool locked) override;

    QButtonGroup* m_buttons;
    std::vector<std::pair<int, Condition>> m_conditions;
    std::vector<std::pair<int, std::function<QString()>>> m_captions;
};

/// A whole number with arrows. Bound to a text column, it stores the digits as they are shown.
class Spinner : public ChoiceInput {
public:
    Spinner(Window& window, Binding binding, int lowest, int highest);

    /// Two digits, and the arrows wrap around.
    Spinner& asMonth();
    /// The arrows stop at the ends, and wrap around at the next click: the spinner remembers the value that its last
    /// arrow click left, and to begin with the one given, if any.
    Spinner& wrapsAfterStopping(std::optional<int> remembered);
    /// Bounds that change with the form's state.
    Spinner& bounds(std::function<std::pair<int, int>()> bounds);

    QString display(const Value& value) const override;
    bool wantsKey(const QKeyEvent& event) const override;
    void refresh() override;

private:
    class Box;

    void show(const Value& value) override;
    std::optional<Value> read() const override;
    int naturalWidth() const override;
    void setLocked(bool locked) override;
    void entered() override;

    Box* box() const;

    std::function<std::pair<int, int>()> m_bounds;
};

} // namespace zan
