#pragma once

#include "core/date.h"
#include "core/number.h"

namespace zan {

class Database;

/// The currency's sign; empty when it has none.
QString devjel(const Database& db, const QString& currency);
/// The latest rate up to the date, or without a date the latest of all; 1 when there is none.
Number devarfo(const Database& db, const QString& currency, std::optional<Date> date = {});

} // namespace zan
