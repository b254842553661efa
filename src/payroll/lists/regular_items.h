#pragma once

namespace zan {
class Database;
}

namespace zan::lists {

/// Replaces the month's processed automatic payments by fresh copies of the previous month's regular ones. A payment
/// that still has its counterpart in the month is not copied again. January and a closed month are left alone.
void rollRegularItemsForward(Database& db, int month);

} // namespace zan::lists
