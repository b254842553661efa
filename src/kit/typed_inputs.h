#pragma once

#include "kit/input.h"
#include "kit/number_entry.h"
#include "kit/text_mask.h"

class QLineEdit;

namespace zan {

/// An input on one line of text.
class LineInput : public Input {
public:
    QLineEdit* lineEdit() const;

protected:
    LineInput(Window& window, Binding binding, FieldType type);

    /// Whether the user may make this of the text. It may be rewritten, with the cursor kept in its place.
    virtual bool permits(QString& text, int& cursor) const = 0;
    /// The value as it stands while it is being edited.
    virtual QString editText(const Value& value) const { return display(value); }

    void show(const Value& value) override;
    void setLocked(bool locked) override;
    void entered() override;

private:
    class Validator;
    bool m_showing = false;
};

class TextInput : public LineInput {
public:
    /// A length of 0 is the column's, or any length where there is no column.
    TextInput(Window& window, Binding binding, int length = 0);

    /// Shows dots for the characters.
    TextInput& password();
    /// Entered while empty, it has this typed into it, for the user to go on from.
    TextInput& beginningWith(std::function<QString()> beginning);

    QString display(const Value& value) const override;
    QString editText(const Value& value) const override;

protected:
    void entered() override;

private:
    bool permits(QString& text, int& cursor) const override;
    std::optional<Value> read() const override;
    int naturalWidth() const override;
    void maskChanged() override;

    std::function<QString()> m_beginning;
    TextMask m_mask;
    int m_length;
};

class NumberInput : public LineInput {
public:
    NumberInput(Window& window, Binding binding);

    QString display(const Value& value) const override;
    Qt::Alignment alignment() const override { return Qt::AlignRight; }

protected:
    bool permits(QString& text, int& cursor) const override;
    QString editText(const Value& value) const override;
    std::optional<Value> read() const override;
    /// A number wider than the field is refused, and never cut.
    Verdict checkEntry(const Value& value) const override;
    int naturalWidth() const override;

private:
    int decimals() const;
    int wholeDigits() const;
};

/// A number box that takes its keys like a cash register: the first digit starts a new number.
class TxtNumber : public NumberInput {
public:
    TxtNumber(Window& window, Binding binding, NumberEntry::Style style);

    bool keyPressed(QKeyEvent& event) override;

private:
    bool permits(QString&, int&) const override { return false; }
    QString editText(const Value& value) const override { return display(value); }
    std::optional<Value> read() const override { return Value(m_entry.value()); }
    void entered() override;
    void maskChanged() override;

    NumberEntry::Style m_style;
    NumberEntry m_entry;
};

class DateInput : public LineInput {
public:
    DateInput(Window& window, Binding binding);

    QString display(const Value& value) const override { return value.date().toString(); }

private:
    bool permits(QString& text, int& cursor) const override;
    std::optional<Value> read() const override;
    int naturalWidth() const override { return widthOfCharacters(10); }
};

/// A text of several lines. Tab leaves it.
class MemoInput : public Input {
public:
    MemoInput(Window& window, Binding binding, int lines = 4);

    QString display(const Value& value) const override { return value.text().simplified(); }
    bool wantsKey(const QKeyEvent&) const override { return !isInGrid(); }

private:
    void show(const Value& value) override;
    std::optional<Value> read() const override;
    int naturalWidth() const override { return widthOfCharacters(40); }
    void setLocked(bool locked) override;
};

} // namespace zan
