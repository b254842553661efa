/*
 * Turns a person's payment items into days per month and tests a new period against the day
 * limits. The list that workedDays builds is what checkPeriodEnd takes, so it must be fetched
 * first; setWeekdays writes the flags that tickedWeekdays counts. weekdaysQuestion reads the items
 * itself and looks at the month of the start.
 */
#include "payroll/master/simplified_period.h"

#include "payroll/rules/ages.h"
#include "payroll/rules/month_names.h"
#include "rows/zanber.h"
#include "store/database.h"

#include <map>

namespace zan::master {
namespace {

// The order matters: setWeekdays uses dayOfWeek() - 1 as an index into this array.
std::array<bool Zanalk::*, 7> weekdayFlags()
{
    return {&Zanalk::alk54, &Zanalk::alk55, &Zanalk::alk56, &Zanalk::alk57,
            &Zanalk::alk58, &Zanalk::alk59, &Zanalk::alk60};
}

} // namespace

std::vector<WorkedDays> workedDays(const Database& db, const QString& personId)
{
    std::map<QString, int> byMonth;
    // Both ends count, so the 3rd to the 5th is 3 days. An item that lacks either date adds
    // nothing.
    for (const Zanber& item : db.from<Zanber>().where(&Zanber::ber11, personId).all())
        if (!item.ber43.isEmpty() && !item.ber44.isEmpty())
            byMonth[item.ber12] += item.ber44 - item.ber43 + 1;
    std::vector<WorkedDays> days;
    for (const auto& [month, count] : byMonth)
        days.push_back({month, count});
    return days;
}

int totalDays(const std::vector<WorkedDays>& days)
{
    int total = 0;
    for (const WorkedDays& month : days)
        total += month.napok;
    return total;
}

int yearlyDayLimit(int ev)
{
    return ev < 2024 ? 90 : 120;
}

PeriodCheck checkPeriodEnd(const Zanalk& contractor, const std::vector<WorkedDays>& worked, int ev)
{
    const Date start = contractor.alk43;
    const Date end = contractor.alk44;
    if (kiskoru(contractor.alk11, end))
        return {Refusal{"A megadott dátumon a személy életkora kisebb, mint 14 év !"}, {}};
    if (end < start)
        return {Refusal{"A munkaviszony vége nem lehet a kezdete előtt !"}, {}};
    // A difference of 4 is a period of 5 days, since both ends count.
    if (end - start > 4)
        return {Refusal{"A munkaviszony hossza nem lehet több 5 napnál !"}, {}};
    PeriodCheck check;
    const int days = end - start + 1;
    if (days + totalDays(worked) > yearlyDayLimit(ev))
        check.questions << "Ezzel az időszakkal túllépi az éves maximumot, mégis felviszi?";
    const QString month = monthText(end.month());
    // 12 days worked and a period of 4 make 16, which asks; 11 and 4 make 15, which does not.
    for (const WorkedDays& row : worked)
        if (row.honap == month && row.napok + days > monthlyDayLimit)
            check.questions << "Ezzel az időszakkal túllépi a havi maximumot, mégis felviszi?";
    return check;
}

void setWeekdays(Zanalk& contractor)
{
    // Flags of an earlier period go first, so a missing start or an end before it leaves none
    // ticked.
    for (bool Zanalk::*flag : weekdayFlags())
        contractor.*flag = false;
    if (contractor.alk43.isEmpty() || contractor.alk44 < contractor.alk43)
        return;
    // Seven days reach each flag once, so a longer period needs no further turns.
    for (Date day = contractor.alk43; day <= contractor.alk44 && day - contractor.alk43 < 7; day = day + 1)
        contractor.*weekdayFlags()[day.dayOfWeek() - 1] = true;
}

int tickedWeekdays(const Zanalk& contractor)
{
    int ticked = 0;
    for (bool Zanalk::*flag : weekdayFlags())
        ticked += contractor.*flag ? 1 : 0;
    return ticked;
}

QString weekdaysQuestion(const Database& db, const Zanalk& contractor)
{
    if (contractor.alk43.isEmpty())
        return {};
    const QString month = monthText(contractor.alk43.month());
    Number days;
    // Here ber29 is added up, not the span from ber43 to ber44 that workedDays counts.
    for (const Zanber& item : db.from<Zanber>().where(&Zanber::ber11, contractor.alk11).all())
        if (item.ber12 == month)
            days = days + item.ber29;
    if (days.toInt() + contractor.alk52.toInt() <= monthlyDayLimit)
        return {};
    return "Ebben a hónapban ezekkel a napokkal túllépi a megengedett 15 napot, mégis felviszi?";
}

} // namespace zan::master
