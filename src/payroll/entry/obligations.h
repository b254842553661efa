#pragma once

#include "payroll/rules/rulebook.h"
#include "rows/beregyeb.h"

// The employer's one-sum obligations of a month, which the calendar's rows hold, and the vouchers behind them.
namespace zan::entry {

/// "Egyéb kötelezettségek" with the employer's way of declaring them; empty when that is not known.
QString obligationsHeading(const Alkalmazo& employer);
/// The headings of ho_04 to ho_09, with the rates of the month.
QStringList obligationCaptions(const Rulebook& rules, int month);

/// Makes ho_06 follow the income taxes ho_04 and ho_05. Refuses when the month has no parameters.
Verdict deriveSocialTax(const Rulebook& rules, Bernap& month);

Query<Beregyeb> vouchersOf(const Database& db, Month month);
/// Refuses a voucher that lacks something, naming the field.
Verdict checkVoucher(const Beregyeb& voucher);
/// Puts the taxes of the month's stored vouchers into ho_04 to ho_08.
void collectVouchers(const Rulebook& rules, Bernap& month);

} // namespace zan::entry
