/*
 * Turns typed text into values and back, on one line or several. On one line a change passes a
 * validator that asks permits(), which may rewrite the text; then textChanged reports it through
 * typed(), and read() makes a value of it. show() goes the other way, with m_showing raised so
 * that a stored text is neither refused nor reported as typing. TxtNumber takes its keys in
 * keyPressed() instead and keeps its number in m_entry.
 */
#include "kit/typed_inputs.h"

#include "core/clock.h"
#include "core/format.h"
#include "core/text.h"
#include "kit/window.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QValidator>

namespace zan {

class LineInput::Validator : public QValidator {
public:
    explicit Validator(LineInput& input) : QValidator(&input), m_input(input) {}

    // Accepts what permits() takes, perhaps rewritten, and also a text that is the beginning of
    // the last accepted one, which m_accepted holds.
    State validate(QString& text, int& cursor) const override
    {
        // Stored data are shown as they are, even if they could not be typed; and erasing is always possible.
        if (m_input.m_showing) {
            m_accepted = text;
            return Acceptable;
        }
        const bool erasing = m_accepted.startsWith(text);
        if (text != m_accepted && !m_input.permits(text, cursor) && !erasing)
            return Invalid;
        m_accepted = text;
        return Acceptable;
    }

private:
    LineInput& m_input;
    mutable QString m_accepted;
};

LineInput::LineInput(Window& window, Binding binding, FieldType type)
    : Input(window, new QLineEdit, std::move(binding), type)
{
    lineEdit()->setValidator(new Validator(*this));
    // A text that the validator has rewritten does not count as edited, so every change is looked at.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (!m_showing)
            typed();
    });
}

QLineEdit* LineInput::lineEdit() const
{
    return static_cast<QLineEdit*>(widget());
}

void LineInput::show(const Value& value)
{
    const QString text = isActive() ? editText(value) : display(value);
    // Setting the same text again would lose the cursor and the selection.
    if (text == lineEdit()->text())
        return;
    const QScopedValueRollback showing(m_showing, true);
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(0);
    if (isActive())
        lineEdit()->selectAll();
}

void LineInput::setLocked(bool locked)
{
    Input::setLocked(locked);
    lineEdit()->setReadOnly(locked);
    lineEdit()->deselect();
}

void LineInput::entered()
{
    show(value());
    // show() selects nothing when the text is unchanged, so it is done here too.
    lineEdit()->selectAll();
}

// Without a length the column's width is the limit. A memo column keeps the 0, which permits()
// takes as no limit.
TextInput::TextInput(Window& window, Binding binding, int length)
    : LineInput(window, std::move(binding), FieldType::Text),
      m_mask(currentMask()),
      m_length(length > 0 || this->binding().column.type == FieldType::Memo ? length : this->binding().column.width)
{
}

TextInput& TextInput::password()
{
    lineEdit()->setEchoMode(QLineEdit::Password);
    return *this;
}

TextInput& TextInput::beginningWith(std::function<QString()> beginning)
{
    m_beginning = std::move(beginning);
    return *this;
}

void TextInput::entered()
{
    LineInput::entered();
    // Set without m_showing, so the beginning is reported as typed.
    if (m_beginning && value().isBlank())
        lineEdit()->setText(m_beginning());
}

void TextInput::maskChanged()
{
    m_mask = TextMask(currentMask());
}

QString TextInput::display(const Value& value) const
{
    if (!value.isText())
        return formatValue(value);
    return m_mask.withMarksCompact(trimRight(m_mask.withoutMarks(value.text())));
}

// While it is edited, every character stands in its place of the mask, so that passing through changes nothing.
QString TextInput::editText(const Value& value) const
{
    if (!value.isText())
        return formatValue(value);
    return m_mask.withMarks(trimRight(m_mask.withoutMarks(value.text())));
}

