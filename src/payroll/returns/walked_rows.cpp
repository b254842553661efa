/*
 * Walks several lists of rows side by side and lets expressions read the current row of each. A
 * RowList puts an order over rows that it does not own, and can be sorted by a key expression and
 * indexed by a column that links it to a parent list. Cursors keeps one position in each list;
 * every move ends in followParent(), which sets the dependent lists to the rows of the parent's
 * new row. Set a list up in full, orderedBy() before relatedTo(), before a Cursors is built on it.
 */
#include "payroll/returns/walked_rows.h"

#include "core/error.h"
#include "core/text.h"
#include "expr/expression.h"
#include "store/row.h"

#include <algorithm>
#include <numeric>

namespace zan::returns {
namespace {

// Returned by reference and pointed to by cursors, so it has to outlive them all.
const std::vector<qsizetype> noRows;

/// What a key expression sees: one row of a list, bare or behind its alias.
class ListRowScope : public expr::Scope {
public:
    ListRowScope(const RowList& list, qsizetype at, const expr::Scope& outer) : m_list(list), m_at(at), m_outer(outer)
    {
    }

    std::optional<Value> value(const expr::Name& name) const override
    {
        // A bare name tries this list first. A name behind another alias goes straight to the
        // outer scope, even if this list has a column of that name.
        const int column = name.alias.isEmpty() || name.alias == m_list.alias() ? m_list.column(name.field) : -1;
        return column >= 0 ? m_list.value(m_at, column) : m_outer.value(name);
    }
    std::optional<Value> call(const QString& function, expr::Arguments arguments,
                              const expr::Scope& caller) const override
    {
        return m_outer.call(function, arguments, caller);
    }
    const Clock* clock() const override { return m_outer.clock(); }

private:
    const RowList& m_list;
    qsizetype m_at;
    const expr::Scope& m_outer;
};

QString keyText(const Value& value)
{
    // Dates become digits, which sort in order of time as text, and are filled up to eight
    // characters so that keys have one width.
    if (value.isDate())
        return padRight(value.date().toDigits(), 8);
    return value.isNull() ? QString() : value.text();
}

} // namespace

RowList::RowList(QString alias, const DataTable& table) : m_alias(std::move(alias).toLower()), m_table(&table)
{
    // The order is fixed to the rows present now: rows that the table gains later are not walked.
    // The table is only pointed to and must outlive the list.
    m_order.resize(table.rows.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    m_columns = ColumnPlaces(table.fields);
}

RowList::RowList(QString alias, std::vector<const Row*> rows)
    : RowList(std::move(alias), static_cast<const RowType*>(nullptr), std::move(rows))
{
    // The first row stands for all of them. Without rows there is no type to take, and blank()
    // must not be called.
    if (!m_rows.empty())
        indexType(m_rows.front()->type());
}

RowList::RowList(QString alias, const RowType& type, std::vector<const Row*> rows)
    : RowList(std::move(alias), &type, std::move(rows))
{
}

RowList::RowList(QString alias, const RowType* type, std::vector<const Row*> rows)
    : m_alias(std::move(alias).toLower()), m_rows(std::move(rows)), m_type(type)
{
    m_order.resize(m_rows.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    if (m_type)
        indexType(*m_type);
}

void RowList::indexType(const RowType& type)
{
    m_type = &type;
    std::vector<QString> names;
    for (int i = 0; i < type.columnCount(); ++i)
        names.push_back(type.column(i).name);
    m_columns = ColumnPlaces(names);
}

int RowList::column(const QString& name) const
{
    return m_columns[name];
}

Value RowList::value(qsizetype at, int column) const
{
    // Callers count in the list's order, and m_order turns that into the place in the source.
    // After a sort to {2, 0, 1}, position 0 reads source row 2.
    const qsizetype row = m_order[at];
    return m_table ? m_table->rows[row][column] : m_rows[row]->get(column);
}

Value RowList::blank(int column) const
{
    return m_table ? blankValue(m_table->fields[column].type) : m_type->blank().get(column);
}

RowList& RowList::relatedTo(const QString& parentAlias, const QString& parentColumn, const QString& ownColumn)
{
    m_parentAlias = parentAlias.toLower();
    m_parentColumn = parentColumn;
    m_byKey.clear();
    const int own = column(ownColumn);
    if (own < 0)
        throw Error(QString("A(z) %1 kapcsolatához hiányzik a(z) %2 mező.").arg(m_alias, ownColumn));
    // The index holds positions in the present order, so sorting afterwards would make them mean
    // other rows. Trailing blanks are cut here and in rowsOf(), so that keys of different widths
    // still meet.
    for (qsizetype at = 0; at < size(); ++at)
        m_byKey[trimRight(keyText(value(at, own)))].push_back(at);
    return *this;
}

const std::vector<qsizetype>& RowList::rowsOf(const QString& key) const
{
    const auto found = m_byKey.constFind(trimRight(key));
    return found == m_byKey.cend() ? noRows : *found;
}

RowList& RowList::orderedBy(const QString& keyExpression, const expr::Scope& scope)
{
    const expr::Expression expression(keyExpression);
    std::vector<QString> keys(m_order.size());
    // All keys are worked out before anything moves, since value() reads through the order that is
    // about to be replaced.
    for (qsizetype at = 0; at < size(); ++at)
        keys[at] = keyText(expression.evaluate(ListRowScope(*this, at, scope)));
    std::vector<qsizetype> places(m_order.size());
    std::iota(places.begin(), places.end(), 0);
    // Stable, so rows with equal keys keep the order they had, and an earlier sort still decides
    // among them.
    std::ranges::stable_sort(places, [&](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
    std::vector<qsizetype> order;
    m_keys.clear();
    // Order and keys are rebuilt in step: m_keys[n] is the key of the row at position n, which
    // seek() relies on.
    for (const qsizetype place : places) {
        order.push_back(m_order[place]);
        m_keys.push_back(keys[place]);
    }
    m_order = std::move(order);
    return *this;
}

qsizetype RowList::seek(const QString& key) const
{
    // Finds the first key not less than the one sought, so the caller must compare if it needs an
    // exact match. With keys A, C, C, seeking B or C gives 1 and D gives 3, the end. Needs
    // orderedBy() first; without it there are no keys and the answer is 0.
    return std::ranges::lower_bound(m_keys, key) - m_keys.begin();
}

Cursors::Cursors(std::vector<const RowList*> lists, const expr::Scope& outer) : m_outer(outer)
{
    for (const RowList* list : lists)
        m_cursors.push_back({list});
    // Runs only when all cursors are in place, because a child may stand before its parent in the
    // list. The parent's own turn then sets the child and its children again.
    for (int i = 0; i < static_cast<int>(m_cursors.size()); ++i)
        followParent(i);
}

int Cursors::indexOf(const QString& alias) const
{
    // The alias is tried as it stands first, which spares making a lowered copy when it is already
    // in small letters.
    for (int i = 0; i < static_cast<int>(m_cursors.size()); ++i) {
        if (m_cursors[i].list->alias() == alias)
            return i;
    }
    const QString lower = alias.trimmed().toLower();
    for (int i = 0; i < static_cast<int>(m_cursors.size()); ++i) {
        if (m_cursors[i].list->alias() == lower)
            return i;
    }
    return -1;
}

int Cursors::place(const QString& alias) const
{
    const int i = indexOf(alias);
    if (i < 0)
        throw Error(ErrorKind::Expression, QString("A(z) %1 tábla nincs megnyitva.").arg(alias));
    return i;
}

void Cursors::skip(int i)
{
    // Stops one past the last row, which is the end position; skipping again changes nothing
    // there.
    if (m_cursors[i].at < m_cursors[i].size())
        ++m_cursors[i].at;
    followParent(i);
}

void Cursors::goTop(int i)
{
    m_cursors[i].at = 0;
    followParent(i);
}

void Cursors::goBottom(int i)
{
    // For an empty list this gives 0, which is also its end.
    m_cursors[i].at = std::max<qsizetype>(m_cursors[i].size() - 1, 0);
    followParent(i);
}

void Cursors::seek(int i, const QString& key)
{
    m_cursors[i].at = m_cursors[i].list->seek(key);
    followParent(i);
}

QString Cursors::key(int i) const
{
    const Cursor& c = m_cursors[i];
    return c.at < c.size() ? c.list->key(c.place()) : QString();
}

/// Puts every child of the list, and theirs, on the first of its rows that the parent's current row has.
void Cursors::followParent(int parent)
{
    const Cursor& moved = m_cursors[parent];
    for (Cursor& child : m_cursors) {
        if (child.list->parentAlias().isEmpty() || child.list->parentAlias() != moved.list->alias())
            continue;
        const int column = moved.list->column(child.list->parentColumn());
        const bool onRow = moved.at < moved.size() && column >= 0;
        // A parent at its end, or without the linking column, leaves the child with no rows. The
        // pointer leads into the child's key index, so relatedTo() must not run again on that list
        // while the cursors are in use.
        child.visible = onRow ? &child.list->rowsOf(keyText(moved.list->value(moved.place(), column))) : &noRows;
        child.at = 0;
        // Carries the move down to grandchildren. Relations must not form a circle, or this would
        // not end.
        followParent(static_cast<int>(&child - m_cursors.data()));
    }
}

std::vector<qsizetype> Cursors::positions() const
{
    std::vector<qsizetype> all;
    for (const Cursor& c : m_cursors) {
        // Both numbers are needed: a child can stay at 0 while its parent moves it to other rows.
        // At the first of rows {4, 7} a child gives 0 and 4; at its end the second is -1.
        all.push_back(c.at);
        all.push_back(c.at < c.size() ? c.place() : -1);
    }
    return all;
}

std::optional<Value> Cursors::currentValue(const Cursor& c, const QString& field) const
{
    const int column = c.list->column(field);
    if (column < 0)
        return std::nullopt;
    // At the end, a list with rows gives the column's blank and an empty one gives null. Either
    // counts as found, so value() does not go on to a variable of the same name.
    if (c.at >= c.size())
        return c.list->size() > 0 ? c.list->blank(column) : Value();
    return c.list->value(c.place(), column);
}

int Cursors::variable(const QString& name)
{
    const QString lower = name.toLower();
    const auto known = m_variables.constFind(lower);
    if (known != m_variables.cend())
        return *known;
    // Values are only appended, so an index handed out earlier keeps naming the same variable.
    m_values.emplace_back();
    return *m_variables.insert(lower, static_cast<int>(m_values.size()) - 1);
}

std::optional<Value> Cursors::value(const expr::Name& name) const
{
    // A bare name means the selected list's column first, then a variable, then the outer scope,
    // so a column hides a variable of its name.
    if (name.alias.isEmpty()) {
        if (std::optional<Value> own = currentValue(m_cursors[m_selected], name.field))
            return own;
    }
    if (name.alias.isEmpty() || name.isVariable()) {
        const auto variable = m_variables.constFind(name.field);
        if (variable != m_variables.cend())
            return m_values[*variable];
    } else if (const int i = indexOf(name.alias); i >= 0) {
        if (std::optional<Value> own = currentValue(m_cursors[i], name.field))
            return own;
    }
    return m_outer.value(name);
}

std::optional<Value> Cursors::call(const QString& function, expr::Arguments arguments, const expr::Scope& caller) const
{
    return m_outer.call(function, arguments, caller);
}

} // namespace zan::returns
