#pragma once

#include "core/month.h"
#include "rows/berado.h"
#include "rows/beralk.h"
#include "rows/zanparm.h"

// What settling a person's occasional payments needs to know beside the items themselves.
namespace zan {

class Rulebook;

/// An employee or a contractor, as the items of a month see them.
struct Payee {
    QString id;
    bool isEmployee = false;
    QString employeeName; ///< Empty for a contractor.
    Number basePay;
    bool isPensioner = false;
    bool isFundMember = false;

    int taxMethod = 0;
    std::optional<Number> supplementLimit;
    bool isMotherOfFour = false;
    bool isUnder25 = false;
    /// What the under-25 allowance exempts at most in the month; 0 or less, nothing.
    Number under25Limit;
    /// A contractor without a limit of his own claims the allowance item by item, by the items' treatment.
    bool under25ByMark = false;
    /// What the month's payslip has exempted of an employee's income under the allowances of the young, whose monthly
    /// limits hold for all of the month's income.
    Number under25UsedByPayslip;
    Number motherUnder30UsedByPayslip;
    /// An employee's, in stored order.
    std::vector<Berado> taxAllowances;

    /// An employee's ceiling of the year's contribution bases.
    Number yearlyCeiling;
    /// The tax that falls on a contractor's pension.
    Number pensionTax;
    Number monthlyPension;
    /// Whether the special tax is due whatever the income.
    bool owesSpecialTax = false;
};

/// The person's totals before the month's occasional payments.
struct YearSoFar {
    /// The sums of the earlier months' beralk rows.
    Beralk earlier;
    Number pensionBase; ///< These two hold an employee's payroll too, the month's own included.
    Number healthBase;
    Number wageIncome;
    Number taxBase;
};

/// Everything that is the same for all the items of one person's month.
struct PayeeMonth {
    const Rulebook& rules;
    const Zanparm& par;
    Month month;
    Payee payee;
    YearSoFar year;
};

PayeeMonth loadPayeeMonth(const Rulebook& rules, const QString& personId, int month);

} // namespace zan
