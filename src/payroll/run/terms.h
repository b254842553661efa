#pragma once

#include "payroll/run/payroll_state.h"

namespace zan::run {

/// The code under which a person without a valid base-pay title is paid.
inline constexpr int untitledBasePay = 99;

/// An apprentice is paid for the working days within the contract, and not for holidays.
bool isApprentice(const PayrollState& s, const QString& alkmin);

/// Whether the paid holidays count as working days of the person's month.
bool holidaysAreWorkingDays(const PayrollState& s, const QString& alkmin);

/// Whether the base pay bears the monthly lump sum of a supplementary activity in place of a percentage.
bool paysLumpHealthService(const PayrollState& s);

/// Whether the pay of the person, marked as a pensioner, is free from the month given of a charge that the law lifted
/// from pensioners then, whatever the titles of the pay.
bool isSparedAsPensioner(const PayrollState& s, Month from);
/// Whether the person's pay bears the employer's social contribution tax where its titles do.
bool bearsSocialTax(const PayrollState& s);

/// The employer's health and pension rates on a title, in per cent, without the labour-market part.
Number employerInsuranceRate(const Zanparm& par, const Berjogcm& title);

} // namespace zan::run
