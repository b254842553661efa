/*
 * Looks persons up in what a run holds and passes the collection's calendar and return-field
 * changes to their rows. A person's key leads through a hash to an index in the stored vector. A
 * calendar month is copied from the held rows into the pending writes at its first use, and later
 * additions go to that copy.
 */
#include "payroll/posting/context.h"

#include "core/text.h"
#include "payroll/returns/person_returns.h"
#include "payroll/rules/rulebook.h"

namespace zan::posting {

const Zantovar* Held::employee(const QString& key) const
{
    const auto found = employeeByKey.constFind(key);
    return found == employeeByKey.cend() ? nullptr : &employees[found.value()];
}

const Zanalk* Held::contractor(const QString& key) const
{
    const auto found = contractorByKey.constFind(key);
    return found == contractorByKey.cend() ? nullptr : &contractors[found.value()];
}

Collection::Collection(const Rulebook& rules, const Clock& clock, Cursors& cursors, Range range)
    : rules(rules), clock(clock), cursors(cursors), ev(rules.ev()), range(range), rates(cursors.year().rates)
{
}

Collection::~Collection() = default;

Bernap& Collection::calendarRow(int month)
{
    // Looked up first so that earlier additions are kept. A new month must be 1 to 12, as at()
    // throws otherwise; map nodes do not move, so the reference survives later insertions.
    const auto found = writes.calendar.find(month);
    if (found != writes.calendar.end())
        return found->second;
    return writes.calendar.emplace(month, held.calendar.at(month - 1)).first->second;
}

void Collection::addToCalendar(int month, Number Bernap::*column, const char* name, const Number& amount)
{
    // Only where the run zeroes them first: a one sum for the company is the user's own.
    if (trim(rules.employer().egyebkot) != u"1")
        return;
    calendarRow(month).*column += amount;
    calendarAdds[{month, QString::fromLatin1(name)}] += amount;
}

void Collection::setReturnField(const QString& text, const QString& code)
{
    // A text that no summary row begins with changes nothing.
    if (const int row = summary().find(text))
        summary().at(row).bevmez = code;
}

} // namespace zan::posting
