/*
 * Reads, writes, copies and compares rows through the run-time description of their struct, and
 * builds that description. RowType::indexOf turns a column name into an index, and the index gives
 * the member's storage kind and offset, by which the typed cell is reached. Access by name passes
 * through ColumnRef, which throws for an unknown name; access by index does no such check.
 * defineRowType makes the RowType that the rest relies on from a list of column definitions.
 */
#include "store/row.h"

#include "core/error.h"
#include "store/cell.h"
#include "store/row_definition.h"

#include <algorithm>
#include <cstring>

namespace zan {

namespace {

// Reads `b` at the offset and with the cell type of a's column, so both rows must be of one type.
bool sameCell(const Row& a, const Row& b, const RowType::Member& member)
{
    return visitCell(a, member, [&]<class T>(const T& cell) { return cell == cellOf<T>(b, member); });
}

constexpr int longestPlainName = 12;

/// A name of up to longestPlainName ASCII characters in small letters, the rest of it zeros, with a hash of it.
struct PlainName {
    quint32 hash = 2166136261u;
    int size = 0;
    char name[longestPlainName] = {};
};

/// False, and `plain` not to be used, for a name of other characters or a longer one.
bool readPlainName(QStringView text, PlainName& plain)
{
    // Tested before anything is written, since the name is copied into an array of this length.
    if (text.size() > longestPlainName)
        return false;
    const char16_t* units = text.utf16();
    plain.size = static_cast<int>(text.size());
    for (int i = 0; i < plain.size; ++i) {
        char16_t unit = units[i];
        if (unit >= 0x80)
            return false;
        // Lowered before it is stored and hashed, so "ZAN11" and "zan11" give the same five
        // characters and the same hash.
        if (unit >= u'A' && unit <= u'Z')
            unit += u'a' - u'A';
        plain.name[i] = static_cast<char>(unit);
        plain.hash = (plain.hash ^ unit) * 16777619u;
    }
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
    // An int member holds no fraction, so the number is rounded first.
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
    // A row type is known by its address. The assign function casts both rows to one struct
    // without a test, so this must come first.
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
    // The types are compared first because differences() would read `b` at a's offsets. The
    // deleted mark is no column, so it does not count either.
    return &a.type() == &b.type() && a.differences(b).empty();
}

RowType::RowType(Table table, std::vector<Member> members, Create create, Assign assign)
    : m_table(std::move(table)), m_members(std::move(members)), m_create(create), m_assign(assign), m_blank(create())
{
    for (int index = 0; index < columnCount(); ++index)
        m_indexByName.insert(column(index).name, index);
    static_assert(sizeof(Slot) == sizeof(PlainName) + sizeof(int));
    // A power of two, so that a mask can stand for the remainder, and at least twice the columns,
    // so that a search always meets an empty slot and ends. Five columns need 10, which gives 16
    // slots and a mask of 15.
    std::size_t slots = 2;
    while (slots < 2 * m_members.size())
        slots *= 2;
    m_slots.resize(slots);
    for (int index = 0; index < columnCount(); ++index) {
        const QString& name = column(index).name;
        PlainName plain;
        if (!readPlainName(name, plain)) // a name beyond these answers only to a name beyond these
            continue;
        if (QLatin1StringView(plain.name, plain.size) != name) { // a capital: every name is found by the names
            m_slots.clear();
            break;
        }
        // A taken slot sends the name on to the next one, from the last back to the first;
        // indexOf() must walk the same way.
        std::size_t slot = plain.hash & (slots - 1);
        while (m_slots[slot].index >= 0)
            slot = (slot + 1) & (slots - 1);
        m_slots[slot] = {plain.hash, plain.size, {}, index};
        std::copy_n(plain.name, plain.size, m_slots[slot].name);
    }
    // Rules and dictionaries name columns in capitals: found at once rather than after a lower-casing.
    for (int index = 0; index < columnCount(); ++index) {
        const QString& name = column(index).name;
        const QString upper = name.toUpper();
        // Kept only if lowering it gives the name back: "ß" becomes "SS" and then "ss", so such a
        // name gets no second entry. A column really named so keeps its own index.
        if (upper != name && upper.toLower() == name && !m_indexByName.contains(upper))
            m_indexByName.insert(upper, index);
    }
}

int RowType::indexOf(const QString& column) const
{
    // Code names columns in every case, and most often: a short plain name is found without a lowered copy of it,
    // in the slots alone.
    if (PlainName plain; !m_slots.empty() && readPlainName(column, plain)) {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = plain.hash & mask; m_slots[slot].index >= 0; slot = (slot + 1) & mask) {
            const Slot& found = m_slots[slot];
            if (found.hash == plain.hash && found.size == plain.size
                && std::memcmp(found.name, plain.name, sizeof plain.name) == 0)
                return found.index;
        }
        return -1;
    }
    // Tried as given first, which spares the lowered copy for a name spelt as declared or wholly
    // in capitals.
    const int index = m_indexByName.value(column, -1);
    return index >= 0 ? index : m_indexByName.value(column.toLower(), -1);
}

int RowType::indexOfMember(const void* member) const
{
    // The address must lie within blank(), and the members must stand in rising offset for the
    // search. With offsets 16, 40 and 48, an address 40 bytes in gives 1. An address between
    // columns would give the next column, not -1.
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
        // Column and member are added in the same turn, so one index serves both lists; the table
        // must therefore arrive without columns.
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
