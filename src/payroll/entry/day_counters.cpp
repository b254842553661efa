#include "payroll/entry/day_counters.h"

#include "core/format.h"
#include "payroll/entry/absences.h"

namespace zan::entry {
namespace {

/// One who entered in an earlier year is due them all, whatever the day of leaving.
Number holidaysDue(const Calendar& calendar, const Zantovar& employee)
{
    const Date lastDay = employee.zan44.isEmpty() ? Date(calendar.ev(), 12, 31) : employee.zan44;
    Number due;
    for (int number = 1; number <= 12; ++number) {
        const Bernap* month = calendar.find(number);
        if (!month)
            continue;
        if (employee.zan43.year() < calendar.ev()) {
            due += month->ho_01;
            continue;
        }
        for (const int day : paidHolidays(*month)) {
            const Date holiday(calendar.ev(), number, day);
            if (holiday >= employee.zan43 && holiday <= lastDay)
                due += 1;
        }
    }
    return due;
}

Number highestValue(const EntryContext& entry, DayCounter counter)
{
    if (counter == Days::Unpaid)
        return entry.calendar().ho_00;
    if (counter == Days::Holiday)
        return entry.calendar().ho_01;
    const Number left = quotaLeft(entry, counter);
    return max(0, counter == Days::Leave ? min(left, daysPresent(entry)) : left);
}

} // namespace

Query<Berlist> payslipsOf(const EntryContext& entry)
{
    return entry.db().from<Berlist>().where(&Berlist::blt11, entry.personId()).orderBy(&Berlist::blt00);
}

void preparePayslip(const EntryContext& entry, Berlist& payslip)
{
    payslip.blt11 = entry.personId();
    payslip.blt00 = entry.month().text();
    payslip.blt31 = entry.calendar().ho_01;
}

Number yearlyQuota(const EntryContext& entry, DayCounter counter)
{
    const Zantovar& employee = *entry.employee;
    if (counter == Days::Holiday)
        return holidaysDue(entry.rules.calendar(), employee);
    if (counter == Days::Leave)
        return employee.zan126 + employee.zan124;
    if (counter == Days::Sick)
        return employee.zan127;
    return counter == Days::Parental ? employee.zan98 : 0;
}

Number quotaLeft(const EntryContext& entry, DayCounter counter)
{
    Number left = yearlyQuota(entry, counter);
    for (const Berlist& payslip : entry.buffer.peek(payslipsOf(entry))) {
        if (payslip.blt00 != entry.month().text())
            left -= payslip.*counter;
    }
    return left;
}

Number daysPresent(const EntryContext& entry)
{
    const MissingDays missing =
        hiany_nap(entry.rules.calendar(), *entry.employee, entry.months.ho, entry.buffer.peek(absencesOfMonth(entry)));
    return entry.calendar().ho_00 + entry.calendar().ho_01 - missing.working;
}

Verdict checkCounter(const EntryContext& entry, DayCounter counter, const Number& days)
{
    const Number highest = highestValue(entry, counter);
    if (days >= 0 && days <= highest)
        return {};
    const int widthOfZero = counter == Days::Leave || counter == Days::Sick ? 2 : 1;
    return Refusal{
        QString("Értéke %1 és %2 között lehet !").arg(formatPlain(0, 0, widthOfZero), formatPlain(highest, 0, 2))};
}

} // namespace zan::entry
