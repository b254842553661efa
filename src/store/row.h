#pragma once

#include "core/date.h"
#include "core/number.h"
#include "core/value.h"
#include "store/catalogue.h"

#include <QHash>
#include <memory>

namespace zan {

/// A row's stable number in its table. Stored order is the order of these; 0 means not stored yet.
using RecNo = qint64;

class RowType;

/// The base of the row types, which are generated from schema/: `#include "rows/zantovar.h"`.
/// Code names a column as a member; access by name is for what really is data.
struct Row {
    RecNo recno = 0;
    bool deleted = false;

    virtual ~Row() = default;
    virtual const RowType& type() const = 0;

    bool isStored() const { return recno != 0; }

    /// These throw for a name that the row type lacks and for a value of another kind. Null sets the blank.
    Value get(const QString& column) const;
    void set(const QString& column, const Value& value);
    Value get(int column) const;
    void set(int column, const Value& value);

    std::unique_ptr<Row> clone() const;
    void assign(const Row& other);

    /// The columns, by index, in which another row of the same type differs.
    std::vector<int> differences(const Row& other) const;

protected:
    Row() = default;
    Row(const Row&) = default;
    Row& operator=(const Row&) = default;
};

/// Whether two rows of one type hold the same values, whatever their record numbers.
bool sameValues(const Row& a, const Row& b);

/// A row type at run time: its table in schema/, and where each column lies in the struct.
class RowType {
public:
    enum class Storage { Text, Number, Integer, Date, Logical };
    struct Member {
        Storage storage;
        std::size_t offset;
    };
    using Create = std::unique_ptr<Row> (*)();
    using Assign = void (*)(Row&, const Row&);

    RowType(Table table, std::vector<Member> members, Create create, Assign assign);

    const QString& name() const { return m_table.name; }
    const Table& table() const { return m_table; }
    int columnCount() const { return static_cast<int>(m_members.size()); }
    const Column& column(int index) const { return m_table.columns[index]; }
    const Member& member(int index) const { return m_members[index]; }

    /// -1 when there is no such column. Letter case does not count.
    int indexOf(const QString& column) const;
    /// The column of a member of blank().
    int indexOfMember(const void* member) const;

    const Row& blank() const { return *m_blank; }
    std::unique_ptr<Row> create() const { return m_create(); }

private:
    friend struct Row;

    Table m_table;
    std::vector<Member> m_members;
    /// The columns of short plain names, by a hash of the name that letter case does not change, for a type whose
    /// names are all in small letters: open addressing over slots that hold the name itself, an index of -1 marking
    /// an empty one. Other names are found in m_indexByName.
    struct Slot {
        quint32 hash = 0;
        int size = 0;
        char name[12] = {};
        int index = -1;
    };
    std::vector<Slot> m_slots;
    QHash<QString, int> m_indexByName;
    Create m_create;
    Assign m_assign;
    std::unique_ptr<Row> m_blank;
};

/// Every table of schema/, in name order.
const std::vector<const RowType*>& allRowTypes();
/// Null for a table that schema/ does not describe.
const RowType* rowTypeNamed(const QString& table);

/// A column of a row type; `&Zantovar::zan11` converts to it.
class ColumnRef {
public:
    ColumnRef(const RowType& type, int index) : m_type(&type), m_index(index) {}
    /// Throws for a name that the row type lacks.
    ColumnRef(const RowType& type, const QString& name);

    template <class R, class T>
    ColumnRef(T R::*member)
        : m_type(&R::rowType()), m_index(m_type->indexOfMember(&(static_cast<const R&>(m_type->blank()).*member)))
    {
    }

    const RowType& rowType() const { return *m_type; }
    int index() const { return m_index; }
    const QString& name() const { return declared().name; }
    /// The column as schema/ has it. Database::column() tells how a company has it.
    const Column& declared() const { return m_type->column(m_index); }

    Value get(const Row& row) const { return row.get(m_index); }
    void set(Row& row, const Value& value) const { row.set(m_index, value); }

    bool operator==(const ColumnRef&) const = default;

private:
    const RowType* m_type;
    int m_index;
};

/// A copy that can be inserted as a new row, here or in another database.
template <class R>
R unstoredCopy(R row)
{
    row.recno = 0;
    row.deleted = false;
    return row;
}

} // namespace zan
