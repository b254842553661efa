/*
 * Fixes at the start of a run what all its persons share, reading it from the rulebook once; the
 * title search sorts each title into at most one role.
 */
#include "payroll/run/run_basis.h"

#include "payroll/rules/tax_credit.h"

namespace zan::run {
namespace {

/// Letter case counts here, so a capital letter keeps a similar title out of the automatic items.
int* roleOf(TitleKinds kinds, SpecialTitles& found)
{
    using enum SpecialTitle;
    AbsenceTitles& absence = kinds.has(ForPensioners) ? found.ofPensioners : found.ordinary;
    if (kinds.has(SickLeaveAsWritten))
        return &absence.betszab;
    if (kinds.has(PaidLeaveAsWritten))
        return &absence.fizszab;
    if (kinds.has(PaidHolidayAsWritten) && kinds.has(HolidayAsWritten))
        return &absence.fizunnep;
    return kinds.has(Rounding) ? &found.kerek : nullptr;
}

} // namespace

SpecialTitles findSpecialTitles(const Titles& titles)
{
    SpecialTitles found;
    for (const Berjogcm& title : titles.all()) {
        if (int* role = roleOf(titles.kindsOf(title), found))
            *role = *role == 0 ? title.jog10 : noTitle;
    }
    return found;
}

// The initialisers read the members rules, request and par, so those must stay declared ahead of
// the members built from them.
RunBasis::RunBasis(const Rulebook& rulebook, const RunRequest& runRequest, Date runDay)
    : rules(rulebook),
      request(runRequest),
      today(runDay),
      par(rules.parameters(request.month.number())),
      jan_minber(rules.parameters(1).par_minber),
      calendar(rules.calendar().month(request.month.number())),
      titles(findSpecialTitles(rules.titles())),
      jovhatar(adojov_hatar(rules, par, CreditLimit::Withdrawal)),
      jovhatar2(adojov_hatar(rules, par, CreditLimit::Additional))
{
}

} // namespace zan::run
