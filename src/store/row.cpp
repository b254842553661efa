#include "store/row.h"

#include "core/error.h"
#include "store/cell.h"
#include "store/row_definition.h"

#include <algorithm>
#include <optional>

namespace zan {

namespace {

bool sameCell(const Row& a, const Row& b, const RowType::Member& member)
{
    return visitCell(a, member, [&]<class T>(const T& cell) { return cell == cellOf<T>(b, member); });
}

constexpr char16_t lowered(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit;
}

/// A hash of the name in small letters, for a name of ASCII characters only; nothing for any other.
std::optional<quint32> plainNameHash(QStringView name)
{
    quint32 hash = 2166136261u;
    for (const QChar c : name) {
        if (c.unicode() >= 0x80)
            return std::nullopt;
        hash = (hash ^ lowered(c.unicode())) * 16777619u;
    }
    return hash;
}

/// Whether `name` is `column` in small letters.
bool isLowered(QStringView column, QStringView name)
{
    if (column.size() != name.size())
        return false;
    for (qsizetype i = 0; i < column.size(); ++i)
        if (lowered(column[i].unicode()) != name[i].unicode())
            return false;
    return true;
}

} // namespace

Value Row::get(const QString& column) const
{
    return ColumnRef(type(), column).get(*this);
}

void Row::set(const QString& column, const Value& value)
{
    ColumnRef(type(), column).set(*this, value);
}

Value Row::get(int column) const
{
    return visitCell(*this, type().member(column), [](const auto& cell) { return Value(cell); });
}

void Row::set(int column, const Value& value)
{
    const RowType::Member& member = type().member(column);
    switch (member.storage) {
    case RowType::Storage::Text: cellOf<QString>(*this, member) = value.text(); break;
    case RowType::Storage::Number: cellOf<Number>(*this, member) = value.number(); break;
    case RowType::Storage::Integer: cellOf<int>(*this, member) = round(value.number()).toInt(); break;
    case RowType::Storage::Date: cellOf<Date>(*this, member) = value.date(); break;
    case RowType::Storage::Logical: cellOf<bool>(*this, member) = value.logical(); break;
    }
}

std::unique_ptr<Row> Row::clone() const
{
    std::unique_ptr<Row> copy = type().create();
    copy->assign(*this);
    return copy;
}

void Row::assign(const Row& other)
{
    if (&other.type() != &type())
        throw Error(QString("Eltérő táblák sorai: %1, %2").arg(type().name(), other.type().name()));
    type().m_assign(*this, other);
}

std::vector<int> Row::differences(const Row& other) const
{
    const RowType& rowType = type();
    std::vector<int> columns;
    for (int column = 0; column < rowType.columnCount(); ++column) {
        if (!sameCell(*this, other, rowType.member(column)))
            columns.push_back(column);
    }
    return columns;
}

bool sameValues(const Row& a, const Row& b)
{
    return &a.type() == &b.type() && a.differences(b).empty();
}

RowType::RowType(Table table, std::vector<Member> members, Create create, Assign assign)
    : m_table(std::move(table)), m_members(std::move(members)), m_create(create), m_assign(assign), m_blank(create())
{
    for (int index = 0; index < columnCount(); ++index)
        m_indexByName.insert(column(index).name, index);
    std::size_t slots = 2;
    while (slots < 2 * m_members.size())
        slots *= 2;
    m_slots.resize(slots);
    for (int index = 0; index < columnCount() && !m_slots.empty(); ++index) {
        const QString& name = column(index).name;
        const std::optional<quint32> hash = plainNameHash(name);
        if (!hash) // a name beyond ASCII answers only to a name beyond ASCII
            continue;
        if (!isLowered(name, name)) { // a capital: every name is found by the names themselves
            m_slots.clear();
            break;
        }
        std::size_t slot = *hash & (slots - 1);
        while (m_slots[slot].index >= 0)
            slot = (slot + 1) & (slots - 1);
        m_slots[slot] = {*hash, index};
    }
    // Rules and dictionaries name columns in capitals: found at once rather than after a lower-casing.
    for (int index = 0; index < columnCount(); ++index) {
        const QString& name = column(index).name;
        const QString upper = name.toUpper();
        if (upper != name && upper.toLower() == name && !m_indexByName.contains(upper))
            m_indexByName.insert(upper, index);
    }
}

int RowType::indexOf(const QString& column) const
{
    // Code names columns in every case, and most often: a plain name is found without a lowered copy of it.
    if (!m_slots.empty())
        if (const std::optional<quint32> hash = plainNameHash(column)) {
            const std::size_t mask = m_slots.size() - 1;
            for (std::size_t slot = *hash & mask; m_slots[slot].index >= 0; slot = (slot + 1) & mask)
                if (m_slots[slot].hash == *hash && isLowered(column, this->column(m_slots[slot].index).name))
                    return m_slots[slot].index;
            return -1;
        }
    const int index = m_indexByName.value(column, -1);
    return index >= 0 ? index : m_indexByName.value(column.toLower(), -1);
}

int RowType::indexOfMember(const void* member) const
{
    const std::size_t offset = static_cast<const char*>(member) - reinterpret_cast<const char*>(m_blank.get());
    return static_cast<int>(std::ranges::lower_bound(m_members, offset, {}, &Member::offset) - m_members.begin());
}

const RowType* rowTypeNamed(const QString& table)
{
    for (const RowType* type : allRowTypes()) {
        if (type->name().compare(table, Qt::CaseInsensitive) == 0)
            return type;
    }
    return nullptr;
}

ColumnRef::ColumnRef(const RowType& type, const QString& name) : m_type(&type), m_index(type.indexOf(name))
{
    if (m_index < 0)
        throw Error(QString("Nincs ilyen adatmező: %1.%2").arg(type.name(), name));
}

RowType defineRowType(Table table, std::span<const ColumnDefinition> columns, RowType::Create create,
                      RowType::Assign assign)
{
    std::vector<RowType::Member> members;
    for (const ColumnDefinition& column : columns) {
        table.columns.push_back({{column.name, column.type, column.width, column.decimals, column.caption},
                                 column.comment,
                                 column.mask,
                                 *column.defaultValue ? converted(column.defaultValue, column.type) : Value(),
                                 column.rule,
                                 column.message,
                                 column.since,
                                 column.optional});
        members.push_back({column.storage, column.offset});
    }
    return {std::move(table), std::move(members), create, assign};
}

} // namespace zan
