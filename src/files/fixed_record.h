#pragma once

#include "core/code_page.h"
#include "core/date.h"
#include "core/number.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QString>

#include <concepts>
#include <initializer_list>
#include <vector>

// The fixed-width records of the files that banks and authorities take: each field at its place, at its width.
namespace zan {

struct FixedField {
    enum class Kind {
        Text,   ///< Left-aligned and blank-filled.
        Digits, ///< A whole number, right-aligned and zero-filled.
        Amount, ///< A number with `decimals` after a point, right-aligned and blank-filled.
        Date,   ///< yyyymmdd; the empty date is blank.
    };

    QString name; ///< What an error calls it.
    int width;
    Kind kind = Kind::Text;
    /// Only where the format says so does a longer text lose its end; elsewhere it is an error, as is a number that
    /// does not fit.
    bool cut = false;
    QString constant = {}; ///< What a text field holds when it is not set: "MUN".
    int decimals = 0;
};

/// A field of a layout found once by its name, for records that are filled many times.
struct FieldAt {
    int index;
};

/// The fields of a record in their order.
class RecordLayout {
public:
    RecordLayout(std::initializer_list<FixedField> fields) : RecordLayout(std::vector<FixedField>(fields)) {}
    /// For a layout that a table's definition gives.
    explicit RecordLayout(std::vector<FixedField> fields);

    const std::vector<FixedField>& fields() const { return m_fields; }
    /// The length of the record.
    int width() const { return m_width; }
    /// Where the field begins, counting from 1 as the formats do. Throws for a name that the layout lacks.
    int position(const QString& field) const;
    int position(int index) const { return m_positions[index]; }
    int indexOf(QAnyStringView field) const;
    /// Throws for a name that the layout lacks.
    FieldAt field(QAnyStringView name) const;
    /// A record of the layout whose fields are not set.
    const QString& blank() const { return m_blank; }

private:
    std::vector<FixedField> m_fields;
    std::vector<QByteArray> m_utf8Names; ///< For names given as literals.
    std::vector<int> m_positions;
    int m_width = 0;
    QString m_blank;
};

/// One record of a layout. A field that is not set is blank, or holds its constant.
///
/// Line breaks, tabs and other control characters become blanks before a text is cut or filled, so that no value can
/// split a record. Setting a value of the wrong kind, a text too long for a field that is not cut, a number too wide or
/// a fraction where digits go throws an Error that names the field.
class FixedRecord {
public:
    explicit FixedRecord(const RecordLayout& layout);

    FixedRecord& set(QAnyStringView field, const QString& text) { return set(FieldAt{indexOf(field)}, text); }
    FixedRecord& set(QAnyStringView field, const char* text) { return set(field, QString(text)); }
    FixedRecord& set(QAnyStringView field, const Number& number) { return set(FieldAt{indexOf(field)}, number); }
    template <std::integral Integer>
    FixedRecord& set(QAnyStringView field, Integer number)
    {
        return set(field, Number(number));
    }
    FixedRecord& set(QAnyStringView field, Date date) { return set(FieldAt{indexOf(field)}, date); }

    FixedRecord& set(FieldAt field, QStringView text);
    FixedRecord& set(FieldAt field, const char* text) { return set(field, QString(text)); }
    FixedRecord& set(FieldAt field, const Number& number);
    template <std::integral Integer>
    FixedRecord& set(FieldAt field, Integer number)
    {
        return set(field, Number(number));
    }
    FixedRecord& set(FieldAt field, Date date);

    /// Every field back to blank or its constant, for the next record of a file.
    void clear();

    /// Exactly the layout's width.
    const QString& text() const { return m_text; }

private:
    const FixedField& field(int index) const { return m_layout->fields()[index]; }
    /// The field's index; throws for a name that the layout lacks.
    int indexOf(QAnyStringView name) const;
    /// Puts the text at the field's place, cut to its width and blank-filled.
    void put(int index, QStringView text);
    void place(int index, const QString& text);
    /// A whole number at the field's place, right-aligned and filled, without making a text; false where it does not
    /// fit, which the slower way then tells.
    bool placeUnits(int index, qint64 units, int decimals, char16_t fill);

    const RecordLayout* m_layout;
    QString m_text;
    Date m_dateShown; ///< The last date set, whose digits are kept: the items of a file mostly share one.
    QString m_dateDigits;
};

/// A file of records, one a line ended by CR LF, in one code page and without an end-of-file mark.
class FixedWidthFile {
public:
    explicit FixedWidthFile(CodePage page) : m_page(page) {}

    /// Room for this many more records of the width.
    void reserve(qsizetype records, int width);
    void add(const FixedRecord& record);
    qsizetype lineCount() const { return m_lines; }

    const QByteArray& bytes() const { return m_bytes; }
    /// Whole or not at all: an earlier file of that name stays until the new one is complete.
    void write(const QString& path) const;

private:
    CodePage m_page;
    QByteArray m_bytes;
    qsizetype m_lines = 0;
};

} // namespace zan
