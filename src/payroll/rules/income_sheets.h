#pragma once

#include "rows/adolap.h"

#include <optional>

// The income sheets (`adolap`) that a person brings from the previous employer and takes to the next.
namespace zan {

class Database;

enum class IncomeSheet { PreviousEmployer = 1, Exit = 2 };

/// `adj00`: the year and the kind.
QString sheetKey(int ev, IncomeSheet kind);
std::optional<Adolap> findSheet(const Database& db, const QString& personId, int ev, IncomeSheet kind);

} // namespace zan
