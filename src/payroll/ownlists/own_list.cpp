/*
 * Checks a user's list definition against the database, then reads, links, orders and filters its
 * rows. The constructor runs check, which resolves the tables, parses the texts into expressions
 * and keeps the first fault in m_problem instead of throwing. read returns that fault or goes on
 * in a fixed order: load and sort the first table, build a line for each row, link the second
 * table, apply the condition. Expressions over a line's rows run through evaluate, which puts a
 * ListScope over the company's scope. The lines hold bare pointers to rows that the same ListRows
 * owns, so they are valid only as long as it is.
 */
#include "payroll/ownlists/own_list.h"

#include "core/text.h"
#include "expr/built_ins.h"
#include "payroll/ownlists/line_terms.h"
#include "payroll/rules/expression_functions.h"
#include "store/database.h"
#include "store/row_scope.h"

#include <QHash>

#include <algorithm>

namespace zan::ownlists {
namespace {

/// What a key is matched by: exactly, whatever the type, trailing blanks aside. Null links nothing.
QString keyText(const Value& value)
{
    // The leading letter keeps the types apart, so text 12 (C12) does not match number 12 (N12),
    // and linkSecond compares it to find keys of different types. A blank text gives C, which is
    // not empty, so blank text keys do link to each other.
    if (value.isText())
        return u'C' + trimRight(value.text());
    if (value.isNumber())
        return u'N' + value.number().toString();
    if (value.isDate())
        return u'D' + value.date().toDigits();
    if (value.isLogical())
        return value.logical() ? "LT" : "LF";
    return {};
}

/// The name of a key or order without the table's name in front, in upper case.
QString withoutTable(const QString& text, const QString& table)
{
    // For a table named abc, both " abc.kod " and "KOD" give KOD.
    QString key = text.trimmed().toUpper();
    const QString prefix = table.toUpper() + u'.';
    if (key.startsWith(prefix))
        key = key.mid(prefix.size());
    return key;
}

/// The columns of the table's tag whose name or key equals the text, searched from the last tag to the first.
std::vector<int> tagNamed(const Database& db, const RowType& type, const QString& key)
{
    const Table* table = db.table(type.name());
    if (!table || key.isEmpty())
        return {};
    for (auto tag = table->tags.rbegin(); tag != table->tags.rend(); ++tag) {
        // A tag over the columns A and B is found by its own name or by A+B. Both sides are
        // compared in upper case, so the key must come in upper case, as withoutTable returns it.
        if (tag->name.toUpper() != key && tag->columns.join(u'+').toUpper() != key)
            continue;
        std::vector<int> columns;
        for (const QString& column : tag->columns) {
            // One column unknown to the row type makes the whole tag unusable, and no earlier tag
            // is tried. A shorter column list would order and link by a different key.
            if (type.indexOf(column) < 0)
                return {};
            columns.push_back(type.indexOf(column));
        }
        return columns;
    }
    return {};
}

// Writes a tag's columns as expression text, such as A+B, so that check can parse them as a link
// key.
QString joinedColumns(const RowType& type, const std::vector<int>& columns)
{
    QStringList names;
    for (const int column : columns)
        names << type.column(column).name;
    return names.join(u'+');
}

/// The rows in the order of a tag's columns, texts in Hungarian order as the tag's index keeps them.
Selection ordered(const Database& db, const RowType& type, const std::vector<int>& columns)
{
    Selection rows = db.from(type);
    // Each further column decides among rows equal in the ones before it. With no columns the
    // selection gets no order.
    for (const int column : columns)
        rows.orderBy(ColumnRef(type, column),
                     type.column(column).type == FieldType::Text ? Order::Hungarian : Order::Ascending);
    return rows;
}

} // namespace

// A missing row is replaced by its type's blank row, so names still resolve and give blank values.
// The rows, types and outer scope are held by reference or pointer and must outlive the scope.
ListScope::ListScope(const RowType& firstType, const Row* first, const RowType* secondType, const Row* second,
                     const expr::Scope& outer)
    : m_firstType(firstType),
      m_first(first ? *first : firstType.blank()),
      m_secondType(secondType),
      m_second(second       ? second
               : secondType ? &secondType->blank()
                            : nullptr),
      m_outer(outer)
{
}

std::optional<Value> ListScope::value(const expr::Name& name) const
{
    const auto from = [&](const RowType& type, const Row& row) -> std::optional<Value> {
        const int index = type.indexOf(name.field);
        return index >= 0 ? std::optional(row.get(index)) : std::nullopt;
    };
    // A field of the first table hides a variable of the same name, and a name not found there
    // goes on to the outer scope. An alias of the second table does not: an unknown field there
    // gives no value at once.
    if (name.alias.isEmpty() || name.alias == m_firstType.name()) {
        if (auto found = from(m_firstType, m_first))
            return found;
    } else if (m_secondType && name.alias == m_secondType->name()) {
        return from(*m_secondType, *m_second);
    }
    return m_outer.value(name);
}

std::optional<Value> ListScope::call(const QString& function, expr::Arguments arguments,
                                     const expr::Scope& caller) const
{
    return m_outer.call(function, arguments, caller);
}

OwnList::OwnList(const Database& db, Zanlst definition, CompanyScope& scope)
    : m_db(db), m_definition(std::move(definition)), m_scope(scope)
{
    // Runs last because it reads the members set above. After a fault the object still exists, but
    // firstType() may be null, so problem() has to be looked at first.
    check();
}

QString OwnList::fault(const QString& reason, const QString& text) const
{
    // One arg call puts in all three texts in a single pass, so a %1 or %2 inside the user's own
    // text is left as it is.
    return QString("A(z) „%1” saját lista nem futtatható, %2:\n%3").arg(trimRight(m_definition.lst13), reason, text);
}

void OwnList::check()
{
    const auto tableOf = [&](const QString& name) -> const RowType* {
        const RowType* type = rowTypeNamed(name.trimmed());
        // The table must be known as a row type and also be present in this company's database.
        return type && m_db.table(type->name()) ? type : nullptr;
    };
    if (m_definition.lst18.trimmed().isEmpty()) {
        m_problem = fault("nincs kiválasztott adattábla", m_definition.lst18);
        return;
    }
    m_firstType = tableOf(m_definition.lst18);
    if (!m_firstType) {
        m_problem = fault("nincs ilyen adattábla", m_definition.lst18);
        return;
    }
    if (!m_definition.lst21.trimmed().isEmpty()) {
        m_secondType = tableOf(m_definition.lst21);
        if (!m_secondType) {
            m_problem = fault("nincs ilyen adattábla", m_definition.lst21);
            return;
        }
    }

    // An order that cannot be had leaves the stored order, without a word.
    m_orderColumns = tagNamed(m_db, *m_firstType, withoutTable(m_definition.lst19, m_firstType->name()));
    // lst19 is tried as a tag first and as an expression only when no tag fits, so at most one of
    // m_orderColumns and m_order is set.
    if (m_orderColumns.empty() && !m_definition.lst19.trimmed().isEmpty()) {
        const auto order = expr::Expression::tryParse(m_definition.lst19);
        // checkNames reports through m_problem. The earlier value is put back so that an unusable
        // order does not stop the list.
        const QString problem = m_problem;
        if (order && checkNames(*order, *m_firstType))
            m_order = *order;
        m_problem = problem;
    }

    if (m_secondType) {
        const QString key = m_definition.lst20.trimmed();
        // An empty key or a lone ? stands for the first field of the first table: table abc with
        // first field kod gives ABC.KOD.
        m_firstKeyText = key.isEmpty() || key == u'?'
                             ? m_firstType->name().toUpper() + u'.' + m_firstType->column(0).name.toUpper()
                             : key;
        const auto first = parse(m_firstKeyText, *m_firstType);
        const QString secondKey = withoutTable(m_definition.lst22, m_secondType->name());
        m_secondOrderColumns = tagNamed(m_db, *m_secondType, secondKey);
        // If lst22 names a tag, the tag's columns become the key, since a tag's name by itself is
        // not an expression over fields. Bare names mean the second table here, in line with the
        // RowScope that linkSecond evaluates this key with.
        const auto second = m_secondOrderColumns.empty()
                                ? parse(m_definition.lst22, *m_secondType)
                                : parse(joinedColumns(*m_secondType, m_secondOrderColumns), *m_secondType);
        // parse has already recorded the reason.
        if (!first || !second)
            return;
        if (second->isEmpty()) {
            m_problem = fault("nincs megadva a második tábla kapcsoló kulcsa", m_definition.lst22);
            return;
        }
        m_firstKey = *first;
        m_secondKey = *second;
    }

    // Comes before the parsing, so an unknown field is reported with the single term that names it
    // rather than with the whole line.
    checkTermFields(m_definition.lst27);
    checkTermFields(m_definition.lst28);
    for (auto [text, target] : {std::pair{&m_definition.lst27, &m_line1},
                                {&m_definition.lst28, &m_line2},
                                {&m_definition.lst29, &m_condition},
                                {&m_definition.lst31, &m_summary}}) {
        // Stops at the first fault; the expressions not reached stay empty.
        if (!m_problem.isEmpty())
            return;
        if (const auto parsed = parse(*text, *m_firstType))
            *target = *parsed;
    }
}

std::optional<expr::Expression> OwnList::parse(const QString& text, const RowType& bareTable)
{
    // Once there is a fault nothing more is parsed, so the message shown is that of the first one.
    if (!m_problem.isEmpty())
        return std::nullopt;
    try {
        expr::Expression expression(text);
        if (checkNames(expression, bareTable))
            return expression;
    } catch (const expr::SyntaxError& error) {
        m_problem = fault("hibás kifejezés (" + error.reason() + ")", text);
    }
    return std::nullopt;
}

bool OwnList::isListTable(const QString& alias) const
{
    return alias == m_firstType->name() || (m_secondType && alias == m_secondType->name());
}

bool OwnList::checkNames(const expr::Expression& expression, const RowType& bareTable)
{
    for (const expr::Name& name : expression.names()) {
        // A variable needs a value in the scope already at this point. A bare name may be a field
        // of bareTable or a variable, while a name with an alias has to be a field of one of the
        // list's two tables.
        const bool known = name.isVariable() ? m_scope.value(name).has_value()
                           : name.alias.isEmpty()
                               ? m_db.has(bareTable.name(), name.field) || m_scope.value(name).has_value()
                               : isListTable(name.alias) && m_db.has(name.alias, name.field);
        if (!known) {
            m_problem = fault(isListTable(name.alias) || name.alias.isEmpty() || name.isVariable()
                                  ? "ismeretlen mező: " + name.toString()
                                  : "a lista nem használja ezt a táblát: " + name.alias,
                              expression.text());
            return false;
        }
    }
    for (const QString& function : expression.functions()) {
        // Both lookups use the lower-case name, so the case in which the user wrote the function
        // does not matter.
        const QString lower = function.toLower();
        if (!expr::findBuiltIn(lower) && !m_scope.functions().contains(lower)) {
            m_problem = fault("ismeretlen függvény: " + function, expression.text());
            return false;
        }
    }
    return true;
}

void OwnList::checkTermFields(const QString& line)
{
    for (const QString& term : lineTerms(line)) {
        const QString field = termField(term);
        // Keeps the first fault, and passes over terms that name no field.
        if (!m_problem.isEmpty() || field.isEmpty())
            continue;
        const expr::Name name = expr::Name::parse(field);
        // Stricter than checkNames: a bare name must be a field of the first table here, and a
        // variable does not count.
        if (!(name.alias.isEmpty() ? m_db.has(m_firstType->name(), name.field)
                                   : isListTable(name.alias) && m_db.has(name.alias, name.field)))
            m_problem = fault("ismeretlen mező: " + field, term);
    }
}

Value OwnList::evaluate(const expr::Expression& expression, const Row& first, const Row* second) const
{
    // The scope is a temporary that lives for this one evaluation. A null second row is allowed
    // and reads as blank values.
    return expression.evaluate(ListScope(*m_firstType, &first, m_secondType, second, m_scope));
}

QString OwnList::firstLine(const ListLine& line) const
{
    const Value text = evaluate(m_line1, *line.first, line.firstLinked());
    return text.isText() ? text.text() : QString();
}

QString OwnList::secondLine(const ListLine& line, const Row* linked) const
{
    const Value text = evaluate(m_line2, *line.first, linked);
    return text.isText() ? text.text() : QString();
}

void OwnList::orderFirst(ListRows& rows) const
{
    // Empty when a tag already gave the order in the query, or when lst19 could not be used.
    if (m_order.isEmpty())
        return;
    std::vector<std::pair<Value, std::size_t>> keys;
    try {
        // All keys are worked out before any row is moved, so an error on any row leaves the
        // stored order whole.
        for (std::size_t row = 0; row < rows.m_first.size(); ++row)
            keys.emplace_back(evaluate(m_order, *rows.m_first[row], nullptr), row);
    } catch (const Error&) {
        return;
    }
    // The rows come in stored order, so ties keep it.
    std::ranges::stable_sort(keys, [](const auto& a, const auto& b) { return compare(a.first, b.first) < 0; });
    std::vector<std::unique_ptr<Row>> sorted;
    sorted.reserve(keys.size());
    // Moves the owning pointers, not the rows, so row addresses stay the same. Each index occurs
    // once in keys, so no row is taken twice.
    for (const auto& key : keys)
        sorted.push_back(std::move(rows.m_first[key.second]));
    rows.m_first = std::move(sorted);
}

void OwnList::linkSecond(ListRows& rows) const
{
    // The linked pointers point into m_second, so it has to be filled completely first and kept
    // with the result.
    rows.m_second = ordered(m_db, *m_secondType, m_secondOrderColumns).rows();
    QHash<QString, std::vector<const Row*>> byKey;
    const auto typeOf = [](const QString& key) { return key.isEmpty() ? QChar() : key.front(); };
    QChar secondType;
    for (const auto& row : rows.m_second) {
        const QString key = keyText(m_secondKey.evaluate(RowScope(*row, m_scope)));
        if (!key.isEmpty())
            byKey[key].push_back(row.get());
        // Keeps the type letter of the first key that is not null; null keys neither set it nor
        // link anything.
        secondType = secondType.isNull() ? typeOf(key) : secondType;
    }
    for (ListLine& line : rows.lines) {
        const QString key = keyText(evaluate(m_firstKey, *line.first, nullptr));
        // Keys of different types could not match, and every row would look unlinked. A number key
        // N12 against text keys such as C12 therefore stops the list with an error.
        if (!secondType.isNull() && !key.isEmpty() && typeOf(key) != secondType)
            throw Error(ErrorKind::Expression, "a két tábla kapcsoló kulcsának típusa eltér");
        // A key without a match gives an empty list. The rows stay in the order of m_second, which
        // decides what firstLinked returns, and several first rows may link to the same ones.
        line.linked = byKey.value(key);
    }
}

ListRows OwnList::read() const
{
    ListRows rows;
    if (!m_problem.isEmpty()) {
        rows.problem = m_problem;
        return rows;
    }
    rows.m_first = ordered(m_db, *m_firstType, m_orderColumns).rows();
    // Has to come before the lines are built, because they take their order from m_first.
    orderFirst(rows);
    rows.lines.reserve(rows.m_first.size());
    for (const auto& row : rows.m_first)
        rows.lines.push_back({row.get()});

    // Follows the text being worked on, so that the handler below can quote the right one: the
    // link key first, then the condition.
    const QString* text = &m_definition.lst22;
    try {
        if (m_secondType)
            linkSecond(rows);
        text = &m_definition.lst29;
        if (!m_condition.isEmpty()) {
            std::erase_if(rows.lines, [&](const ListLine& line) {
                // The condition sees the first linked row alone, in a one-to-many list too, and
                // the line is kept or dropped together with all its linked rows.
                const Value holds = evaluate(m_condition, *line.first, line.firstLinked());
                if (!holds.isNull() && !holds.isLogical())
                    throw Error(ErrorKind::Expression, "a feltétel nem logikai értékű");
                // A null result counts as not met and drops the line.
                return !holds.isLogical() || !holds.logical();
            });
        }
    } catch (const Error& error) {
        // No partial list is given out: the caller gets either all the lines or a problem. The
        // first table is read outside the try, so an error thrown there goes on to the caller.
        rows.lines.clear();
        rows.problem = fault(error.message(), *text);
    }
    return rows;
}

} // namespace zan::ownlists
