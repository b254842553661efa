#pragma once

#include <QString>

#include <compare>
#include <iosfwd>
#include <optional>

class QDate;

namespace zan {

constexpr int daysInMonth(int year, int month)
{
    if (month == 2)
        return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) ? 29 : 28;
    return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

/// A day of the years 1 to 9999, or the empty date, which is a value like any other and earlier than every day.
class Date {
public:
    constexpr Date() = default;

    /// The empty date if there is no such day.
    constexpr Date(int year, int month, int day)
    {
        if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
            return;
        // Years that begin in March have the leap day at their end.
        const int y = year + 4800 - (month < 3 ? 1 : 0);
        const int m = (month + 9) % 12;
        m_julianDay = day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
    }

    /// Empty outside the years 1 to 9999.
    static Date fromJulianDay(qint64 day);
    static Date fromQDate(QDate date);
    /// From "2025-03-01"; anything else gives the empty date.
    static Date fromIso(QStringView text);
    /// From "20250301"; anything else gives the empty date.
    static Date fromDigits(QStringView text);

    /// Reads what a user types: "2025.03.01", "25.3.1.", "2025-03-01", "20250301", "250301". A two-digit year falls
    /// into the hundred years that end with `currentYear`. A text of blanks and separators is the empty date; a text
    /// that names no day gives nothing.
    static std::optional<Date> parse(QStringView text, int currentYear);

    constexpr bool isEmpty() const { return m_julianDay == 0; }
    // These are all 0 for the empty date.
    constexpr int julianDay() const { return m_julianDay; }
    int year() const;
    int month() const;
    int day() const;
    /// Monday is 1, Sunday is 7.
    int dayOfWeek() const;

    // The empty date stays empty. A day that the new month lacks becomes its last day.
    Date addDays(qint64 days) const;
    Date addMonths(int months) const;
    Date addYears(int years) const;

    // The empty date gives an empty text.
    QString toString() const; ///< "2025.03.01"
    QString toIso() const;    ///< "2025-03-01"
    QString toDigits() const; ///< "20250301"
    QDate toQDate() const;

    Date operator+(int days) const { return addDays(days); }
    Date operator-(int days) const { return addDays(-qint64{days}); }
    Date& operator+=(int days) { return *this = *this + days; }
    Date& operator-=(int days) { return *this = *this - days; }
    Date& operator++() { return *this += 1; }
    Date& operator--() { return *this -= 1; }
    /// The days from `other` to this day; 0 if either is empty.
    constexpr int operator-(Date other) const
    {
        return isEmpty() || other.isEmpty() ? 0 : m_julianDay - other.m_julianDay;
    }

    constexpr auto operator<=>(const Date&) const = default;

private:
    int m_julianDay = 0;
};

std::ostream& operator<<(std::ostream& stream, Date date);

} // namespace zan
