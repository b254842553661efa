/*
 * Answers the names and functions in a layout's expressions from the data, the layout and the
 * state of the run. The walks form a stack, and the innermost one over a table decides its current
 * row; a table without a walk reads as the first of its rows. Child rows, column numbers and sums
 * are worked out when first needed and then remembered. Evaluation can lead back into the scope,
 * through a `let` or a parent key for example, so nested evaluation passes through a depth limit.
 */
#include "report/report_scope.h"

#include "core/format.h"
#include "core/text.h"
#include "report/typesetter.h"

#include <QScopedValueRollback>

#include <numeric>

namespace zan::report {
namespace {

// Turns a key into text that can be hashed and compared. Spaces at the end of a text do not count:
// "A12  " and "A12" link.
QString keyOf(const Value& value)
{
    return value.isText() ? trimRight(value.text()) : value.isNumber() ? value.number().toString() : formatValue(value);
}

/// Data can hold line ends of any kind, but neither other control characters nor our own marks.
void appendData(QString& to, const QString& data)
{
    for (qsizetype at = 0; at < data.size(); ++at) {
        const QChar character = data[at];
        // The line feed that follows stands for the pair, so "a\r\nb\rc" becomes three lines, with
        // no empty one between them.
        if (character == u'\r' && at + 1 < data.size() && data[at + 1] == u'\n')
            continue;
        const bool isLineEnd = character == u'\r' || character == u'\n';
        to += isLineEnd ? QChar(u'\n') : character < u' ' || character == boldMark ? QChar(u' ') : character;
    }
}

} // namespace

// Walks must end in the reverse of the order in which they began, because the destructor removes
// whichever is last. The rows are not copied and must outlive the walk.
ReportScope::Walk::Walk(const ReportScope& scope, int source, std::span<const int> rows)
    : m_scope(scope), m_source(source), m_rows(rows), m_covered(rows)
{
    scope.m_walks.push_back(this);
}

// `begin` and `end` are positions in the walk's rows, the end not included: 4 and 9 cover five
// rows. Remembered sums belong to the old range and have to go.
void ReportScope::Walk::cover(int begin, int end)
{
    m_covered = m_rows.subspan(begin, end - begin);
    m_sums.clear();
}

ReportScope::ReportScope(const Layout& layout, const ReportData& data, const Clock& clock)
    : m_layout(layout), m_data(data), m_clock(clock)
{
    for (const ReportData::Source& source : data.sources()) {
        SourceState& state = m_sources.emplace_back();
        // Rows made per main row do not exist yet; `rowsOf` fills them in. The others are simply
        // numbered 0, 1, 2 and so on.
        state.allRows.resize(source.perRow ? 0 : source.table.size());
        std::iota(state.allRows.begin(), state.allRows.end(), 0);
        state.parentKey = expr::Expression(source.parentKey);
    }
}

int ReportScope::findSource(const QString& name) const
{
    const auto found = std::ranges::find(m_data.sources(), name, &ReportData::Source::name);
    return found == m_data.sources().end() ? -1 : int(found - m_data.sources().begin());
}

int ReportScope::sourceNamed(const QString& name) const
{
    const int source = name.isEmpty() ? 0 : findSource(name);
    if (source < 0)
        throw Error(ErrorKind::Expression, "ismeretlen tábla: " + name);
    return source;
}

const ReportTable& ReportScope::tableOf(int source) const
{
    return m_data.sources()[source].perRow ? m_sources[source].made : m_data.sources()[source].table;
}

// There are three cases: rows made for the current main row, all rows of an unlinked table, and
// the rows whose key equals the parent key. For made rows, the span holds only until the main
// table's row changes, since the next call then refills the same vector.
std::span<const int> ReportScope::rowsOf(int source) const
{
    SourceState& state = m_sources[source];
    if (const auto& perRow = m_data.sources()[source].perRow) {
        const int parent = currentRow(0);
        // `madeFor` starts out unset, so the rows are made the first time even if the parent is
        // -1.
        if (state.madeFor != parent) {
            state.made = perRow(parent);
            state.allRows.resize(state.made.size());
            std::iota(state.allRows.begin(), state.allRows.end(), 0);
            state.madeFor = parent;
        }
        return state.allRows;
    }
    if (state.parentKey.isEmpty())
        return state.allRows;
    // The index is built once, so each later lookup costs one hash access instead of a pass over
    // the table.
    if (!state.rowsByKey) {
        const expr::Expression key(m_data.sources()[source].key);
        QHash<QString, std::vector<int>> rowsByKey;
        // The walk makes each row current while its key is evaluated. It also keeps the key's own
        // columns from asking `rowsOf` for this table again.
        for (Walk walk(*this, source, state.allRows); walk.position < std::ssize(state.allRows); ++walk.position)
            rowsByKey[keyOf(evaluateNested(key))].push_back(walk.position);
        // Stored only when complete, so an error in a key leaves no partial index behind.
        state.rowsByKey = std::move(rowsByKey);
    }
    const auto found = state.rowsByKey->constFind(keyOf(evaluateNested(state.parentKey)));
    return found == state.rowsByKey->cend() ? std::span<const int>() : std::span<const int>(*found);
}

// The innermost walk wins. A walk over no rows gives -1, the blank row, and does not fall back to
// an outer walk.
int ReportScope::currentRow(int source) const
{
    for (const Walk* walk : m_walks | std::views::reverse) {
        if (walk->m_source == source)
            return walk->m_rows.empty() ? -1 : walk->m_rows[walk->position];
    }
    const std::span<const int> rows = rowsOf(source);
    return rows.empty() ? -1 : rows.front();
}

int ReportScope::columnOf(int source, const QString& name) const
{
    // Misses are remembered too, as -1. For a table made per main row, the number found first
    // serves for all later rows, so each table made must have the same columns in the same order.
    QHash<QString, int>& columns = m_sources[source].columns;
    const auto known = columns.constFind(name);
    if (known != columns.cend())
        return *known;
    if (m_data.sources()[source].perRow)
        rowsOf(source); // for the names of its columns
    return *columns.insert(name, tableOf(source).column(name));
}

std::optional<Value> ReportScope::columnValue(int source, const QString& name) const
{
    const int column = columnOf(source, name);
    if (column < 0)
        return std::nullopt;
    // The row comes first: finding it may make the table anew, and `tableOf` must then return the
    // new one.
    const int row = currentRow(source);
    return tableOf(source).value(row, column);
}

Value ReportScope::evaluateNested(const expr::Expression& expression) const
{
    constexpr int deepestNesting = 20;
    // The rollback also restores the depth when the evaluation throws. Twenty levels are allowed;
    // a `let` that refers to itself fails at the twenty-first instead of exhausting the stack.
    const QScopedValueRollback depth(m_depth, m_depth + 1);
    if (m_depth > deepestNesting)
        throw Error(ErrorKind::Expression, "körkörös hivatkozás");
    return expression.evaluate(*this);
}

// The first match wins: counters from the innermost out, the layout's `lets`, tables being walked
// from the innermost out, variables, and last the further tables in the order given. So a variable
// hides a column of a table that is not being walked, but not of one that is.
std::optional<Value> ReportScope::unqualified(const QString& name) const
{
    for (const auto& [counter, number] : counters | std::views::reverse) {
        if (counter == name)
            return number;
    }
    if (const auto let = m_layout.lets.constFind(name); let != m_layout.lets.cend())
        return evaluateNested(*let);
    for (auto walk = m_walks.rbegin(); walk != m_walks.rend(); ++walk) {
        if (columnOf((*walk)->m_source, name) >= 0)
            return columnValue((*walk)->m_source, name);
    }
    if (const auto variable = m_data.variables().constFind(name); variable != m_data.variables().cend())
        return *variable;
    for (int source = 1; source < std::ssize(m_sources); ++source) {
        if (auto found = columnValue(source, name))
            return found;
    }
    return std::nullopt;
}

std::optional<Value> ReportScope::reportValue(const QString& name) const
{
    // Counts from 1 in the innermost walk. At least one walk must be open, which `compose` sees
    // to.
    if (name == u"row")
        return m_walks.back()->position + 1;
    // The total is not known while the pages are being made, so a mark takes its place in the
    // text.
    if (name == u"pages")
        return QString(pageTotalMark);
    if (name == u"title" || name == u"subtitle") {
        const Block& block = name == u"title" ? m_layout.title : m_layout.subtitle;
        return block.cells.empty() ? QString() : render(block.cells[0].text).text.remove(boldMark);
    }
    return reportValues.contains(name) ? std::optional(reportValues[name]) : std::nullopt;
}

std::optional<Value> ReportScope::value(const expr::Name& name) const
{
    if (name.alias.isEmpty())
        return unqualified(name.field);
    // A name marked as a variable skips the other lookups, and so reaches a variable that a column
    // or a `let` hides.
    if (name.isVariable()) {
        const auto variable = m_data.variables().constFind(name.field);
        return variable == m_data.variables().cend() ? std::nullopt : std::optional(*variable);
    }
    if (name.alias == u"report")
        return reportValue(name.field);
    const int source = findSource(name.alias);
    return source < 0 ? std::nullopt : columnValue(source, name.field);
}

std::optional<Value> ReportScope::call(const QString& function, expr::Arguments arguments,
                                       const expr::Scope& caller) const
{
    if (arguments.size() == 1) {
        // The argument is an index into the layout's aggregates.
        if (function == QStringView(Aggregate::function))
            return total(arguments[0].number().toInt());
        if (function == u"field")
            return evaluateNested(expr::Expression(arguments[0].text()));
        // True for a value that can be read, even a blank one, and for the bare name of a table.
        if (function == u"exists") {
            const expr::Name name = expr::Name::parse(arguments[0].text());
            return value(name).has_value() || (name.alias.isEmpty() && findSource(name.field) >= 0);
        }
    }
    for (const expr::Functions& functions : m_data.functions()) {
        if (functions.contains(function))
            return functions.call(function, arguments, caller);
    }
    return std::nullopt;
}

// The walk opened here lets the term read each row in turn, and its end brings back the row that
// was current before.
Number ReportScope::sumOver(int source, std::span<const int> rows, const expr::Expression& term) const
{
    Number sum;
    for (Walk walk(*this, source, rows); walk.position < std::ssize(rows); ++walk.position)
        sum += evaluateNested(term).number();
    return sum;
}

Number ReportScope::total(int number) const
{
    if (number < 0 || number >= std::ssize(m_layout.aggregates))
        throw Error(ErrorKind::Expression, "ismeretlen összegzés");
    const Aggregate& aggregate = m_layout.aggregates[number];
    // Without a table name, the sum is over what the innermost walk covers. With the name of a
    // child table, it is over the rows that belong to the current ones, which change as the walks
    // move, so that sum is not remembered.
    const int source = aggregate.source.isEmpty() ? m_walks.back()->m_source : sourceNamed(aggregate.source);
    if (!aggregate.source.isEmpty() && source != 0)
        return sumOver(source, rowsOf(source), aggregate.term);

    // The outermost walk covers the whole main table.
    Walk& walk = aggregate.source.isEmpty() ? *m_walks.back() : *m_walks.front();
    // Inside a repeat the term may use a counter, so a sum remembered for counter 1 could be wrong
    // for counter 2.
    if (!counters.empty())
        return sumOver(source, walk.m_covered, aggregate.term);
    if (!walk.m_sums.contains(number))
        walk.m_sums.emplace(number, sumOver(source, walk.m_covered, aggregate.term));
    return walk.m_sums.at(number);
}

ReportScope::Rendered ReportScope::render(const Template& text) const
{
    Rendered result;
    for (const Template::Piece& piece : text.pieces) {
        // Literals go in unchanged, so the layout's own marks survive; only data passes through
        // `appendData`.
        result.text += piece.literal;
        if (piece.expression.isEmpty())
            continue;
        const Value value = evaluateNested(piece.expression);
        appendData(result.text, piece.format.apply(value));
        // Only a text that is a single value counts as a number: 12 alone does, but not "12 days".
        result.isNumber = value.isNumber() && text.soleValue();
        result.isUnbreakable = result.isNumber || (value.isDate() && text.soleValue());
    }
    return result;
}

float ReportScope::measure(const expr::Expression& expression) const
{
    // Out of range is not an error: -5 gives 0, and 2500 gives 1000.
    return float(std::clamp(expression.evaluate(*this).number().toDouble(), 0., 1000.));
}

// Attributes apply in order, so a later one can override what an earlier one set.
void ReportScope::apply(const Attributes& attributes, Style& style) const
{
    for (const Attribute& attribute : attributes) {
        if (!attribute.condition.isEmpty() && !attribute.condition.holds(*this))
            continue;
        float value = attribute.value;
        // A word that takes a condition gets 1 or 0. Others get the computed measure if there is
        // one, or else the fixed value.
        if (attribute.word->takes == StyleWord::Takes::Condition)
            value = attribute.computed.holds(*this);
        else if (!attribute.computed.isEmpty())
            value = measure(attribute.computed);
        attribute.word->apply(style, value);
    }
}

} // namespace zan::report
