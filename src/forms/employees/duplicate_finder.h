#pragma once

#include "kit/data_form.h"

namespace zan::employees {

/// Lists the persons who share a tax identifier or a TAJ number.
struct DuplicateFinder {
    QString name; ///< Of the window.
    QString title;
    QString noneText;
    ColumnRef number;
    ColumnRef order;
    /// The person's identifier comes first.
    std::vector<ColumnRef> columns;

    /// The identifier of the row on which the list was left; empty when there are no duplicates.
    QString run(const DataForm& form) const;
};

} // namespace zan::employees
