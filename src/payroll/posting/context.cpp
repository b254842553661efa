#include "payroll/posting/context.h"

#include "payroll/rules/rulebook.h"

namespace zan::posting {

Collection::Collection(const Rulebook& rules, const Clock& clock, Cursors& cursors, Range range)
    : rules(rules), clock(clock), cursors(cursors), ev(rules.ev()), range(range), rates(cursors.year().rates)
{
}

} // namespace zan::posting
