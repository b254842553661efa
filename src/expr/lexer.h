#pragma once

#include "expr/scope.h"

namespace zan::expr {

struct Token {
    enum class Kind {
        End,
        Constant,
        Date, ///< What stood between the braces is in `text`.
        Name,
        Symbol, ///< In its one spelling: "!" also stands for NOT and .NOT., "#" for <> and !=.
    };

    Kind kind = Kind::End;
    QString text = {};
    Value constant = {};
    qsizetype position = 0;

    bool is(QStringView symbol) const { return kind == Kind::Symbol && text == symbol; }
};

/// Cuts an expression into tokens. Throws SyntaxError.
class Lexer {
public:
    explicit Lexer(QString text) : m_text(std::move(text)) {}

    Token next();

private:
    Token read();
    Token readNumber();
    Token readName();
    QString readUpTo(QChar closing);
    void skipWord();

    QChar peek(qsizetype ahead = 0) const { return m_at + ahead < m_text.size() ? m_text[m_at + ahead] : QChar(); }
    bool standsAt(QStringView word) const;
    bool take(QStringView word);

    QString m_text;
    qsizetype m_at = 0;
};

} // namespace zan::expr
