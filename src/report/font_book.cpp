#include "report/font_book.h"

#include <QFontMetricsF>

namespace zan::report {

QFont FontBook::qtFont(const Font& font)
{
    // The two of each pair have the same widths, so pages break alike wherever the program runs.
    QFont result(font.family == Family::Sans    ? QStringList{"Liberation Sans", "Arial"}
                 : font.family == Family::Serif ? QStringList{"Liberation Serif", "Times New Roman"}
                                                : QStringList{"Liberation Mono", "Courier New"});
    result.setPixelSize(std::max(1, qRound(font.size * unitsPerPoint)));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setKerning(false);
    result.setHintingPreference(QFont::PreferNoHinting);
    // Shaping would make one glyph of "fi", which a search of the PDF then misses.
    result.setStyleStrategy(QFont::PreferNoShaping);
    return result;
}

float FontBook::width(QChar character, const Font& font)
{
    Face& face = m_faces[int(font.family) * 4 + font.bold * 2 + font.italic];
    float& known = character.unicode() < face.latin.size() ? face.latin[character.unicode()] : face.others[character];
    if (known == 0) {
        Font large = font;
        large.size = 50;
        const QChar measured = character == pageTotalMark ? QChar(u'…') : character;
        known = float(QFontMetricsF(qtFont(large)).horizontalAdvance(QString(measured))) / unitsPerPoint / large.size
                * millimetresPerPoint;
    }
    return known * font.size;
}

float FontBook::width(QStringView text, const Font& font)
{
    float sum = 0;
    for (const QChar character : text)
        sum += width(character, font);
    return sum;
}

} // namespace zan::report
