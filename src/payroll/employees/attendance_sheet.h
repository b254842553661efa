#pragma once

#include "core/month.h"
#include "report/report_data.h"

#include <span>
#include <vector>

namespace zan {
class Calendar;
struct Bernap;
struct Zantovar;
} // namespace zan

// The attendance sheets: a letter for each day of a month, for each person on the sheet.
namespace zan::employees {

namespace SheetMark {
inline constexpr QChar BeforeStart = u'B';
inline constexpr QChar AfterEnd = u'K';
inline constexpr QChar Absent = u'T'; ///< In a long absence, or, for a contractor, not a working weekday.
} // namespace SheetMark

/// One person's letters, for the days from `firstDay` on.
struct SheetDays {
    QString key;
    int firstDay = 1;
    QString marks;
};

/// The day table `jelhavi`: a row for each person and day, in the persons' order, each person's days in order.
struct DayTable {
    QString keyColumn = "zan11";
    std::vector<SheetDays> persons;

    int rowCount() const;
    /// The rows `zan11` (or `alk11`), `nap2` and `nap1` of the days from `fromDay` to `toDay`. They outlive the table.
    ReportTable rows(int fromDay = 1, int toDay = 31) const;
};

/// An employee's letter for a day of the month: before the start, after the end, in the long absence, or else the
/// calendar's mark.
QChar dayLetter(const Zantovar& employee, const Bernap& month, Date day);

/// The day table of these employees for a month of the calendar's year. A month that the calendar lacks gives each of
/// them no day.
DayTable employeeDays(const Calendar& calendar, int month, std::span<const Zantovar> employees);

/// Whether the employment touches the month; an empty start counts as long before it.
bool isEmployedIn(const Zantovar& employee, Month month);

/// What an attendance sheet's layout reads: `jelhavi` of the days from `fromDay` to `toDay` as a child of `zantovar`,
/// `napjel(zan11, day)` for a person's letter of a day (blank where the sheet has none), `ho`, `hoeleje`, `hovege`,
/// the days shown, `elsőnap` to `utolsónap`, and an empty `cSzerv`.
ReportData attendanceData(std::vector<Zantovar> employees, const DayTable& days, Month month, int fromDay = 1,
                          int toDay = 31);
/// The same over another table of persons, such as the contractors' `zanalk`.
ReportData attendanceData(const QString& table, ReportTable persons, const DayTable& days, Month month, int fromDay = 1,
                          int toDay = 31);

// Weeks, as the weekly sheet counts them: from the week that holds 1 January, each from Sunday to Saturday.

/// The week's number, 1 to 54.
int weekNumber(Date date);
/// The Monday of a week of the year: one that falls on a Sunday goes forward a day, any other day back to its Monday.
Date weekMonday(int year, int week);

} // namespace zan::employees
