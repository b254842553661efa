/*
 * Runs a task over a year's companies one after another, passing over registry rows that lack a
 * folder or a database.
 */
#include "payroll/company/company_walk.h"

#include "payroll/company/login.h"

namespace zan {

std::vector<Alkalmazo> companiesWithData(const Registry& registry, int year)
{
    std::vector<Alkalmazo> rows = registry.companies(year);
    std::erase_if(rows, [&](const Alkalmazo& row) { return !registry.hasFolder(row) || !registry.hasDatabase(row); });
    return rows;
}

void forEachCompany(const Registry& registry, int year, const std::function<void(Company&)>& visit,
                    const std::function<void(const Alkalmazo&, const Error&)>& failed)
{
    for (const Alkalmazo& employer : companiesWithData(registry, year)) {
        try {
            // The company lives only until this statement ends, so it is destroyed before the next
            // one opens, and `visit` must not keep the reference.
            visit(*openCompany(registry, employer));
        } catch (const Error& error) {
            failed(employer, error);
        }
    }
}

} // namespace zan
