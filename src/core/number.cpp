/*
 * Calculates with exact fractions, held in one of two forms: two 64-bit words in lowest terms, or
 * a shared GMP fraction whose address stands in the numerator while the denominator is 0. The
 * operators try the words first with overflow checks, and on failure widen both sides with wide()
 * and return through fromWide(). That goes back to words whenever the result fits, which equality
 * relies on. Rounding, parsing and text are built on powerOfTen() and nearestInteger(), so
 * decimals stay exact until a rounding is asked for.
 */
#include "core/number.h"

#include "core/error.h"
#include "core/text.h"

#include <QtNumeric>
#include <gmpxx.h>

#include <atomic>
#include <limits>
#include <ostream>

namespace zan {
namespace {

// The one word whose negative does not fit a word; negation and division send it the wide way.
constexpr qint64 lowestWord = std::numeric_limits<qint64>::min();
// Every number of 18 digits fits a qint64; some of 19 do not.
constexpr int wordDigits = 18;

// Starts with one user, the Number that fromWide() returns. The count is atomic, so copies in
// different threads can come and go.
struct SharedDigits {
    mpq_class value;
    std::atomic<int> users = 1;
};

SharedDigits* digitsAt(qint64 address)
{
    return reinterpret_cast<SharedDigits*>(static_cast<quintptr>(address));
}

// GMP's own conversions take a long, which is not 64 bits everywhere.
quint64 magnitude(qint64 word)
{
    // Subtracting as unsigned is defined even for the lowest word, whose magnitude is 2^63.
    return word < 0 ? 0 - static_cast<quint64>(word) : static_cast<quint64>(word);
}

mpz_class widen(qint64 word)
{
    const quint64 bits = magnitude(word);
    mpz_class wide;
    mpz_import(wide.get_mpz_t(), 1, 1, sizeof bits, 0, 0, &bits);
    return word < 0 ? mpz_class(-wide) : wide;
}

std::optional<qint64> narrow(const mpz_class& wide)
{
    // 63 bits hold every magnitude that a word can have but one: -2^63 needs 64 and is compared by
    // itself.
    if (mpz_sizeinbase(wide.get_mpz_t(), 2) > 63)
        return wide == widen(lowestWord) ? std::optional(lowestWord) : std::nullopt;
    // Must start at 0, since mpz_export() writes nothing for a zero.
    qint64 word = 0;
    mpz_export(&word, nullptr, 1, sizeof word, 0, 0, wide.get_mpz_t());
    return wide < 0 ? -word : word;
}

[[noreturn]] void throwTooLarge(const Number& n)
{
    throw Error(ErrorKind::Overflow, "Túl nagy szám: " + n.toString());
}

} // namespace

/// The two representations. A value that fits the words is always held in them, so equal values look equal.
struct NumberArithmetic {
    static bool isSmall(const Number& n) { return !n.isBig(); }
    static qint64 numerator(const Number& n) { return n.m_numerator; }
    static qint64 denominator(const Number& n) { return n.m_denominator; }

    static Number reduced(qint64 numerator, qint64 positiveDenominator)
    {
        if (positiveDenominator == 1)
            return {numerator, 1};
        // The common divisor divides the denominator, so it fits a qint64. 50/100 becomes 1/2, and
        // 0/100 becomes 0/1.
        const auto common = static_cast<qint64>(std::gcd(magnitude(numerator), magnitude(positiveDenominator)));
        return {numerator / common, positiveDenominator / common};
    }

    static mpq_class wide(const Number& n)
    {
        if (n.isBig())
            return digitsAt(n.m_numerator)->value;
        // GMP expects fractions in lowest terms with a positive denominator. The words are kept
        // that way, so nothing is reduced here.
        return {widen(n.m_numerator), widen(n.m_denominator)};
    }

