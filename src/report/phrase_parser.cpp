/*
 * Turns the small phrases of a layout into what the composer works with: option words into
 * attributes, and texts with {expressions} into templates. Calls of sum and count are cut out of
 * each expression and stored in the layout's list of aggregates, and a call with their index takes
 * their place. The expressions found in texts, options and conditions go through expression(), so
 * aggregates work in all of them. Mistakes are thrown as errors without a line, which atLine() can
 * add.
 */
#include "report/phrase_parser.h"

#include "report/typesetter.h"

#include <QRegularExpression>

namespace zan::report {
namespace {

[[noreturn]] void fail(const QString& reason)
{
    throw Error(ErrorKind::Expression, reason);
}

bool isInBraces(const QString& word)
{
    return word.startsWith(u'{') && word.endsWith(u'}');
}

float numberOf(const QString& word)
{
    bool valid = false;
    const float number = word.toFloat(&valid);
    // Written as a negated range so that "nan", which toFloat() accepts, is refused too.
    if (!valid || !(number >= 0 && number <= 1000))
        fail("0 és 1000 közötti szám kell ide: " + word);
    return number;
}

float colourOf(const QString& word)
{
    bool valid = false;
    const uint colour = word.mid(1).toUInt(&valid, 16);
    if (!valid || word.size() != 7 || !word.startsWith(u'#'))
        fail("#rrggbb alakú szín kell ide: " + word);
    // Six hex digits are at most 24 bits, which a float holds exactly: "#ff8000" becomes 16744448.
    return float(colour);
}

/// "40", "25%", "*" or "2*".
std::optional<Attribute> widthOf(const QString& word)
{
    // Needs a word that is not empty, which wordsOf() ensures. Nothing is returned for a word that
    // is no width; one that begins with a digit is taken as a width or fails.
    if (!word[0].isDigit() && word != "*")
        return std::nullopt;
    if (word.endsWith(u'*'))
        return Attribute{styleWord(u"shares"), word == "*" ? 1 : numberOf(word.chopped(1))};
    if (word.endsWith(u'%'))
        return Attribute{styleWord(u"percent"), numberOf(word.chopped(1))};
    return Attribute{styleWord(u"width"), numberOf(word)};
}

} // namespace

QStringList PhraseParser::wordsOf(const QString& options)
{
    // Spaces within braces do not split, so "bold  width={a + b}" gives two words. The empty part
    // between the two spaces is removed.
    QStringList words = splitOutsideBraces(QString(options).replace(u'\t', u' '), u' ');
    words.removeAll(QString());
    return words;
}

QString PhraseParser::addAggregate(Aggregate aggregate)
{
    // The index stays valid because aggregates are only ever put at the end of the list.
    m_layout.aggregates.push_back(std::move(aggregate));
    return QString("%1(%2)").arg(Aggregate::function).arg(m_layout.aggregates.size() - 1);
}

// The term of an aggregate is worked out once for each row, so it cannot be an ordinary argument.
QString PhraseParser::replaceAggregates(const QString& text, int depth)
{
    // Quoted and bracketed parts are matched first and copied unchanged, so a "sum(" inside them
    // is not taken for a call. The word boundary keeps names that merely end in "sum" out, also
    // after accented letters.
    static const QRegularExpression callOrQuote(R"("[^"]*"|'[^']*'|\[[^\]]*\]|\b(sum|count)\s*\()",
                                                QRegularExpression::CaseInsensitiveOption
                                                    | QRegularExpression::UseUnicodePropertiesOption);
    constexpr int deepestNesting = 8;
    QString result;
    qsizetype done = 0;
    for (auto match = callOrQuote.match(text); match.hasMatch(); match = callOrQuote.match(text, done)) {
        if (match.captured(1).isEmpty()) {
            result += text.sliced(done, match.capturedEnd() - done);
            done = match.capturedEnd();
            continue;
        }
        const qsizetype end = findInExpression(text, u')', match.capturedEnd());
        if (end < 0 || depth > deepestNesting)
            fail("hibás összegzés: " + text);
        QString source = text.sliced(match.capturedEnd(), end - match.capturedEnd());
        // A count is a sum of 1 for each row. In "sum(items, price * 2)" the source is "items" and
        // the term "price * 2". Without a comma the position is -1, so the whole text becomes the
        // term and the source is left empty.
        QString term = "1";
        if (match.captured(1).toLower() == "sum") {
            const qsizetype comma = findInExpression(source, u',');
            term = source.sliced(comma + 1);
            source.truncate(comma);
        }
        // The term is replaced before its own aggregate is stored, so an inner call gets the lower
        // index.
        result += text.sliced(done, match.capturedStart() - done)
                  + addAggregate({source.trimmed().toLower(), expr::Expression(replaceAggregates(term, depth + 1))});
        done = end + 1;
    }
    return result + text.sliced(done);
}

expr::Expression PhraseParser::expression(const QString& text)
{
    expr::Expression parsed(replaceAggregates(text, 0));
    // Since an empty expression is refused here, an empty one elsewhere in this class means that
    // none was given.
    if (parsed.isEmpty())
        fail("hiányzik egy kifejezés");
    return parsed;
}

expr::Expression PhraseParser::argument(const QString& word)
{
    if (isInBraces(word))
        return expression(word.sliced(1, word.size() - 2));
    // Called only for its check: a bare word must be a number, anything else has to stand in
    // braces.
    numberOf(word);
    return expression(word);
}

Template::Piece PhraseParser::value(const QString& inBraces)
{
    const qsizetype colon = findInExpression(inBraces, u':');
    if (colon < 0)
        return {.expression = expression(inBraces)};
    return {{}, expression(inBraces.first(colon)), ValueFormat(inBraces.sliced(colon + 1).trimmed())};
}

Template PhraseParser::text(const QString& text)
{
    Template result;
    QString literal;
    for (qsizetype at = 0; at < text.size(); ++at) {
        // A backslash takes away the special meaning of the next character, so "\{" prints a
        // brace. One at the very end is printed itself.
        if (text[at] == u'\\' && at + 1 < text.size()) {
            const QChar escaped = text[++at];
            literal += escaped == u'n' ? QChar(u'\n') : escaped == u'_' ? QChar(QChar::Nbsp) : escaped;
        } else if (QStringView(text).sliced(at).startsWith(u"**")) {
            literal += boldMark;
            ++at;
        } else if (text[at] == u'{') {
            const qsizetype end = findInExpression(text, u'}', at + 1);
            if (end < 0)
                fail("lezáratlan kapcsos zárójel, zárójel vagy idézőjel");
            // A piece holds the literal before its value: "Sum: {a} Ft" gives one piece with "Sum:
            // " and a, then one with " Ft" alone.
            result.pieces.emplace_back(value(text.sliced(at + 1, end - at - 1))).literal = std::exchange(literal, {});
            at = end;
        } else {
            literal += text[at];
        }
    }
    if (!literal.isEmpty())
        result.pieces.push_back({literal});
    return result;
}

Cell PhraseParser::cell(const QString& source)
{
    if (!source.startsWith(u'['))
        return {text(source)};
    // A closing bracket inside a condition in braces does not end the attributes.
    const qsizetype end = findOutsideBraces(source, u']');
    if (end < 0)
        fail("lezáratlan szögletes zárójel");
    return {text(source.sliced(end + 1).trimmed()), attributes(wordsOf(source.sliced(1, end - 1)))};
}

Template PhraseParser::sumOf(const Template& value)
{
    const Template::Piece* sole = value.soleValue();
    if (!sole)
        fail("csak egyetlen {kifejezés}ből álló oszlop összegezhető");
    // The format of the value is kept, so a total looks like the numbers above it. The empty
    // source is the same as in a sum without a comma.
    return {{{{}, expr::Expression(addAggregate({{}, sole->expression})), sole->format}}};
}

Attributes PhraseParser::attributes(const QStringList& words)
{
    Attributes result;
    for (const QString& word : words)
        addAttribute(word, result);
    return result;
}

void PhraseParser::addAttribute(const QString& word, Attributes& to)
{
    using Takes = StyleWord::Takes;
    if (const auto width = widthOf(word)) {
        to.push_back(*width);
        return;
    }
    // Only the first equals sign separates, so "bold={a = b}" keeps its whole condition. A
    // built-in word comes before a style of the same name.
    const QString name = word.section(u'=', 0, 0);
    const QString given = word.section(u'=', 1);
    const expr::Expression computed = isInBraces(given) ? argument(given) : expr::Expression();
    const StyleWord* known = styleWord(name);
    const auto named = m_layout.styles.find(name);
    if (!known && named == m_layout.styles.end())
        fail("ismeretlen jellemző: " + name);

    // A named style counts as a word that takes nothing. Such words may stand alone or with a
    // condition in braces, but "bold=3" is refused.
    const Takes takes = known ? known->takes : Takes::Nothing;
    const bool needsCondition = takes == Takes::Condition || (takes == Takes::Nothing && !given.isEmpty());
    if (needsCondition && computed.isEmpty())
        fail(QString("{feltétel} kell ide: %1").arg(word));

    if (!known) {
        // A named style is replaced by copies of its attributes, so it must be defined before it
        // is used. A condition on the use is joined to each attribute's own: {a} over {b} becomes
        // "(a) .and. (b)", with the brackets keeping an "or" inside either part together.
        for (Attribute attribute : named->second) {
            if (attribute.condition.isEmpty())
                attribute.condition = computed;
            else if (!computed.isEmpty())
                attribute.condition =
                    expression(QString("(%1) .and. (%2)").arg(computed.text(), attribute.condition.text()));
            to.push_back(attribute);
        }
    } else if (takes == Takes::Nothing) {
        to.push_back({.word = known, .condition = computed});
    } else if (takes == Takes::Colour) {
        to.push_back({known, colourOf(given)});
    } else {
        // With an expression the number is only filled with 0; otherwise the word needs a number
        // from 0 to 1000.
        to.push_back({known, computed.isEmpty() ? numberOf(given) : 0, computed});
    }
}

} // namespace zan::report
