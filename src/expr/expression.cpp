/*
 * Wraps a parsed tree together with its text, so that an expression is parsed once and its errors
 * can quote it. A blank text has no tree, and each method treats that case on its own. The
 * questions about names and functions walk the tree without evaluating it.
 */
#include "expr/expression.h"

#include "core/text.h"
#include "expr/node.h"

#include <algorithm>

namespace zan::expr {
namespace {

QString quoted(const QString& text)
{
    constexpr int longestQuote = 200;
    return text.size() > longestQuote ? text.left(longestQuote) + "..." : text;
}

// Keeps the kind and location and adds the expression to the message. As it never returns, the
// callers need no value after their catch.
[[noreturn]] void throwQuoting(const Error& error, const QString& text)
{
    throw Error(error.kind(), error.message() + "\nKifejezés: " + quoted(text), error.location());
}

void collect(const Node& node, Operation operation, std::vector<Name>& names)
{
    // A node is noted before its operands and only if its name is new: `a + b * a` gives a, b.
    if (node.operation == operation && std::ranges::find(names, node.name) == names.end())
        names.push_back(node.name);
    for (const Node& operand : node.operands)
        collect(operand, operation, names);
}

std::vector<Name> namesOf(const Node* root, Operation operation)
{
    std::vector<Name> names;
    if (root)
        collect(*root, operation, names);
    return names;
}

} // namespace

SyntaxError::SyntaxError(const QString& reason, const QString& text, qsizetype position)
    : Error(ErrorKind::Expression,
            QString("Hibás kifejezés (%1. karakter: %2): %3").arg(QString::number(position + 1), reason, quoted(text))),
      m_reason(reason),
      m_position(position)
{
}

// A blank text leaves the root unset. The tree is const, so copies of the expression can share it.
Expression::Expression(const QString& text) : m_text(text)
{
    if (!isBlank(text))
        m_root = std::make_shared<const Node>(parse(text));
}

std::optional<Expression> Expression::tryParse(const QString& text)
{
    // Only syntax errors become nothing; any other exception passes through.
    try {
        return Expression(text);
    } catch (const SyntaxError&) {
        return std::nullopt;
    }
}

Value Expression::evaluate(const Scope& scope) const
{
    try {
        return m_root ? expr::evaluate(*m_root, scope) : Value();
    } catch (const Error& error) {
        throwQuoting(error, m_text);
    }
}

bool Expression::holds(const Scope& scope) const
{
    try {
        // An empty expression lets everything through, although evaluate() gives null for it and a
        // null result counts as false here.
        return !m_root || expr::evaluate(*m_root, scope).logical();
    } catch (const Error& error) {
        throwQuoting(error, m_text);
    }
}

std::vector<Name> Expression::names() const
{
    return namesOf(m_root.get(), Operation::Read);
}

QStringList Expression::functions() const
{
    QStringList functions;
    // Built-in functions are left out, as they have an operation of their own.
    for (const Name& name : namesOf(m_root.get(), Operation::CallProcedure))
        functions << name.field;
    return functions;
}

std::optional<Name> Expression::asName() const
{
    return m_root && m_root->operation == Operation::Read ? std::optional(m_root->name) : std::nullopt;
}

} // namespace zan::expr
