#pragma once

#include "core/error.h"
#include "expr/scope.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace zan::expr {

struct Node;

/// A text that is no expression. The message quotes it and says what is wrong.
class SyntaxError : public Error {
public:
    SyntaxError(const QString& reason, const QString& text, qsizetype position);

    const QString& reason() const { return m_reason; }
    /// Where in the text, counted from 0.
    qsizetype position() const { return m_position; }

private:
    QString m_reason;
    qsizetype m_position;
};

/// An expression of the language of layouts, own lists, field rules and field definitions (docs/expressions.md).
/// It is parsed once and evaluated any number of times; copies are cheap.
class Expression {
public:
    /// The empty expression, which a blank text also gives. Its value is null, and as a condition it lets all through.
    Expression() = default;
    /// Throws SyntaxError.
    explicit Expression(const QString& text);
    /// Nothing if the text is no expression.
    static std::optional<Expression> tryParse(const QString& text);

    bool isEmpty() const { return !m_root; }
    const QString& text() const { return m_text; }

    /// Throws an Error that quotes the expression if a name is unknown, types do not match, or a divisor is zero.
    Value evaluate(const Scope& scope) const;
    /// As a condition: null counts as false, and any value but a logical is an error.
    bool holds(const Scope& scope) const;

    // What the expression asks of a scope, each once, in the order of the text.
    std::vector<Name> names() const;
    QStringList functions() const;
    /// The name, if the expression is nothing else.
    std::optional<Name> asName() const;

private:
    QString m_text;
    std::shared_ptr<const Node> m_root;
};

} // namespace zan::expr
