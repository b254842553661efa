#pragma once

#include "expr/scope.h"
#include "rows/alkalmazo.h"

#include <functional>
#include <optional>

// Values that the export definitions read besides the person's own rows.
namespace zan {

class Database;

/// The accounting firm, whose folder is the year's folder itself: without an item its name, or its contact person
/// where the name is "üres"; with one, that column or expression over its row, or its tax number where the item is
/// neither. Empty without such a firm.
QString konyvelo_ceg(const std::optional<Alkalmazo>& firm);
Value konyvelo_ceg(const std::optional<Alkalmazo>& firm, const Value& item, const expr::Scope& outer);

/// Whether the income certificate has something to print: some numeric column of the year's adobev wider than two
/// characters holds more than 0 in the row that `amount` reads.
bool igazolk_nyom(const Database& db, const std::function<Number(const QString& column)>& amount);

/// zan_var: lets the employee-oriented expressions of the export definitions serve a contractor. Where the source is
/// zanalk, or has no employee's name zan12, its contractor's alk11, alk12 and alk38 are seen as zan11, zan12 and
/// zan138 (also behind `m.`; a zan138 that the export's own scope holds wins), zan22 is 2 (the citizenship item of a
/// Hungarian) and zan44 an empty date. Put it around the export's own scope, beneath the source's rows.
class ContractorVariables : public expr::Scope {
public:
    /// A column of the source's current record; nothing for a column that the source lacks.
    using Current = std::function<std::optional<Value>(const QString& column)>;

    /// The outer scope must outlive this.
    ContractorVariables(QString alias, Current current, const expr::Scope& outer);

    std::optional<Value> value(const expr::Name& name) const override;
    std::optional<Value> call(const QString& function, expr::Arguments arguments,
                              const expr::Scope& caller) const override;
    const Clock* clock() const override { return m_outer.clock(); }
    QChar dateSeparator() const override { return m_outer.dateSeparator(); }

private:
    bool showsContractor() const;

    QString m_alias;
    Current m_current;
    const expr::Scope& m_outer;
};

} // namespace zan
