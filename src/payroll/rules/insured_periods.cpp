/*
 * Derives the texts of the insured periods from an employee's entry, absence, pension and exit
 * dates. Days within a year are compared as "mmdd" texts, whose order is that of the calendar. In
 * each function the first condition that holds decides, so the order of the checks is their
 * priority.
 */
#include "payroll/rules/insured_periods.h"

#include "core/text.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "rows/zantovar.h"

namespace zan {
namespace {

QString monthAndDayOf(Date date)
{
    return date.toDigits().mid(4);
}

/// Compared as texts, since a day that is not known stands as "??".
bool isBeforeEntry(int ev, const Zantovar& employee, const QString& monthAndDay)
{
    return ev == employee.zan43.year() && monthAndDay < monthAndDayOf(employee.zan43);
}

bool isInLongAbsence(const Zantovar& employee, Month month)
{
    // No start date means no long absence, whatever the end date holds.
    if (employee.zan65.isEmpty())
        return false;
    return employee.zan66.isEmpty() || (month >= Month::of(employee.zan65) && month <= Month::of(employee.zan66));
}

} // namespace

QString tavoka(const Rulebook& rules, const Zantovar& employee, int reason, const QString& day, const QString& month)
{
    if (isBlank(day))
        return {};
    if (isBeforeEntry(rules.ev(), employee, month + day))
        return "belépés előtti idő";
    // A reason given by the caller goes before whatever the employee's own dates would tell.
    if (reason > 0)
        return rules.dictionaries().szoertek(reason, Dictionary::AbsenceReason);

    const Month period = rules.month(monthNumber(month));
    if (isInLongAbsence(employee, period))
        return rules.dictionaries().szoertek(employee.zan67, Dictionary::AbsenceReason);
    // The termination reason is reached only from the month of the exit on.
    if (employee.zan44.isEmpty() || period < Month::of(employee.zan44))
        return "még nem számfejtett hónap";
    return rules.dictionaries().szoertek(employee.zan45, Dictionary::Termination);
}

QString bizkezd(int ev, const Zantovar& employee, const QString& month, const QString& day, const QString& kind)
{
    if (isBlank(day))
        return {};
    const QString start = month + day;
    if (isBeforeEntry(ev, employee, start))
        return monthAndDayOf(employee.zan43);
    const bool returnedThisYear = employee.zan66.year() == ev && employee.zan65.year() < ev;
    // With an absence that ended on 10 March, a start of "0101" becomes "0311"; a start after that
    // day stays.
    if (kind == "1" && returnedThisYear && start <= monthAndDayOf(employee.zan66))
        return monthAndDayOf(employee.zan66 + 1);
    return start;
}

QString bizvege(int ev, const Zantovar& employee, const QString& monthAndDay)
{
    if (isBlank(monthAndDay))
        return {};
    const int month = monthNumber(monthAndDay.left(2));
    // Checked before the exit, so the pension wins when both fall in one month. A pension from 16
    // May ends the period on "0515".
    if (ev == employee.zan129.year() && month == employee.zan129.month())
        return monthAndDayOf(employee.zan129 - 1);
    // Later months are also drawn back to the exit day.
    if (ev == employee.zan44.year() && month >= employee.zan44.month())
        return monthAndDayOf(employee.zan44);
    return monthAndDay;
}

} // namespace zan
