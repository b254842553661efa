#pragma once

#include "rows/berjogcm.h"
#include "rows/zanpot.h"
#include "rows/zantovar.h"

#include <optional>
#include <vector>

namespace zan {

class Database;
class Rulebook;

/// What an employee's days of a month are priced from.
struct PayBasis {
    Zantovar employee;
    int month = 0;
    Number gradePay; ///< blt12 of the month's payslip; the base pay stands in while it is 0.
    std::vector<Zanpot> allowances;
};

PayBasis loadPayBasis(const Database& db, const Zantovar& employee, int month);

/// The pay of days of a title (leave, holiday, overtime, supplement, severance or any other), in whole forints. Hours
/// are given as hours / zan53. `daysUsed` are the month's days of unpaid absence, leave and sick leave.
Number berkalk(const Rulebook& rules, const PayBasis& basis, const Number& days, const Number& percent,
               const Berjogcm& title, const std::optional<Number>& daysUsed = {});
/// The same days' share of the pay that they are priced from, without what paid absence adds to it: the pay form's
/// premium for leave and holidays, and the shift part of a monthly worker's absence fee.
Number shareOfPay(const Rulebook& rules, const PayBasis& basis, const Number& days, const Number& percent,
                  const Berjogcm& title, const std::optional<Number>& daysUsed = {});

} // namespace zan
