/*
 * Implements the text functions of the expression language and lists them in one table with their
 * smallest and largest argument counts. The parser checks a call against those counts, so the
 * functions here read their required arguments directly and ask has() only about optional ones.
 * Positions count from 1 and 0 means not found, while Qt counts from 0 and answers -1, so many
 * lines shift by one. Functions that can make a text much longer than their input pass its length
 * through checkedLength() before they build it.
 */
#include "core/amount_in_words.h"
#include "core/code_page.h"
#include "core/error.h"
#include "core/format.h"
#include "core/text.h"
#include "expr/built_ins.h"

#include <algorithm>

namespace zan::expr {
namespace {

/// The length of a text about to be made; throws before a hostile expression could fill the memory.
int checkedLength(qint64 length)
{
    constexpr qint64 longestText = 1'000'000;
    // A length of exactly 1,000,000 still passes; a negative one becomes 0 below.
    if (length > longestText)
        throw Error(ErrorKind::Expression, "Túl hosszú szöveg");
    return static_cast<int>(std::max<qint64>(length, 0));
}

int countAt(const Call& call, std::size_t index)
{
    // Qt takes a negative length in left(), right() and mid() to mean the whole rest of the text;
    // here it has to mean nothing.
    return std::max(call.integer(index), 0);
}

/// Any value as a text, without grouping.
QString plainText(const Value& value, const Scope& scope)
{
    if (value.isNumber())
        return formatValue(value).remove(groupSeparator);
    if (value.isDate())
        return dateText(value.date(), scope);
    if (value.isLogical())
        return value.logical() ? ".T." : ".F.";
    return value.text();
}

Value transform(const Call& call)
{
    return call.has(1) ? formatPicture(call[0], call.text(1)) : plainText(call[0], call.scope);
}

/// A number that is too wide gives up its decimals first, and then shows as asterisks.
Value numberToText(const Call& call)
{
    const int width = call.has(1) ? checkedLength(call.integer(1)) : 10;
    // Each round drops one decimal until the text is exactly as wide as asked. In a width of 5,
    // 123.25 needs six characters with two decimals and five with one, so one decimal is shown. If
    // even the whole part does not fit, the loop runs out and the asterisks follow.
    for (int decimals = call.has(2) ? std::max(decimalPlaces(call[2]), 0) : 0; decimals >= 0; --decimals) {
        if (const QString text = formatPlain(call.number(0), decimals, width); text.size() == width)
            return text;
    }
    return QString(width, u'*');
}

// The padding function is a template argument, so each side gives a plain function of its own that
// fits the table.
template <QString (*Pad)(const QString&, int, QChar)>
Value pad(const Call& call)
{
    // Only the first character of the third argument is used; front() needs a text that is not
    // empty, so an empty one falls back to a blank.
    const QChar fill = call.has(2) && !call.text(2).isEmpty() ? call.text(2).front() : u' ';
    return Pad(plainText(call[0], call.scope), checkedLength(call.integer(1)), fill);
}

Value substring(const Call& call)
{
    const int position = call.integer(1);
    // For "abcdef", position 3 and length 2 become mid(2, 2), which is "cd". The -1 stands for the
    // rest of the text and is used only when no length is given.
    return position < 1 ? QString() : call.text(0).mid(position - 1, call.has(2) ? countAt(call, 2) : -1);
}

QStringList wordsOf(const Call& call, std::size_t separatorsIndex)
{
    const QString separators = call.has(separatorsIndex) ? call.text(separatorsIndex) : " \t\r\n";
    QStringList words;
    bool inWord = false;
    for (const QChar c : call.text(0)) {
        // Remembers the state of the previous character while setting that of this one. A word
        // starts only on the change from separator to non-separator, so "a,,b" split at commas
        // gives two words and no empty one between them.
        const bool wasInWord = std::exchange(inWord, !separators.contains(c));
        if (inWord && wasInWord)
            words.last() += c;
        else if (inWord)
            words << c;
    }
    return words;
}

Value position(const Call& call)
{
    const QString sought = call.text(0);
    const QString text = call.text(1);
    qsizetype found = 0;
    for (int occurrence = call.has(2) ? call.integer(2) : 1; occurrence > 0 && !sought.isEmpty(); --occurrence) {
        // The position just found, counted from 1, is also the zero-based index right after the
        // start of that match, so the next search may overlap it: the second "aa" in "aaaa" is at
        // 2. A failed search turns -1 into 0, which is the answer for not found.
        found = text.indexOf(sought, found) + 1;
        if (found == 0)
            break;
    }
    return found;
}

Value lastPosition(const Call& call)
{
    // An empty text would otherwise be found at the end, so it is ruled out first; -1 plus 1 gives
    // 0.
    return call.text(0).isEmpty() ? 0 : call.text(1).lastIndexOf(call.text(0)) + 1;
}

Value replicate(const Call& call)
{
    const QString text = call.text(0);
    // The product is formed in 64 bits, as two large int factors could overflow before the limit
    // is tested. A text of 1000 characters taken 1001 times is refused.
    return checkedLength(qint64{text.size()} * countAt(call, 1)) == 0 ? QString() : text.repeated(countAt(call, 1));
}

Value replaceText(const Call& call)
{
    QString text = call.text(0);
    const QString sought = call.text(1);
    const QString replacement = call.has(2) ? call.text(2) : QString();
    if (sought.isEmpty())
        return text;
    // An upper bound, since the characters that get replaced are not deducted: putting "123" for
    // the X in "aXb" counts as 6, though the result has 5.
    checkedLength(text.size() + text.count(sought) * replacement.size());
    return text.replace(sought, replacement);
}

/// Each character of the second text becomes its counterpart in the third, or is dropped if it has none.
Value replaceCharacters(const Call& call)
{
    const QString from = call.text(1);
    const QString to = call.text(2);
    QString result;
    for (const QChar c : call.text(0)) {
        const qsizetype at = from.indexOf(c);
        // An index of -1 passes this test too and keeps the character. With "abc" to "xy", a
        // becomes x, b becomes y, and c, at index 2, is dropped. If a character is repeated in the
        // second text, its first place counts.
        if (at < to.size())
            result += at < 0 ? c : to[at];
    }
    return result;
}

Value stuff(const Call& call)
{
    const QString text = call.text(0);
    // Held in 64 bits so that adding the count further down cannot overflow. For "abcdef",
    // position 3, count 2 and "X", the start is 2 and the result "ab" + "X" + "ef". A start beyond
    // the end appends.
    const qint64 start = std::max(call.integer(1), 1) - 1;
    return text.left(start) + call.text(3) + text.mid(start + countAt(call, 2));
}

Value character(const Call& call)
{
    return decode(QByteArray(1, static_cast<char>(call.integer(0))), CodePage::Cp1250);
}

Value characterCode(const Call& call)
{
    const QByteArray first = encode(call.text(0).left(1), CodePage::Cp1250);
    // char may be signed, and without the cast codes above 127 could come out negative: "á" is 225
    // in this code page. An empty text gives 0.
    return first.isEmpty() ? 0 : static_cast<uchar>(first[0]);
}

// clang-format off
constexpr BuiltIn functions[] = {
    {"val",          1, 1, [](const Call& c) -> Value { return Number::parseLeading(c.text(0)); }},
    {"str",          1, 3, numberToText},
    {"transform",    1, 2, transform},
    {"valintxt",     1, 2, [](const Call& c) -> Value { return valintxt(c.number(0), c.has(1) ? c.text(1) : ""); }},
    {"chr",          1, 1, character},
    {"asc",          1, 1, characterCode},

    {"len",          1, 1, [](const Call& c) -> Value { return c.text(0).size(); }},
    {"left",         2, 2, [](const Call& c) -> Value { return c.text(0).left(countAt(c, 1)); }},
    {"right",        2, 2, [](const Call& c) -> Value { return c.text(0).right(countAt(c, 1)); }},
    {"substr",       2, 3, substring},
    {"getwordnum",   2, 3, [](const Call& c) -> Value { return wordsOf(c, 2).value(countAt(c, 1) - 1); }},
    {"getwordcount", 1, 2, [](const Call& c) -> Value { return wordsOf(c, 1).size(); }},
    {"at",           2, 3, position},
    {"rat",          2, 2, lastPosition},
    {"isdigit",      1, 1, [](const Call& c) -> Value { return isDigits(c.text(0).left(1)); }},

    {"upper",        1, 1, [](const Call& c) -> Value { return c.text(0).toUpper(); }},
    {"lower",        1, 1, [](const Call& c) -> Value { return c.text(0).toLower(); }},
    {"proper",       1, 1, [](const Call& c) -> Value { return proper(c.text(0)); }},
    {"alltrim",      1, 1, [](const Call& c) -> Value { return trim(c.text(0)); }},
    {"ltrim",        1, 1, [](const Call& c) -> Value { return trimLeft(c.text(0)); }},
    {"rtrim",        1, 1, [](const Call& c) -> Value { return trimRight(c.text(0)); }},
    {"trim",         1, 1, [](const Call& c) -> Value { return trimRight(c.text(0)); }},
    {"padl",         2, 3, pad<padLeft>},
    {"padr",         2, 3, pad<padRight>},
    {"padc",         2, 3, pad<padCentre>},
    {"space",        1, 1, [](const Call& c) -> Value { return QString(checkedLength(c.integer(0)), u' '); }},
    {"replicate",    2, 2, replicate},
    {"strtran",      2, 3, replaceText},
    {"chrtran",      3, 3, replaceCharacters},
    {"stuff",        4, 4, stuff},
};
// clang-format on

} // namespace

std::span<const BuiltIn> textFunctions()
{
    // The span refers to the static table, so it stays valid as long as the program runs.
    return functions;
}

} // namespace zan::expr
