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
        if (field.width <= 0 || indexOf(field.name) >= 0)
            throw Error("Hibás rekordleírás: " + field.name);
        m_utf8Names.push_back(field.name.toUtf8());
        m_positions.push_back(m_width + 1);
        m_width += field.width;
        m_blank += padRight(field.constant, field.width);
    }
}

int RecordLayout::indexOf(QAnyStringView field) const
{
    return field.visit([&](auto name) {
        for (std::size_t i = 0; i < m_utf8Names.size(); ++i) {
            bool same = false;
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

FixedRecord::FixedRecord(const RecordLayout& layout) : m_layout(&layout), m_text(layout.blank()) {}

int FixedRecord::indexOf(QAnyStringView name) const
{
    const int index = m_layout->indexOf(name);
    if (index < 0)
        throw Error("A rekordban nincs ilyen mező: " + name.toString());
    return index;
}

void FixedRecord::put(int index, QStringView text)
{
    const int width = field(index).width;
    const qsizetype length = std::min<qsizetype>(text.size(), width);
    QChar* at = m_text.data() + m_layout->position(index) - 1;
    std::copy_n(text.data(), length, at);
    std::fill(at + length, at + width, u' ');
}

FixedRecord& FixedRecord::set(QAnyStringView name, const QString& text)
{
    const int index = indexOf(name);
    const FixedField& f = field(index);
    if (f.kind != Kind::Text)
        throwWrongKind(f);
    const QString value = onOneLine(text);
    if (value.size() > f.width && !f.cut)
        throwTooWide(f, value);
    put(index, value);
    return *this;
}

FixedRecord& FixedRecord::set(QAnyStringView name, const Number& number)
{
    const int index = indexOf(name);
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

FixedRecord& FixedRecord::set(QAnyStringView name, Date date)
{
    const int index = indexOf(name);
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
    put(index, text);
}

void FixedWidthFile::add(const FixedRecord& record)
{
    const QString& text = record.text();
    const qsizetype start = m_bytes.size();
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
