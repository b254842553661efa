#pragma once

#include "expr/expression.h"
#include "rows/zanlst.h"

#include <memory>
#include <vector>

namespace zan {
class Database;
class CompanyScope;
} // namespace zan

// A user's own list run over the company's tables. A definition is data that may come from another company or an
// older edition: its table and field names are checked against the database, its texts are read by the expression
// language, which only reads, and none of it ever reaches SQL, a command or a path.
namespace zan::ownlists {

/// A row of the first table with the rows of the second table that are linked to it, in that table's order.
struct ListLine {
    const Row* first = nullptr;
    std::vector<const Row*> linked = {};

    /// The second table's row that the condition and a one-to-one line see; null if there is none.
    const Row* firstLinked() const { return linked.empty() ? nullptr : linked.front(); }
};

/// The rows of a list, or why there are none.
struct ListRows {
    std::vector<ListLine> lines;
    QString problem = {};

    bool failed() const { return !problem.isEmpty(); }

private:
    friend class OwnList;
    std::vector<std::unique_ptr<Row>> m_first;
    std::vector<std::unique_ptr<Row>> m_second;
};

/// Lets an expression see the current rows of a list's tables. A bare field name is one of the first table.
class ListScope : public expr::Scope {
public:
    ListScope(const RowType& firstType, const Row* first, const RowType* secondType, const Row* second,
              const expr::Scope& outer);

    std::optional<Value> value(const expr::Name& name) const override;
    std::optional<Value> call(const QString& function, expr::Arguments arguments,
                              const expr::Scope& caller) const override;
    const Clock* clock() const override { return m_outer.clock(); }
    QChar dateSeparator() const override { return m_outer.dateSeparator(); }

private:
    const RowType& m_firstType;
    const Row& m_first;
    const RowType* m_secondType;
    const Row* m_second;
    const expr::Scope& m_outer;
};

/// A definition made ready for one company's database.
class OwnList {
public:
    /// The scope, which gives the run's variables and the shared procedures, and the database must outlive this.
    OwnList(const Database& db, Zanlst definition, CompanyScope& scope);

    const Zanlst& definition() const { return m_definition; }
    /// Why the list cannot run: it names the definition and the text at fault. Empty if it can.
    const QString& problem() const { return m_problem; }

    const RowType* firstType() const { return m_firstType; }
    const RowType* secondType() const { return m_secondType; }
    bool hasSecondTable() const { return m_secondType != nullptr; }
    /// Whether a second line lists every linked row under its first-table row.
    bool isOneToMany() const { return m_secondType && m_definition.lst23; }
    /// The first table's link key as the definition gives it, or its first field.
    const QString& firstKey() const { return m_firstKeyText; }

    /// Reads each table with one query: the rows that meet the condition, in the first table's order.
    ListRows read() const;

    /// The first line of a list row, and the second line of each linked row of a one-to-many list.
    QString firstLine(const ListLine& line) const;
    QString secondLine(const ListLine& line, const Row* linked) const;
    /// Any parsed expression of the definition over the rows; throws an Error as the language does.
    Value evaluate(const expr::Expression& expression, const Row& first, const Row* second) const;

    const expr::Expression& firstLineExpression() const { return m_line1; }
    const expr::Expression& secondLineExpression() const { return m_line2; }
    const expr::Expression& summary() const { return m_summary; }

    /// The message of a fault in the text of the definition.
    QString fault(const QString& reason, const QString& text) const;

private:
    void check();
    std::optional<expr::Expression> parse(const QString& text, const RowType& bareTable);
    bool checkNames(const expr::Expression& expression, const RowType& bareTable);
    void checkTermFields(const QString& line);
    bool isListTable(const QString& alias) const;
    void orderFirst(ListRows& rows) const;
    void linkSecond(ListRows& rows) const;

    const Database& m_db;
    Zanlst m_definition;
    CompanyScope& m_scope;
    QString m_problem;
    const RowType* m_firstType = nullptr;
    const RowType* m_secondType = nullptr;
    std::vector<int> m_orderColumns; ///< The first table's tag that lst19 names.
    expr::Expression m_order;        ///< Otherwise lst19 as an expression, if it is one.
    QString m_firstKeyText;
    expr::Expression m_firstKey;
    std::vector<int> m_secondOrderColumns;
    expr::Expression m_secondKey;
    expr::Expression m_line1;
    expr::Expression m_line2;
    expr::Expression m_condition;
    expr::Expression m_summary;
};

} // namespace zan::ownlists