// Strips the marks, checks what is left and puts them in again, so the user need not type them.
// The cursor is counted in bare characters and then placed with their marks: in "99/99", "251"
// with the cursor at 3 becomes "25/1" with it at 4.
bool TextInput::permits(QString& text, int& cursor) const
{
    const std::optional<QString> characters = m_mask.accept(m_mask.withoutMarks(text));
    if (!characters || (m_length > 0 && characters->size() > m_length))
        return false;
    const qsizetype beforeCursor = m_mask.withoutMarks(text.left(cursor)).size();
    text = m_mask.withMarks(*characters);
    cursor = int(m_mask.withMarks(characters->left(beforeCursor)).size());
    return true;
}

std::optional<Value> TextInput::read() const
{
    const QString text = lineEdit()->text();
    // A password is taken as typed, with its blanks and without a look at the mask.
    if (lineEdit()->echoMode() != QLineEdit::Normal)
        return text;
    // Unless "@R" forbids it, a mask exactly as long as the column is wide keeps its marks:
    // "99/99" is read with its mark for a width of 5, and bare for a width of 4.
    const bool withMarks = storesMarks() || (!m_mask.neverStoresMarks() && m_mask.length() == binding().column.width);
    return trimRight(withMarks ? text : m_mask.withoutMarks(text));
}

int TextInput::naturalWidth() const
{
    constexpr int widest = 28;
    const int length = m_mask.isEmpty() ? m_length : m_mask.length();
    const bool digitsOnly = currentMask().contains('9') && !currentMask().contains('!');
    return widthOfCharacters(length == 0 ? widest : std::min(digitsOnly ? length : length + 1, widest));
}

