/*
 * Compares two periods as pairs of bounds, with the same templates for dates, months and texts.
 * The yes-or-no forms go straight to meet, while the counting form first sorts out the boundless
 * cases and only then measures the common stretch.
 */
#include "payroll/rules/periods.h"

#include "core/text.h"

#include <algorithm>

namespace zan {
namespace {

/// The default value of T is the empty bound, and comes before every other.
template <class T>
struct Period {
    T from;
    T to;

    // An empty start needs no test of its own, since it compares as earlier than every other
    // value.
    bool isOpen() const { return to == T(); }
    bool isUnset() const { return isOpen() && from == T(); }
    bool holds(const T& point) const { return from <= point && point <= to; }
};

template <class T>
bool isBoundless(const Period<T>& a, const Period<T>& b)
{
    return (a.isOpen() && b.isOpen()) || a.isUnset() || b.isUnset();
}

template <class T>
bool meet(const Period<T>& a, const Period<T>& b)
{
    // Past this test at most one period is open, so each comparison below uses an end that exists.
    if (isBoundless(a, b))
        return true;
    if (a.isOpen())
        return a.from <= b.to;
    if (b.isOpen())
        return b.from <= a.to;
    return a.holds(b.from) || a.holds(b.to) || b.holds(a.from) || b.holds(a.to);
}

} // namespace

bool ido_atfedes(Date from1, Date to1, Date from2, Date to2)
{
    return meet<Date>({from1, to1}, {from2, to2});
}

bool ido_atfedes(Month from1, Month to1, Month from2, Month to2)
{
    return meet<Month>({from1, to1}, {from2, to2});
}

bool ido_atfedes(const QString& from1, const QString& to1, const QString& from2, const QString& to2)
{
    // Trimmed so that a bound of blanks counts as empty.
    return meet<QString>({trimRight(from1), trimRight(to1)}, {trimRight(from2), trimRight(to2)});
}

int ido_atfedes(Date from1, Date to1, Date from2, Date to2, int extra)
{
    const Period<Date> a{from1, to1};
    const Period<Date> b{from2, to2};
    if (isBoundless(a, b))
        return -1;
    if (!meet(a, b))
        return 0;
    // For the 1st to the 10th and the 8th to the 20th of a month, the end is the 10th and the
    // later start the 8th: 2 plus `extra`.
    const Date end = a.isOpen() ? to2 : b.isOpen() ? to1 : std::min(to1, to2);
    return end - std::max(from1, from2) + extra;
}

bool overlaps(Date from, Date to, Month month)
{
    return ido_atfedes(from, to, month.firstDay(), month.lastDay());
}

} // namespace zan
