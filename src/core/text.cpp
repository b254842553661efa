/*
 * Compares, cases, trims and pads texts, with sorting by Hungarian rules. Direct comparison and
 * the cached sort keys use the same collator of the thread and drop trailing blanks first, which
 * is what keeps their orders alike. Proper case goes through one character step that hands its
 * state to the next character. The three padding functions all end in one helper that settles the
 * width.
 */
#include "core/text.h"

#include <QCollator>
#include <QHash>

#include <algorithm>

namespace zan {
namespace {

const QCollator& hungarianCollator()
{
    // Each thread builds its own collator at first use, so threads never share one.
    thread_local const QCollator collator = [] {
        QCollator hungarian(QLocale(QLocale::Hungarian, QLocale::Hungary));
        hungarian.setCaseSensitivity(Qt::CaseInsensitive);
        return hungarian;
    }();
    return collator;
}

QStringView withoutTrailingBlanks(QStringView text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// Puts `before` fill characters in front, then fills or cuts the end to reach `width`. Centring
// "ab" in 5 gives (5 - 2) / 2 = 1 in front and so two behind. A negative width counts as 0 and
// gives an empty text.
QString padded(const QString& text, int width, qsizetype before, QChar fill)
{
    if (before <= 0)
        return text.leftJustified(std::max(width, 0), fill, true);
    return (QString(std::max<qsizetype>(before, 0), fill) + text).leftJustified(std::max(width, 0), fill, true);
}

} // namespace

int compareHungarian(QStringView a, QStringView b)
{
    return hungarianCollator().compare(withoutTrailingBlanks(a), withoutTrailingBlanks(b));
}

QCollatorSortKey hungarianSortKey(const QString& text)
{
    // The lists sort the same names again at every opening, and making a key costs far more than finding it.
    constexpr qsizetype kept = 100'000;
    thread_local QHash<QString, QCollatorSortKey> made;
    // Trimmed before the lookup, so that "Kiss" with and without trailing blanks shares one entry.
    // "KISS" gets an entry of its own, though its key compares equal.
    const QString trimmed = trimRight(text);
    if (const auto found = made.constFind(trimmed); found != made.cend())
        return *found;
    // Emptied before the insertion, so the table never holds more than the limit. Keys are
    // returned by value, so clearing takes none away from a caller.
    if (made.size() >= kept)
        made.clear();
    return *made.insert(trimmed, hungarianCollator().sortKey(trimmed));
}

namespace {

QChar properCaseBeyondAscii(QChar c, bool& startsWord)
{
    const QChar cased = startsWord ? c.toUpper() : c.toLower();
    // isSpace() also knows the white space beyond ASCII, so a no-break space parts words too.
    startsWord = cased.isSpace();
    return cased;
}

/// The character in proper case: capital where it starts a word, else small. Tells whether the next one starts a word.
inline QChar properCase(QChar c, bool& startsWord)
{
    const char16_t u = c.unicode();
    if (u >= 0x80)
        return properCaseBeyondAscii(c, startsWord);
    // The bulk of a name, without the tables of Unicode.
    const bool starts = startsWord;
    // Hyphens and digits do not part words: "KIS-NAGY" becomes "Kis-nagy".
    startsWord = u == u' ' || (u >= u'\t' && u <= u'\r');
    if (starts && u >= u'a' && u <= u'z')
        return QChar(u - (u'a' - u'A'));
    if (!starts && u >= u'A' && u <= u'Z')
        return QChar(u + (u'a' - u'A'));
    return c;
}

/// From `from` on, with the state of the character there.
void makeProper(QString& text, qsizetype from, bool startsWord)
{
    // data() detaches the text from its copies, so the writes below reach this one alone.
    QChar* const end = text.data() + text.size();
    for (QChar* c = text.data() + from; c != end; ++c)
        *c = properCase(*c, startsWord);
}

} // namespace

QString proper(QStringView text)
{
    QString result = text.toString();
    makeProper(result, 0, true);
    return result;
}

QString proper(const QString& text)
{
    bool startsWord = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // properCase() overwrites the state, so it is kept for the copy to resume with. In "Kovács
        // jános" the scan stops at the j, index 7, and makeProper() goes on from there with
        // `true`.
        const bool before = startsWord;
        if (properCase(text[i], startsWord) != text[i]) {
            QString result = text;
            makeProper(result, i, before);
            return result;
        }
    }
    return text;
}

QString capitalised(const QString& text)
{
    // Upper-casing a QString can lengthen it: "ß" becomes "SS".
    return text.left(1).toUpper() + text.mid(1);
}

QString withoutAccents(const QString& text)
{
    // Decomposition splits ő into o and a combining mark, which the next step removes. Letters
    // that have no decomposition, such as ø, stay as they are.
    QString result = text.normalized(QString::NormalizationForm_D);
    result.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return result;
}

bool isBlank(QStringView text)
{
    return text.trimmed().isEmpty();
}

bool isDigits(QStringView text)
{
    // all_of() is true for an empty range, hence the separate test.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isDigit);
}

QString digitsOf(QStringView text)
{
    QString digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), isDigit);
    return digits;
}

QString trimLeft(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    return text.mid(start);
}

QString trimRight(const QString& text)
{
    return text.left(withoutTrailingBlanks(text).size());
}

QString trim(const QString& text)
{
    return trimLeft(trimRight(text));
}

QStringView trimView(QStringView text)
{
    // The view points into the caller's characters and must not outlive them. For a text of blanks
    // only, the first loop ends at `end`, so the second never reads before the start.
    const QChar* begin = text.begin();
    const QChar* end = text.end();
    while (begin != end && *begin == u' ')
        ++begin;
    while (end != begin && end[-1] == u' ')
        --end;
    return {begin, end};
}

QString padLeft(const QString& text, int width, QChar fill)
{
    return padded(text, width, width - text.size(), fill);
}

QString padRight(const QString& text, int width, QChar fill)
{
    return padded(text, width, 0, fill);
}

QString padCentre(const QString& text, int width, QChar fill)
{
    return padded(text, width, (width - text.size()) / 2, fill);
}

QString zeroPadded(qint64 number, int width)
{
    // rightJustified() takes a minus for an ordinary character and would turn -7 at width 4 into
    // "00-7", so negative numbers go the other way.
    if (number >= 0)
        return QString::number(number).rightJustified(width, u'0');
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

} // namespace zan
