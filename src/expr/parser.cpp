/*
 * Turns the text of an expression into a tree of nodes by precedence climbing, with one token of
 * lookahead. The current token decides each step: operand() reads a value, a prefix or a call, and
 * expression() then joins the infix operators that follow, as far as their binding allows.
 * Parentheses, prefixes and arguments go back in through nested(), which counts the depth, and
 * operands are attached through append(), which tracks the height of the tree. Errors leave as a
 * SyntaxError with the position of a token, so a Parser serves for one text only.
 */
#include "expr/built_ins.h"
#include "expr/expression.h"
#include "expr/lexer.h"
#include "expr/node.h"

#include <algorithm>

namespace zan::expr {
namespace {

// Parsing and evaluation are recursive; these keep a hostile text from exhausting the stack.
constexpr int deepestNesting = 64;
// Needed beside the nesting limit because a chain such as 1+1+1 is read in a loop: it never nests,
// yet its tree grows by one level with each operator.
constexpr int tallestTree = 400;

/// From the loosest to the tightest.
enum class Binding { Or, And, Comparison, Sum, Product, Sign };

// The order of Binding matters: its values are compared and increased by one in expression().
struct Infix {
    QStringView symbol;
    Binding binding;
    Operation operation;
};

constexpr Infix infixes[] = {
    {u"or", Binding::Or, Operation::Or},
    {u"and", Binding::And, Operation::And},
    {u"=", Binding::Comparison, Operation::Equal},
    {u"==", Binding::Comparison, Operation::Identical},
    {u"#", Binding::Comparison, Operation::NotEqual},
    {u"<", Binding::Comparison, Operation::Less},
    {u"<=", Binding::Comparison, Operation::LessOrEqual},
    {u">", Binding::Comparison, Operation::Greater},
    {u">=", Binding::Comparison, Operation::GreaterOrEqual},
    {u"$", Binding::Comparison, Operation::OccursIn},
    {u"+", Binding::Sum, Operation::Add},
    {u"-", Binding::Sum, Operation::Subtract},
    {u"*", Binding::Product, Operation::Multiply},
    {u"/", Binding::Product, Operation::Divide},
    {u"%", Binding::Product, Operation::Remainder},
};

class Parser {
public:
    explicit Parser(const QString& text) : m_text(text), m_lexer(text), m_token(m_lexer.next()) {}

    Node whole()
    {
        Node node = expression(Binding::Or);
        // A complete expression may be followed by leftovers: "a b" lacks an operator between its
        // values, and "a)" has a parenthesis too many.
        if (m_token.kind != Token::Kind::End)
            fail(m_token.is(u")") ? "fölösleges záró zárójel" : "műveleti jel hiányzik", m_token);
        return node;
    }

private:
    /// An operand and every following operator that binds at least as tightly as `loosest`.
    Node expression(Binding loosest)
    {
        Node left = operand();
        for (const Infix* infix = infixAhead(); infix && infix->binding >= loosest; infix = infixAhead()) {
            advance();
            Node joined{infix->operation};
            append(joined, std::move(left));
            // One step tighter than the operator itself, which makes equal operators group from
            // the left: in 10 - 3 - 2 the right side of the first minus stops at 3, so the result
            // is 5 and not 9. After a Product this asks for Sign, which no infix operator has, so
            // a single operand is read.
            append(joined, expression(static_cast<Binding>(static_cast<int>(infix->binding) + 1)));
            left = std::move(joined);
        }
        return left;
    }

    Node nested(Binding loosest)
    {
        // The count covers levels that are open at the same time, not those in the whole text: (a)
        // + (b) never goes beyond 1. It is not restored on failure, since the exception ends the
        // parse.
        if (++m_nesting > deepestNesting)
            fail("túl mélyen egymásba ágyazott kifejezés", m_token);
        Node node = expression(loosest);
        --m_nesting;
        return node;
    }

