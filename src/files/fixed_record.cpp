/*
 * Builds lines of fixed width, in which each field owns a range of columns laid down by a
 * RecordLayout. A FixedRecord starts from the layout's blank line; its setters check the kind of
 * the field and overwrite its range, and FixedWidthFile encodes the finished line and closes it
 * with CR and LF. The record keeps a pointer to its layout, which must therefore outlive it. A
 * value too wide for its field throws, except for text in a field marked `cut`. With clear() one
 * record can serve for many lines.
 */
#include "files/fixed_record.h"

#include "core/error.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "files/sheet_formats.h"

#include <cstring>

namespace zan {
namespace {

using Kind = FixedField::Kind;

[[noreturn]] void throwTooWide(const FixedField& field, const QString& value)
{
    throw Error(
        ErrorKind::Overflow,
        QString("Az adat nem fér a(z) %1 mezőbe (%2 karakter): %3").arg(field.name).arg(field.width).arg(value));
}

[[noreturn]] void throwWrongKind(const FixedField& field)
{
    throw Error(QString("A(z) %1 mező más fajta adatot vár.").arg(field.name));
}

/// Whether a line break, a tab or another character below the blank is in the text: four characters at a time, since
/// every field of every record is looked at.
bool hasControl(QStringView text)
{
    const char16_t* const in = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 four = 0;
        // Copied, because the text need not begin at an address aligned for eight bytes.
        std::memcpy(&four, in + i, sizeof four);
        // A character below the blank has nothing in its upper eleven bits: a lane of zero once they are kept.
        const quint64 upper = four & 0xffe0'ffe0'ffe0'ffe0ULL;
        // Taking one from each lane sets its top bit if the lane was zero. A borrow can reach a
        // neighbour only from such a lane, so the yes or no stays right. A tab, 0x0009, leaves
        // zero under the mask and is found; a blank, 0x0020, survives it and is not.
        if ((upper - 0x0001'0001'0001'0001ULL) & ~upper & 0x8000'8000'8000'8000ULL)
            return true;
    }
    for (; i < size; ++i)
        if (in[i] < u' ')
            return true;
    return false;
}

/// A negative number keeps its sign in front of the zeros.
QString zeroFilled(const QString& digits, int width)
{
    // -42 in a field of 6 becomes -00042.
    return digits.startsWith(u'-') ? u'-' + digits.mid(1).rightJustified(width - 1, u'0')
                                   : digits.rightJustified(width, u'0');
}

} // namespace

RecordLayout::RecordLayout(std::vector<FixedField> fields) : m_fields(std::move(fields))
{
    // indexOf() searches only the names added so far, and a field's own name is added after the
    // check, so what it finds is a true duplicate.
    for (const FixedField& field : m_fields) {
        if (field.width <= 0 || indexOf(field.name) >= 0)
            throw Error("Hibás rekordleírás: " + field.name);
        m_utf8Names.push_back(field.name.toUtf8());
        // Positions count from 1: fields of width 3 and 5 stand at 1 and 4.
        m_positions.push_back(m_width + 1);
        m_width += field.width;
        // Constants are part of the blank line, so a new or cleared record already has them.
        m_blank += padRight(field.constant, field.width);
    }
}

// Returns -1 for an unknown name. Upper and lower case differ.
int RecordLayout::indexOf(QAnyStringView field) const
{
    return field.visit([&](auto name) {
        for (std::size_t i = 0; i < m_utf8Names.size(); ++i) {
            bool same = false;
            // A UTF-8 name is compared byte for byte with the names converted in the constructor,
            // which spares a conversion at each lookup.
            if constexpr (std::is_same_v<decltype(name), QUtf8StringView>)
                same = QByteArrayView(reinterpret_cast<const char*>(name.data()), name.size()) == m_utf8Names[i];
            else
                same = m_fields[i].name == name;
            if (same)
                return static_cast<int>(i);
        }
        return -1;
    });
}

int RecordLayout::position(const QString& field) const
{
    const int index = indexOf(field);
    if (index < 0)
        throw Error("A rekordban nincs ilyen mező: " + field);
    return m_positions[index];
}

// Keeping the result spares the search by name in later calls of set(). The index holds only for
// this layout.
FieldAt RecordLayout::field(QAnyStringView name) const
{
    const int index = indexOf(name);
    if (index < 0)
        throw Error("A rekordban nincs ilyen mező: " + name.toString());
    return {index};
}

FixedRecord::FixedRecord(const RecordLayout& layout) : m_layout(&layout), m_text(layout.blank()) {}

int FixedRecord::indexOf(QAnyStringView name) const
{
    return m_layout->field(name).index;
}

void FixedRecord::clear()
{
    const QString& blank = m_layout->blank();
    // Until something is put in, the text shares its data with the layout's blank line and there
    // is nothing to undo. After that the characters are copied over the record's own.
    if (m_text.constData() != blank.constData())
        std::copy(blank.begin(), blank.end(), m_text.data());
}

// Cuts without notice what does not fit, so callers check the width first. Blanks over the rest of
// the range remove a longer earlier value.
void FixedRecord::put(int index, QStringView text)
{
    const int width = field(index).width;
    const qsizetype length = std::min<qsizetype>(text.size(), width);
    QChar* at = m_text.data() + m_layout->position(index) - 1;
    std::copy_n(text.data(), length, at);
    std::fill(at + length, at + width, u' ');
}

FixedRecord& FixedRecord::set(FieldAt at, QStringView text)
{
    const FixedField& f = field(at.index);
    if (f.kind != Kind::Text)
        throwWrongKind(f);
    // A line break inside a value would split the record. The width is checked after the text is
    // brought onto one line, as that may change its length.
    if (hasControl(text)) {
        const QString value = onOneLine(text.toString());
        if (value.size() > f.width && !f.cut)
            throwTooWide(f, value);
        put(at.index, value);
    } else {
        if (text.size() > f.width && !f.cut)
            throwTooWide(f, text.toString());
        put(at.index, text);
    }
    return *this;
}

// The quick way for numbers, without a temporary string. If the sign, digits and point do not fit,
// it returns false before touching the record, and the caller goes on to place(), which reports
// the error.
bool FixedRecord::placeUnits(int index, qint64 units, int decimals, char16_t fill)
{
    // The digits from the right, with the point before the last `decimals` of them.
    char16_t digits[32];
    char16_t* const end = std::end(digits);
    char16_t* start = end;
    // Negated as unsigned, because the smallest qint64 has no positive counterpart.
    quint64 magnitude = units < 0 ? 0 - quint64(units) : quint64(units);
    // Runs on until there is a digit before the point: 5 units with 2 decimals give 5, 0, the
    // point and 0 from the right, which reads 0.05.
    for (int place = 0; magnitude > 0 || place <= decimals; ++place) {
        if (decimals > 0 && place == decimals)
            *--start = u'.';
        *--start = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    }
    const bool negative = units < 0;
    const qsizetype length = end - start;
    const int width = field(index).width;
    if (length + negative > width)
        return false;
    QChar* at = m_text.data() + m_layout->position(index) - 1;
    const qsizetype padding = width - length - negative;
    // A negative number keeps its sign in front of the zeros, or next to its digits among blanks.
    if (fill == u'0') {
        if (negative)
            *at++ = u'-';
        at = std::fill_n(at, padding, QChar(u'0'));
    } else {
        at = std::fill_n(at, padding, QChar(u' '));
        if (negative)
            *at++ = u'-';
    }
    std::copy(start, end, at);
    return true;
}

FixedRecord& FixedRecord::set(FieldAt at, const Number& number)
{
    const FixedField& f = field(at.index);
    if (f.kind == Kind::Digits) {
        if (!number.isInteger())
            throw Error(ErrorKind::Overflow,
                        QString("A(z) %1 mezőbe csak egész szám kerülhet: %2").arg(f.name, number.toString()));
        const std::optional<qint64> units = number.toScaled(0);
        if (!units || !placeUnits(at.index, *units, 0, u'0'))
            place(at.index, zeroFilled(number.toString(0), f.width));
    } else if (f.kind == Kind::Amount) {
        // Whole amounts take the quick way; one with a fraction is left to toString() with the
        // field's decimals.
        const std::optional<qint64> units = number.isInteger() ? number.toScaled(f.decimals) : std::nullopt;
        if (!units || !placeUnits(at.index, *units, f.decimals, u' '))
            place(at.index, number.toString(f.decimals).rightJustified(f.width));
    } else {
        throwWrongKind(f);
    }
    return *this;
}

FixedRecord& FixedRecord::set(FieldAt at, Date date)
{
    if (field(at.index).kind != Kind::Date)
        throwWrongKind(field(at.index));
    // An empty date leaves the field blank.
    if (date.isEmpty()) {
        place(at.index, QString());
        return *this;
    }
    // The digits of the last date are kept, so a record reused for many lines converts a date only
    // when it changes. Empty digits mean that none has been converted yet.
    if (date != m_dateShown || m_dateDigits.isEmpty()) {
        m_dateDigits = date.toDigits();
        m_dateShown = date;
    }
    place(at.index, m_dateDigits);
    return *this;
}

// Unlike put(), it throws for a value that is too wide, even if the field is marked `cut`.
void FixedRecord::place(int index, const QString& text)
{
    const FixedField& f = field(index);
    if (text.size() > f.width)
        throwTooWide(f, text);
    put(index, text);
}

void FixedWidthFile::reserve(qsizetype records, int width)
{
    // The two extra bytes are the line end that add() writes.
    m_bytes.reserve(m_bytes.size() + records * (width + 2));
}

void FixedWidthFile::add(const FixedRecord& record)
{
    const QString& text = record.text();
    const qsizetype start = m_bytes.size();
    // Room for one byte for each character and the line end, so encodeInto() must not write more
    // than that.
    m_bytes.resize(start + text.size() + 2);
    char* end = encodeInto(text, m_page, m_bytes.data() + start);
    end[0] = '\r';
    end[1] = '\n';
    ++m_lines;
}

void FixedWidthFile::write(const QString& path) const
{
    writeFile(path, m_bytes);
}

} // namespace zan
