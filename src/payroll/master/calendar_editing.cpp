/*
 * Changes the marks of a month's row and keeps its counts in step with them. Setting a holiday
 * recounts the month, while moving a rest day adjusts the working days by one on each side.
 * `setHoliday` tests nothing itself, so `checkHoliday` has to come before it.
 */
#include "payroll/master/calendar_editing.h"

#include "core/format.h"

namespace zan::master {
namespace {

bool isRestMark(QChar mark)
{
    return mark == DayMark::Saturday || mark == DayMark::Sunday;
}

} // namespace

Verdict checkHoliday(const Bernap& row, Month month, HolidaySlot slot, int day)
{
    if (day == 0)
        return {};
    // Compared with the other slot only, so a slot may be given its own day again.
    if (day == (slot == HolidaySlot::First ? row.ho_03 : row.ho_02))
        return Refusal{"Ez a nap már fizetett ünnep!"};
    // The mark comes from the date, not from the row, whose marks may have been moved.
    const QChar ownMark = munkanap(month.day(day));
    if (ownMark == DayMark::NoSuchDay)
        return Refusal{"Nem létező vagy érvénytelen nap!"};
    if (isRestMark(ownMark))
        return Refusal{"Szombatra vagy vasárnapra nem eshet fizetett ünnep!"};
    return {};
}

void setHoliday(Bernap& row, Month month, HolidaySlot slot, int earlierDay, int day)
{
    (slot == HolidaySlot::First ? row.ho_02 : row.ho_03) = day;
    // A single holiday stands in the first slot: clearing ho_02 while ho_03 is 26 leaves 26 and 0.
    if (row.ho_02 == 0)
        row.ho_02 = std::exchange(row.ho_03, 0);
    // The old day gets its own mark back before the new one is marked; the other way round, an
    // unchanged day would lose its holiday.
    if (const Date earlier = month.day(earlierDay); !earlier.isEmpty())
        setDayMark(row, earlierDay, munkanap(earlier));
    if (day != 0)
        setDayMark(row, day, DayMark::Holiday);
    // Both counts need the finished marks.
    countPaidHolidays(row);
    row.ho_00 = munka_napok(row);
}

bool isRestDay(const Bernap& row, int day)
{
    return isRestMark(dayMark(row, day));
}

bool moveRestDay(Bernap& source, int sourceDay, Bernap& target, int targetDay)
{
    if (!isRestDay(source, sourceDay) || dayMark(target, targetDay) != DayMark::Working)
        return false;
    setDayMark(target, targetDay, dayMark(source, sourceDay));
    setDayMark(source, sourceDay, DayMark::Working);
    // Within one month the two changes cancel out.
    source.ho_00 += 1;
    target.ho_00 -= 1;
    return true;
}

QString describeDay(Date date)
{
    return QString("%1    Az év %2. napja.    Még hátra van %3 nap.")
        .arg(formatLongDate(date))
        .arg(date - Date(date.year(), 1, 1) + 1)
        .arg(Date(date.year(), 12, 31) - date);
}

} // namespace zan::master
