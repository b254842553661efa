/*
 * Computes the value of a parsed expression by walking its tree recursively. Names, and functions
 * that are not built in, are asked of the scope. Calls evaluate all their arguments first, whereas
 * choices and logical connections evaluate only as far as they need. Null mostly passes through as
 * null, but a condition takes it for false.
 */
#include "core/error.h"
#include "expr/built_ins.h"
#include "expr/node.h"
#include "expr/operators.h"

#include <QVarLengthArray>

#include <algorithm>

namespace zan::expr {
namespace {

Value read(const Name& name, const Scope& scope)
{
    if (auto value = scope.value(name))
        return std::move(*value);
    throw Error(ErrorKind::Expression, "Ismeretlen mező vagy változó: " + name.toString());
}

Value call(const Node& node, const Scope& scope)
{
    QVarLengthArray<Value, 4> values;
    for (const Node& operand : node.operands)
        values.append(evaluate(operand, scope));
    // Only a view of `values`, valid until this function returns.
    const Arguments arguments(values.constData(), values.size());

    if (node.builtIn) {
        // A null argument settles the result without running the function. Procedures of the
        // scope, below, receive their nulls as they are.
        if (!node.builtIn->takesNull && std::ranges::any_of(arguments, &Value::isNull))
            return {};
        return node.builtIn->function(Call{arguments, scope});
    }
    if (auto result = scope.call(node.name.field, arguments, scope))
        return std::move(*result);
    throw Error(ErrorKind::Expression, "Ismeretlen függvény: " + node.name.field);
}

Value choose(const std::vector<Node>& operands, const Scope& scope)
{
    std::size_t at = 0;
    // Takes conditions and results in pairs. Of five operands, 0 and 2 are conditions and 4 is the
    // last result; of four, none is left over and the result is null. Results not chosen are never
    // evaluated, so IIF(x = 0, 0, 1 / x) does not divide by zero.
    for (; at + 1 < operands.size(); at += 2) {
        if (evaluate(operands[at], scope).logical())
            return evaluate(operands[at + 1], scope);
    }
    return at < operands.size() ? evaluate(operands[at], scope) : Value();
}

/// AND is decided by the first false side and OR by the first true one; undecided, a null side makes them null.
Value connect(const std::vector<Node>& operands, bool deciding, const Scope& scope)
{
    Value undecided = !deciding;
    for (const Node& operand : operands) {
        const Value side = evaluate(operand, scope);
        // A null side does not end the loop, because a later side may still decide: null AND false
        // is false, null AND true is null.
        if (side.isNull())
            undecided = {};
        else if (side.logical() == deciding)
            return deciding;
    }
    return undecided;
}

Value invert(Operation operation, const Value& value)
{
    // Must come first, since logical() reads null as false and NOT would make it true.
    if (value.isNull())
        return {};
    return operation == Operation::Not ? Value(!value.logical()) : Value(-value.number());
}

} // namespace

Value evaluate(const Node& node, const Scope& scope)
{
    switch (node.operation) {
    case Operation::Constant: return node.constant;
    case Operation::Read: return read(node.name, scope);
    case Operation::CallBuiltIn:
    case Operation::CallProcedure: return call(node, scope);
    case Operation::Choose: return choose(node.operands, scope);
    case Operation::Negate:
    case Operation::Not: return invert(node.operation, evaluate(node.operands[0], scope));
    case Operation::And:
    case Operation::Or: return connect(node.operands, node.operation == Operation::Or, scope);
    default:
        // Evaluated in a statement of its own, because C++ leaves the order of function arguments
        // open. Thus the left side's error comes first.
        const Value left = evaluate(node.operands[0], scope);
        return applyOperator(node.operation, left, evaluate(node.operands[1], scope));
    }
}

} // namespace zan::expr
