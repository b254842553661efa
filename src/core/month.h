#pragma once

#include "core/date.h"

namespace zan {

/// A month of a year: the period of a payslip, and the unit in which the law changes.
class Month {
public:
    /// Earlier than every real month; its days are empty dates.
    constexpr Month() = default;
    /// A number outside 1 to 12 carries into the year: Month(2025, 0) is December 2024.
    constexpr Month(int year, int number) : m_index(year * 12 + number - 1) {}

    static Month of(Date date) { return date.isEmpty() ? Month() : Month(date.year(), date.month()); }

    constexpr int year() const { return m_index / 12; }
    /// 1 to 12.
    constexpr int number() const { return m_index % 12 + 1; }
    /// "07", as the tables hold a month.
    QString text() const;
    /// "202507".
    QString toDigits() const;
    /// "2025.07".
    QString toString() const;

    constexpr int days() const { return daysInMonth(year(), number()); }
    constexpr Date day(int dayOfMonth) const { return {year(), number(), dayOfMonth}; }
    constexpr Date firstDay() const { return day(1); }
    constexpr Date lastDay() const { return day(days()); }
    constexpr bool contains(Date date) const { return !date.isEmpty() && date >= firstDay() && date <= lastDay(); }

    constexpr Month next() const { return *this + 1; }
    constexpr Month previous() const { return *this - 1; }
    constexpr Month operator+(int months) const { return {year(), number() + months}; }
    constexpr Month operator-(int months) const { return {year(), number() - months}; }
    constexpr int operator-(Month other) const { return m_index - other.m_index; }
    constexpr Month& operator++() { return *this = next(); }
    constexpr Month& operator--() { return *this = previous(); }

    constexpr auto operator<=>(const Month&) const = default;

private:
    int m_index = 0;
};

std::ostream& operator<<(std::ostream& stream, Month month);

} // namespace zan
