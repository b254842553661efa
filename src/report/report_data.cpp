/*
 * Gathers what a layout can read: tables, variables and functions. A `ReportTable` hides the form
 * of its rows behind two functions, one that finds a column and one that reads a value, and these
 * share ownership of the rows. The `ReportData` methods store names in lower case for tables and
 * variables and return the object, so that calls can be chained.
 */
#include "report/report_data.h"

namespace zan {

ReportTable::ReportTable(DataTable table) : m_size(static_cast<int>(table.rows.size()))
{
    // The size was taken in the initialiser, before this move. Both functions hold the same
    // pointer, so copies of the table share one set of rows.
    const auto shared = std::make_shared<const DataTable>(std::move(table));
    m_column = [shared](const QString& name) { return shared->indexOf(name); };
    m_value = [shared](int row, int column) {
        return row < 0 ? blankValue(shared->fields[column].type) : shared->rows[row].at(column);
    };
}

ReportTable::ReportTable(const Row& row) : m_size(1)
{
    // A copy of its own, so that the caller's row may change or go away.
    const std::shared_ptr<const Row> copy = row.clone();
    m_column = [copy](const QString& name) { return copy->type().indexOf(name); };
    m_value = [copy](int index, int column) { return (index < 0 ? copy->type().blank() : *copy).get(column); };
}

ReportData::ReportData(const QString& name, ReportTable rows) : m_sources{{name.toLower(), std::move(rows)}} {}

ReportData& ReportData::child(const QString& name, ReportTable rows, const QString& key, const QString& parentKey)
{
    m_sources.push_back({name.toLower(), std::move(rows), key, parentKey});
    return *this;
}

ReportData& ReportData::childPerRow(const QString& name, std::function<ReportTable(int row)> rowsOf)
{
    m_sources.push_back({name.toLower(), {}, {}, {}, std::move(rowsOf)});
    return *this;
}

ReportData& ReportData::add(const QString& name, ReportTable rows)
{
    return child(name, std::move(rows), {}, {});
}

ReportData& ReportData::set(const QString& variable, Value value)
{
    m_variables.insert(variable.toLower(), std::move(value));
    return *this;
}

ReportData& ReportData::setAll(const Row& row)
{
    for (int column = 0; column < row.type().columnCount(); ++column)
        set(row.type().column(column).name, row.get(column));
    return *this;
}

ReportData& ReportData::function(const QString& name, int arguments, expr::Functions::Plain function)
{
    return addFunctions(expr::Functions().add(name, arguments, arguments, std::move(function)));
}

ReportData& ReportData::addFunctions(expr::Functions functions)
{
    // The order counts: `ReportScope::call` takes the first set that contains the function.
    m_functions.push_back(std::move(functions));
    return *this;
}

ReportData& ReportData::inherit(const ReportData& common)
{
    // Starting from the common variables and inserting our own over them lets ours win where both
    // have a name. Our functions win by standing first.
    QHash<QString, Value> variables = common.m_variables;
    variables.insert(m_variables);
    m_variables = std::move(variables);
    m_functions.insert(m_functions.end(), common.m_functions.begin(), common.m_functions.end());
    // The main table of `common` is left out. Names are compared with our main table too, so a
    // common table never doubles it.
    for (const Source& source : common.m_sources | std::views::drop(1)) {
        if (std::ranges::count(m_sources, source.name, &Source::name) == 0)
            m_sources.push_back(source);
    }
    return *this;
}

} // namespace zan
