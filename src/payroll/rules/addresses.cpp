/*
 * Cuts an address into words with their offsets, finds the house number among them, and reads the
 * other parts by their position relative to it. partsOf() does this for every function except
 * cim_irsz(), which looks at the first word alone. Without a house number, the street type, floor
 * and door are empty.
 */
#include "payroll/rules/addresses.h"

#include "core/number.h"
#include "core/text.h"

#include <optional>
#include <vector>

namespace zan {
namespace {

struct Word {
    qsizetype start;
    qsizetype end;
};

/// Blanks part words, and a point ends one.
std::vector<Word> wordsOf(const QString& text)
{
    std::vector<Word> words;
    std::optional<qsizetype> start;
    // Runs one step past the end, which acts as a blank and closes the last word.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool blank = i == text.size() || text[i] == u' ';
        if (!blank && !start)
            start = i;
        if (start && (blank || text[i] == u'.')) {
            // A point stays in the word it ends, so "u.12. 3" gives "u.", "12." and "3".
            words.push_back({*start, blank ? i : i + 1});
            start.reset();
        }
    }
    return words;
}

/// An address in words, with the place of its house number among them.
struct Parts {
    QString text;
    std::vector<Word> words;
    std::optional<std::size_t> houseNumber;

    QString word(std::size_t i) const { return text.sliced(words[i].start, words[i].end - words[i].start); }
    /// What follows the house number; empty without one.
    QString afterHouseNumber() const { return houseNumber ? text.mid(words[*houseNumber].end) : QString(); }
};

Parts partsOf(const QString& address, Town town)
{
    Parts parts{address, wordsOf(address), {}};
    const std::size_t count = parts.words.size();
    const std::size_t shift = town == Town::First ? 1 : 0;
    // Starting later in longer addresses skips a number within the street's name: "Május 1. u. 5"
    // has four words, so the search starts at "u." and finds 5, not 1. "Fő 12" has two and starts
    // at the second.
    const std::size_t from = (count > 3 + shift ? 2 : 1) + shift;
    for (std::size_t i = from; i < count && !parts.houseNumber; ++i) {
        if (Number::parseLeading(parts.word(i)) > 0)
            parts.houseNumber = i;
    }
    return parts;
}

/// The recognised street-type word before the house number, as the registration files name it.
QString streetType(const Parts& parts)
{
    // The index is unsigned, so 0 must not reach the subtraction below.
    if (!parts.houseNumber || *parts.houseNumber == 0)
        return {};
    const QString word = parts.word(*parts.houseNumber - 1).toLower();
    if (word == u"u." || word == u"utca")
        return "utca";
    if (word == u"krt." || word == u"körút")
        return "körút";
    for (const char16_t* kept : {u"útja", u"út", u"köz", u"tér", u"park"}) {
        if (word == kept)
            return word;
    }
    return {};
}

} // namespace

QString cim_irsz(const Value& postcode, const QString& address)
{
    if (!postcode.isBlank())
        return trim(postcode.isNumber() ? postcode.number().toString() : postcode.text());
    const QString first = address.trimmed().section(u' ', 0, 0);
    // The whole word is returned, with whatever follows its leading digits.
    return Number::parseLeading(first) > 0 ? first : QString();
}

QString cim_hazszam(const QString& address, Town town)
{
    const Parts parts = partsOf(address, town);
    return parts.houseNumber ? parts.word(*parts.houseNumber) : QString();
}

QString cim_utca(const QString& address, Town town)
{
    // Commas go before the split; in "Petőfi u., 12" the comma would otherwise be a word between
    // the street type and the number.
    const Parts parts = partsOf(QString(address).remove(u','), town);
    const std::size_t first = town == Town::First ? 1 : 0;
    if (parts.words.size() <= first)
        return {};
    // At least one word must remain for the name before the type. "Kossuth Lajos u. 5" gives
    // "Kossuth Lajos", cut from the text in one piece up to the word before "u.".
    if (!streetType(parts).isEmpty() && *parts.houseNumber - 1 > first) {
        const qsizetype start = parts.words[first].start;
        return trim(parts.text.sliced(start, parts.words[*parts.houseNumber - 2].end - start));
    }
    return parts.word(first);
}

QString cim_utjel(const QString& address, Town town)
{
    return streetType(partsOf(address, town));
}

QString cim_emelet(const QString& address, Town town)
{
    QString rest = partsOf(address, town).afterHouseNumber();
    // The first "e" in either case marks the floor, so " 2. em. 5" leaves "2."; "3/14" is cut at
    // the slash and leaves "3".
    if (const qsizetype e = rest.indexOf(u'e', 0, Qt::CaseInsensitive); e >= 0)
        rest.truncate(e);
    if (const qsizetype slash = rest.indexOf(u'/'); slash >= 0)
        rest.truncate(slash);
    return trim(rest);
}

QString cim_ajto(const QString& address, Town town)
{
    QString rest = partsOf(address, town).afterHouseNumber();
    // Skips the two letters of "em"; the point and blanks after it go in the loop below, so " 2.
    // em. 5" leaves "5".
    if (const qsizetype e = rest.indexOf(u'e', 0, Qt::CaseInsensitive); e >= 0)
        rest = rest.mid(e + 2);
    if (const qsizetype slash = rest.indexOf(u'/'); slash >= 0)
        rest = rest.mid(slash + 1);
    while (rest.startsWith(u'.') || rest.startsWith(u' '))
        rest.remove(0, 1);
    return trim(rest);
}

} // namespace zan
