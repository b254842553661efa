#pragma once

#include "core/data_table.h"
#include "core/error.h"

#include <functional>
#include <vector>

// A list of items that the user looks through before they are printed or written: a click on the deletion bar
// strikes an item, and a second one takes the strike back. No item is added.
namespace zan {

struct WindowContext;

/// The row of the review that is being edited.
class ReviewRow {
public:
    virtual ~ReviewRow() = default;
    virtual Value get(const QString& field) const = 0;
    virtual void set(const QString& field, const Value& value) = 0;
};

struct ReviewColumn {
    QString field;
    QString heading;
    QString mask = {};
    /// Only the columns that have a check take input; it gets the value typed and the row.
    std::function<Verdict(const Value& typed, const ReviewRow& row)> check = {};
    /// After a value was taken, for the columns that follow from it.
    std::function<void(ReviewRow& row)> changed = {};
    bool wide = false;
};

struct Reviewed {
    DataTable table;          ///< The rows in their order, with what was typed into them.
    std::vector<bool> struck; ///< For each row.
    int keptCount() const;
};

/// Ctrl+End, "Kész" or closing the window ends the review. `strikes` false offers no deletion bar.
Reviewed review(const WindowContext& context, const QString& name, const QString& title, DataTable table,
                const std::vector<ReviewColumn>& columns, bool strikes = true);

} // namespace zan
