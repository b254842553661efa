#include "payroll/posting/context.h"

#include "payroll/returns/person_returns.h"
#include "payroll/rules/rulebook.h"

namespace zan::posting {

const Zantovar* Held::employee(const QString& key) const
{
    const auto found = employeeByKey.constFind(key);
    return found == employeeByKey.cend() ? nullptr : &employees[found.value()];
}

const Zanalk* Held::contractor(const QString& key) const
{
    const auto found = contractorByKey.constFind(key);
    return found == contractorByKey.cend() ? nullptr : &contractors[found.value()];
}

Collection::Collection(const Rulebook& rules, const Clock& clock, Cursors& cursors, Range range)
    : rules(rules), clock(clock), cursors(cursors), ev(rules.ev()), range(range), rates(cursors.year().rates)
{
}

Collection::~Collection() = default;

} // namespace zan::posting
