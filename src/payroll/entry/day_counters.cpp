/*
 * Sets the limits for the day counters of a payslip and checks typed or suggested counts against
 * them. Unpaid days and holidays are bounded by the month's calendar, the other counters by what
 * the other months' payslips leave of the yearly quota. It also prepares newly added payslips, and
 * before a save merges them into rows that were stored for the same month in the meantime.
 */
#include "payroll/entry/day_counters.h"

#include "core/format.h"
#include "payroll/entry/absences.h"
#include "payroll/rules/month_names.h"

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
        // In the year of entry the holidays are weighed one by one, both ends included: with an
        // entry on 10 May, a holiday on 1 May is not due, but one on 10 May is.
        for (const int day : paidHolidays(*month)) {
            const Date holiday(calendar.ev(), number, day);
            if (holiday >= employee.zan43 && holiday <= lastDay)
                due += 1;
        }
    }
    return due;
}

/// What a row that is added for a month holds before anything is typed into it.
void fillIn(const EntryContext& entry, Berlist& payslip, Month month)
{
    payslip.blt11 = entry.personId();
    payslip.blt00 = month.text();
    payslip.blt31 = entry.rules.calendar().month(month.number()).ho_01;
}

/// A row added in the buffer, when its month has one stored by now, leaves that one the counters that were typed
/// into it and goes. The stored row's posting month and every counter left as it was stay. True when it went.
bool joinStoredPayslip(const EntryContext& entry, Berlist& added)
{
    if (added.isStored() || added.blt11 != entry.personId())
        return false;
    const Month month = entry.rules.month(monthNumber(added.blt00));
    Berlist& payslip = entry.takePayslip(month, [](Berlist&) {});
    // Getting the added row itself back means that the month has no other payslip to join.
    if (&payslip == &added)
        return false;
    // A row filled in the same way shows what the added one held before typing. A counter that
    // began at 0 and is now 3 is carried over; one still at its starting value leaves the stored
    // row's count alone.
    Berlist start = entry.db().newRow<Berlist>();
    fillIn(entry, start, month);
    for (const DayCounter counter : {Days::Unpaid, Days::Holiday, Days::Leave, Days::Sick, Days::Parental}) {
        if (added.*counter != start.*counter)
            payslip.*counter = added.*counter;
    }
    entry.buffer.discard(added);
    return true;
}

Number highestValue(const EntryContext& entry, DayCounter counter)
{
    if (counter == Days::Unpaid)
        return entry.calendar().ho_00;
    if (counter == Days::Holiday)
        return entry.calendar().ho_01;
    const Number left = quotaLeft(entry, counter);
    // An overdrawn quota gives 0, not a negative limit. Leave must also fit into the days present:
    // with 12 days left and 9 present, the highest is 9.
    return max(0, counter == Days::Leave ? min(left, daysPresent(entry)) : left);
}

} // namespace

Query<Berlist> payslipsOf(const EntryContext& entry)
{
    return entry.db().from<Berlist>().where(&Berlist::blt11, entry.personId()).orderBy(&Berlist::blt00);
}

void preparePayslip(const EntryContext& entry, Berlist& payslip)
{
    fillIn(entry, payslip, entry.month());
}

void prepareCountersPayslip(const EntryContext& entry, Berlist& payslip)
{
    preparePayslip(entry, payslip);
    payslip.blt10 = monthText(entry.months.felho);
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
    // The subject month is left out because its count is the one being checked. With a quota of 20
    // and 5 and 3 days in other months, 12 are left, whatever this month holds. Changes still in
    // the buffer count too.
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
    // Paid holidays count as present: 21 working days and 1 holiday less 4 missing give 18.
    return entry.calendar().ho_00 + entry.calendar().ho_01 - missing.working;
}

Verdict checkCounter(const EntryContext& entry, DayCounter counter, const Number& days)
{
    const Number highest = highestValue(entry, counter);
    if (days >= 0 && days <= highest)
        return {};
    // The width affects only how the lower bound is written in the message.
    const int widthOfZero = counter == Days::Leave || counter == Days::Sick ? 2 : 1;
    return Refusal{
        QString("Értéke %1 és %2 között lehet !").arg(formatPlain(0, 0, widthOfZero), formatPlain(highest, 0, 2))};
}

Verdict adoptStoredPayslips(const EntryContext& entry)
{
    bool joined = false;
    // The join stands before the `||` so that it runs for each pending row; the other way round,
    // the first success would skip the rest. A successful join is still answered with a refusal,
    // which tells that the data changed.
    for (Row* pending : entry.buffer.pendingRows(Berlist::rowType()))
        joined = joinStoredPayslip(entry, static_cast<Berlist&>(*pending)) || joined;
    return joined ? Verdict(Refusal{changedMeanwhileText}) : Verdict();
}

} // namespace zan::entry
