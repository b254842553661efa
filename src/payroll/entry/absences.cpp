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

/// The year and month of the row's key.
QString monthOf(const Zantavol& absence)
{
    return absence.zan64.left(absence.zan64.size() - 1);
}

/// The digits of the other rows of the absence's month, as the database holds them now with the buffer's changes on
/// top.
std::vector<int> sequencesBeside(const EntryContext& entry, const Zantavol& absence)
{
    std::vector<int> sequences;
    const auto rows = entry.buffer.rows(entry.db()
                                            .from<Zantavol>()
                                            .where(&Zantavol::zan11, absence.zan11)
                                            .where(&Zantavol::zan64, Is::Prefixed, monthOf(absence)));
    for (const Zantavol* other : rows) {
        if (other != &absence)
            sequences.push_back(sequenceOf(*other));
    }
    return sequences;
}

/// The digit with which the row is stored. A new row takes the highest digit of the month plus one; a first row in
/// the month in which the long absence starts is not the long absence, and takes the second place, or the one after
/// the highest when that is taken. Above the last row there is no room.
int sequenceToStore(const EntryContext& entry, const Zantavol& absence, const Zantovar& employee)
{
    const std::vector<int> others = sequencesBeside(entry, absence);
    const int next = (others.empty() ? 0 : std::ranges::max(others)) + 1;
    const int sequence = absence.isStored() ? sequenceOf(absence) : next;
    if (sequence != longAbsenceRow || Month::of(employee.zan65) != Month::of(absence.zan65))
        return sequence;
    constexpr int second = longAbsenceRow + 1;
    return std::ranges::find(others, second) == others.end() ? second : next;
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

constexpr const char* absenceThereText = "Erre az időszakra már van távollét felvéve!";
constexpr const char* leaveThereText = "Erre az időszakra már van szabadság felvéve!";

/// The text of the absence's first overlap, or none. A first row of a month stands for the long absence, which is not
/// checked against the other absences.
QString overlapOf(const EntryContext& entry, const Zantavol& absence, int sequence)
{
    if (sequence > longAbsenceRow && overlapsOneOf<Zantavol>(entry, absence))
        return absenceThereText;
    return overlapsOneOf<Zanszab>(entry, absence) ? leaveThereText : QString();
}

QString overlapOf(const EntryContext& entry, const Zanszab& leave)
{
    if (overlapsOneOf<Zanszab>(entry, leave))
        return leaveThereText;
    return overlapsOneOf<Zantavol>(entry, leave) ? absenceThereText : QString();
}

/// Told at once before the save, as the other checks of the page are.
Verdict refuseAtOnce(const EntryContext& entry, const QString& overlap)
{
    return overlap.isEmpty() ? Verdict() : entry.refuse(overlap);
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

/// With the digit that the row would be stored with as the month stands now.
Verdict checkAbsence(const EntryContext& entry, const Zantavol& absence)
{
    if (Verdict refusal = checkOrder(absence))
        return refusal;
    const int sequence = sequenceToStore(entry, absence, *entry.employee);
    if (sequence > lastRow)
        return noRoom();
    return refuseAtOnce(entry, overlapOf(entry, absence, sequence));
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

/// Inside the save's transaction the digits are taken for good, since another user may have stored a row of the
/// month, or changed the long absence, since the checks. So a row past the first meets the check against the other
/// absences once more here, and every row the check against the leaves, where a refusal waits for the end of the
/// transaction to be told.
Verdict numberAbsences(const EntryContext& entry, const std::vector<Zantavol*>& absences)
{
    const Zantovar employee = findEmployee(entry.db(), entry.personId()).value_or(*entry.employee);
    for (Zantavol* absence : absences) {
        const int sequence = sequenceToStore(entry, *absence, employee);
        if (sequence > lastRow)
            return noRoom();
        absence->zan64 = monthOf(*absence) + QString::number(sequence);
        if (const QString overlap = overlapOf(entry, *absence, sequence); !overlap.isEmpty())
            return Refusal{overlap};
        if (sequence == longAbsenceRow && employee.zan65 < absence->zan65)
            makeLongAbsence(entry, *absence);
    }
    return {};
}

void suggestLeaveDays(const EntryContext& entry)
{
    Berlist& payslip = entry.takePayslip(entry.month(), [&entry](Berlist& fresh) { preparePayslip(entry, fresh); });
    if (entry.months.isClosed(payslip.blt10) || !payslip.blt32.isZero())
        return;
    payslip.blt32 = leaveDays(entry);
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
    const std::vector<Zantavol*> absences = rowsToCheck(entry, current);
    for (const Zantavol* absence : absences) {
        if (Verdict refusal = checkAbsence(entry, *absence))
            return refusal;
    }
    followUp = [entry, absences] { return numberAbsences(entry, absences); };
    return {};
}

Verdict checkPeriods(const EntryContext& entry, Zanszab& current, FollowUp& followUp)
{
    const std::vector<Zanszab*> leaves = rowsToCheck(entry, current);
    for (const Zanszab* leave : leaves) {
        if (Verdict refusal = checkOrder(*leave))
            return refusal;
        if (Verdict refusal = refuseAtOnce(entry, overlapOf(entry, *leave)))
            return refusal;
    }
    if (leaves.empty())
        return {};
    // The days go where the working-day page would have them typed, so they keep within its bounds; the save tells
    // its refusal as it tells the others.
    if (Verdict refusal = takesLeaveDays(entry) ? checkCounter(entry, Days::Leave, leaveDays(entry)) : Verdict())
        return entry.refuse(refusal->text);
    // Another user may have stored a leave or an absence of the employee since the checks above.
    followUp = [entry, leaves]() -> Verdict {
        for (const Zanszab* leave : leaves) {
            if (const QString overlap = overlapOf(entry, *leave); !overlap.isEmpty())
                return Refusal{overlap};
        }
        return suggestLeaveDays(entry), Verdict();
    };
    return {};
}

} // namespace zan::entry
