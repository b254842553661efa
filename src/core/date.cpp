/*
 * Turns a Julian day number into calendar parts and text, and reads typed or stored text back into
 * dates. Text is cut into year, month and day, and fromParts() hands these to the Date
 * constructor, which decides whether such a day exists. What fails comes out as the empty date,
 * whose day number is 0; parse() alone tells a blank text from a wrong one. Month and year steps
 * go through QDate and return through the range check in fromJulianDay().
 */
#include "core/date.h"

#include "core/text.h"

#include <QDate>
#include <QRegularExpression>

#include <ostream>

namespace zan {
namespace {

constexpr Date firstDate(1, 1, 1);
constexpr Date lastDate(9999, 12, 31);

struct CivilDay {
    int year = 0;
    int month = 0;
    int day = 0;
};

CivilDay civil(Date date)
{
    if (date.isEmpty())
        return {};
    // The inverse of the constructor's count, again in years that begin in March.
    const int days = date.julianDay() + 32044;
    // For 2025-03-01, day 2460736, `days` is 2492780: 68 centuries leave 9131 days, which are 25
    // years and day 0, the first of March, so 6800 + 25 - 4800 gives 2025.
    const int centuries = (4 * days + 3) / 146097;
    const int dayOfCentury = days - 146097 * centuries / 4;
    const int years = (4 * dayOfCentury + 3) / 1461;
    const int dayOfYear = dayOfCentury - 1461 * years / 4;
    const int months = (5 * dayOfYear + 2) / 153;
    // Months count from March as 0, so 10 and 11 are January and February and belong to the next
    // calendar year.
    return {100 * centuries + years - 4800 + months / 10, (months + 2) % 12 + 1,
            dayOfYear - (153 * months + 2) / 5 + 1};
}

/// Written digit by digit into one text: dates go by the thousand into stored rows and files.
QString joined(Date date, QStringView separator)
{
    if (date.isEmpty())
        return {};
    const auto [year, month, day] = civil(date);
    QString text;
    text.reserve(8 + 2 * separator.size());
    const auto digits = [&](int number, int width) {
        for (int power = width == 4 ? 1000 : 10; power > 0; power /= 10)
            text += QChar(u'0' + number / power % 10);
    };
    digits(year, 4);
    text += separator;
    digits(month, 2);
    text += separator;
    digits(day, 2);
    return text;
}

Date fromParts(QStringView year, QStringView month, QStringView day)
{
    // toInt() would take a sign, so each part must be digits alone.
    if (!isDigits(year) || !isDigits(month) || !isDigits(day))
        return {};
    return {year.toInt(), month.toInt(), day.toInt()};
}

} // namespace

Date Date::fromJulianDay(qint64 day)
{
    Date date;
    if (day >= firstDate.m_julianDay && day <= lastDate.m_julianDay)
        date.m_julianDay = static_cast<int>(day);
    return date;
}

Date Date::fromQDate(QDate date)
{
    return date.isValid() ? fromJulianDay(date.toJulianDay()) : Date();
}

Date Date::fromIso(QStringView text)
{
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return {};
    return fromParts(text.first(4), text.sliced(5, 2), text.last(2));
}

Date Date::fromDigits(QStringView text)
{
    return text.size() == 8 ? fromParts(text.first(4), text.sliced(4, 2), text.last(2)) : Date();
}

std::optional<Date> Date::parse(QStringView text, int currentYear)
{
    static const QRegularExpression separators(R"([\s./,-]+)");
    QStringList parts = text.toString().split(separators, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return Date();
    if (const QString run = parts.first(); parts.size() == 1 && (run.size() == 6 || run.size() == 8))
        parts = {run.chopped(4), run.right(4).left(2), run.right(2)};
    if (parts.size() != 3 || !isDigits(parts[0]) || (parts[0].size() > 2 && parts[0].size() != 4))
        return std::nullopt;

    if (parts[0].size() <= 2) {
        // With 2025 as the current year, 25 stays 2025 and 26 becomes 1926.
        const int inThisCentury = currentYear / 100 * 100 + parts[0].toInt();
        parts[0] = QString::number(inThisCentury > currentYear ? inThisCentury - 100 : inThisCentury);
    }
    const Date date = fromParts(parts[0], parts[1], parts[2]);
    return date.isEmpty() ? std::nullopt : std::optional(date);
}

int Date::year() const
{
    return civil(*this).year;
}

int Date::month() const
{
    return civil(*this).month;
}

int Date::day() const
{
    return civil(*this).day;
}

int Date::dayOfWeek() const
{
    // Day number 0 was a Monday, so the remainder counts from there: 2460736 % 7 is 5, which gives
    // 6, a Saturday.
    return isEmpty() ? 0 : m_julianDay % 7 + 1;
}

Date Date::addDays(qint64 days) const
{
    // The int check keeps the 64-bit sum from overflowing before fromJulianDay() tests the range.
    return isEmpty() || !std::in_range<int>(days) ? Date() : fromJulianDay(m_julianDay + days);
}

Date Date::addMonths(int months) const
{
    // The empty date becomes an invalid QDate, which addMonths() leaves invalid, so it comes back
    // empty.
    return fromQDate(toQDate().addMonths(months));
}

Date Date::addYears(int years) const
{
    return fromQDate(toQDate().addYears(years));
}

QString Date::toString() const
{
    return joined(*this, u".");
}

QString Date::toIso() const
{
    return joined(*this, u"-");
}

QString Date::toDigits() const
{
    return joined(*this, {});
}

QDate Date::toQDate() const
{
    return isEmpty() ? QDate() : QDate::fromJulianDay(m_julianDay);
}

std::ostream& operator<<(std::ostream& stream, Date date)
{
    return stream << (date.isEmpty() ? "(empty date)" : date.toString().toStdString());
}

} // namespace zan
