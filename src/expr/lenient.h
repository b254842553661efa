#pragma once

#include "expr/scope.h"

namespace zan::expr {

/// The value of a text as an expression; null if it is none, or if it names something that the scope lacks.
Value valueOrNull(const QString& text, const Scope& scope);

} // namespace zan::expr
