#pragma once

#include "report/layout.h"
#include "report/report_data.h"

namespace zan::report {

/// What a layout's expressions see while it runs: the current rows, the caller's variables, the layout's own names.
class ReportScope final : public expr::Scope {
public:
    /// A walk over some rows of a table. The table's columns read as the row at `position` while it lives.
    class Walk {
    public:
        Walk(const ReportScope& scope, int source, std::span<const int> rows);
        ~Walk() { m_scope.m_walks.pop_back(); }
        Q_DISABLE_COPY_MOVE(Walk)

        /// Narrows what sums and counts cover to a group.
        void cover(int begin, int end);

        int position = 0;

    private:
        friend class ReportScope;

        const ReportScope& m_scope;
        int m_source;
        std::span<const int> m_rows;
        std::span<const int> m_covered;
        std::map<int, Number> m_sums; ///< Of the covered rows, so that a sum on every page costs no more than one.
    };

    /// The counters of the repeats around the running block.
    using Counters = std::vector<std::pair<QString, int>>;

    ReportScope(const Layout& layout, const ReportData& data, const Clock& clock);

    std::optional<Value> value(const expr::Name& name) const override;
    std::optional<Value> call(const QString& function, expr::Arguments arguments,
                              const expr::Scope& caller) const override;
    const Clock* clock() const override { return &m_clock; }

    /// The main table is 0, and also answers to the empty name. Throws for an unknown one.
    int sourceNamed(const QString& name) const;
    /// All the rows of a table, or those of a child table that belong to the current rows.
    std::span<const int> rowsOf(int source) const;

    struct Rendered {
        QString text;
        bool isNumber = false;
        bool isUnbreakable = false; ///< A number or a date.
    };
    Rendered render(const Template& text) const;
    void apply(const Attributes& attributes, Style& style) const;
    /// A length or a count.
    float measure(const expr::Expression& expression) const;

    Counters counters;
    QHash<QString, Value> reportValues; ///< What `report.NAME` gives.

private:
    struct SourceState {
        QHash<QString, int> columns;
        std::vector<int> allRows;
        expr::Expression parentKey;
        std::optional<QHash<QString, std::vector<int>>> rowsByKey;
        ReportTable made; ///< Of a table made for each row of the main table: for the row `madeFor`.
        std::optional<int> madeFor;
    };

    int findSource(const QString& name) const;
    const ReportTable& tableOf(int source) const;
    int columnOf(int source, const QString& name) const;
    int currentRow(int source) const;
    std::optional<Value> columnValue(int source, const QString& name) const;
    std::optional<Value> unqualified(const QString& name) const;
    std::optional<Value> reportValue(const QString& name) const;
    Value evaluateNested(const expr::Expression& expression) const;
    Number total(int aggregate) const;
    Number sumOver(int source, std::span<const int> rows, const expr::Expression& term) const;

    const Layout& m_layout;
    const ReportData& m_data;
    const Clock& m_clock;
    // Reading moves no row for good, but a sum walks its rows and lookups are remembered.
    mutable std::vector<SourceState> m_sources;
    mutable std::vector<Walk*> m_walks;
    mutable int m_depth = 0;
};

} // namespace zan::report
