/*
 * Cuts a name in proper case into words and divides them at one point: familyWordCount tells how
 * many words form the family name, and the given names come from the rest.
 */
#include "payroll/rules/person_names.h"

#include "core/text.h"

#include <QStringList>

namespace zan {
namespace {

const QString doctor = QStringLiteral("Dr.");

/// The name in proper case, without a leading title "Dr." or "Dr ", in words.
QStringList wordsWithoutTitle(const QString& name)
{
    QString rest = trim(MProper(name));
    if (rest.startsWith(doctor) || rest.startsWith(u"Dr "))
        rest = MProper(rest.mid(3));
    return rest.split(u' ', Qt::SkipEmptyParts);
}

qsizetype familyWordCount(const QStringList& words)
{
    if (words.size() <= 1)
        return words.size();
    // A leading title is already gone, so this one stands inside the name: "Kovács Dr. Nagy Éva"
    // has three family words and one given name.
    if (words.join(u' ').contains(doctor))
        return words.size() - 1;
    // "Ifj. Kiss Péter" starts with a count of 1; its first word ends in a point, so the count
    // becomes 2 and "Péter" is left.
    const qsizetype count = words.size() >= 4 ? 2 : 1;
    return words[count - 1].endsWith(u'.') ? count + 1 : count;
}

/// The words after the family name, but for a title among them.
QStringList givenNames(const QString& name)
{
    const QStringList words = wordsWithoutTitle(name);
    QStringList given = words.mid(familyWordCount(words));
    given.removeIf([](const QString& word) { return word == doctor || word == u"Dr"; });
    return given;
}

} // namespace

QString MProper(const QString& text)
{
    QString spaced = text;
    // One character replaces one, so the loop can put each hyphen back at its old index; this
    // relies on proper keeping the length.
    QString result = proper(spaced.replace(u'-', u' '));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'-')
            result[i] = u'-';
    }
    return result;
}

QString csaladnev(const QString& name)
{
    const QStringList words = wordsWithoutTitle(name);
    return words.mid(0, familyWordCount(words)).join(u' ');
}

QString utonev(const QString& name)
{
    return givenNames(name).join(u' ');
}

QString utonev1(const QString& name)
{
    return givenNames(name).value(0);
}

QString utonev2(const QString& name)
{
    return givenNames(name).value(1);
}

} // namespace zan
