#pragma once

#include "core/month.h"

namespace zan {
class Company;
class Prompter;
} // namespace zan

namespace zan::run {

/// After a rise in mid-year: lifts the base pays that still equal the previous month's minimum wage or guaranteed
/// minimum to those of `month`. It asks whether for everybody who is payable or only for the employee `zan11`, stores
/// all or nothing, and tells the outcome.
void raiseMinimumWages(Company& company, Month month, const QString& zan11, Prompter& prompter);

} // namespace zan::run
