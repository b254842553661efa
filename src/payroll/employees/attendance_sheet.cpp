/*
 * Builds the letters of an attendance sheet and hands them to the report layout. For each employee
 * a string of marks is filled, one character for each day of the month, and the day table then
 * shows these strings as rows of person and day. The layout gets the same marks twice: as child
 * rows joined by the person's key, and through a function that looks up a single day. The week
 * functions at the end stand apart and share only the numbering of weekdays.
 */
#include "payroll/employees/attendance_sheet.h"

#include "payroll/rules/calendar.h"
#include "rows/zantovar.h"

#include <QHash>

namespace zan::employees {

int DayTable::rowCount() const
{
    int count = 0;
    for (const SheetDays& person : persons)
        count += int(person.marks.size());
    return count;
}

ReportTable DayTable::rows(int fromDay, int toDay) const
{
    struct Day {
        int person;
        int day;
    };
    // The pairs are worked out once and shared with the value function, so that a row number leads
    // straight to its person and day.
    auto days = std::make_shared<std::vector<Day>>();
    days->reserve(rowCount());
    for (int at = 0; at < int(persons.size()); ++at) {
        const SheetDays& person = persons[at];
        const int last = person.firstDay + int(person.marks.size()) - 1;
        // The wanted days are cut to those the person has: with a first day of 1 and 30 marks,
        // asking for 1 to 31 gives 30 rows.
        for (int day = std::max(fromDay, person.firstDay); day <= std::min(toDay, last); ++day)
            days->push_back({at, day});
    }
    enum Column { Key, Day, Mark };
    const QString key = keyColumn.toLower();
    // Column names are compared in lower case, and an unknown name gives -1.
    const auto column = [key](const QString& name) {
        const QString lower = name.toLower();
        return lower == key ? Key : lower == "nap2" ? Day : lower == "nap1" ? Mark : -1;
    };
    // The persons are copied into shared storage, since the rows may be read after this table is
    // gone.
    const auto value = [persons = std::make_shared<const std::vector<SheetDays>>(persons), days](int row,
                                                                                                 int column) -> Value {
        // A negative row number stands for no row and gives a blank of the column's type: 0 for
        // the day, empty text for the others.
        if (row < 0)
            return column == Day ? Value(0) : Value(QString());
        const auto [person, day] = (*days)[row];
        const SheetDays& of = (*persons)[person];
        switch (column) {
        case Key: return of.key;
        case Day: return day;
        default: return QString(of.marks[day - of.firstDay]);
        }
    };
    return {int(days->size()), column, value};
}

// The order decides where cases overlap: a day outside the employment gets its start or end letter
// even if the long absence covers it, and the calendar is asked last. An absence without an end
// runs on.
QChar dayLetter(const Zantovar& employee, const Bernap& month, Date day)
{
    if (day < employee.zan43)
        return SheetMark::BeforeStart;
    if (!employee.zan44.isEmpty() && day > employee.zan44)
        return SheetMark::AfterEnd;
    if (!employee.zan65.isEmpty() && day >= employee.zan65 && (employee.zan66.isEmpty() || day <= employee.zan66))
        return SheetMark::Absent;
    return dayMark(month, day.day());
}

DayTable employeeDays(const Calendar& calendar, int month, std::span<const Zantovar> employees)
{
    DayTable table;
    table.persons.reserve(employees.size());
    const Bernap* days = calendar.find(month);
    int length = 0;
    // The month's length is taken from the calendar's own marks, up to the first day that does not
    // exist. A month that is not found leaves the length at 0, so the loop below never reaches the
    // null pointer.
    while (days && length < 31 && dayMark(*days, length + 1) != DayMark::NoSuchDay)
        ++length;
    const Month of(calendar.ev(), month);
    for (const Zantovar& employee : employees) {
        SheetDays& person = table.persons.emplace_back(SheetDays{employee.zan11});
        person.marks.resize(length);
        for (int day = 1; day <= length; ++day)
            person.marks[day - 1] = dayLetter(employee, *days, of.day(day));
    }
    return table;
}

bool isEmployedIn(const Zantovar& employee, Month month)
{
    // Whole months are compared, so an employment from 31 March to 1 April counts in both March
    // and April.
    return Month::of(employee.zan43) <= month && (employee.zan44.isEmpty() || Month::of(employee.zan44) >= month);
}

ReportData attendanceData(std::vector<Zantovar> employees, const DayTable& days, Month month, int fromDay, int toDay)
{
    return attendanceData("zantovar", std::move(employees), days, month, fromDay, toDay);
}

ReportData attendanceData(const QString& table, ReportTable persons, const DayTable& days, Month month, int fromDay,
                          int toDay)
{
    auto marks = std::make_shared<QHash<QString, SheetDays>>();
    for (const SheetDays& person : days.persons)
        marks->insert(person.key, person);
    const auto napjel = [marks](expr::Arguments arguments) -> Value {
        const auto found = marks->constFind(arguments[0].text());
        // Turns the day into a position in the marks: with a first day of 1, day 5 is at 4. An
        // unknown person or a day outside the marks gives empty text below.
        const int at = int(arguments[1].number().toInt()) - (found == marks->cend() ? 0 : found->firstDay);
        if (found == marks->cend() || at < 0 || at >= found->marks.size())
            return QString();
        return QString(found->marks[at]);
    };
    ReportData data(table, std::move(persons));
    data.child("jelhavi", days.rows(fromDay, toDay), days.keyColumn, days.keyColumn).function("napjel", 2, napjel);
    data.set("ho", month.text()).set("hoeleje", month.firstDay()).set("hovege", month.lastDay());
    // The last day shown is cut to the month's length, so the default 31 becomes 30 in April.
    data.set("cSzerv", QString()).set("elsőnap", fromDay).set("utolsónap", std::min(toDay, month.days()));
    return data;
}

namespace {

/// Sunday 1 to Saturday 7.
int weekdayFromSunday(Date date)
{
    return date.dayOfWeek() % 7 + 1;
}

} // namespace

int weekNumber(Date date)
{
    const Date newYear(date.year(), 1, 1);
    // Adding the weekday of 1 January makes the weeks turn on Sundays. In 2025 that day is a
    // Wednesday, 4: Saturday 4 January gives (3 + 4 - 1) / 7 + 1 = 1, and Sunday 5 January gives 7
    // / 7 + 1 = 2.
    return (date - newYear + weekdayFromSunday(newYear) - 1) / 7 + 1;
}

Date weekMonday(int year, int week)
{
    const Date day = Date(year, 1, 1) + (week - 1) * 7;
    // For week 2 of 2025 the day is Wednesday 8 January, and 2 - 4 takes it back to Monday the
    // 6th. In week 1 the result can lie in the year before: 30 December 2024.
    return day + (2 - weekdayFromSunday(day));
}

} // namespace zan::employees
