/*
 * Reads day marks from a tax year's month rows and counts working days, paid holidays and missing
 * days from them. Calendar loads the rows once, in its constructor, so later changes in the
 * database do not reach it. Marks are read through dayMark, which turns a day number into a column
 * by way of dayColumn. The counting functions build on that, and hiany_nap and unnep_nap set the
 * marks against a person's employment dates and long absence.
 */
#include "payroll/rules/calendar.h"

#include "core/format.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/public_holidays.h"
#include "rows/zantavol.h"
#include "rows/zantovar.h"
#include "store/database.h"

#include <algorithm>

namespace zan {
namespace {

// Indexed by the day number less one, so the order of the columns must stay that of the days.
constexpr QString Bernap::*dayColumns[] = {
    &Bernap::nap_01, &Bernap::nap_02, &Bernap::nap_03, &Bernap::nap_04, &Bernap::nap_05, &Bernap::nap_06,
    &Bernap::nap_07, &Bernap::nap_08, &Bernap::nap_09, &Bernap::nap_10, &Bernap::nap_11, &Bernap::nap_12,
    &Bernap::nap_13, &Bernap::nap_14, &Bernap::nap_15, &Bernap::nap_16, &Bernap::nap_17, &Bernap::nap_18,
    &Bernap::nap_19, &Bernap::nap_20, &Bernap::nap_21, &Bernap::nap_22, &Bernap::nap_23, &Bernap::nap_24,
    &Bernap::nap_25, &Bernap::nap_26, &Bernap::nap_27, &Bernap::nap_28, &Bernap::nap_29, &Bernap::nap_30,
    &Bernap::nap_31};

bool isDayNumber(int day)
{
    return day >= 1 && day <= 31;
}

bool isWorking(QChar mark, PaidHolidays holidays)
{
    return mark == DayMark::Working || (holidays == PaidHolidays::Counted && mark == DayMark::Holiday);
}

// Days that the month lacks have a blank mark and add nothing, so counting up to 31 is right in
// February too. A start after the end gives 0.
int countWorking(const Bernap& month, int from, int to, PaidHolidays holidays)
{
    int count = 0;
    for (int day = from; day <= to; ++day)
        count += isWorking(dayMark(month, day), holidays);
    return count;
}

// Both ends belong to the employment. An empty zan44 means that it has no end yet.
bool isEmployed(const Zantovar& employee, Date day)
{
    return day >= employee.zan43 && (employee.zan44.isEmpty() || day <= employee.zan44);
}

/// An absence without a start is none, and one without an end lasts.
bool isAbsent(Date from, Date to, Date day)
{
    return !from.isEmpty() && day >= from && (to.isEmpty() || day <= to);
}

bool isAtWork(const Zantovar& employee, Date day)
{
    return isEmployed(employee, day) && !isAbsent(employee.zan65, employee.zan66, day);
}

} // namespace

QString Bernap::*dayColumn(int day)
{
    // Must come before the table is indexed: day 0 would read the element before the first.
    if (!isDayNumber(day))
        throw Error(QString("Belső hiba: a hónapnak nincs %1. napja").arg(day));
    return dayColumns[day - 1];
}

QChar dayMark(const Bernap& month, int day)
{
    // Tested here so that a day out of range reads as blank instead of running into the exception
    // of dayColumn.
    if (!isDayNumber(day))
        return DayMark::NoSuchDay;
    const QString& mark = month.*dayColumn(day);
    return mark.isEmpty() ? DayMark::NoSuchDay : mark.front();
}

void setDayMark(Bernap& month, int day, QChar mark)
{
    // The blank mark is stored as an empty string, which dayMark reads back as NoSuchDay.
    month.*dayColumn(day) = mark == DayMark::NoSuchDay ? QString() : QString(mark);
}

QChar munkanap(Date date)
{
    switch (date.dayOfWeek()) {
    case 0: return DayMark::NoSuchDay;
    case Qt::Saturday: return DayMark::Saturday;
    case Qt::Sunday: return DayMark::Sunday;
    default: return DayMark::Working;
    }
}

// The rows are not filtered by year, so `ev` must be the year that the database holds.
Calendar::Calendar(const Database& db, int ev) : m_ev(ev), m_months(db.from<Bernap>().all()) {}

// The pointer leads into m_months and is good only as long as this Calendar. Rows are matched by
// their month number, so their order does not matter.
const Bernap* Calendar::find(int number) const
{
    const auto found = std::ranges::find(m_months, number, [](const Bernap& row) { return monthNumber(row.honap); });
    return found == m_months.end() ? nullptr : &*found;
}

const Bernap& Calendar::month(int number) const
{
    if (const Bernap* row = find(number))
        return *row;
    throw Error(QString("A számfejtési naptárból hiányzik a(z) %1.%2. hónap!").arg(m_ev).arg(monthText(number)));
}

bool Calendar::isClosed(int number) const
{
    const Bernap* row = find(number);
    return row && row->hozar;
}

QChar Calendar::milyen_nap(Date date) const
{
    // A date of another year must not find the same month of this one. It gets no row and falls
    // back to its weekday, as does a day whose mark is blank.
    const Bernap* row = date.year() == m_ev ? find(date.month()) : nullptr;
    const QChar mark = row ? dayMark(*row, date.day()) : DayMark::NoSuchDay;
    return mark == DayMark::NoSuchDay ? munkanap(date) : mark;
}

Date workingDayOnOrBefore(const Calendar& calendar, Date day)
{
    // Once the walk leaves the calendar's year, milyen_nap goes by the weekday alone.
    while (calendar.milyen_nap(day) != DayMark::Working)
        day = day - 1;
    return day;
}

Date workingDayOnOrAfter(const Calendar& calendar, Date day)
{
    // The company's calendar holds its own year; a day beyond it is taken as the law's calendar has it.
    int otherYear = 0;
    // The statutory calendar of the last foreign year asked for, kept so that walking on day by
    // day does not build it again. The first foreign date always loads it, as otherYear starts at
    // 0.
    std::vector<Bernap> otherMonths;
    const auto markOf = [&](Date date) {
        if (date.year() == calendar.ev())
            return calendar.milyen_nap(date);
        if (otherYear != date.year()) {
            otherYear = date.year();
            otherMonths = statutoryCalendar(otherYear);
        }
        return dayMark(otherMonths.at(date.month() - 1), date.day());
    };
    while (markOf(day) != DayMark::Working)
        day = day + 1;
    return day;
}

std::vector<int> paidHolidays(const Bernap& month)
{
    std::vector<int> days;
    for (int day = 1; day <= 31; ++day) {
        if (dayMark(month, day) == DayMark::Holiday)
            days.push_back(day);
    }
    return days;
}

// With days 1, 25 and 26 marked, ho_02 at 26 and ho_03 at 0, day 1 takes the empty slot, 25 finds
// none and 26 is already held. The result is 26 and 1 in the slots and 3 in ho_01.
void countPaidHolidays(Bernap& month)
{
    const std::vector<int> days = paidHolidays(month);
    const auto isMarked = [&](int day) { return std::ranges::count(days, day) > 0; };
    // A slot whose day is no longer marked is emptied.
    int slots[] = {isMarked(month.ho_02) ? month.ho_02 : 0, isMarked(month.ho_03) ? month.ho_03 : 0};
    // The empty slot must stand last. With 0 and 25 in the slots, day 25 would otherwise fill the
    // first one and be held twice.
    if (slots[0] == 0)
        std::swap(slots[0], slots[1]);
    for (const int day : days) {
        for (int& slot : slots) {
            if (slot == day)
                break;
            if (slot == 0) {
                slot = day;
                break;
            }
        }
    }
    month.ho_02 = slots[0];
    month.ho_03 = slots[1];
    month.ho_01 = int(days.size());
}

int munka_napok(const Bernap& month, int from, int to, PaidHolidays holidays)
{
    return countWorking(month, std::clamp(from, 1, 31), std::clamp(to, 1, 31), holidays);
}

int munka_napok(const Calendar& calendar, Date from, Date to, PaidHolidays holidays)
{
    // Only the month of `from` is looked up, so both dates must lie in one month: 28 March to 3
    // April counts from 28 to 3 and gives 0.
    return from.isEmpty() ? 0 : countWorking(calendar.month(from.month()), from.day(), to.day(), holidays);
}

QString MissingDays::toText() const
{
    // 8 working and 10 calendar days become " 8", "10" and " 0".
    return formatPlain(working, 0, 2) + formatPlain(calendar, 0, 2) + " 0";
}

MissingDays hiany_nap(const Calendar& calendar, const Zantovar& employee, int month, std::span<const Zantavol> absences,
                      PaidHolidays holidays)
{
    const Bernap& row = calendar.month(month);
    const Month period(calendar.ev(), month);
    // With no day of the month inside the employment, the totals come from the row's own counts,
    // not from the marks. With ho_00 at 20 and ho_01 at 1, the working days are 21, or 20 if
    // holidays are left out.
    if (employee.zan43 > period.lastDay() || (!employee.zan44.isEmpty() && employee.zan44 < period.firstDay()))
        return {(row.ho_00 + (holidays == PaidHolidays::Counted ? row.ho_01 : Number())).toInt(), period.days()};

    const QString yearAndMonth = period.toDigits();
    const auto isRecordedAbsent = [&](Date day) {
        return std::ranges::any_of(absences, [&](const Zantavol& absence) {
            return absence.zan11 == employee.zan11 && absence.zan64.startsWith(yearAndMonth)
                   && isAbsent(absence.zan65, absence.zan66, day);
        });
    };

    MissingDays missing;
    for (int day = 1; day <= period.days(); ++day) {
        const QChar mark = dayMark(row, day);
        const Date date = period.day(day);
        // A day missing for two reasons counts once, and a day with a blank mark not at all. In an
        // ordinary week, an absence from Friday to Monday adds 4 calendar and 2 working days.
        if (mark != DayMark::NoSuchDay && (!isAtWork(employee, date) || isRecordedAbsent(date))) {
            ++missing.calendar;
            missing.working += isWorking(mark, holidays);
        }
    }
    return missing;
}

// Goes by the marks, not by ho_01, and unlike hiany_nap it takes no account of separately recorded
// absences.
int unnep_nap(const Calendar& calendar, const Zantovar& employee, int month)
{
    const std::vector<int> days = paidHolidays(calendar.month(month));
    return int(
        std::ranges::count_if(days, [&](int day) { return isAtWork(employee, Date(calendar.ev(), month, day)); }));
}

} // namespace zan
