#pragma once

#include "core/data_table.h"
#include "core/number.h"
#include "expr/scope.h"

#include <QCollatorSortKey>
#include <QHash>
#include <QString>

#include <vector>

// The analysis behind the labour statistics: one row per person and month, which every figure counts and the
// drill-down lists.
namespace zan::statistics {

struct AnalysisRow {
    QString ho;      ///< the month, "03"
    QString szem;    ///< the first seven characters of the person key, so that a re-entered person falls together
    QString adoazon; ///< tax identifier
    QString nev;
    bool fizikai = false;
    bool nonemu = false;
    QString allpolg; ///< citizenship, the first ten characters; blank for a person outside the staff
    Number napiora;  ///< daily working hours, one decimal
    int kora1 = 0;   ///< age at the month's first day; 0 without a birth date
    int kora31 = 0;  ///< age at the month's last day
    Number ber;      ///< earnings, forint
    Number egyebjov; ///< other gross labour income, forint
    Number premjut;  ///< premium and bonus, forint
    Number haviora;  ///< contract hours in full-time periods
    Number reszora;  ///< contract hours in part-time periods
    Number tavora1;  ///< hours of the first absence period
    Number tavora2;  ///< hours of the second absence period

    bool isStaff() const { return !allpolg.isEmpty(); }
    bool isHungarian() const { return allpolg.startsWith(u"magyar"); }
    /// The hours that the statistical headcount rests on.
    Number workedHours() const { return haviora + reszora - tavora1 - tavora2; }
};

/// The 17 fields, in their order: the column names of the list and of the export.
const QStringList& analysisFields();

/// The rows of every month computed so far. A row is added for a key (month, szem, adoazon) only while the key is
/// absent, and keeps what it was given but its two income columns.
class Analysis {
public:
    /// False, and nothing changes, when a row of the key is there.
    bool add(AnalysisRow row);
    /// Null when there is no row of the key.
    AnalysisRow* find(const QString& ho, const QString& szem, const QString& adoazon);

    /// In the order they were added.
    const std::vector<AnalysisRow>& rows() const { return m_rows; }
    /// Indices into rows() by name, then month: the order of the list.
    const std::vector<int>& nameOrder() const;
    bool isEmpty() const { return m_rows.empty(); }
    void clear();

private:
    static QString key(const QString& ho, const QString& szem, const QString& adoazon);

    std::vector<AnalysisRow> m_rows;
    /// Beside each row: the sort key of its name, made as it is added.
    std::vector<QCollatorSortKey> m_names;
    QHash<QString, int> m_byKey;
    /// The rows in name order; those added since are merged in when it is next asked for.
    mutable std::vector<int> m_nameOrder;
};

/// The fields of one row for an expression, with what the outer scope has (the month `m.ho`) beyond them.
class AnalysisScope : public expr::Scope {
public:
    explicit AnalysisScope(const expr::Scope* outer = nullptr) : m_outer(outer) {}
    void setRow(const AnalysisRow& row) { m_row = &row; }

    std::optional<Value> value(const expr::Name& name) const override;
    std::optional<Value> call(const QString& function, expr::Arguments arguments,
                              const expr::Scope& caller) const override;

private:
    const expr::Scope* m_outer;
    const AnalysisRow* m_row = nullptr;
};

/// The value of a field by its name in analysisFields().
Value fieldValue(const AnalysisRow& row, int field);

/// The rows with every field, for an export.
DataTable toDataTable(const std::vector<const AnalysisRow*>& rows);

} // namespace zan::statistics
