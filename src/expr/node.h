#pragma once

#include "expr/scope.h"

#include <vector>

namespace zan::expr {

struct BuiltIn;

enum class Operation {
    Constant,
    Read,
    CallBuiltIn,
    CallProcedure,
    Choose, ///< IIF and ICASE: conditions and results by turns, then perhaps a last result.
    Negate,
    Not,
    And,
    Or,
    Add,
    Subtract,
    Multiply,
    Divide,
    Remainder,
    Equal,
    NotEqual,
    Identical,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    OccursIn,
};

/// One step of a parsed expression.
struct Node {
    Operation operation = Operation::Constant;
    std::vector<Node> operands = {};
    Value constant = {};
    Name name = {}; ///< What is read, or the procedure that is called.
    const BuiltIn* builtIn = nullptr;
    int height = 1;
};

/// Throws SyntaxError.
Node parse(const QString& text);

Value evaluate(const Node& node, const Scope& scope);

} // namespace zan::expr
