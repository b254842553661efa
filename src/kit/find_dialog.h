#pragma once

#include "expr/expression.h"
#include "kit/window.h"

namespace zan {

/// Lets the user put a condition together from the table's columns. Nothing if they cancel.
std::optional<expr::Expression> askCondition(const WindowContext& context, const Table& table);

} // namespace zan