    static Number fromWide(const mpq_class& value)
    {
        const auto numerator = narrow(value.get_num());
        const auto denominator = narrow(value.get_den());
        if (numerator && denominator)
            return {*numerator, *denominator};
        // A real denominator is at least 1, which leaves 0 free to mark the shared form.
        return {static_cast<qint64>(reinterpret_cast<quintptr>(new SharedDigits{value})), 0};
    }
};

namespace {

using Raw = NumberArithmetic;

/// Two values over one denominator.
struct CommonTerms {
    qint64 left;
    qint64 right;
    qint64 denominator;
};

std::optional<CommonTerms> commonTerms(const Number& a, const Number& b)
{
    if (!Raw::isSmall(a) || !Raw::isSmall(b))
        return std::nullopt;
    CommonTerms terms{Raw::numerator(a), Raw::numerator(b), Raw::denominator(a)};
    if (Raw::denominator(a) == Raw::denominator(b))
        return terms;
    // 1/2 and 1/3 become 3 and 2 over 6. An overflow is no error here: the empty result sends the
    // caller the wide way.
    if (qMulOverflow(Raw::numerator(a), Raw::denominator(b), &terms.left)
        || qMulOverflow(Raw::numerator(b), Raw::denominator(a), &terms.right)
        || qMulOverflow(Raw::denominator(a), Raw::denominator(b), &terms.denominator))
        return std::nullopt;
    return terms;
}

Number powerOfTen(int exponent)
{
    if (exponent < 0)
        return 1 / powerOfTen(-exponent);
    if (exponent > wordDigits) {
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned>(exponent));
        return Raw::fromWide(power);
    }
    qint64 power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

// Halves go away from zero: 5/2 gives 3 and -5/2 gives -3.
Number nearestInteger(const Number& n)
{
    if (!Raw::isSmall(n))
        return trunc(n + Number(n.sign()) / 2);
    const qint64 denominator = Raw::denominator(n);
    const auto rest = static_cast<qint64>(magnitude(Raw::numerator(n) % denominator));
    // Compares the rest with what is missing to the next whole, because doubling the rest could
    // overflow.
    return Raw::numerator(n) / denominator + (rest >= denominator - rest ? n.sign() : 0);
}

/// Reads a number from the start of `text` and takes it off.
std::optional<Number> takeNumber(QStringView& text, bool grouped)
{
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.sliced(1).trimmed();

    std::string digits;
    int decimals = 0;
    // Gathers the digits without the separator and counts those behind it: "-12,50" gives 1250 and
    // two decimals, then -1250/100, reduced to -25/2. A second separator ends the number, and so
    // does a blank unless it groups the whole part.
    for (bool inFraction = false; !text.isEmpty(); text = text.sliced(1)) {
        const QChar c = text.front();
        if (isDigit(c)) {
            digits += c.toLatin1();
            decimals += inFraction;
        } else if ((c == u'.' || c == u',') && !inFraction) {
            inFraction = true;
        } else if (!(grouped && c.isSpace() && !inFraction)) {
            break;
        }
    }
    if (digits.empty())
        return std::nullopt;
    // Base 10 is named because GMP's default would read a leading 0 as octal.
    const Number units =
        digits.size() <= wordDigits ? Number(std::stoll(digits)) : Raw::fromWide(mpz_class(digits, 10));
    return (negative ? -units : units) / powerOfTen(decimals);
}

} // namespace

void Number::retain() const
{
    // Only for a number in the shared form; otherwise the numerator is a value and no address.
    ++digitsAt(m_numerator)->users;
}

void Number::release() const
{
    if (--digitsAt(m_numerator)->users == 0)
        delete digitsAt(m_numerator);
}

std::optional<Number> Number::parse(QStringView text)
{
    text = text.trimmed();
    const auto number = takeNumber(text, true);
    // What takeNumber() left over makes the text invalid: "12a" gives nothing here, but 12 in
    // parseLeading().
    return text.isEmpty() ? number : std::nullopt;
}

Number Number::parseLeading(QStringView text)
{
    text = text.trimmed();
    return takeNumber(text, false).value_or(0);
}

std::optional<Number> Number::parseWritten(QStringView text, int decimals)
{
    text = text.trimmed();
    if (text.isEmpty())
        return Number(0);
    const QStringView digits = text.startsWith(u'-') || text.startsWith(u'+') ? text.sliced(1) : text;
    const qsizetype point = digits.indexOf(u'.');
    const QStringView whole = point < 0 ? digits : digits.first(point);
    const QStringView fraction = point < 0 ? QStringView() : digits.sliced(point + 1);
    // Stricter than parse(): a comma, or a blank between digits, fails. The test below turns down
    // "150.000" for two decimals but lets "0.125" and "1234.500" pass, as neither can be a grouped
    // thousand.
    if ((!whole.isEmpty() && !isDigits(whole)) || (!fraction.isEmpty() && !isDigits(fraction))
        || whole.size() + fraction.size() == 0)
        return std::nullopt;
    // "150.000": a Hungarian hand's 150 000 as much as 150 written with three places.
    if (decimals < 3 && fraction.size() == 3 && whole.size() <= 3 && !whole.isEmpty() && whole.front() != u'0')
        return std::nullopt;
    return parse(text);
}

Number Number::scaled(qint64 units, int decimals)
{
    return decimals == 0 ? Number(units) : units / powerOfTen(decimals);
}

std::optional<qint64> Number::toScaled(int decimals) const
{
    // A whole number, the most common case, needs no rounding.
    qint64 scaled = 0;
    // The limit on the decimals keeps the power in one word, so its numerator is the power itself.
    // A shared number has denominator 0 and never gets in.
    if (m_denominator == 1 && decimals >= 0 && decimals <= wordDigits
        && !qMulOverflow(m_numerator, Raw::numerator(powerOfTen(decimals)), &scaled))
        return scaled;
    const Number units = nearestInteger(decimals == 0 ? *this : *this * powerOfTen(decimals));
    return units.isBig() ? std::nullopt : std::optional(units.m_numerator);
}

int Number::toInt() const
{
    const qint64 whole = toInt64();
    if (!std::in_range<int>(whole))
        throwTooLarge(*this);
    return static_cast<int>(whole);
}

qint64 Number::toInt64() const
{
    // Drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    const Number whole = trunc(*this);
    if (whole.isBig())
        throwTooLarge(*this);
    return whole.m_numerator;
}

double Number::toDouble() const
{
    return isBig() ? Raw::wide(*this).get_d() : static_cast<double>(m_numerator) / static_cast<double>(m_denominator);
}

bool Number::isInteger() const
{
    return isBig() ? digitsAt(m_numerator)->value.get_den() == 1 : m_denominator == 1;
}

int Number::sign() const
{
    return isBig() ? sgn(digitsAt(m_numerator)->value) : (m_numerator > 0) - (m_numerator < 0);
}

QString Number::toString() const
{
    int decimals = 0;
    // Shifts until the number is whole: 1/4 takes two steps and shows as 0.25. A third never gets
    // there, so it stops at 18 decimals and is rounded.
    for (Number shifted = *this; !shifted.isInteger() && decimals < wordDigits; shifted *= 10)
        ++decimals;
    return toString(decimals);
}

QString Number::toString(int decimals) const
{
    if (decimals < 0)
        return round(*this, decimals).toString(0);
    const Number units = nearestInteger(*this * powerOfTen(decimals));
    QString digits = units.isBig() ? QString::fromStdString(Raw::wide(abs(units)).get_str())
                                   : QString::number(magnitude(units.m_numerator));
    if (decimals > 0) {
        // Leaves a digit before the point: 0.05 with two decimals is 5 units, padded to "005" and
        // written "0.05".
        digits = digits.rightJustified(decimals + 1, u'0');
        digits.insert(digits.size() - decimals, u'.');
    }
    // The sign comes from the rounded units, so -0.001 with two decimals is "0.00" without a
    // minus.
    return units.sign() < 0 ? u'-' + digits : digits;
}

Number Number::operator-() const
{
    if (isBig() || m_numerator == lowestWord)
        return Raw::fromWide(-Raw::wide(*this));
    return {-m_numerator, m_denominator};
}

Number operator+(const Number& a, const Number& b)
{
    qint64 sum = 0;
    if (const auto terms = commonTerms(a, b); terms && !qAddOverflow(terms->left, terms->right, &sum))
        return Raw::reduced(sum, terms->denominator);
    return Raw::fromWide(Raw::wide(a) + Raw::wide(b));
}

Number operator-(const Number& a, const Number& b)
{
    return a + -b;
}

Number operator*(const Number& a, const Number& b)
{
    qint64 numerator = 0;
    qint64 denominator = 0;
    if (!a.isBig() && !b.isBig() && !qMulOverflow(a.m_numerator, b.m_numerator, &numerator)
        && !qMulOverflow(a.m_denominator, b.m_denominator, &denominator))
        return Raw::reduced(numerator, denominator);
    return Raw::fromWide(Raw::wide(a) * Raw::wide(b));
}

Number operator/(const Number& a, const Number& b)
{
    if (b.isZero())
        throw Error(ErrorKind::DivisionByZero, "Nullával nem lehet osztani");
    if (b.isBig() || b.m_numerator == lowestWord)
        return Raw::fromWide(Raw::wide(a) / Raw::wide(b));
    // Multiplies by the reciprocal and moves the sign to the numerator, as denominators must stay
    // positive: dividing by -2/3 multiplies by -3/2.
    return a * Number(b.sign() * b.m_denominator, b.sign() * b.m_numerator);
}

bool operator==(const Number& a, const Number& b)
{
    if (a.isBig() && b.isBig())
        return Raw::wide(a) == Raw::wide(b);
    // Equal values have equal words, and a shared number never equals a small one, since only its
    // denominator is 0.
    return a.m_numerator == b.m_numerator && a.m_denominator == b.m_denominator;
}

std::strong_ordering operator<=>(const Number& a, const Number& b)
{
    // The common denominator is positive, so the numerators alone decide.
    if (const auto terms = commonTerms(a, b))
        return terms->left <=> terms->right;
    return cmp(Raw::wide(a), Raw::wide(b)) <=> 0;
}

Number round(const Number& n, int decimals)
{
    if (decimals >= 0 && n.isInteger())
        return n;
    if (decimals == 0)
        return nearestInteger(n);
    // With negative decimals the scale is a fraction: 1250 at -2 becomes 12.5, then 13, then 1300.
    const Number scale = powerOfTen(decimals);
    return nearestInteger(n * scale) / scale;
}

Number trunc(const Number& n)
{
    if (Raw::isSmall(n))
        return Raw::numerator(n) / Raw::denominator(n);
    const mpq_class wide = Raw::wide(n);
    return Raw::fromWide(mpz_class(wide.get_num() / wide.get_den()));
}

Number floor(const Number& n)
{
    // trunc() goes toward zero, so a negative fraction needs one step more: -2.5 gives -2, then
    // -3.
    return n.sign() < 0 && !n.isInteger() ? trunc(n) - 1 : trunc(n);
}

Number ceil(const Number& n)
{
    return -floor(-n);
}

Number abs(const Number& n)
{
    return n.sign() < 0 ? -n : n;
}

Number min(const Number& a, const Number& b)
{
    return b < a ? b : a;
}

Number max(const Number& a, const Number& b)
{
    return a < b ? b : a;
}

Number mod(const Number& n, const Number& divisor)
{
    // The result takes the divisor's sign: -7 by 3 gives 2, and 7 by -3 gives -2. A zero divisor
    // throws from the division.
    return n - divisor * floor(n / divisor);
}

std::ostream& operator<<(std::ostream& stream, const Number& n)
{
    return stream << n.toString().toStdString();
}

} // namespace zan
