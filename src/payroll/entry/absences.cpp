#include "payroll/entry/absences.h"

#include "core/text.h"
#include "payroll/entry/day_counters.h"
#include "payroll/rules/calendar.h"
#include "payroll/rules/periods.h"
#include "payroll/rules/persons.h"

#include <algorithm>

namespace zan::entry {
namespace {

/// The first row of a month stands for the long absence that the employee's own row holds.
constexpr int longAbsenceRow = 1;
constexpr int lastRow = 9;

Refusal noRoom()
{
    return {"Több távollét a hónapban nem vehető fel!"};
}

QString keyOf(const EntryContext& entry, int sequence)
{
    return entry.month().toDigits() + QString::number(sequence);
}

int nextSequence(const EntryContext& entry)
{
    int highest = 0;
    for (const Zantavol& absence : entry.buffer.peek(absencesOfMonth(entry)))
        highest = std::max(highest, sequenceOf(absence));
    return highest + 1;
}

/// The place of a first row that turns out not to be the long absence.
int ordinarySequence(const EntryContext& entry)
{
    constexpr int second = longAbsenceRow + 1;
    const auto taken = entry.buffer.peek(absencesOfMonth(entry).where(&Zantavol::zan64, keyOf(entry, second)));
    return taken.empty() ? second : nextSequence(entry);
}

void takeOffPayslip(const EntryContext& entry, const Zantavol& absence)
{
    Berlist* payslip = entry.openPayslip();
    if (payslip && payslip->blt35 == absence.zan65 && payslip->blt36 == absence.zan66) {
        payslip->blt35 = payslip->blt36 = Date();
        payslip->blt37 = 0;
    }
}

template <class Period>
bool hasDates(const Period& period)
{
    return !period.zan65.isEmpty() || !period.zan66.isEmpty();
}

/// Whether another row of the table `Other` shares a day with the period. A row kept only for its note has no days.
template <class Other, class Period>
bool overlapsOneOf(const EntryContext& entry, const Period& period)
{
    const auto others = entry.buffer.rows(entry.db().from<Other>().where(&Other::zan11, entry.personId()));
    return hasDates(period) && std::ranges::any_of(others, [&](const Other* other) {
               return static_cast<const Row*>(other) != &period && hasDates(*other)
                      && ido_atfedes(period.zan65, period.zan66, other->zan65, other->zan66);
           });
}

template <class Period>
Verdict checkAgainstAbsences(const EntryContext& entry, const Period& period)
{
    return overlapsOneOf<Zantavol>(entry, period) ? entry.refuse("Erre az időszakra már van távollét felvéve!")
                                                  : Verdict();
}

template <class Period>
Verdict checkAgainstLeaves(const EntryContext& entry, const Period& period)
{
    return overlapsOneOf<Zanszab>(entry, period) ? entry.refuse("Erre az időszakra már van szabadság felvéve!")
                                                 : Verdict();
}

/// The start can be moved past the end without ever entering the end's box.
template <class Period>
Verdict checkOrder(const Period& period)
{
    return !period.zan66.isEmpty() && period.zan66 < period.zan65 ? Refusal{"Hibás az időszak megadása!"} : Verdict();
}

template <class Period>
std::vector<Period*> rowsToCheck(const EntryContext& entry, Period& current)
{
    std::vector<Period*> rows = {&current};
    for (Row* pending : entry.buffer.pendingRows(Period::rowType())) {
        if (pending != &current)
            rows.push_back(static_cast<Period*>(pending));
    }
    std::erase_if(rows, [](const Period* row) { return row->deleted; });
    return rows;
}

void makeLongAbsence(const EntryContext& entry, const Zantavol& absence)
{
    if (const std::optional<Zantovar> stored = findEmployee(entry.db(), absence.zan11)) {
        Zantovar& employee = entry.buffer.edit(*stored);
        employee.zan65 = absence.zan65;
        employee.zan66 = absence.zan66;
        employee.zan67 = absence.zan67;
    }
}

Verdict checkAbsence(const EntryContext& entry, Zantavol& absence, FollowUp& followUp)
{
    if (Verdict refusal = checkOrder(absence))
        return refusal;
    int sequence = sequenceOf(absence);
    if (sequence == longAbsenceRow && Month::of(entry.employee->zan65) == Month::of(absence.zan65)) {
        sequence = ordinarySequence(entry);
        if (sequence > lastRow)
            return noRoom();
        followUp = [&absence, key = keyOf(entry, sequence)] { absence.zan64 = key; };
    } else if (sequence == longAbsenceRow && entry.employee->zan65 < absence.zan65) {
        followUp = [entry, &absence] { makeLongAbsence(entry, absence); };
    }
    if (Verdict refusal = sequence > longAbsenceRow ? checkAgainstAbsences(entry, absence) : Verdict())
        return refusal;
    return checkAgainstLeaves(entry, absence);
}

/// Paid leave is taken on working days: the weekends within a leave are not counted, nor the paid holidays, which the
/// payroll pays as holidays. A leave that runs on into the next month counts here only the days of this one.
Number leaveDays(const EntryContext& entry)
{
    Number days;
    for (const Zanszab& leave : entry.buffer.peek(leavesOfMonth(entry))) {
        if (!leave.zan66.isEmpty())
            days += munka_napok(entry.rules.calendar(), leave.zan65, std::min(leave.zan66, entry.month().lastDay()));
    }
    return days;
}

/// The leaves' days are only a first suggestion: a count that is there already stays.
bool takesLeaveDays(const EntryContext& entry)
{
    const std::optional<Berlist> payslip = entry.payslip();
    return !payslip || (payslip->blt32.isZero() && !entry.months.isClosed(payslip->blt10));
}

void suggestLeaveDays(const EntryContext& entry)
{
    if (!takesLeaveDays(entry))
        return;
    if (!entry.payslip()) {
        Berlist& payslip = entry.buffer.add<Berlist>();
        payslip.blt11 = entry.personId();
        payslip.blt00 = entry.month().text();
    }
    entry.openPayslip()->blt32 = leaveDays(entry);
}

} // namespace

Query<Zantavol> absencesOfMonth(const EntryContext& entry)
{
    return entry.db()
        .from<Zantavol>()
        .where(&Zantavol::zan11, entry.personId())
        .where(&Zantavol::zan64, Is::Prefixed, entry.month().toDigits())
        .orderBy(&Zantavol::zan64);
}

Query<Zanszab> leavesOfMonth(const EntryContext& entry)
{
    return entry.db()
        .from<Zanszab>()
        .where(&Zanszab::zan11, entry.personId())
        .where(&Zanszab::zan65, Is::AtLeast, entry.month().firstDay())
        .where(&Zanszab::zan65, Is::AtMost, entry.month().lastDay())
        .orderBy(&Zanszab::zan65);
}

Verdict checkRoomForAbsence(const EntryContext& entry)
{
    return nextSequence(entry) > lastRow ? noRoom() : Verdict();
}

void preparePeriod(const EntryContext& entry, Zantavol& absence)
{
    absence.zan64 = keyOf(entry, nextSequence(entry));
    absence.zan11 = entry.personId();
    absence.zan67 = noItem;
}

void preparePeriod(const EntryContext& entry, Zanszab& leave)
{
    leave.zan11 = entry.personId();
    leave.zan67 = noItem;
}

int sequenceOf(const Zantavol& absence)
{
    return absence.zan64.right(1).toInt();
}

template <class Period>
bool takeFirstDay(const EntryContext& entry, Period& period, const QString& day)
{
    if (!isBlank(day)) {
        const Date date = entry.month().day(day.toInt());
        if (!date.isEmpty())
            period.zan65 = date;
        return !date.isEmpty();
    }
    if constexpr (std::is_same_v<Period, Zantavol>)
        takeOffPayslip(entry, period);
    if (isBlank(period.zan139)) {
        period.deleted = true;
    } else {
        period.zan65 = period.zan66 = Date();
        period.zan67 = 0;
    }
    return true;
}

template <class Period>
bool takeLastDay(const EntryContext& entry, Period& period, const QString& day)
{
    if (isBlank(day) && period.zan65.isEmpty())
        return true;
    const Date date = entry.month().day(day.toInt());
    if (date.isEmpty() || date < period.zan65)
        return false;
    period.zan66 = date;
    return true;
}

template bool takeFirstDay(const EntryContext&, Zantavol&, const QString&);
template bool takeFirstDay(const EntryContext&, Zanszab&, const QString&);
template bool takeLastDay(const EntryContext&, Zantavol&, const QString&);
template bool takeLastDay(const EntryContext&, Zanszab&, const QString&);

void offerForPayslip(const EntryContext& entry, const Zantavol& absence)
{
    if (absence.zan67 <= noItem || absence.zan65.isEmpty() || absence.zan66.isEmpty())
        return;
    Berlist* payslip = entry.openPayslip();
    const QString question = "A(z) %1. havi bérjegyzék enélkül lett számfejtve,\nutólag bejegyezzük ?";
    if (payslip && payslip->blt37 <= noItem && entry.prompter.confirm(question.arg(entry.month().text()))) {
        payslip->blt35 = absence.zan65;
        payslip->blt36 = absence.zan66;
        payslip->blt37 = absence.zan67;
    }
}

Verdict checkPeriods(const EntryContext& entry, Zantavol& current, FollowUp& followUp)
{
    for (Zantavol* absence : rowsToCheck(entry, current)) {
        if (Verdict refusal = checkAbsence(entry, *absence, followUp))
            return refusal;
    }
    return {};
}

Verdict checkPeriods(const EntryContext& entry, Zanszab& current, FollowUp& followUp)
{
    const std::vector<Zanszab*> leaves = rowsToCheck(entry, current);
    for (const Zanszab* leave : leaves) {
        if (Verdict refusal = checkOrder(*leave))
            return refusal;
        if (Verdict refusal = checkAgainstLeaves(entry, *leave))
            return refusal;
        if (Verdict refusal = checkAgainstAbsences(entry, *leave))
            return refusal;
    }
    if (leaves.empty())
        return {};
    // The days go where the working-day page would have them typed, so they keep within its bounds; the save tells
    // its refusal as it tells the others.
    if (Verdict refusal = takesLeaveDays(entry) ? checkCounter(entry, Days::Leave, leaveDays(entry)) : Verdict())
        return entry.refuse(refusal->text);
    followUp = [entry] { suggestLeaveDays(entry); };
    return {};
}

} // namespace zan::entry
