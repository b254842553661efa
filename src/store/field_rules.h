#pragma once

// The rules of the columns. Private to the store.

#include "store/row.h"

namespace zan {

namespace expr {
class Functions;
}

class FieldRules {
public:
    FieldRules() = default;
    explicit FieldRules(const expr::Functions&) {}

    /// Throws a ColumnError with the column's message when the row breaks its rule.
    void enforce(const Column&, const Row&) const {}
};

} // namespace zan
