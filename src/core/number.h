#pragma once

#include <QString>

#include <compare>
#include <concepts>
#include <iosfwd>
#include <numeric>
#include <optional>
#include <utility>

namespace zan {

/// An exact rational number: every amount, rate and quantity of the program.
///
/// Nothing is ever rounded unless the code says so, and there is no way in from floating point. A value lives in two
/// machine words as long as it fits them, and moves to the heap when it does not.
class Number {
public:
    constexpr Number() = default;

    template <std::integral Integer>
    constexpr Number(Integer value) : m_numerator(static_cast<qint64>(value))
    {
    }

    template <std::floating_point Inexact>
    Number(Inexact) = delete;
    template <std::integral Bool>
    requires std::same_as<Bool, bool> Number(Bool)
    = delete;

    constexpr Number(const Number& other) : m_numerator(other.m_numerator), m_denominator(other.m_denominator)
    {
        if (isBig())
            retain();
    }

    constexpr Number(Number&& other) noexcept : m_numerator(other.m_numerator), m_denominator(other.m_denominator)
    {
        if (isBig()) {
            other.m_numerator = 0;
            other.m_denominator = 1;
        }
    }

    constexpr Number& operator=(Number other) noexcept
    {
        std::swap(m_numerator, other.m_numerator);
        std::swap(m_denominator, other.m_denominator);
        return *this;
    }

    constexpr ~Number()
    {
        if (isBig())
            release();
    }

    /// Reads "-1234.5" or "-1 234,5": an optional sign, digits that blanks may group, and a point or a comma.
    static std::optional<Number> parse(QStringView text);
    /// The number that a text begins with, or 0 if it begins with none: "12. hó" is 12.
    static Number parseLeading(QStringView text);
    /// Reads a number as a dBase file writes it: "150000" or "-1500.25", blanks around it, and 0 for blanks alone.
    /// Nothing for any other text, nor for "150.000" and its like (a point after one to three digits, and three digits
    /// after it), which also read as thousands grouped, unless the number is kept with three `decimals` or more.
    static std::optional<Number> parseWritten(QStringView text, int decimals);

    /// `units` counted in the given decimal place: scaled(1750, 2) is 17.5.
    static Number scaled(qint64 units, int decimals);
    /// The inverse of scaled(), rounded; nothing if the result does not fit.
    std::optional<qint64> toScaled(int decimals) const;

    /// The whole part. Throws if it does not fit.
    int toInt() const;
    qint64 toInt64() const;
    /// Only for drawing and for file formats that store binary fractions.
    double toDouble() const;

    constexpr bool isZero() const { return m_numerator == 0; }
    bool isInteger() const;
    /// -1, 0 or 1.
    int sign() const;

    /// With a point and as many decimals as it takes; an endless fraction is rounded at the 18th.
    QString toString() const;
    /// With a point and exactly this many decimals, rounded.
    QString toString(int decimals) const;

    Number operator-() const;
    Number& operator+=(const Number& other) { return *this = *this + other; }
    Number& operator-=(const Number& other) { return *this = *this - other; }
    Number& operator*=(const Number& other) { return *this = *this * other; }
    Number& operator/=(const Number& other) { return *this = *this / other; }

    friend Number operator+(const Number& a, const Number& b);
    friend Number operator-(const Number& a, const Number& b);
    friend Number operator*(const Number& a, const Number& b);
    /// Throws if the divisor is zero.
    friend Number operator/(const Number& a, const Number& b);
    friend bool operator==(const Number& a, const Number& b);
    friend std::strong_ordering operator<=>(const Number& a, const Number& b);

    friend constexpr Number operator""_n(const char* digits);

private:
    friend struct NumberArithmetic;

    constexpr Number(qint64 numerator, qint64 denominator) : m_numerator(numerator), m_denominator(denominator) {}

    constexpr bool isBig() const { return m_denominator == 0; }
    void retain() const;
    void release() const;

    // In lowest terms, with a positive denominator. A denominator of 0 marks a value too large for two words; the
    // numerator then holds the address of its shared digits.
    qint64 m_numerator = 0;
    qint64 m_denominator = 1;
};

/// An exact decimal literal of up to 18 digits: 17.5_n.
constexpr Number operator""_n(const char* digits)
{
    qint64 numerator = 0;
    qint64 denominator = 1;
    for (bool inFraction = false; *digits; ++digits) {
        if (*digits == '.') {
            inFraction = true;
        } else if (*digits != '\'') {
            numerator = numerator * 10 + (*digits - '0');
            denominator *= inFraction ? 10 : 1;
        }
    }
    const qint64 common = std::gcd(numerator, denominator);
    return {numerator / common, denominator / common};
}

/// Halves go away from zero. Negative decimals round to tens, hundreds and so on.
Number round(const Number& n, int decimals = 0);
/// Toward zero.
Number trunc(const Number& n);
Number floor(const Number& n);
Number ceil(const Number& n);
Number abs(const Number& n);
Number min(const Number& a, const Number& b);
Number max(const Number& a, const Number& b);
/// The remainder, with the sign of the divisor. Throws if the divisor is zero.
Number mod(const Number& n, const Number& divisor);

std::ostream& operator<<(std::ostream& stream, const Number& n);

} // namespace zan
