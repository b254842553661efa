/*
 * Finds columns by name regardless of case and fills new rows with blanks that match their field
 * types. DataTable searches its fields anew at each call, while ColumnPlaces builds a hash once
 * and does not follow later changes to the names.
 */
#include "core/data_table.h"

#include "core/error.h"

namespace zan {

Value blankValue(FieldType type)
{
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo: return QString();
    case FieldType::Number:
    case FieldType::Currency: return Number();
    case FieldType::Date: return Date();
    case FieldType::Logical: return false;
    }
    return {};
}

ColumnPlaces::ColumnPlaces(const std::vector<QString>& names)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        add(names[i], int(i));
}

ColumnPlaces::ColumnPlaces(const std::vector<Field>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        add(fields[i].name, int(i));
}

void ColumnPlaces::add(const QString& name, int at)
{
    const QString key = name.toLower();
    // A later column of the same name must not replace the first, which indexOf would find too.
    if (!m_places.contains(key))
        m_places.insert(key, at);
}

int ColumnPlaces::operator[](const QString& name) const
{
    // A name the program writes is mostly in small letters already.
    const auto found = m_places.constFind(name);
    // The keys are in small letters, so a direct hit saves the conversion; "Name" misses and is
    // looked up again as "name".
    return found != m_places.cend() ? *found : m_places.value(name.toLower(), -1);
}

int DataTable::indexOf(const QString& name) const
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

const Value& DataTable::at(std::size_t row, const QString& name) const
{
    const int column = indexOf(name);
    if (column < 0)
        throw Error("Nincs ilyen adatmező: " + name);
    // Both steps are checked: a row out of range throws std::out_of_range.
    return rows.at(row).at(column);
}

Value& DataTable::at(std::size_t row, const QString& name)
{
    return const_cast<Value&>(std::as_const(*this).at(row, name));
}

std::vector<Value>& DataTable::addRow()
{
    // The reference holds only until rows grows again.
    auto& row = rows.emplace_back();
    row.reserve(fields.size());
    for (const Field& field : fields)
        row.push_back(blankValue(field.type));
    return row;
}

} // namespace zan
