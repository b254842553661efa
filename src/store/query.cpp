/*
 * Gathers conditions, sort keys and a choice of columns for one row type, then answers from the
 * database through SelectionSql or tests and orders rows already in memory. The gathering calls
 * turn columns into indexes of the row type and throw for a column of another type. The reading
 * methods build their SQL from the selection as it stands at that moment and take the rows one at
 * a time in a callback. fetch() may sort by itself instead of in SQL, and then returns the order
 * in which its caller has to arrange the rows.
 */
#include "store/query.h"

#include "core/error.h"
#include "core/text.h"
#include "store/cell.h"
#include "store/selection_sql.h"

#include <algorithm>
#include <numeric>

namespace zan {

namespace {

/// Texts are stored without trailing blanks, so a padded key finds its row.
Value asStored(const Value& value)
{
    return value.isText() ? Value(trimRight(value.text())) : value;
}

// Texts are compared by character code, case included, and not by the language's rules; other
// values go through compare().
int compareExactly(const Value& a, const Value& b)
{
    return a.isText() ? a.text().compare(b.text()) : compare(a, b);
}

// Every test but OneOf needs one operand, which where() supplies. OneOf leaves the switch for the
// search below, so an empty list lets nothing pass.
bool passes(const Value& value, Is test, const std::vector<Value>& operands)
{
    switch (test) {
    case Is::Equal: return value == operands.front();
    case Is::NotEqual: return value != operands.front();
    case Is::Less: return compareExactly(value, operands.front()) < 0;
    case Is::AtMost: return compareExactly(value, operands.front()) <= 0;
    case Is::Greater: return compareExactly(value, operands.front()) > 0;
    case Is::AtLeast: return compareExactly(value, operands.front()) >= 0;
    case Is::Prefixed: return value.text().startsWith(operands.front().text());
    case Is::OneOf: break;
    }
    return std::ranges::find(operands, value) != operands.end();
}

// Fills one field from the result. Where the stored type and the member's storage agree, the cell
// is written directly without a Value between; otherwise it goes through Row::set().
void readCell(const Statement& statement, int position, const Column& column, Row& row, const RowType& type, int index)
{
    const Column& declared = type.column(index);
    const RowType::Member& member = type.member(index);
    // The database may hold the column in another type than the row type declares: it is read as
    // stored, then converted.
    if (column.type != declared.type)
        row.set(index, converted(statement.value(position, column), declared.type));
    else if (member.storage == RowType::Storage::Number)
        cellOf<Number>(row, member) = statement.number(position, column);
    else if (member.storage == RowType::Storage::Text)
        cellOf<QString>(row, member) = statement.text(position);
    else if (member.storage == RowType::Storage::Date && column.type == FieldType::Date)
        cellOf<Date>(row, member) = statement.date(position, column);
    else if (member.storage == RowType::Storage::Logical && column.type == FieldType::Logical)
        cellOf<bool>(row, member) = statement.integer(position) != 0;
    else
        row.set(index, statement.value(position, column));
}

} // namespace

Selection& Selection::where(ColumnRef column, Is test, const Value& value)
{
    // A prefix keeps its trailing blanks because they count: in matches(), "Kis " passes "Kis
    // Anna" but not "Kiss", while a trimmed "Kis" would pass both.
    m_conditions.push_back({indexOf(column), test, {test == Is::Prefixed ? value : asStored(value)}});
    return *this;
}

Selection& Selection::whereOneOf(ColumnRef column, std::vector<Value> values)
{
    std::ranges::transform(values, values.begin(), asStored);
    m_conditions.push_back({indexOf(column), Is::OneOf, std::move(values)});
    return *this;
}

Selection& Selection::whereRecno(RecNo recno)
{
    m_recno = recno;
    return *this;
}

Selection& Selection::orderBy(ColumnRef column, Order order)
{
    // Each call adds a lesser key, which decides only where the earlier ones tie.
    m_order.push_back({indexOf(column), order});
    return *this;
}

Selection& Selection::only(std::vector<ColumnRef> columns)
{
    for (const ColumnRef& column : columns)
        m_only.push_back(indexOf(column));
    return *this;
}

Selection& Selection::withDeleted()
{
    m_withDeleted = true;
    return *this;
}

int Selection::indexOf(ColumnRef column) const
{
    // Row types are told apart by address, so a type has to be one object throughout.
    if (&column.rowType() != m_type)
        throw Error(QString("Nincs ilyen adatmező: %1.%2").arg(m_type->name(), column.name()));
    return column.index();
}

qint64 Selection::count() const
{
    qint64 count = 0;
    SelectionSql(*this).select("count(*)", {}, [&](const Statement& row) { count = row.integer(0); });
    return count;
}

bool Selection::exists() const
{
    bool found = false;
    SelectionSql(*this).select("1", " LIMIT 1", [&](const Statement&) { found = true; });
    return found;
}

std::vector<Value> Selection::values(ColumnRef column) const
{
    std::vector<Value> values;
    const SelectionSql sql(*this);
    if (!sql.table())
        return values;
    const Column& stored = m_db->column(column);
    sql.select(sql.term(indexOf(column)), sql.orderBy(),
               [&](const Statement& row) { values.push_back(row.value(0, stored)); });
    return values;
}

// No order is passed to the SQL, so orderBy() has no effect here.
std::vector<Value> Selection::distinctValues(ColumnRef column) const
{
    std::vector<Value> values;
    const SelectionSql sql(*this);
    if (!sql.table())
        return values;
    const Column& stored = m_db->column(column);
    sql.select("DISTINCT " + sql.term(indexOf(column)), {},
               [&](const Statement& row) { values.push_back(row.value(0, stored)); });
    return values;
}

// Added up in Number from the values read, not by SQL's sum().
Number Selection::sum(ColumnRef column) const
{
    Number total;
    for (const Value& value : values(column))
        total += value.number();
    return total;
}

std::vector<std::unique_ptr<Row>> Selection::rows() const
{
    std::vector<std::unique_ptr<Row>> found;
    // Rows live on the heap, so the reference given to fetch() outlasts the growth of the vector.
    // arrange() runs only after fetch() has filled it.
    arrange(found, fetch([&]() -> Row& { return *found.emplace_back(m_type->create()); }));
    return found;
}

DataTable Selection::toDataTable() const
{
    DataTable result;
    const SelectionSql sql(*this);
    if (!sql.table())
        return result;

    std::vector<const Column*> columns;
    QStringList terms;
    for (const int index : m_only.empty() ? sql.table()->present : m_only) {
        columns.push_back(&m_db->column({*m_type, index}));
        result.fields.push_back(*columns.back());
        terms << sql.term(index);
    }
    sql.select(terms.join(", "), sql.orderBy(), [&](const Statement& row) {
        std::vector<Value>& values = result.rows.emplace_back();
        for (int position = 0; position < std::ssize(columns); ++position)
            values.push_back(row.value(position, *columns[position]));
    });
    return result;
}

// The same vector is handed over for each row and overwritten by the next, so a taker must copy
// what it keeps. Columns that the table lacks hold the declared blank throughout.
void Selection::scan(const std::function<void(RecNo recno, const std::vector<Value>& values)>& take) const
{
    const SelectionSql sql(*this);
    const StoredTable* table = sql.table();
    if (!table)
        return;
    // Sorting by names here needs all rows read first, whereas scan() passes each on as it comes.
    if (sortsByNamesHere(*table, -1))
        throw Error(QString("Név szerinti sorrend nem olvasható oszloponként: %1").arg(m_type->name()));
    const std::vector<int>& chosen = m_only.empty() ? table->present : m_only;
    QString what = "recno";
    std::vector<const Column*> stored;
    std::vector<Value> values;
    for (const int index : chosen) {
        stored.push_back(table->columnOf(index));
        values.push_back(m_type->column(index).blank());
        if (stored.back())
            what += ", " + sql.term(index);
    }
    sql.select(what, sql.orderBy(), [&](const Statement& statement) {
        // Counts only the columns in the SQL, after recno at 0. With three chosen and the second
        // not stored, the first is read from 1 and the third from 2.
        int position = 1;
        for (std::size_t n = 0; n < chosen.size(); ++n) {
            if (!stored[n])
                continue;
            const FieldType declared = m_type->column(chosen[n]).type;
            values[n] = stored[n]->type == declared ? statement.value(position, *stored[n])
                                                    : converted(statement.value(position, *stored[n]), declared);
            ++position;
        }
        take(statement.integer(0), values);
    });
}

bool Selection::sortsByNamesHere(const StoredTable& table, int limit) const
{
    const auto isName = [&](const Key& key) {
        const Column* stored = table.columnOf(key.column);
        return key.order == Order::Hungarian && m_type->column(key.column).type == FieldType::Text
               && (!stored || stored->type == FieldType::Text);
    };
    // A limit has to cut rows already sorted, so SQL must then sort. The test for an empty order
    // matters: all_of holds for no keys, and fetch() would divide by a width of 0.
    return limit < 0 && !m_order.empty() && std::ranges::all_of(m_order, isName);
}

// Returns the places of the rows as read, in sorted order, or nothing when they already came in
// order.
std::vector<int> Selection::fetch(const std::function<Row&()>& next, int limit) const
{
    const SelectionSql sql(*this);
    const StoredTable* table = sql.table();
    if (!table)
        return {};

    std::vector<int> chosen = m_only;
    std::erase_if(chosen, [&](int index) { return !table->columnOf(index); });
    QString what = "recno, deleted";
    for (const int index : chosen)
        what += ", " + sql.term(index);
    // presentSql must name the columns in the order of table->present, since read() goes by
    // position alone.
    if (m_only.empty())
        what += table->presentSql;
    const std::vector<int>& columns = m_only.empty() ? table->present : chosen;
    const auto read = [&](const Statement& statement) {
        Row& row = next();
        row.recno = statement.integer(0);
        row.deleted = statement.integer(1) != 0;
        int position = 2;
        for (const int index : columns)
            readCell(statement, position++, *table->columnOf(index), row, *m_type, index);
    };

    // In SQLite a negative LIMIT means no limit.
    if (!sortsByNamesHere(*table, limit)) {
        sql.select(what, sql.orderBy() + " LIMIT " + QString::number(limit), read);
        return {};
    }
    // A collation in SQL compares two names afresh at every step of the sort; a sort key is made once a row.
    for (const Key& key : m_order)
        what += ", " + sql.term(key.column);
    // The keys of a row lie side by side.
    const std::size_t width = m_order.size();
    std::vector<QCollatorSortKey> keys;
    // Reading by recno lets the stable sort below leave equal names in recno order, as
    // comesBefore() does.
    sql.select(what, " ORDER BY recno", [&](const Statement& statement) {
        read(statement);
        // The keys follow the columns: with three columns and two keys, recno is at 0, deleted at
        // 1, the columns at 2 to 4 and the keys at 5 and 6.
        for (std::size_t key = 0; key < width; ++key)
            keys.push_back(hungarianSortKey(statement.text(int(2 + columns.size() + key))));
    });
    // Names read as Nagy, Ács, Kis give 1, 2, 0.
    std::vector<int> order(keys.size() / width);
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, [&](int a, int b) {
        for (std::size_t key = 0; key < width; ++key) {
            if (const int compared = keys[a * width + key].compare(keys[b * width + key]); compared != 0)
                return compared < 0;
        }
        return false;
    });
    return order;
}

bool Selection::matches(const Row& row) const
{
    // The type is checked first, because the conditions' column indexes mean something only in
    // m_type.
    if (&row.type() != m_type || (row.deleted && !m_withDeleted) || (m_recno && row.recno != *m_recno))
        return false;
    return std::ranges::all_of(m_conditions, [&](const Condition& condition) {
        // A row in memory may still have trailing blanks, so its value is trimmed like the
        // operands.
        return passes(asStored(row.get(condition.column)), condition.test, condition.values);
    });
}

bool Selection::comesBefore(const Row& a, const Row& b) const
{
    for (const Key& key : m_order) {
        const Value left = a.get(key.column);
        const Value right = b.get(key.column);
        const int order = key.order == Order::Hungarian ? compare(left, right) : compareExactly(left, right);
        if (order != 0)
            return key.order == Order::Descending ? order > 0 : order < 0;
    }
    // Rows that are not stored yet will stand last.
    return a.isStored() && (!b.isStored() || a.recno < b.recno);
}

} // namespace zan
