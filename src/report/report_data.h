#pragma once

#include "core/data_table.h"
#include "expr/scope.h"
#include "store/row.h"

#include <functional>
#include <memory>

namespace zan {

/// Rows whose columns a layout reads by name: a DataTable, stored rows, or one stored row. Cheap to copy.
class ReportTable {
public:
    ReportTable() : ReportTable(DataTable{}) {}
    ReportTable(DataTable table);

    template <std::derived_from<Row> R>
    ReportTable(std::vector<R> rows) : m_size(static_cast<int>(rows.size()))
    {
        m_column = [](const QString& name) { return R::rowType().indexOf(name); };
        m_value = [rows = std::make_shared<const std::vector<R>>(std::move(rows))](int row, int column) {
            return (row < 0 ? R::rowType().blank() : (*rows)[row]).get(column);
        };
    }

    ReportTable(const Row& row);
    /// Rows kept in a form of their own: `value` reads a column of a row, and row -1 is blank.
    ReportTable(int size, std::function<int(const QString&)> column, std::function<Value(int row, int column)> value)
        : m_size(size), m_column(std::move(column)), m_value(std::move(value))
    {
    }

    int size() const { return m_size; }
    /// -1 if there is no such column.
    int column(const QString& name) const { return m_column(name); }
    /// Row -1 stands for "no row" and is blank in every column.
    Value value(int row, int column) const { return m_value(row, column); }

private:
    int m_size = 0;
    std::function<int(const QString&)> m_column;
    std::function<Value(int, int)> m_value;
};

/// All that a layout can see. The rows print in the order in which they are given.
///
///     ReportData data("zantovar", people);
///     data.child("zanpot", allowances, "pot10", "zan11").set("datum", date);
class ReportData {
public:
    struct Source {
        QString name;
        ReportTable table;
        QString key = {};       ///< An expression over this table's row; empty if the table is not linked.
        QString parentKey = {}; ///< An expression over the current rows, to which the key must be equal.
        std::function<ReportTable(int row)> perRow = {}; ///< Makes the rows instead, for a row of the main table.
    };

    /// For a layout that reads only variables.
    ReportData() = default;
    /// With the main table, over which the layout runs.
    ReportData(const QString& name, ReportTable rows);

    /// Rows that belong to the current row of another table. A layout walks them with `each NAME` or `table NAME`;
    /// elsewhere their columns read as the first of them, or blank.
    ReportData& child(const QString& name, ReportTable rows, const QString& key, const QString& parentKey);
    /// Rows that are made for a row of the main table when the layout first asks for them, and forgotten at the next
    /// row, so that a long report never holds them all. Row -1 stands for no row. The layout reads them as a child.
    ReportData& childPerRow(const QString& name, std::function<ReportTable(int row)> rowsOf);
    /// A further table that is linked to nothing, or a single row.
    ReportData& add(const QString& name, ReportTable rows);

    ReportData& set(const QString& variable, Value value);
    /// Every column of the row as a variable.
    ReportData& setAll(const Row& row);
    ReportData& function(const QString& name, int arguments, expr::Functions::Plain function);
    ReportData& addFunctions(expr::Functions functions);

    /// Takes over the variables, functions and further tables of `common` that this one lacks.
    ReportData& inherit(const ReportData& common);

    /// The main table comes first; its name is empty if there is none. All names are in lower case.
    const std::vector<Source>& sources() const { return m_sources; }
    const QHash<QString, Value>& variables() const { return m_variables; }
    const std::vector<expr::Functions>& functions() const { return m_functions; }

private:
    std::vector<Source> m_sources{1};
    QHash<QString, Value> m_variables;
    std::vector<expr::Functions> m_functions;
};

} // namespace zan
