#pragma once

#include "expr/scope.h"
#include "store/row.h"

namespace zan {

/// Lets an expression see one row: its columns, bare or behind the table's name. The rest comes from the outer scope.
class RowScope : public expr::Scope {
public:
    /// Both must outlive this.
    RowScope(const Row& row, const expr::Scope& outer) : m_row(row), m_outer(outer) {}

    std::optional<Value> value(const expr::Name& name) const override;
    std::optional<Value> call(const QString& function, expr::Arguments arguments,
                              const expr::Scope& caller) const override;
    const Clock* clock() const override { return m_outer.clock(); }

private:
    const Row& m_row;
    const expr::Scope& m_outer;
};

} // namespace zan
