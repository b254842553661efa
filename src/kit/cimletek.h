#pragma once

#include "core/cash_denominations.h"
#include "kit/racs.h"
#include "kit/table_rows.h"

namespace zan {

/// The list of cash denominations with their counts and the total: `body().fill(m_cimletek.list())`.
class Cimletek {
public:
    /// Every count starts at zero.
    Cimletek(Window& window, const QString& name);

    Racs& list() const { return m_list; }
    void show(const CashDenominations& cash);

private:
    struct Line {
        QString denomination;
        Number count;
    };

    ValueRows<Line>& m_lines;
    Racs& m_list;
};

} // namespace zan
