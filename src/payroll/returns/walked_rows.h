#pragma once

#include "core/data_table.h"
#include "expr/scope.h"

#include <QHash>

#include <memory>
#include <vector>

namespace zan {
struct Row;
class RowType;
} // namespace zan

namespace zan::returns {

/// Rows that an export walks by name: its source, a child of the source, a page table. The rows themselves are only
/// read, and they must outlive the list.
class RowList {
public:
    /// A cursor that the caller has made.
    RowList(QString alias, const DataTable& table);
    /// Rows of the store, of one type.
    RowList(QString alias, std::vector<const Row*> rows);
    /// Rows of the store, of this type: the list has the type's columns even when it holds no row.
    RowList(QString alias, const RowType& type, std::vector<const Row*> rows);

    /// In lower case.
    const QString& alias() const { return m_alias; }
    qsizetype size() const { return static_cast<qsizetype>(m_order.size()); }
    /// -1 when the rows have no such column.
    int column(const QString& name) const;
    /// Of the row at this place of the list's order.
    Value value(qsizetype at, int column) const;
    /// The blank of a column's type, for a list that stands at its end.
    Value blank(int column) const;

    /// The rows of a child follow the current row of its parent: they are those whose `ownColumn` equals the
    /// parent's `parentColumn`.
    RowList& relatedTo(const QString& parentAlias, const QString& parentColumn, const QString& ownColumn);
    const QString& parentAlias() const { return m_parentAlias; }
    const QString& parentColumn() const { return m_parentColumn; }
    /// The places of the rows whose own column of the relation holds this value, in order.
    const std::vector<qsizetype>& rowsOf(const QString& key) const;

    /// Puts the rows in the order of a key, ties in their order so far, as an index would. `scope` is what the key's
    /// expression sees besides the row.
    RowList& orderedBy(const QString& keyExpression, const expr::Scope& scope);
    /// The key of the row at this place; empty without orderedBy().
    QString key(qsizetype at) const { return m_keys.empty() ? QString() : m_keys[at]; }
    /// The first place whose key is at or after `key`: a near search.
    qsizetype seek(const QString& key) const;

private:
    RowList(QString alias, const RowType* type, std::vector<const Row*> rows);
    void indexType(const RowType& type);

    QString m_alias;
    const DataTable* m_table = nullptr;
    std::vector<const Row*> m_rows;
    const RowType* m_type = nullptr;
    std::vector<qsizetype> m_order; ///< Where each place's row lies.
    ColumnPlaces m_columns;
    std::vector<QString> m_keys;

    QString m_parentAlias;
    QString m_parentColumn;
    QHash<QString, std::vector<qsizetype>> m_byKey;
};

/// Where each list of an export stands, and what its expressions see: the current row of the selected list by bare
/// names, every list's current row behind its alias, the walk's own variables, and the rest from the outer scope.
class Cursors : public expr::Scope {
public:
    /// The first list is the one selected. The lists and the outer scope must outlive this.
    Cursors(std::vector<const RowList*> lists, const expr::Scope& outer);

    /// The place of a list among the lists, by its alias in any case; -1 for none. The other members take this place.
    int indexOf(const QString& alias) const;
    bool has(const QString& alias) const { return indexOf(alias) >= 0; }
    /// Throws for a list that is not there.
    int place(const QString& alias) const;

    int selectedIndex() const { return m_selected; }
    const RowList& selected() const { return *m_cursors[m_selected].list; }
    const RowList& list(int i) const { return *m_cursors[i].list; }
    void select(int i) { m_selected = i; }
    void select(const QString& alias) { select(place(alias)); }

    bool atEnd(int i) const { return m_cursors[i].at >= m_cursors[i].size(); }
    bool atEnd(const QString& alias) const { return atEnd(place(alias)); }
    bool selectedAtEnd() const { return atEnd(m_selected); }
    /// Steps one row on, and puts the children on their first row.
    void skip(int i);
    void skip(const QString& alias) { skip(place(alias)); }
    /// Back to the first row (of the parent's rows, for a child).
    void goTop(int i);
    void goTop(const QString& alias) { goTop(place(alias)); }
    void goBottom(int i);
    /// A near search in a list ordered by a key.
    void seek(int i, const QString& key);
    /// The key of the current row; empty at the end.
    QString key(int i) const;
    /// How far the list has come, and how many rows it has (of the parent's, for a child).
    qsizetype at(int i) const { return m_cursors[i].at; }
    qsizetype count(int i) const { return m_cursors[i].size(); }
    /// Where every list stands, to tell whether a walk has moved.
    std::vector<qsizetype> positions() const;
    /// A column of the current row; null if there is none.
    Value column(int i, const QString& name) const { return currentValue(m_cursors[i], name).value_or(Value()); }
    Value column(const QString& alias, const QString& name) const { return column(place(alias), name); }
    /// The same of the selected list; nothing for a column that it lacks.
    std::optional<Value> selectedColumn(const QString& name) const { return currentValue(m_cursors[m_selected], name); }

    /// A variable of the walk, such as `lnDinsor`, by a number that stands for its name (in any case).
    int variable(const QString& name);
    void setVariable(int variable, Value value) { m_values[variable] = std::move(value); }
    void setVariable(const QString& name, Value value) { setVariable(variable(name), std::move(value)); }

    std::optional<Value> value(const expr::Name& name) const override;
    std::optional<Value> call(const QString& function, expr::Arguments arguments,
                              const expr::Scope& caller) const override;
    const Clock* clock() const override { return m_outer.clock(); }
    QChar dateSeparator() const override { return m_dateSeparator ? *m_dateSeparator : m_outer.dateSeparator(); }
    void setDateSeparator(std::optional<QChar> separator) { m_dateSeparator = separator; }

private:
    struct Cursor {
        const RowList* list;
        const std::vector<qsizetype>* visible = nullptr; ///< A child's rows of its parent; null for all.
        qsizetype at = 0;

        qsizetype size() const { return visible ? static_cast<qsizetype>(visible->size()) : list->size(); }
        qsizetype place() const { return visible ? (*visible)[at] : at; }
    };

    void followParent(int parent);
    std::optional<Value> currentValue(const Cursor& cursor, const QString& field) const;

    std::vector<Cursor> m_cursors;
    int m_selected = 0;
    const expr::Scope& m_outer;
    QHash<QString, int> m_variables;
    std::vector<Value> m_values;
    std::optional<QChar> m_dateSeparator;
};

} // namespace zan::returns
