#pragma once

// The rules of the columns. Private to the store.

#include "expr/expression.h"
#include "store/row.h"

namespace zan {

class FieldRules {
public:
    explicit FieldRules(const expr::Functions& functions) { m_procedures.functions() = functions; }

    /// Throws a ColumnError with the column's message when the row breaks its rule.
    void enforce(const Column& column, const Row& row) const;

private:
    expr::Variables m_procedures;
    mutable QHash<QString, expr::Expression> m_parsed;
};

} // namespace zan
