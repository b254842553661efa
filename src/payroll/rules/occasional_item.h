#pragma once

#include "payroll/rules/occasional_payee.h"
#include "rows/zanber.h"

namespace zan {

/// What the items settled so far have made of the month.
struct MonthSoFar {
    Beralk totals;
    Number employerBase;
    /// What they used of the yearly ceiling of the special health contribution.
    Number specialHealth;
    /// What the allowance of mothers under 30 has exempted of them.
    Number motherUnder30Exempt;
    /// What the monthly limit of the under-25 allowance has exempted of them.
    Number under25Exempt;
};

/// The per diem of international transport is taxed on this multiple of its amount.
inline constexpr Number perDiemMultiplier = 1.19_n;

/// The income of an item after its costs, of which at least a tenth is allowed.
Number lessActivityCosts(const Zanber& item);
/// The item's own days, or else the whole month's.
Number daysOf(const Zanber& item, Month month);

/// Writes the item's contributions and tax into it, and adds them to the month.
void settleItem(const PayeeMonth& state, MonthSoFar& month, Zanber& item);

/// The employer's contribution on an employee's item that settling left without one; a fringe benefit bears none here.
void chargeEmployer(const PayeeMonth& state, Zanber& item);

} // namespace zan
