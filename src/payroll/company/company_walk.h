#pragma once

#include "payroll/company/registry.h"

namespace zan {

class Company;

/// The year's companies that have a database, in name order.
std::vector<Alkalmazo> companiesWithData(const Registry& registry, int year);

/// Opens each of those in turn, beside whatever company is open. One that cannot be opened, or whose visit fails,
/// goes to `failed` and the walk goes on.
void forEachCompany(const Registry& registry, int year, const std::function<void(Company&)>& visit,
                    const std::function<void(const Alkalmazo&, const Error&)>& failed);

} // namespace zan
