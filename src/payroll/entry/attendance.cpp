/*
 * Gives an employee's subject month one attendance row per working day and sums up the hours
 * entered in those rows. The rows are added in a transaction of their own, and the reading
 * functions share one query by person and month text.
 */
#include "payroll/entry/attendance.h"

namespace zan::entry {

Verdict prepareAttendance(const EntryContext& entry, const Zanber& item, Date today)
{
    Database& db = entry.db();
    if (!db.has(&Bertel::tel16) || item.ber27 != entry.employee->zan133)
        return Refusal{"Havi jelenléti ívet csak az alapbér jogcíméhez lehet rögzíteni"};
    const Month month = entry.month();
    if (isMonthClosed(db, month.text()))
        return Refusal{closedMonthText};

    Transaction transaction(db);
    for (Date date = month.firstDay(); date <= month.lastDay(); ++date) {
        // Days that already have a row are skipped, so preparing the sheet again adds only what is
        // missing and keeps the hours typed so far.
        if (entry.rules.calendar().milyen_nap(date) != DayMark::Working
            || db.from<Bertel>().where(&Bertel::tel11, entry.personId()).where(&Bertel::tel16, date).exists())
            continue;
        Bertel day;
        day.tel11 = entry.personId();
        day.tel12 = month.text();
        day.tel13 = item.ber13;
        day.tel15 = 100;
        day.tel16 = date;
        day.tel17 = "1";
        day.tel50 = today;
        db.insert(day);
    }
    transaction.commit();
    return {};
}

Query<Bertel> attendanceOf(const EntryContext& entry)
{
    return entry.db()
        .from<Bertel>()
        .where(&Bertel::tel11, entry.personId())
        .where(&Bertel::tel12, entry.month().text())
        .orderBy(&Bertel::tel16);
}

Verdict checkShift(const Bertel& day)
{
    return day.tel17 >= "1" && day.tel17 <= "3" ? Verdict() : Refusal{"Hibás műszakszám"};
}

WorkedTime attendedTime(const EntryContext& entry)
{
    // A prepared row is given no hours, so it counts neither as a day nor in the sum until tel14
    // is above zero.
    const Query<Bertel> worked = attendanceOf(entry).where(&Bertel::tel14, Is::Greater, 0);
    return {worked.count(), worked.sum(&Bertel::tel14)};
}

} // namespace zan::entry