    Node operand()
    {
        const Token token = advance();
        if (token.kind == Token::Kind::Constant)
            return {.constant = token.constant};
        if (token.kind == Token::Kind::Date)
            return date(token);
        if (token.kind == Token::Kind::Name)
            return take(u"(") ? call(token) : Node{.operation = Operation::Read, .name = Name::parse(token.text)};
        // Reaches over a whole comparison but stops at "and" and "or": !a = b and c means (!(a =
        // b)) and c.
        if (token.is(u"!"))
            return prefixed(Operation::Not, Binding::Comparison);
        // Takes just the next operand, so -a * b negates a before it multiplies.
        if (token.is(u"-"))
            return prefixed(Operation::Negate, Binding::Sign);
        // Leaves no node in the tree, but still counts as nesting, since a run of plus signs
        // recurses too.
        if (token.is(u"+"))
            return nested(Binding::Sign);
        if (!token.is(u"("))
            fail("érték hiányzik", token);
        Node inner = nested(Binding::Or);
        closeParenthesis();
        return inner;
    }

    Node prefixed(Operation operation, Binding reach)
    {
        Node node{operation};
        append(node, nested(reach));
        return node;
    }

    Node date(const Token& token)
    {
        const QString written = QString(token.text).remove(u'^');
        if (!hasTwoDigitYear(written)) {
            const auto day = Date::parse(written, 0);
            if (!day)
                fail("érvénytelen dátum", token);
            return {.constant = *day};
        }
        // The century depends on the day of the evaluation.
        Node conversion{.operation = Operation::CallBuiltIn, .builtIn = findBuiltIn("ctod")};
        // The date stays a text here and becomes the argument of a ctod call, which is worked out
        // when the tree is evaluated. A parsed tree can therefore be kept from one day to another.
        append(conversion, {.constant = written});
        return conversion;
    }

    Node call(const Token& function)
    {
        Node node{.operation = Operation::CallProcedure, .name = {{}, function.text}};
        // Without this test, an empty argument list would fail for want of a value, as a comma
        // before the closing parenthesis does.
        if (!m_token.is(u")")) {
            do {
                append(node, nested(Binding::Or));
            } while (take(u","));
        }
        closeParenthesis();

        const auto count = std::ssize(node.operands);
        bool fits = true;
        // These two names and the built-in ones win over a procedure of the same name. Any other
        // name stays a CallProcedure with its argument count untested, because the procedures are
        // known only to the scope; Functions::call() tests it at evaluation.
        if (function.text == u"iif" || function.text == u"icase") {
            node.operation = Operation::Choose;
            fits = function.text == u"iif" ? count == 3 : count >= 2;
        } else if (const BuiltIn* builtIn = findBuiltIn(function.text)) {
            node.operation = Operation::CallBuiltIn;
            node.builtIn = builtIn;
            fits = count >= builtIn->fewest && count <= builtIn->most;
        }
        if (!fits)
            fail(wrongArgumentCount(function.text), function);
        return node;
    }

    void append(Node& parent, Node operand) const
    {
        // The new height is tested before the operand goes in, so no node above the limit is ever
        // built.
        parent.height = std::max(parent.height, operand.height + 1);
        if (parent.height > tallestTree)
            fail("túl hosszú kifejezés", m_token);
        parent.operands.push_back(std::move(operand));
    }

    const Infix* infixAhead() const
    {
        const auto found = std::ranges::find_if(infixes, [&](const Infix& infix) { return m_token.is(infix.symbol); });
        return found == std::end(infixes) ? nullptr : found;
    }

    void closeParenthesis()
    {
        if (!take(u")"))
            fail("hiányzik a záró )", m_token);
    }

    // Returns the token that was current and reads the next one in its place.
    Token advance() { return std::exchange(m_token, m_lexer.next()); }

    bool take(QStringView symbol)
    {
        const bool found = m_token.is(symbol);
        if (found)
            advance();
        return found;
    }

    [[noreturn]] void fail(const QString& reason, const Token& at) const
    {
        throw SyntaxError(reason, m_text, at.position);
    }

    QString m_text;
    // Must be declared before m_token, whose initial value is already read from it.
    Lexer m_lexer;
    Token m_token;
    int m_nesting = 0;
};

} // namespace

Node parse(const QString& text)
{
    return Parser(text).whole();
}

} // namespace zan::expr
