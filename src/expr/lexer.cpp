/*
 * Cuts the text of an expression into tokens, one for each call of next(). The first character
 * decides whether a number, a name, a quoted text or a date follows; what remains is tried as a
 * dotted constant, then as a symbol. All readers move one shared position, which stops at the end
 * of the text, and different spellings of an operator leave as one symbol.
 */
#include "expr/lexer.h"

#include "core/text.h"
#include "expr/expression.h"

namespace zan::expr {
namespace {

struct Spelling {
    QStringView written;
    QStringView symbol;
};

// Longer spellings stand before those that they begin with.
constexpr Spelling spellings[] = {
    {u".and.", u"and"}, {u".or.", u"or"}, {u".not.", u"!"}, {u"==", u"=="},
    {u"<>", u"#"},      {u"!=", u"#"},    {u"<=", u"<="},   {u">=", u">="},
};
constexpr QStringView singleSymbols = u"+-*/%=#<>$!(),";

bool startsWord(QChar c)
{
    return c.isLetter() || c == u'_';
}

Token symbol(QStringView text)
{
    return {Token::Kind::Symbol, text.toString()};
}

Token constant(Value value)
{
    return {.kind = Token::Kind::Constant, .constant = std::move(value)};
}

} // namespace

Token Lexer::next()
{
    // Beyond the end peek() gives a null character, which is no space, so the loop stops there.
    // The position is taken afterwards and so points at the token itself.
    while (peek().isSpace())
        ++m_at;
    const qsizetype position = m_at;
    Token token = m_at < m_text.size() ? read() : Token();
    token.position = position;
    return token;
}

Token Lexer::read()
{
    const QChar first = peek();
    // A point followed by a digit starts a number, as in .5; this must be settled before the
    // dotted words below.
    if (isDigit(first) || (first == u'.' && isDigit(peek(1))))
        return readNumber();
    if (startsWord(first))
        return readName();
    if (first == u'"' || first == u'\'' || first == u'[')
        return constant(readUpTo(first == u'[' ? u']' : first));
    if (first == u'{')
        return {Token::Kind::Date, readUpTo(u'}')};

    if (take(u".t."))
        return constant(true);
    if (take(u".f."))
        return constant(false);
    if (take(u".null."))
        return constant({});
    // Tried before the single symbols, or "<=" would come out as "<" and "=".
    for (const Spelling& spelling : spellings) {
        if (take(spelling.written))
            return symbol(spelling.symbol);
    }
    if (!singleSymbols.contains(first))
        throw SyntaxError(QString("értelmezhetetlen jel: ") + first, m_text, m_at);
    ++m_at;
    return symbol(QString(first));
}

Token Lexer::readNumber()
{
    const qsizetype start = m_at;
    while (isDigit(peek()))
        ++m_at;
    // In 1.AND.x the point belongs to the operator.
    if (peek() == u'.' && isDigit(peek(1))) {
        ++m_at;
        while (isDigit(peek()))
            ++m_at;
    }
    return constant(Number::parseLeading(QStringView(m_text).sliced(start, m_at - start)));
}

Token Lexer::readName()
{
    const qsizetype start = m_at;
    skipWord();
    // One point may join two words into a single name, as in a.b. In a.and.b the point starts the
    // operator and the name ends at a, while a.android stays one name, since ".and." needs its
    // second point.
    if (peek() == u'.' && startsWord(peek(1)) && !standsAt(u".and.") && !standsAt(u".or.")) {
        ++m_at;
        skipWord();
    }
    const QString word = m_text.sliced(start, m_at - start).toLower();
    if (word == u"and" || word == u"or")
        return symbol(word);
    if (word == u"not")
        return symbol(u"!");
    return {Token::Kind::Name, word};
}

QString Lexer::readUpTo(QChar closing)
{
    // There is no escape: the first closing character ends the text. For [abc] at 0, start is 1
    // and end is 4, and reading goes on at 5. If none is found, the error points at the opening
    // character, because the position has not moved yet.
    const qsizetype start = m_at + 1;
    const qsizetype end = m_text.indexOf(closing, start);
    if (end < 0)
        throw SyntaxError(QString("hiányzik a záró ") + closing, m_text, m_at);
    m_at = end + 1;
    return m_text.sliced(start, end - start);
}

void Lexer::skipWord()
{
    while (startsWord(peek()) || isDigit(peek()))
        ++m_at;
}

bool Lexer::standsAt(QStringView word) const
{
    // sliced() needs a position within the text or at its end, which holds because the readers
    // advance only over characters that are there.
    return QStringView(m_text).sliced(m_at).startsWith(word, Qt::CaseInsensitive);
}

bool Lexer::take(QStringView word)
{
    // Without a match the position stays, so the spellings can be tried one after another.
    const bool found = standsAt(word);
    if (found)
        m_at += word.size();
    return found;
}

} // namespace zan::expr
