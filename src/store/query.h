#pragma once

#include "store/row.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace zan {

class Database;
struct StoredTable;

enum class Is { Equal, NotEqual, Less, AtMost, Greater, AtLeast, Prefixed, OneOf };

/// Keys compare exactly; Hungarian is for names.
enum class Order { Ascending, Descending, Hungarian };

/// Some rows of one table, whatever its row type. Without an order they come in stored order, and ties always fall
/// to it. Deleted rows are left out unless asked for. A column that the database lacks reads as blank, and a table
/// that it lacks as empty.
class Selection {
public:
    Selection(const Database& db, const RowType& type) : m_db(&db), m_type(&type) {}

    Selection& where(ColumnRef column, Is test, const Value& value);
    Selection& whereOneOf(ColumnRef column, std::vector<Value> values);
    Selection& whereRecno(RecNo recno);
    Selection& orderBy(ColumnRef column, Order order = Order::Ascending);
    /// Reads just these columns and leaves the others blank: for long lists. Never save such a row.
    Selection& only(std::vector<ColumnRef> columns);
    Selection& withDeleted();

    const RowType& rowType() const { return *m_type; }

    qint64 count() const;
    bool exists() const;
    std::vector<Value> values(ColumnRef column) const;
    /// Each value once, in no particular order: one pass over the table, or over a tag that begins with the column.
    std::vector<Value> distinctValues(ColumnRef column) const;
    Number sum(ColumnRef column) const;
    std::vector<std::unique_ptr<Row>> rows() const;
    /// The chosen columns, or all that the database has, for an export or a report.
    DataTable toDataTable() const;
    /// Calls `take` with each row's record number and the values of the chosen columns, in the order of only(), as
    /// the row type declares them, without making a row: for a few columns of a long table. A column that the database
    /// lacks reads as blank. Rows come in the selection's order; ordering by names alone is not served here.
    void scan(const std::function<void(RecNo recno, const std::vector<Value>& values)>& take) const;

    /// The same tests and order for a row in memory.
    bool matches(const Row& row) const;
    bool comesBefore(const Row& a, const Row& b) const;

protected:
    /// Reads each row into the blank one that `next` supplies. Rows ordered by names come in stored order, and the
    /// result tells where each must stand: put them there with arrange().
    std::vector<int> fetch(const std::function<Row&()>& next, int limit = -1) const;
    /// Puts the items in the order that fetch() gave; nothing to do if it gave none.
    template <class T>
    static void arrange(std::vector<T>& items, const std::vector<int>& order)
    {
        if (order.empty())
            return;
        std::vector<T> arranged;
        arranged.reserve(items.size());
        for (const int item : order)
            arranged.push_back(std::move(items[item]));
        items = std::move(arranged);
    }

private:
    friend class Database;
    friend class SelectionSql;

    struct Condition {
        int column;
        Is test;
        std::vector<Value> values;
    };
    struct Key {
        int column;
        Order order;
    };

    int indexOf(ColumnRef column) const;
    /// Whether the rows are sorted in memory rather than in SQL: when every key is a name.
    bool sortsByNamesHere(const StoredTable& table, int limit) const;

    const Database* m_db;
    const RowType* m_type;
    std::vector<Condition> m_conditions;
    std::vector<Key> m_order;
    std::vector<int> m_only;
    std::optional<RecNo> m_recno;
    bool m_withDeleted = false;
};

/// A selection whose columns and values the compiler checks:
///
///     db.from<Zanber>().where(&Zanber::ber11, zan11).where(&Zanber::ber12, Is::AtMost, "03").all()
template <class R>
class Query : public Selection {
public:
    explicit Query(const Database& db) : Selection(db, R::rowType()) {}

    template <class T>
    Query& where(T R::*column, Is test, const std::type_identity_t<T>& value)
    {
        Selection::where(column, test, value);
        return *this;
    }
    template <class T>
    Query& where(T R::*column, const std::type_identity_t<T>& value)
    {
        return where(column, Is::Equal, value);
    }
    template <class T>
    Query& whereOneOf(T R::*column, const std::vector<std::type_identity_t<T>>& values)
    {
        Selection::whereOneOf(column, {values.begin(), values.end()});
        return *this;
    }
    Query& whereRecno(RecNo recno)
    {
        Selection::whereRecno(recno);
        return *this;
    }
    template <class T>
    Query& orderBy(T R::*column, Order order = Order::Ascending)
    {
        Selection::orderBy(column, order);
        return *this;
    }
    template <class... T>
    Query& only(T R::*... columns)
    {
        Selection::only({columns...});
        return *this;
    }
    Query& withDeleted()
    {
        Selection::withDeleted();
        return *this;
    }

    std::vector<R> all() const
    {
        std::vector<R> found;
        arrange(found, fetch([&]() -> Row& { return found.emplace_back(); }));
        return found;
    }
    std::optional<R> first() const
    {
        std::optional<R> found;
        fetch([&]() -> Row& { return found.emplace(); }, 1);
        return found;
    }
    /// Gives each row in the order of the text key, ties in stored order, with how many came so far and how many
    /// there are. It reads about `atOnce` rows at a time, so that a long table is not held whole; the rows of one
    /// key come in one reading. Only inside a transaction or a snapshot do the readings see one state of the table,
    /// and `take` must not change the key; the query orders by nothing else.
    void eachByKey(QString R::*key, std::size_t atOnce, const std::function<void(R&, qint64, qint64)>& take) const
    {
        const std::vector<Value> keys = Query(*this).orderBy(key).values(key);
        const auto total = qint64(keys.size());
        qint64 done = 0;
        for (std::size_t first = 0; first < keys.size();) {
            std::size_t end = std::min(first + std::max<std::size_t>(atOnce, 1), keys.size());
            while (end < keys.size() && keys[end] == keys[end - 1])
                ++end;
            for (R& row : Query(*this)
                              .where(key, Is::AtLeast, keys[first].text())
                              .where(key, Is::AtMost, keys[end - 1].text())
                              .orderBy(key)
                              .all())
                take(row, ++done, total);
            first = end;
        }
    }
};

} // namespace zan
