// The contribution allowances and the tax allowances at the turn of the year.

#include "core/identifiers.h"
#include "core/month.h"
#include "payroll/rules/status.h"
#include "payroll/rules/tax_allowances.h"
#include "payroll/service/roll_over.h"
#include "payroll/service/upgrade.h"
#include "rows/berado.h"

namespace zan::service {
namespace {

constexpr int newKindsFrom = 2019;
constexpr int under25From = 2022;
constexpr int under25ForEuropeansFrom = 2025;
constexpr int twentyFiveYears = 25 * 12;
constexpr int fiftyFiveYears = 55 * 12;

// Items of ZAN64.
constexpr int unskilled = 25;
constexpr int youngEntrant = 26;
constexpr int young = 27;
constexpr int over55 = 28;
constexpr int endedKinds[] = {21, 23, 24, young, over55};
const std::map<int, int> renumberedKinds = {{unskilled, 38}, {35, 39}, {22, 43}, {32, 44}, {33, 45}};

/// Whole months from the birth month to the new year's January.
int ageInMonths(int year, const Zantovar& e)
{
    const Date born = szuldate(e.zan11);
    return 12 * (year - born.year()) + 1 - born.month();
}

Month monthOf25thBirthday(const Zantovar& e)
{
    return Month::of(szuldate(e.zan11).addYears(25));
}

std::optional<Berado> allowanceOf(const Database& db, const Zantovar& e, int kind)
{
    return db.from<Berado>().where(&Berado::zan11, e.zan11).where(&Berado::ado12, kind).first();
}

/// The allowances of the job protection plan, up to 2018.
void grantJobProtection(const RollOver& roll, int age, Zantovar& e)
{
    constexpr int entrantDays = 180;
    constexpr int monthlyCap = 100'000;
    const auto grant = [&](int kind, Date until) {
        e.zan61 = roll.eveleje();
        e.zan62 = until;
        e.zan63 = min(monthlyCap * e.zan53 / 8, e.zan116);
        e.zan64 = kind;
    };
    const bool entrant = e.zan43 >= roll.eveleje() - entrantDays && e.zan43 <= roll.eveleje();
    if (e.zan51.startsWith('9'))
        grant(unskilled, {});
    else if (age < twentyFiveYears && entrant)
        grant(youngEntrant, e.zan43 + entrantDays);
    else if (age < twentyFiveYears)
        grant(young, monthOf25thBirthday(e).previous().lastDay());
    else if (age >= fiftyFiveYears)
        grant(over55, {});
}

/// False when the employee has none of the kinds that 2019 ended or renumbered.
bool convertOldKind(const RollOver& roll, Zantovar& e)
{
    if (!e.zan62.isEmpty() && e.zan62 < roll.eveleje())
        return false;
    if (std::ranges::count(endedKinds, e.zan64)) {
        e.zan62 = roll.eveleje() - 1;
        return true;
    }
    const auto renumbered = renumberedKinds.find(e.zan64);
    if (renumbered != renumberedKinds.end())
        e.zan64 = renumbered->second;
    return renumbered != renumberedKinds.end();
}

void grantUnder25(const RollOver& roll, const Zantovar& e)
{
    if (allowanceOf(roll.db, e, TaxAllowance::Under25))
        return;
    auto row = roll.db.newRow<Berado>();
    row.zan11 = e.zan11;
    row.ado12 = TaxAllowance::Under25;
    row.ado15 = monthOf25thBirthday(e).lastDay();
    roll.db.insert(row);

    // What is left of a first marriage's allowance waits until this one has ended.
    std::optional<Berado> marriage = allowanceOf(roll.db, e, TaxAllowance::FirstMarriage);
    if (marriage && marriage->ado15 > roll.eveleje()) {
        marriage->ado15 = row.ado15 + (marriage->ado15 - roll.eveleje());
        roll.db.save(*marriage);
    }
}

/// The allowance of two children rose from year to year; an amount that is a multiple of the old one follows it.
Number familyAllowanceIn(int year, Number amount)
{
    const auto follow = [&amount](int old, int raised) {
        if (mod(amount, old).isZero())
            amount = amount * raised / old;
    };
    switch (year) {
    case 2016: amount = round(amount * 16 / 15, -1); return amount == 133'330 ? 2 * 83'330 : amount;
    case 2017: follow(83'330, 100'000); break;
    case 2018: follow(100'000, 116'667); break;
    case 2019: follow(116'667, 133'333); follow(116'670, 133'334);
    }
    return amount;
}

} // namespace

void rollAllowances(const RollOver& roll, const Dictionaries& dictionaries, Zantovar& e)
{
    if ((e.zan123 && e.zan125) || isNamedInEmployer(e.zan12, roll.employer))
        return;
    const int age = ageInMonths(roll.ev, e);

    // One born in January 25 years back turns 25 in the new year's January, which is still his allowance's month.
    if (roll.ev >= under25ForEuropeansFrom
        && (age > twentyFiveYears || !acceptsCitizenship(dictionaries, roll.ev, e.zan22))) {
        if (std::optional<Berado> row = allowanceOf(roll.db, e, TaxAllowance::Under25))
            roll.db.remove(*row);
    } else if (roll.ev < newKindsFrom) {
        if (e.zan64 <= noItem && !PayForm::isHourly(e.zan134))
            grantJobProtection(roll, age, e);
    } else if (!convertOldKind(roll, e) && age <= twentyFiveYears && roll.ev >= under25From) {
        grantUnder25(roll, e);
    }
}

void rescaleTaxAllowances(const RollOver& roll)
{
    // The law takes the minimum wage in force on the first day of the tax year.
    const Number& minimumWage = roll.newMinimumWage;
    // A limit of the young at the closed year's average earnings follows them; a row without an amount exempts up to
    // each year's own average, and stays without one.
    const bool averageMoved = !roll.oldAverageWage.isZero() && roll.newAverageWage != roll.oldAverageWage;
    changeEveryRow<Berado>(roll.db, [&](Berado& row) {
        const bool upToAverage = row.ado12 == TaxAllowance::Under25 || row.ado12 == TaxAllowance::MotherUnder30;
        if (row.ado12 == TaxAllowance::Disability)
            row.ado13 = disabledPersonsAllowance(roll.ev, minimumWage);
        else if (upToAverage && averageMoved && row.ado13 == roll.oldAverageWage)
            row.ado13 = roll.newAverageWage;
        else if (row.ado12 == TaxAllowance::Family)
            row.ado13 = familyAllowanceIn(roll.ev, row.ado13);
        else if (row.ado12 == TaxAllowance::FirstMarriage && roll.ev == 2016) // The tax rate fell from 16 to 15 %.
            row.ado13 = round(2 * row.ado13 * 16 / 15, -1) / 2;
    });
}

} // namespace zan::service
