#pragma once

#include "core/value.h"

#include <QHash>
#include <QString>

#include <vector>

namespace zan {

enum class FieldType { Text, Number, Date, Logical, Memo, Currency };

struct Field {
    QString name;
    FieldType type = FieldType::Text;
    int width = 0; ///< In characters; of a number, with its sign, point and decimals.
    int decimals = 0;
    QString caption = {};

    bool operator==(const Field&) const = default;
};

/// The empty text, zero, the empty date or false.
Value blankValue(FieldType type);

/// The places of columns by name, whatever the case of the name, found at once where a loop asks for a column of
/// every row; of two columns of one name, the first.
class ColumnPlaces {
public:
    ColumnPlaces() = default;
    explicit ColumnPlaces(const std::vector<QString>& names);
    explicit ColumnPlaces(const std::vector<Field>& fields);

    /// -1 if there is none.
    int operator[](const QString& name) const;

private:
    void add(const QString& name, int at);

    QHash<QString, int> m_places; ///< By the name in small letters.
};

/// A table in memory: what a dBase file holds, an export writes and a report prints.
struct DataTable {
    std::vector<Field> fields;
    std::vector<std::vector<Value>> rows = {}; ///< Each with one value for each field.

    /// The position of a field, whatever the case of its name; -1 if there is none.
    int indexOf(const QString& name) const;

    /// Throws if there is no such field.
    const Value& at(std::size_t row, const QString& name) const;
    Value& at(std::size_t row, const QString& name);

    /// Appends a row of blank values.
    std::vector<Value>& addRow();
};

} // namespace zan
