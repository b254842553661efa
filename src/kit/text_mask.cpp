/*
 * Splits an entry mask into its places and its marks, and carries a text between its bare
 * characters and the form shown with the marks. accept() judges bare characters by their position
 * among the places, so a caller strips the marks with withoutMarks() first and puts them back with
 * withMarks(). The mask is taken apart once, in the constructor, and the other methods only read
 * the result.
 */
#include "kit/text_mask.h"

namespace zan {
namespace {

bool isPlace(QChar c)
{
    return QStringView(u"9#ANX!").contains(c);
}

bool fits(QChar c, QChar place)
{
    switch (place.unicode()) {
    case '9':
    case '#': return c.isDigit() || c == ' ';
    case 'A': return c.isLetter() || c == ' ';
    case 'N': return c.isLetterOrNumber() || c == ' ';
    default: return true;
    }
}

} // namespace

TextMask::TextMask(const QString& mask) : m_picture(mask)
{
    if (mask.startsWith('@')) {
        const QString functions = mask.section(' ', 0, 0);
        m_upperCase = functions.contains('!');
        m_neverStoresMarks = functions.contains('R');
        // What follows the first blank is the picture; "@!" alone leaves none, and accept() then
        // checks nothing but still changes the case.
        m_picture = mask.section(' ', 1);
    }
    for (const QChar c : std::as_const(m_picture))
        (isPlace(c) ? m_places : m_marks) += c;
}

QString TextMask::withoutMarks(const QString& text) const
{
    return QString(text).removeIf([this](QChar c) { return m_marks.contains(c); });
}

QString TextMask::withMarks(const QString& characters) const
{
    QString text;
    qsizetype next = 0;
    for (const QChar c : m_picture) {
        // Stops before the marks that follow the last character: "25" in "99/99" stays "25", and
        // the mark comes with the next character.
        if (next == characters.size())
            break;
        text += isPlace(c) ? characters[next++] : c;
    }
    return text + characters.mid(next);
}

QString TextMask::withMarksCompact(const QString& characters) const
{
    QString text;
    QString blanks; // of the part in hand, kept only if a character follows them in the same part
    qsizetype next = 0;
    for (const QChar c : m_picture) {
        if (next == characters.size())
            break;
        if (!isPlace(c)) {
            blanks.clear();
            text += c;
        } else if (const QChar typed = characters[next++]; typed == u' ') {
            blanks += typed;
        } else {
            text += std::exchange(blanks, {}) + typed;
        }
    }
    return text + blanks + characters.mid(next);
}

std::optional<QString> TextMask::accept(const QString& characters) const
{
    QString taken = m_upperCase ? characters.toUpper() : characters;
    if (isEmpty())
        return taken;
    if (taken.size() > m_places.size())
        return {};
    for (qsizetype i = 0; i < taken.size(); ++i) {
        if (!fits(taken[i], m_places[i]))
            return {};
        if (m_places[i] == '!')
            taken[i] = taken[i].toUpper();
    }
    return taken;
}

} // namespace zan
