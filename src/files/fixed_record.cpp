#include "files/fixed_record.h"

#include "core/error.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "files/sheet_formats.h"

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

/// A negative number keeps its sign in front of the zeros.
QString zeroFilled(const QString& digits, int width)
{
    return digits.startsWith(u'-') ? u'-' + digits.mid(1).rightJustified(width - 1, u'0')
                                   : digits.rightJustified(width, u'0');
}

} // namespace

RecordLayout::RecordLayout(std::vector<FixedField> fields) : m_fields(std::move(fields))
{
    for (const FixedField& field : m_fields) {
        if (field.width <= 0 || indexOf(field.name) != static_cast<int>(m_positions.size()))
            throw Error("Hibás rekordleírás: " + field.name);
        m_positions.push_back(m_width + 1);
        m_width += field.width;
    }
}

int RecordLayout::indexOf(const QString& field) const
{
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name == field)
            return static_cast<int>(i);
    return -1;
}

int RecordLayout::position(const QString& field) const
{
    const int index = indexOf(field);
    if (index < 0)
        throw Error("A rekordban nincs ilyen mező: " + field);
    return m_positions[index];
}

FixedRecord::FixedRecord(const RecordLayout& layout) : m_layout(&layout)
{
    for (const FixedField& field : layout.fields())
        m_values.push_back(padRight(field.constant, field.width));
}

FixedRecord& FixedRecord::set(const QString& name, const QString& text)
{
    const int index = m_layout->indexOf(name);
    if (index < 0)
        throw Error("A rekordban nincs ilyen mező: " + name);
    const FixedField& f = field(index);
    if (f.kind != Kind::Text)
        throwWrongKind(f);
    const QString value = onOneLine(text);
    if (value.size() > f.width && !f.cut)
        throwTooWide(f, value);
    m_values[index] = padRight(value, f.width);
    return *this;
}

FixedRecord& FixedRecord::set(const QString& name, const Number& number)
{
    const int index = m_layout->indexOf(name);
    if (index < 0)
        throw Error("A rekordban nincs ilyen mező: " + name);
    const FixedField& f = field(index);
    if (f.kind == Kind::Digits) {
        if (!number.isInteger())
            throw Error(ErrorKind::Overflow,
                        QString("A(z) %1 mezőbe csak egész szám kerülhet: %2").arg(f.name, number.toString()));
        place(index, zeroFilled(number.toString(0), f.width));
    } else if (f.kind == Kind::Amount) {
        place(index, number.toString(f.decimals).rightJustified(f.width));
    } else {
        throwWrongKind(f);
    }
    return *this;
}

FixedRecord& FixedRecord::set(const QString& name, Date date)
{
    const int index = m_layout->indexOf(name);
    if (index < 0)
        throw Error("A rekordban nincs ilyen mező: " + name);
    if (field(index).kind != Kind::Date)
        throwWrongKind(field(index));
    place(index, date.isEmpty() ? QString() : date.toDigits());
    return *this;
}

void FixedRecord::place(int index, const QString& text)
{
    const FixedField& f = field(index);
    if (text.size() > f.width)
        throwTooWide(f, text);
    m_values[index] = f.kind == Kind::Text || f.kind == Kind::Date ? padRight(text, f.width) : text;
}

QString FixedRecord::text() const
{
    QString record;
    record.reserve(m_layout->width());
    for (const QString& value : m_values)
        record += value;
    return record;
}

void FixedWidthFile::add(const FixedRecord& record)
{
    m_bytes += encode(record.text(), m_page);
    m_bytes += "\r\n";
    ++m_lines;
}

void FixedWidthFile::write(const QString& path) const
{
    writeFile(path, m_bytes);
}

} // namespace zan
