/*
 * Spells an amount out in Hungarian, English or German. valintxt rounds to two decimals, scales to
 * hundredths, and passes the whole part and the hundredths separately to wholeInWords. That splits
 * a number into groups of three digits from the right, and the language's group function puts each
 * nonzero group before the words gathered so far. The sign is kept apart and goes on last.
 */
#include "core/amount_in_words.h"

#include "core/error.h"

namespace zan {
namespace {

/// Groups of three digits, from the right.
enum Group { Units, Thousands, Millions, Milliards, GroupCount };

// Takes 0 to 999. Zero gives the empty text, so that the hundreds can recurse on an empty rest:
// 300 is "háromszáz".
QString hungarianBelowThousand(int n)
{
    static const QString units[] = {"", "egy", "kettő", "három", "négy", "öt", "hat", "hét", "nyolc", "kilenc"};
    static const QString tens[] = {"",      "tíz",    "húsz",   "harminc",  "negyven",
                                   "ötven", "hatvan", "hetven", "nyolcvan", "kilencven"};
    if (n >= 100)
        return units[n / 100] + "száz" + hungarianBelowThousand(n % 100);
    // Ten and twenty change their form before a unit: 25 gives "huszonöt", while 20 itself comes
    // from the tables below as "húsz".
    if (n > 10 && n < 30 && n != 20)
        return (n < 20 ? "tizen" : "huszon") + units[n % 10];
    return tens[n / 10] + units[n % 10];
}

QString englishBelowThousand(int n)
{
    static const QString small[] = {"",         "one",     "two",     "three",     "four",     "five",    "six",
                                    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
                                    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const QString tens[] = {"",      "",      "twenty",  "thirty", "forty",
                                   "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (n >= 100)
        return small[n / 100] + " hundred" + (n % 100 > 0 ? " and " : "") + englishBelowThousand(n % 100);
    return n < 20 ? small[n] : tens[n / 10] + (n % 10 > 0 ? "-" : "") + small[n % 10];
}

QString germanBelowThousand(int n)
{
    static const QString small[] = {"",         "ein",      "zwei",     "drei",     "vier",     "fünf",    "sechs",
                                    "sieben",   "acht",     "neun",     "zehn",     "elf",      "zwölf",   "dreizehn",
                                    "vierzehn", "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"};
    static const QString tens[] = {"",        "",        "zwanzig", "dreißig", "vierzig",
                                   "fünfzig", "sechzig", "siebzig", "achtzig", "neunzig"};
    if (n >= 100)
        return small[n / 100] + "hundert" + germanBelowThousand(n % 100);
    // The unit goes before the ten: 42 gives "zweiundvierzig", and 40 has no "und".
    return n < 20 ? small[n] : small[n % 10] + (n % 10 > 0 ? "und" : "") + tens[n / 10];
}

// Each of these puts a group that is not zero in front of the words of the lower groups.

QString hungarianGroup(int value, Group group, const QString& lower)
{
    static const QString names[] = {"", "ezer", "millió", "milliárd"};
    // The hyphen needs both a value above 1 and words after it: 1500 gives "egyezerötszáz" without
    // one.
    return hungarianBelowThousand(value) + names[group] + (value > 1 && !lower.isEmpty() ? "-" : "") + lower;
}

QString englishGroup(int value, Group group, const QString& lower)
{
    static const QString names[] = {"", " thousand ", " million ", " billion "};
    return englishBelowThousand(value) + names[group] + lower;
}

QString germanGroup(int value, Group group, const QString& lower)
{
    static const QString one[] = {"ein", "eintausend", "eine Million ", "eine Milliarde "};
    static const QString several[] = {"", "tausend", " Millionen ", " Milliarden "};
    const QString words = (value == 1 ? one[group] : germanBelowThousand(value) + several[group]) + lower;
    // Only a number that closes with "ein" takes the "s": 101 gives "einhunderteins", but 1000
    // stays "eintausend".
    return words.endsWith("ein") ? words + u's' : words;
}

// languageNamed fills the fields by position, so their order matters.
struct Language {
    QString (*group)(int value, Group group, const QString& lower);
    const char* zero = "null";
    const char* minus = "minus ";
    const char* whole = " whole ";
    const char* hundredths = " hundredth";
};

Language languageNamed(const QString& name)
{
    if (name == "angol")
        return {englishGroup};
    if (name == "német")
        return {germanGroup};
    return {hungarianGroup, "nulla", "mínusz ", " egész ", " század"};
}

QString wholeInWords(qint64 number, const Language& language)
{
    QString words;
    for (int group = Units; group < GroupCount; ++group, number /= 1000) {
        if (number % 1000 > 0)
            words = language.group(static_cast<int>(number % 1000), static_cast<Group>(group), words);
    }
    // A group name may end in a space, as in "two thousand ", which is trimmed when nothing
    // follows. No words at all means that the number was 0.
    return words.isEmpty() ? language.zero : words.trimmed();
}

} // namespace

QString valintxt(const Number& amount, const QString& languageName)
{
    const Number rounded = round(amount, 2);
    // Tested after rounding, since 999999999999.999 reaches the limit only then. Below the limit
    // four groups are enough, and the hundredths fit in 64 bits.
    if (abs(rounded) >= 1'000'000'000'000)
        throw Error(ErrorKind::Overflow,
                    "Az összeg túl nagy ahhoz, hogy betűvel kiírható legyen: " + amount.toString());

    const Language language = languageNamed(languageName.trimmed().toLower());
    const qint64 hundredths = (abs(rounded) * 100).toInt64();
    QString words = wholeInWords(hundredths / 100, language);
    if (hundredths % 100 > 0)
        words += language.whole + wholeInWords(hundredths % 100, language) + language.hundredths;
    // The sign is that of the rounded amount, so -0.001 is written as zero without a minus.
    return rounded < 0 ? language.minus + words : words;
}

} // namespace zan