NumberInput::NumberInput(Window& window, Binding binding) : LineInput(window, std::move(binding), FieldType::Number)
{
    lineEdit()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

int NumberInput::decimals() const
{
    return currentMask().isEmpty() ? binding().column.decimals : pictureDecimals(currentMask());
}

// The mask's places before the point decide: "999,999.99" gives 6. If it has none, the column's
// width does, less the decimals and their point: width 10 with 2 decimals gives 7.
int NumberInput::wholeDigits() const
{
    constexpr int withoutColumn = 12;
    const QString whole = currentMask().section('.', 0, 0);
    if (const int places = int(whole.count('9') + whole.count('#')); places > 0)
        return places;
    const Column& column = binding().column;
    return column.width == 0 ? withoutColumn : column.width - (column.decimals > 0 ? column.decimals + 1 : 0);
}

QString NumberInput::display(const Value& value) const
{
    if (value.isNull())
        return {};
    return currentMask().isEmpty() ? editText(value) : formatPicture(value, currentMask()).trimmed();
}

QString NumberInput::editText(const Value& value) const
{
    // Four digits are a year, a postcode or a code more often than an amount.
    return wholeDigits() <= 4 ? formatPlain(value.number(), decimals()) : formatNumber(value.number(), decimals());
}

bool NumberInput::permits(QString& text, int&) const
{
    // Blanks may stand among the whole digits, so that a grouped number can be edited. The third
    // group holds the decimals, which are counted below.
    static const QRegularExpression shape("^-?([0-9 \u00a0]*)(,([0-9]*))?$");
    text.replace('.', decimalComma);
    const QRegularExpressionMatch match = shape.match(text);
    // A whole number takes the comma too, and is refused for it later: swallowing it would make 1500,50 into 150 050.
    // So do more digits than the field has: leaving it tells that they do not fit, where dropping them would not.
    return match.hasMatch() && (decimals() == 0 || match.capturedLength(3) <= decimals());
}

Verdict NumberInput::checkEntry(const Value& value) const
{
    // The limit is the first number with too many digits: for 4 digits it is 10000, so 9999
    // passes. Decimals and the sign do not count.
    Number limit = 1;
    for (int digit = 0; digit < wholeDigits(); ++digit)
        limit = limit * 10;
    if (abs(trunc(value.number())) < limit)
        return {};
    const QString name = fieldName().isEmpty() ? binding().column.caption.trimmed() : fieldName();
    const QString digits = QString::number(wholeDigits());
    return Refusal{name.isEmpty() ? "A mezőben legfeljebb " + digits + " jegyű szám fér el!"
                                  : name + ": legfeljebb " + digits + " jegyű szám fér el a mezőben!"};
}

std::optional<Value> NumberInput::read() const
{
    const QString text = lineEdit()->text();
    // permits() lets the comma into a whole number; here it means that no value comes of the text.
    if (decimals() == 0 && text.contains(decimalComma))
        return {};
    const QString fraction = digitsOf(text.section(decimalComma, 1));
    // The added zeros keep a digit on both sides of the point: ",5" is parsed as "0.50". The sign
    // is put back afterwards.
    const Number number = Number::parseLeading('0' + digitsOf(text.section(decimalComma, 0, 0)) + '.' + fraction + '0');
    return Value(text.startsWith('-') ? -number : number);
}

int NumberInput::naturalWidth() const
{
    const int digits = wholeDigits();
    // Room for group separators and decimals: 7 digits with 2 decimals need 7 + 2 + 3 = 12 places.
    const int ownPlaces = digits + (digits > 4 ? (digits - 1) / 3 : 0) + (decimals() > 0 ? decimals() + 1 : 0);
    return widthOfCharacters(std::max(ownPlaces, int(currentMask().size())));
}

TxtNumber::TxtNumber(Window& window, Binding binding, NumberEntry::Style style)
    : NumberInput(window, std::move(binding)), m_style(style), m_entry({}, style)
{
    mask(currentMask().isEmpty() ? "999,999.99" : QString(currentMask()));
    lineEdit()->setContextMenuPolicy(Qt::PreventContextMenu);
}

void TxtNumber::maskChanged()
{
    m_entry = NumberEntry(currentMask(), m_style);
}

void TxtNumber::entered()
{
    // With the entry cleared, the old value is only shown, and the next digit does not add to it.
    m_entry.clear();
    show(value());
}

// Handles printable and erasing keys itself, since permits() refuses typing here; for other keys
// it returns false. Delete and Backspace both clear the whole number, not one digit. A locked box
// swallows these keys.
bool TxtNumber::keyPressed(QKeyEvent& event)
{
    const bool erases = event.key() == Qt::Key_Delete || event.key() == Qt::Key_Backspace;
    const bool printable = !event.text().isEmpty() && event.text().front().isPrint();
    if (!erases && !printable)
        return false;
    if (isLocked())
        return true;
    if (erases)
        m_entry.clear();
    if (erases || m_entry.press(event.text().front())) {
        show(m_entry.value());
        lineEdit()->end(false);
        // show() keeps the textChanged handler quiet, so the change is reported here.
        typed();
    }
    return true;
}

DateInput::DateInput(Window& window, Binding binding) : LineInput(window, std::move(binding), FieldType::Date) {}

bool DateInput::permits(QString& text, int&) const
{
    // Only the characters and the length are checked, because a half-typed date must pass; read()
    // decides whether it is a date.
    static const QRegularExpression shape("^[0-9. /-]{0,13}$");
    text.replace(',', '.'); // the number pad has a comma
    return shape.match(text).hasMatch();
}

std::optional<Value> DateInput::read() const
{
    if (const auto date = Date::parse(lineEdit()->text(), window().context().clock.today().year()))
        return Value(*date);
    return {};
}

MemoInput::MemoInput(Window& window, Binding binding, int lines)
    : Input(window, new QPlainTextEdit, std::move(binding), FieldType::Memo)
{
    wide();
    auto* edit = static_cast<QPlainTextEdit*>(widget());
    edit->setMinimumHeight(edit->fontMetrics().lineSpacing() * lines + 12);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    connect(edit, &QPlainTextEdit::textChanged, this, [this] { typed(); });
}

void MemoInput::show(const Value& value)
{
    auto* edit = static_cast<QPlainTextEdit*>(widget());
    // Does what m_showing does on one line: a value that is shown is not reported as typed.
    const QSignalBlocker quiet(edit);
    // setPlainText() would reset the cursor and the undo history, so an equal text is left alone.
    if (edit->toPlainText() != value.text())
        edit->setPlainText(value.text());
}

std::optional<Value> MemoInput::read() const
{
    return static_cast<QPlainTextEdit*>(widget())->toPlainText();
}

void MemoInput::setLocked(bool locked)
{
    Input::setLocked(locked);
    static_cast<QPlainTextEdit*>(widget())->setReadOnly(locked);
}

} // namespace zan
