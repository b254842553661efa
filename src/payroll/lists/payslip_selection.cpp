/*
 * Finds the payslips of a month and the persons they belong to. rowsOf turns a PayslipMonth into a
 * query on the payslip rows, and PersonFilter then decides person by person in memory. Both
 * listings first collect the identifiers that have a payslip and then go through the employees in
 * Hungarian name order. selectPayslips gathers what forEachPayslip hands over, so the two agree on
 * content and order.
 */
#include "payroll/lists/payslip_selection.h"

#include "core/text.h"
#include "payroll/rules/dictionaries.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/persons.h"
#include "store/database.h"

namespace zan::lists {
namespace {

Query<Berlist> rowsOf(const Database& db, const PayslipMonth& month)
{
    Query<Berlist> rows = db.from<Berlist>();
    // The month is matched against the posting month blt10 or the subject month blt00, never both.
    rows.where(month.byPosting ? &Berlist::blt10 : &Berlist::blt00, monthText(month.ho));
    if (month.midMonth)
        rows.where(&Berlist::blt28, *month.midMonth);
    if (month.onlyOf)
        rows.whereOneOf(&Berlist::blt11, {month.onlyOf->begin(), month.onlyOf->end()});
    return rows;
}

} // namespace

bool PersonFilter::admits(const Zantovar& person) const
{
    // Name limits are inclusive. The prefix test is needed for the upper one: "Kiss Pál" sorts
    // after "Kiss", yet a limit of "Kiss" should let him in. In the last test, withEmail true
    // admits those whose zan97 is not blank, and false those whose zan97 is.
    return (zan46 <= noItem || person.zan46 == zan46) && (!pensionersOnly || person.zan125)
           && (zan48 <= noItem || person.zan48 == zan48)
           && (firstName.isEmpty() || compareHungarian(person.zan12, firstName) >= 0)
           && (lastName.isEmpty() || person.zan12.startsWith(lastName) || compareHungarian(person.zan12, lastName) <= 0)
           && (!withEmail || isBlank(person.zan97) != *withEmail);
}

QString PersonFilter::description(const Dictionaries& dictionaries) const
{
    QStringList parts;
    if (zan46 > noItem)
        parts << dictionaries.szoertek(zan46, Dictionary::EmploymentQuality);
    if (pensionersOnly)
        parts << "nyugdíjas";
    if (zan48 > noItem)
        parts << dictionaries.szoertek(zan48, Dictionary::Unit);
    if (withEmail)
        parts << (*withEmail ? "csak e-mail címmel" : "csak e-mail cím nélkül");
    if (!firstName.isEmpty())
        parts << firstName + "-tól";
    if (!lastName.isEmpty())
        parts << lastName + "-ig";
    return "Szűrő: " + (parts.isEmpty() ? "mindenki" : parts.join(' '));
}

qint64 countPayslips(const Database& db, const PayslipMonth& month)
{
    return rowsOf(db, month).count();
}

std::vector<Zantovar> personsWithPayslips(const Database& db, const PayslipMonth& month, const PersonFilter& filter)
{
    const QSet<QString> paid = personIdsIn(rowsOf(db, month), &Berlist::blt11);
    // Partly read persons: a condition added to admits needs its column listed here too, or it
    // would test an unread member.
    std::vector<Zantovar> persons = db.from<Zantovar>()
                                        .only(&Zantovar::zan11, &Zantovar::zan12, &Zantovar::zan46, &Zantovar::zan48,
                                              &Zantovar::zan97, &Zantovar::zan125, &Zantovar::zan138)
                                        .orderBy(&Zantovar::zan12, Order::Hungarian)
                                        .all();
    // Erasing keeps the name order of the query.
    std::erase_if(persons, [&](const Zantovar& p) { return !paid.contains(p.zan11) || !filter.admits(p); });
    return persons;
}

std::vector<Payslip> selectPayslips(const Database& db, const PayslipMonth& month, const PersonFilter& filter)
{
    std::vector<Payslip> payslips;
    // Counted without the person filter, so this may reserve more than is filled.
    payslips.reserve(countPayslips(db, month));
    forEachPayslip(db, month, filter, [&](const Payslip& payslip) { payslips.push_back(payslip); });
    return payslips;
}

void forEachPayslip(const Database& db, const PayslipMonth& month, const PersonFilter& filter,
                    const std::function<void(const Payslip&)>& take)
{
    // Only the identifiers are listed first: a list of whole rows would be as large as the payslips.
    const QSet<QString> paid = personIdsIn(rowsOf(db, month), &Berlist::blt11);
    const auto byName = db.from<Zantovar>().orderBy(&Zantovar::zan12, Order::Hungarian).values(&Zantovar::zan11);
    for (const Value& id : byName) {
        if (!paid.contains(id.text()))
            continue;
        const std::optional<Zantovar> person = findEmployee(db, id.text());
        // The person is read anew after the identifiers were listed, and may be gone by then.
        if (!person || !filter.admits(*person))
            continue;
        // Leaves out onlyOf, which the set of paid identifiers has already applied; the query
        // below names the one person anyway.
        const PayslipMonth own{month.ho, month.byPosting, month.midMonth};
        for (Berlist& row : rowsOf(db, own).where(&Berlist::blt11, id.text()).all())
            take({*person, std::move(row)});
    }
}

} // namespace zan::lists
