/*
 * Applies a two-sided operator to two values that are already evaluated. A null on either side
 * settles the result as null before any type is looked at; after that the types of the operands
 * choose the rule, with texts and dates tried before numbers. The order comparisons rest on the
 * same equality as = and #, in which a text matches any prefix of itself, while == compares whole
 * values.
 */
#include "expr/operators.h"

#include "core/error.h"
#include "core/text.h"

namespace zan::expr {
namespace {

void requireOneType(const Value& left, const Value& right)
{
    if (!left.hasTypeOf(right))
        throw Error(ErrorKind::Expression, "Adattípus eltérés: különböző típusú értékek nem hasonlíthatók össze");
}

// The sides cannot be swapped for texts: "abc" = "ab" holds, but "ab" = "abc" does not.
bool equal(const Value& left, const Value& right)
{
    requireOneType(left, right);
    return left.isText() ? left.text().startsWith(right.text()) : left == right;
}

Value add(const Value& left, const Value& right)
{
    if (left.isText())
        return left.text() + right.text();
    if (left.isDate())
        return left.date().addDays(right.number().toInt64());
    if (right.isDate())
        return right.date().addDays(left.number().toInt64());
    return left.number() + right.number();
}

Value subtract(const Value& left, const Value& right)
{
    // The trailing blanks of the left text move to the end, so the length stays the sum of both:
    // "ab  " - "cd" gives "abcd  ", six characters.
    if (left.isText())
        return (trimRight(left.text()) + right.text()).leftJustified(left.text().size() + right.text().size());
    if (left.isDate() && right.isDate())
        return left.date() - right.date();
    if (left.isDate())
        return left.date().addDays((-right.number()).toInt64());
    return left.number() - right.number();
}

} // namespace

int order(const Value& left, const Value& right)
{
    // Equality has to be asked first, so that <= and >= hold wherever = does, a prefix match
    // included.
    if (equal(left, right))
        return 0;
    const int result = compare(left, right);
    // Texts that sort alike but are not equal still need an order, or none of <, = and > would hold.
    return result != 0 ? result : left.text().compare(right.text());
}

Value applyOperator(Operation operation, const Value& left, const Value& right)
{
    if (left.isNull() || right.isNull())
        return {};
    switch (operation) {
    case Operation::Add: return add(left, right);
    case Operation::Subtract: return subtract(left, right);
    case Operation::Multiply: return left.number() * right.number();
    case Operation::Divide: return left.number() / right.number();
    case Operation::Remainder: return mod(left.number(), right.number());
    case Operation::Equal: return equal(left, right);
    case Operation::NotEqual: return !equal(left, right);
    case Operation::Identical: requireOneType(left, right); return left == right;
    case Operation::Less: return order(left, right) < 0;
    case Operation::LessOrEqual: return order(left, right) <= 0;
    case Operation::Greater: return order(left, right) > 0;
    case Operation::GreaterOrEqual: return order(left, right) >= 0;
    // contains() finds an empty text in every text, hence the second test.
    case Operation::OccursIn: return right.text().contains(left.text()) && !left.text().isEmpty();
    // Or and And also have two operands in the tree, but must be dealt with before this call.
    default: Q_UNREACHABLE();
    }
}

} // namespace zan::expr
