#pragma once

#include "core/error.h"
#include "core/month.h"
#include "expr/scope.h"
#include "rows/beregyeb.h"
#include "rows/bernap.h"
#include "rows/zanparm.h"

// What the employer owes on benefits and representation, beside the payroll.
namespace zan {

/// Other benefits and representation are taxed on this multiple of their value.
inline constexpr Number benefitMultiplier = 1.18_n;

/// Dates an undated voucher to the first day of the month.
void egy00_when(Beregyeb& voucher, Month month);
/// Refuses a kind other than B, E and R.
Verdict egy03_valid(const Beregyeb& voucher);
/// Computes the voucher's income tax and social contribution tax from its base.
void egy04_valid(Beregyeb& voucher, const Zanparm& par);

// The month's one-sum obligations, in thousands of forints, as the returns take them. Rates and columns go by name,
// since the field definitions name them.

Number cegauto(const Bernap& month, const Zanparm& par, const QString& rate = {});
Number termhoz(const Bernap& month, const Zanparm& par, const QString& rate);
/// `amount` is a column of the month, or an expression over it.
Number term_kot(const Bernap& month, const QString& amount, const expr::Scope& outer);

} // namespace zan
