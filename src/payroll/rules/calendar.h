#pragma once

#include "core/month.h"
#include "rows/bernap.h"

#include <span>
#include <vector>

namespace zan {

class Database;
struct Zantavol;
struct Zantovar;

namespace DayMark {
inline constexpr QChar Working = u'.';
inline constexpr QChar Saturday = u'S';
inline constexpr QChar Sunday = u'V';
inline constexpr QChar Holiday = u'Ü';
inline constexpr QChar NoSuchDay = u' ';
} // namespace DayMark

/// nap_01 to nap_31. Throws for another day.
QString Bernap::*dayColumn(int day);
QChar dayMark(const Bernap& month, int day);
void setDayMark(Bernap& month, int day, QChar mark);

/// A day's own mark, which knows nothing of holidays and swapped days; NoSuchDay for the empty date.
QChar munkanap(Date date);

/// The payroll calendar of a tax year.
class Calendar {
public:
    Calendar(const Database& db, int ev);

    int ev() const { return m_ev; }
    /// Throws, naming the month, when the calendar lacks it.
    const Bernap& month(int number) const;
    /// Null when the calendar lacks the month.
    const Bernap* find(int number) const;
    bool isClosed(int number) const;

    /// The day's mark in the calendar; outside the calendar, its own mark.
    QChar milyen_nap(Date date) const;

private:
    int m_ev;
    std::vector<Bernap> m_months;
};

/// The day itself when the calendar has it for a working day, else the nearest working day before it.
Date workingDayOnOrBefore(const Calendar& calendar, Date day);
/// The day itself when the calendar has it for a working day, else the first working day after it. A day of another
/// year than the calendar's is taken as the law's calendar of that year has it.
Date workingDayOnOrAfter(const Calendar& calendar, Date day);

enum class PaidHolidays { LeftOut, Counted };

/// The day numbers marked as paid holidays, however many a month has.
std::vector<int> paidHolidays(const Bernap& month);
/// Counts the marked holidays into ho_01. The first two stand in ho_02 and ho_03 for the holiday cells: a slot keeps
/// its day while that day is marked, and an empty one takes the next marked day that no slot holds.
void countPaidHolidays(Bernap& month);

/// The working days between two day numbers, both included; each is first brought into 1 to 31.
int munka_napok(const Bernap& month, int from = 1, int to = 31, PaidHolidays holidays = PaidHolidays::LeftOut);
/// The same between the day numbers of two dates, in the month of the first. 0 if either is empty.
int munka_napok(const Calendar& calendar, Date from, Date to, PaidHolidays holidays = PaidHolidays::LeftOut);

struct MissingDays {
    int working = 0; ///< Paid holidays included, unless left out.
    int calendar = 0;

    /// " 810 0": two characters each, for expressions.
    QString toText() const;
    bool operator==(const MissingDays&) const = default;
};

/// The days of a month that lie outside the employment, in the long absence or in one of `absences`. Rows of another
/// person or month among these are passed over.
MissingDays hiany_nap(const Calendar& calendar, const Zantovar& employee, int month,
                      std::span<const Zantavol> absences = {}, PaidHolidays holidays = PaidHolidays::Counted);

/// The paid holidays of a month that lie inside the employment and outside the long absence.
int unnep_nap(const Calendar& calendar, const Zantovar& employee, int month);

} // namespace zan
