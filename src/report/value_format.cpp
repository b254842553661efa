/*
 * Reads the format words once into members, then writes any number of values by them. The
 * constructor takes either one quoted picture or a list of words, not both. In apply the order of
 * the tests decides which format wins.
 */
#include "report/value_format.h"

#include "core/error.h"
#include "core/format.h"
#include "core/text.h"

namespace zan::report {

ValueFormat::ValueFormat(const QString& words)
{
    // A pair of quotes with nothing between them is no picture and is refused below as an unknown
    // word.
    if (words.size() > 2 && words.startsWith(u'"') && words.endsWith(u'"')) {
        m_picture = words.sliced(1, words.size() - 2);
        return;
    }
    const std::map<QString, bool*> flags{{"z", &m_blankIfEmpty}, {"plain", &m_plain}, {"ft", &m_forints},
                                         {"long", &m_long},      {"check", &m_check}, {"dots", &m_dots}};
    for (const QString& word : words.split(u' ', Qt::SkipEmptyParts)) {
        // Just one digit is accepted: "2" means two decimals, while "10" throws.
        if (word.size() == 1 && isDigits(word))
            m_decimals = word.toInt();
        else if (flags.contains(word))
            *flags.at(word) = true;
        else
            throw Error(ErrorKind::Expression, "ismeretlen formátum: " + word);
    }
}

QString ValueFormat::apply(const Value& value) const
{
    constexpr int dotsToWriteOn = 30;
    if (m_check)
        return value.isBlank() ? "☐" : "☒";
    if (m_dots && value.isBlank())
        return QString(dotsToWriteOn, u'.');
    if (value.isNull() || (m_blankIfEmpty && value.isBlank()))
        return {};
    // A blank text gives nothing, so the picture's fixed characters do not stand alone.
    if (!m_picture.isEmpty())
        return value.isText() && value.isBlank() ? QString() : formatPicture(value, m_picture).trimmed();
    if (value.isNumber())
        return applyToNumber(value.number());
    // Has to precede the long and plain forms, which would otherwise write out a blank date.
    if (value.isDate() && value.isBlank())
        return {};
    if (value.isDate() && (m_long || m_plain))
        return m_long ? formatLongDate(value.date()) : value.date().toDigits();
    return trimRight(formatValue(value));
}

QString ValueFormat::applyToNumber(const Number& number) const
{
    // Tests whether decimals were given, not their number, so "0" also rounds to whole units, as
    // "ft" does alone.
    QString text = m_decimals || m_forints ? formatNumber(number, m_decimals.value_or(0)) : formatValue(number);
    // Runs before the currency is added, so the separator in front of "Ft" survives.
    if (m_plain)
        text.remove(groupSeparator);
    return m_forints ? text + groupSeparator + "Ft" : text;
}

} // namespace zan::report
