#pragma once

#include "expr/node.h"

namespace zan::expr {

/// The order of two values of one type. A text is level with any text that it begins with.
int order(const Value& left, const Value& right);

/// An arithmetic operator or a comparison; null if either side is.
Value applyOperator(Operation operation, const Value& left, const Value& right);

} // namespace zan::expr
