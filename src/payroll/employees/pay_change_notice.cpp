/*
 * Proposes a date range for pay change notices, picks the persons whose zan115 falls in the chosen
 * range, and assembles the report from them. The minimum wage test is shared by the proposal and
 * the selection, so both count the same people as paid the minimum.
 */
#include "payroll/employees/pay_change_notice.h"

#include "rows/zanpot.h"
#include "store/database.h"

#include <QSet>

namespace zan::employees {
namespace {

bool isPaidMinimum(const Zantovar& person, const Number& minimumWage)
{
    // The wage is rounded before comparing, and the match is exact: pay even slightly above it
    // does not count.
    return person.zan116 == round(minimumWage);
}

std::vector<Zantovar> byName(const Database& db)
{
    return db.from<Zantovar>().orderBy(&Zantovar::zan12, Order::Hungarian).all();
}

} // namespace

std::pair<Date, Date> proposedNoticeRange(const Database& db, bool minimumWageOnly, const Number& minimumWage)
{
    std::optional<Date> earliest, latest;
    for (const Zantovar& person :
         db.from<Zantovar>().only(&Zantovar::zan44, &Zantovar::zan115, &Zantovar::zan116).all()) {
        if (!person.zan44.isEmpty() || (minimumWageOnly && !isPaidMinimum(person, minimumWage)))
            continue;
        // The first person who counts seeds both ends through value_or, so a single person gives a
        // range of one day.
        earliest = std::min(earliest.value_or(person.zan115), person.zan115);
        latest = std::max(latest.value_or(person.zan115), person.zan115);
    }
    return {earliest.value_or(Date()), latest.value_or(Date())};
}

std::vector<Zantovar> noticePersons(const Database& db, const NoticeChoice& choice, const Number& minimumWage)
{
    std::vector<Zantovar> persons = byName(db);
    std::erase_if(persons, [&](const Zantovar& person) {
        // Only dates strictly outside the range drop out, so a change on `from` or `until` itself
        // is included.
        return person.zan115 < choice.from || person.zan115 > choice.until || !choice.filter.admits(person)
               || (choice.minimumWageOnly && !isPaidMinimum(person, minimumWage));
    });
    return persons;
}

ReportData noticeData(const Database& db, std::vector<Zantovar> persons, const NoticeChoice& choice)
{
    // The ids must be collected before `persons` is moved into the report data below.
    QSet<QString> ids;
    for (const Zantovar& person : persons)
        ids.insert(person.zan11);
    // Allowances with a zero percentage are left out by the query; those of persons without a
    // notice are removed afterwards.
    std::vector<Zanpot> percentages = db.from<Zanpot>().where(&Zanpot::pot14, Is::Greater, Number(0)).all();
    std::erase_if(percentages, [&ids](const Zanpot& allowance) { return !ids.contains(allowance.zan11); });
    ReportData data("zantovar", std::move(persons));
    data.child("zanpot", std::move(percentages), "zan11", "zan11");
    data.set("dDattol", choice.from).set("dDatig", choice.until);
    return data;
}

} // namespace zan::employees
