#pragma once

#include "payroll/service/upgrade.h"

#include <optional>

// The tax authority's accounts among the payees. A new account is a new line in the table of standard_payees.cpp.
namespace zan::service {

/// Adds and corrects the tax year's payees that belong to the trigger; without one, all of them. Call it before
/// changeDictionaries(): one payee comes only together with its obligation title.
void changeStandardPayees(const Upgrade& upgrade, std::optional<Trigger> trigger = {});

/// The tax authority has been NAV, and no longer APEH, since 2011.
void renameTaxAuthority(const Upgrade& upgrade);

} // namespace zan::service
