#pragma once

#include "payroll/service/upgrade.h"

#include <optional>

// The dictionary items that follow the law. A new year is a new entry in the table of dictionary_changes.cpp.
namespace zan::service {

/// Makes the tax year's changes that belong to the trigger; without one, all of them.
void changeDictionaries(const Upgrade& upgrade, std::optional<Trigger> trigger = {});

/// Whether `ZAN139` already lists the pensioner statuses as they are numbered from 2013.
bool hasPensionerStatusesOf2013(const Database& db);

} // namespace zan::service
