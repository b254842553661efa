/*
 * Evaluates a text that may not be an expression, giving null where it does not parse or names
 * something unknown.
 */
#include "expr/lenient.h"

#include "expr/expression.h"

#include <algorithm>

namespace zan::expr {

Value valueOrNull(const QString& text, const Scope& scope)
{
    const auto expression = Expression::tryParse(text);
    // Names are checked before evaluation, even those in branches that would not be chosen. Other
    // errors, such as mismatched types, still throw.
    const auto isKnown = [&](const Name& name) { return scope.value(name).has_value(); };
    return expression && std::ranges::all_of(expression->names(), isKnown) ? expression->evaluate(scope) : Value();
}

} // namespace zan::expr
