/*
 * Keeps the keys as text, always with a leading zero, and turns them into a number only when
 * value() is asked. The mask fixes the number of decimals and how long the text may be when the
 * point is typed.
 */
#include "kit/number_entry.h"

namespace zan {

NumberEntry::NumberEntry(const QString& mask, Style style) : m_style(style)
{
    const QString places = mask.trimmed().remove(',');
    // For "9,999.99" the places are "9999.99": the point is at 5, which leaves 7 - 5 = 2 decimals.
    m_pointPosition = int(places.lastIndexOf('.')) + 1;
    if (m_pointPosition > 0)
        m_decimals = int(places.size()) - m_pointPosition;
    clear();
}

void NumberEntry::clear()
{
    m_text = "0";
}

bool NumberEntry::press(QChar key)
{
    const bool negative = m_text.startsWith('-');
    if (key >= '0' && key <= '9')
        m_text += key;
    else if (key == '+' && negative)
        m_text.remove(0, 1);
    else if (key == '-' && !negative)
        m_text.prepend('-');
    else if ((key == '.' || key == ',') && !m_text.contains('.') && m_text.size() <= m_pointPosition)
        m_text += '.';
    else
        return false;
    return true;
}

Number NumberEntry::value() const
{
    const Number typed = Number::parseLeading(m_text);
    if (m_style == Style::WholePartFirst || m_text.contains('.'))
        return typed;
    // With 2 decimals, "0123" is read as 123 and scaled to 1.23; a typed point skips this.
    return typed * Number::scaled(1, m_decimals);
}

} // namespace zan
