/*
 * Writes a month as padded text: text() gives the two-digit number, and the longer forms put the
 * four-digit year before it.
 */
#include "core/month.h"

#include "core/text.h"

#include <ostream>

namespace zan {

QString Month::text() const
{
    return zeroPadded(number(), 2);
}

QString Month::toDigits() const
{
    return zeroPadded(year(), 4) + text();
}

QString Month::toString() const
{
    return zeroPadded(year(), 4) + u'.' + text();
}

std::ostream& operator<<(std::ostream& stream, Month month)
{
    return stream << month.toString().toStdString();
}

} // namespace zan
