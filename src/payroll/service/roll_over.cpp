/*
 * Turns the copied data of a closed year into the starting state of the new one, in one pass run
 * by `rollOver`. The month's pay items are summed by person first, since both the employees'
 * averages and the choice of contractors need the sums after the items are gone. Employees are
 * loaded once after the leavers have been dropped and changed in memory; `active` and `Staying`
 * hold pointers into that vector, so it must not grow or shrink until the end. Deductions and tax
 * allowances are then thinned to those who go on, and the final loop counts what is left and saves
 * each employee.
 */
#include "payroll/service/roll_over.h"

#include "core/progress.h"
#include "core/text.h"
#include "payroll/rules/leave_quota.h"
#include "payroll/rules/month_names.h"
#include "payroll/service/upgrade.h"
#include "rows/berado.h"
#include "rows/zanalk.h"
#include "rows/zanatut.h"
#include "rows/zanber.h"
#include "rows/zanlevon.h"

#include <QSet>

namespace zan::service {
namespace {

// `zanber` is left out on purpose: `earningsByPerson` has to read it before it is emptied.
// `rollOver` dereferences the row type found for each name, so every name here must be a known
// table.
const char* const resultTables[] = {"adobev", "adebev", "adjbev", "adsbev",  "zanszab", "feladas",
                                    "adolap", "beralk", "berall", "berlist", "bertel",  "zantavol"};
// In this year's opening `zan132` is recoded: 2 becomes 6, 3 becomes 4, and other values stay.
constexpr int taxMethodsRenumberedIn = 2004;
constexpr int allowancesRolledFrom = 2013;
constexpr int taxOfficeRenamedIn = 2011;

/// What a person was paid in each subject month that has an item.
using Earnings = std::map<int, Number>;

// Several items of one person in one month add up under one key. A month whose items sum to zero
// still has an entry, so it counts as a month in the averages.
QHash<QString, Earnings> earningsByPerson(const Database& db)
{
    QHash<QString, Earnings> earnings;
    // The order of the fields in `only` sets the indexes used below: person, month, amount.
    for (const auto& item : db.from<Zanber>().only(&Zanber::ber11, &Zanber::ber12, &Zanber::ber14).toDataTable().rows)
        earnings[item[0].text()][monthNumber(item[1].text())] += item[2].number();
    return earnings;
}

// Divides by the months that have an entry, not by the length of the range: 300,000 in January and
// 200,000 in March give 250,000 for months 1 to 3.
Number monthlyAverage(const Earnings& earnings, int firstMonth, int lastMonth)
{
    Number sum;
    int months = 0;
    for (const auto& [month, amount] : earnings) {
        if (month >= firstMonth && month <= lastMonth) {
            sum += amount;
            ++months;
        }
    }
    // Without a month in the range there is nothing to divide by, and the average is zero.
    return months > 0 ? round(sum / months) : Number();
}

void storeAverages(const RollOver& roll, const Earnings& earnings, Zantovar& e)
{
    e.zan104 = QString::number(roll.ev - 1);
    e.zan105 = earnings.size();
    e.zan106 = monthlyAverage(earnings, 0, 12);
    // Tables without `zan111` keep just the yearly average and the number of months set above.
    if (!roll.db.has(&Zantovar::zan111))
        return;
    // From here `zan105` has another meaning: it counts the quarters with a non-zero average and
    // no longer the months with an entry.
    e.zan105 = 0;
    e.zan111 = 0;
    // `first` runs through 1, 4, 7 and 10, so the four fields take the averages of months 1–3,
    // 4–6, 7–9 and 10–12.
    for (int first = 1; Number * quarter : {&e.zan107, &e.zan108, &e.zan109, &e.zan110}) {
        *quarter = monthlyAverage(earnings, first, first + 2);
        e.zan105 += quarter->isZero() ? 0 : 1;
        first += 3;
    }
}

void setLeaveQuotas(const RollOver& roll, const Dictionaries& dictionaries, Zantovar& e)
{
    const bool student = roll.employer.diakszov && e.zan123;
    // Must come before `zan127` is overwritten below: a student's old `zan127` moves here.
    e.zan124 = student ? e.zan127 : 0;
    e.zan126 = student ? 0 : fizszab_nap(roll.ev, e.zan11, e.zan43, e.zan44);
    e.zan127 = student ? 0 : betszab_nap(dictionaries, roll.ev, e.zan43, e.zan44, e.zan46);
}

void moveWorkNumber(int year, Zantovar& e)
{
    // Only a number that begins with the closed year's two digits moves on: for 2024, "23/017"
    // becomes "24/017" while "22/017" stays.
    if (!e.zan136.isEmpty() && Number::parseLeading(e.zan136.left(2)) == year % 100 - 1)
        e.zan136.replace(0, 2, zeroPadded(year % 100, 2));
}

void dropEmployees(const RollOver& roll)
{
    Database& db = roll.db;
    if (roll.choices.employees == EmployeesToCarry::None)
        db.eraseAll(db.from<Zantovar>().withDeleted());
    if (roll.choices.employees == EmployeesToCarry::WithoutLeavers) {
        // An empty `zan44` means that the person has not left, so it is excluded before the dates
        // are compared. A leaver of 31 December goes, one of 1 January stays, in line with
        // `isStaying`.
        db.removeAll(db.from<Zantovar>()
                         .where(&Zantovar::zan44, Is::NotEqual, Date())
                         .where(&Zantovar::zan44, Is::Less, roll.eveleje()));
        db.pack("zantovar");
    }
}

// Changes the employees in memory only; `rollOver` saves them. Leavers who were carried over get
// new leave quotas but no averages, raise or allowances, unless the table has no `zan104`, in
// which case everybody counts as active.
void rollEmployees(RollOver& roll, const QHash<QString, Earnings>& earnings, std::vector<Zantovar>& employees)
{
    const Dictionaries dictionaries(roll.db);
    const bool keepsAverages = roll.db.has(&Zantovar::zan104);
    Employees active;
    for (Zantovar& e : employees) {
        setLeaveQuotas(roll, dictionaries, e);
        if (keepsAverages && !roll.isStaying(e))
            continue;
        active.push_back(&e);
        // Somebody without pay items gets an empty map here, and so zero averages.
        if (keepsAverages)
            storeAverages(roll, earnings.value(e.zan11), e);
    }

    // The raise goes before the allowances, because `rollAllowances` may cap `zan63` by the new
    // `zan116`.
    raiseWages(roll, active);
    const bool expectedRaise = roll.choices.raise == WageRaise::Expected;
    if (std::optional<Zanparm> first = roll.db.from<Zanparm>().first()) {
        first->par_elvart = expectedRaise;
        roll.db.save(*first);
    }

    for (Zantovar* e : active) {
        if (roll.ev == taxMethodsRenumberedIn)
            e->zan132 = e->zan132 == 2 ? 6 : e->zan132 == 3 ? 4 : e->zan132;
        if (roll.ev >= allowancesRolledFrom && !expectedRaise)
            rollAllowances(roll, dictionaries, *e);
        moveWorkNumber(roll.ev, *e);
    }
}

void dropContractors(const RollOver& roll, const QHash<QString, Earnings>& earnings)
{
    if (roll.choices.contractors == ContractorsToCarry::All)
        return;
    for (const Zanalk& contractor : roll.db.from<Zanalk>().withDeleted().only(&Zanalk::alk11).all()) {
        // A deleted contractor goes even with earnings in the closed year; one who is not deleted
        // stays only with at least one pay item in it.
        if (roll.choices.contractors == ContractorsToCarry::None || contractor.deleted
            || !earnings.contains(contractor.alk11))
            roll.db.erase(contractor);
    }
}

/// The employees who can still be paid in the new year, by their identifiers.
using Staying = QHash<QString, Zantovar*>;

// Uses the same test as the active employees above. If two rows share an identifier, the later one
// is found.
Staying stayingOf(const RollOver& roll, std::vector<Zantovar>& employees)
{
    Staying staying;
    for (Zantovar& e : employees) {
        if (roll.isStaying(e) || !roll.db.has(&Zantovar::zan104))
            staying.insert(e.zan11, &e);
    }
    return staying;
}

/// A contractor's garnishment goes on into the new year with the contractor.
void rollDeductions(const RollOver& roll, const Staying& staying)
{
    Database& db = roll.db;
    for (int month = 1; month <= 12; ++month)
        db.setAll(db.from<Zanlevon>(), {Zanlevon::rowType(), bermezo(month, "30")}, 0);
    QSet<QString> contractors;
    // Read after `dropContractors`, so that only contractors who were carried over keep their
    // deductions.
    for (const Value& id : db.from<Zanalk>().values(&Zanalk::alk11))
        contractors.insert(id.text());
    for (const Zanlevon& row : db.from<Zanlevon>().only(&Zanlevon::zan11, &Zanlevon::lev17).all()) {
        // For 2024, a deduction that expired in 2022 is long expired, one that expired in 2023 is
        // kept. An empty date does not expire.
        const bool longExpired = !row.lev17.isEmpty() && row.lev17.year() < roll.ev - 1;
        const bool entersNewYear = staying.contains(row.zan11) || contractors.contains(row.zan11);
        if ((longExpired && !roll.employer.diakszov) || !entersNewYear)
            db.erase(row);
    }
    db.pack("zanlevon");
}

void rollTaxAllowances(const RollOver& roll, const Staying& staying)
{
    // Rescaling comes after the employees' allowances were rolled, so rows just inserted for them
    // pass through it too.
    rescaleTaxAllowances(roll);
    for (Berado& row : roll.db.from<Berado>().all()) {
        const Zantovar* employee = staying.value(row.zan11);
        const bool marriage = row.ado12 == TaxAllowance::FirstMarriage;
        // Only employees are looked up here, so a contractor's row is removed as well.
        if (!employee) {
            roll.db.remove(row);
        } else if (row.ado15.isEmpty() && (marriage || row.ado12 == TaxAllowance::Family)) {
            roll.messages.push_back(trim(employee->zan12) + " részére " + (marriage ? "az első házasok" : "a családi")
                                    + " kedvezmény lejárati ideje nincs megadva!\nEnterrel tovább");
        }
    }
}

} // namespace

void rollOver(RollOver& roll, Progress& progress)
{
    Database& db = roll.db;
    for (const char* table : resultTables)
        db.eraseAll(db.from(*rowTypeNamed(table)).withDeleted());
    // Has to stand before the next line, which empties the table it reads.
    const QHash<QString, Earnings> earnings = earningsByPerson(db);
    db.eraseAll(db.from<Zanber>().withDeleted());

    dropEmployees(roll);
    std::vector<Zantovar> employees = db.from<Zantovar>().all();
    if (!employees.empty())
        rollEmployees(roll, earnings, employees);
    dropContractors(roll, earnings);

    const Staying staying = stayingOf(roll, employees);
    rollDeductions(roll, staying);
    rollTaxAllowances(roll, staying);
    if (roll.ev == taxOfficeRenamedIn)
        changeEveryRow<Zanatut>(db, [](Zanatut& payee) { payee.atu12.replace("APEH ", "NAV "); });

    for (qint64 done = 0; Zantovar & e : employees) {
        // Both counts are taken after rows were dropped and inserted above, so they match what the
        // new year starts with.
        e.zan122 = int(db.from<Zanlevon>().where(&Zanlevon::zan11, e.zan11).count());
        e.zan131 = int(db.from<Berado>().where(&Berado::zan11, e.zan11).count());
        db.save(e);
        progress.setDone(++done, std::ssize(employees));
    }
}

} // namespace zan::service
