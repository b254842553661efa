/*
 * Brings the employee rows and their allowance rows in line with the tax year being entered: it
 * renumbers the pensioner statuses, repairs fields in each employee and applies the raises of
 * particular years. The three functions at the end are the entry points, and they write straight
 * to the database held by the upgrade. Some steps recognise earlier work from the data itself,
 * such as a status number that is gone or a period that already starts on the day of the raise.
 */
#include "payroll/service/employee_upgrade.h"

#include "payroll/rules/ages.h"
#include "payroll/rules/law.h"
#include "payroll/rules/vocabulary.h"
#include "rows/alkalmazo.h"
#include "rows/berado.h"
#include "rows/zanparm.h"
#include "rows/zantovar.h"

#include <algorithm>

namespace zan::service {

namespace {

constexpr int oldAgePensionerOf2012 = 11;
constexpr int statusesRenumberedIn = 2013;
constexpr int taxBaseSupplementEndsIn = 2013;

void fillBirthName(Zantovar& employee)
{
    const bool isMan = employee.zan11.startsWith(u'1') || employee.zan11.startsWith(u'5');
    if (isMan && employee.zan14.isEmpty())
        employee.zan14 = employee.zan12;
}

/// Without an allowance the contribution base is the month's base pay.
void fillContributionBase(Zantovar& employee)
{
    if (employee.zan64 > noItem || !employee.zan63.isZero())
        return;
    // An hourly wage is first turned into a monthly sum: at 2,000 an hour and 8 hours a day
    // (`zan53`), each working day of the average month adds 16,000.
    const bool paidByHour = PayForm::isHourly(employee.zan134);
    employee.zan63 = paidByHour ? employee.zan116 * law::workingDaysOfAverageMonth * employee.zan53 : employee.zan116;
    employee.zan61 = {};
}

int pensionerStatus(const Zantovar& employee, int year, Date today)
{
    const int status = std::max(employee.zan139, noItem);
    // The year 2013 is left to renumberPensionerStatuses(), which moves whole groups in a fixed
    // order.
    if (!employee.zan125 || year == statusesRenumberedIn)
        return status;
    if (year == statusesRenumberedIn - 1) {
        // A status of 8 with `zan129` on 31 December 2007 becomes 11; one day later it stays 8.
        const bool wasOldAgePensioner = status == 8 || status == 12;
        return wasOldAgePensioner && employee.zan129 <= earlyPensionsUntil ? oldAgePensionerOf2012 : status;
    }
    return status == noItem && !nyugjog_2009(employee.zan11, today) ? earlyPensioner : status;
}

Query<Berado> allowancesOfKind(const Database& db, int kind)
{
    return db.from<Berado>().where(&Berado::ado12, kind);
}

void raiseToNewMinimum(Zantovar& employee, const Number& oldMinimum, const Number& newMinimum, Date day)
{
    // For 4 hours a day, a full-time minimum of 200,000 counts as 100,000. Pay must equal the old
    // minimum in this proportion exactly, so anyone paid even slightly more keeps their pay.
    const auto inProportion = [&](const Number& fullTime) { return round(fullTime * employee.zan53 / 8); };
    const bool hasLeft = !employee.zan44.isEmpty() && employee.zan44 < day;
    if (hasLeft || employee.zan116 != inProportion(oldMinimum))
        return;
    // Someone who joins after the raise gets the joining day as the start of the pay, not a day
    // before it.
    employee.zan115 = std::max(day, employee.zan43);
    employee.zan116 = employee.zan63 = inProportion(newMinimum);
}

std::optional<Zanparm> parametersOn(const Database& db, Date day)
{
    // The last row that has begun counts as the one in force, which rests on the rows coming in
    // the order of their start.
    const auto begun = db.from<Zanparm>().where(&Zanparm::par_modat, Is::AtMost, day).all();
    return begun.empty() ? std::nullopt : std::optional(begun.back());
}

/// The minimum wages of 2021 were agreed late, and rose only in February.
void raiseMinimumWagesOf2021(Database& db, Date today)
{
    const auto january = parametersOn(db, Date(2021, 1, 1));
    const auto february = parametersOn(db, Date(2021, 2, 1));
    if (today <= Date(2021, 2, 1) || !january || !february)
        return;
    changeEveryRow<Zantovar>(db, [&](Zantovar& employee) {
        raiseToNewMinimum(employee, january->par_minber, february->par_minber, february->par_modat);
        raiseToNewMinimum(employee, january->par_garmin, february->par_garmin, february->par_modat);
    });
    // From now on the payroll run works this allowance out from the minimum wage.
    db.setAll(allowancesOfKind(db, TaxAllowance::Disability), &Berado::ado13, 0);
}

void limitYouthAllowance(Database& db)
{
    if (const auto parameters = db.from<Zanparm>().first()) {
        db.setAll(allowancesOfKind(db, TaxAllowance::Under25), &Berado::ado13, parameters->par_atlber);
    }
}

// The family allowance rose by half in July 2025, and to the double in January 2026.
constexpr Date firstFamilyRaise{2025, 7, 1};
constexpr Date secondFamilyRaise{2026, 1, 1};

/// A row that starts after the raise already has its raised amount.
bool runsIntoFamilyRaise(const Berado& allowance)
{
    if (allowance.ado15.isEmpty())
        return allowance.ado05 < firstFamilyRaise;
    return allowance.ado05.isEmpty() && allowance.ado15 >= firstFamilyRaise;
}

/// Returns the number of rows added.
int raiseFamilyAllowance(Database& db, const QString& zan11)
{
    auto rows = allowancesOfKind(db, TaxAllowance::Family).where(&Berado::zan11, zan11).all();
    const auto found = std::ranges::find_if(rows, runsIntoFamilyRaise);
    // A row starting on 1 July 2025 shows that the split was already made, so a second run adds
    // nothing.
    if (found == rows.end() || std::ranges::count(rows, firstFamilyRaise, &Berado::ado05) > 0)
        return 0;

    // The copy is taken before the expiry is cut to 30 June 2025, because the new periods still
    // need the old expiry and amount.
    const Berado original = *found;
    const auto addPeriod = [&](Date start, Date expiry, const Number& amount) {
        Berado row = unstoredCopy(original);
        row.ado05 = start;
        row.ado15 = expiry;
        row.ado13 = amount;
        db.insert(row);
    };
    found->ado15 = firstFamilyRaise - 1;
    db.save(*found);

    // A row without expiry gets two successors, July to December 2025 and one from January 2026. A
    // row that expires on 30 September 2025 gets just the first, ending on that day.
    const bool reachesSecondRaise = original.ado15.isEmpty() || original.ado15 >= secondFamilyRaise;
    // The raised amounts of July 2025 are whole hundreds, 100,000, 200,000 and 330,000 a dependant where 66,670,
    // 133,330 and 220,000 stood; those of 2026 are twice the old ones to the forint.
    addPeriod(firstFamilyRaise, reachesSecondRaise ? secondFamilyRaise - 1 : original.ado15,
              round(original.ado13 * 1.5_n, -2));
    if (!reachesSecondRaise)
        return 1;
    // Doubles the original amount, not the rounded one of July: 66,670 gives 133,340, not 200,000.
    addPeriod(secondFamilyRaise, original.ado15, original.ado13 * 2);
    return 2;
}

void raiseFamilyAllowances(Database& db)
{
    if (!db.has(&Berado::ado05))
        return;
    changeEveryRow<Zantovar>(db, [&](Zantovar& employee) {
        // `zan131` counts the employee's allowance rows, so it must grow by the number of rows
        // inserted.
        if (employee.zan131 > 0)
            employee.zan131 += raiseFamilyAllowance(db, employee.zan11);
    });
}

} // namespace

void renumberPensionerStatuses(const Upgrade& upgrade)
{
    Database& db = upgrade.db;
    const auto withStatus = [&](int status) { return db.from<Zantovar>().where(&Zantovar::zan139, status); };
    if (upgrade.ev != statusesRenumberedIn || !withStatus(oldAgePensionerOf2012).exists())
        return;
    // The order matters, as each step must empty a number before the next one fills it: 4 moves to
    // 3 before 5 moves to 4. Reversed, both groups would end up as 3. The last step also clears
    // 11, the number that the check above looks for.
    for (const auto& [before, after] : {std::pair{4, 3}, {5, 4}, {10, 5}, {9, 6}, {oldAgePensionerOf2012, 9}})
        db.setAll(withStatus(before), &Zantovar::zan139, after);
}

void correctEmployees(const Upgrade& upgrade, Date today)
{
    constexpr int lastItem = 99;
    Database& db = upgrade.db;
    const bool hasAllowanceColumns = db.has(&Zantovar::zan61) && db.has(&Zantovar::zan63) && db.has(&Zantovar::zan64);
    changeEveryRow<Zantovar>(db, [&](Zantovar& employee) {
        fillBirthName(employee);
        // Must come before fillContributionBase(), which takes any number above `noItem` for a
        // real allowance and would leave the base unfilled.
        if (employee.zan64 == 0 || employee.zan64 > lastItem)
            employee.zan64 = noItem;
        if (hasAllowanceColumns)
            fillContributionBase(employee);
        employee.zan139 = pensionerStatus(employee, upgrade.ev, today);
        if (upgrade.employer.adotipus != Taxation::Kata || !employee.zan123)
            employee.zan117 = false;
        if (upgrade.ev >= taxBaseSupplementEndsIn && employee.zan132 == TaxMethod::OwnSupplementLimit)
            employee.zan132 = TaxMethod::Monthly;
    });
}

void changePayOfYear(const Upgrade& upgrade, Date today)
{
    Database& db = upgrade.db;
    switch (upgrade.ev) {
    case 2014: db.removeAll(allowancesOfKind(db, TaxAllowance::Employee)); break;
    case 2021: raiseMinimumWagesOf2021(db, today); break;
    case 2023: limitYouthAllowance(db); break;
    case 2025: raiseFamilyAllowances(db); break;
    }
}

} // namespace zan::service
