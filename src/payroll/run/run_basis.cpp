#include "payroll/run/run_basis.h"

#include "payroll/rules/tax_credit.h"

namespace zan::run {
namespace {

/// Letter case counts here, so a capital letter keeps a similar title out of the automatic items.
int* roleOf(const QString& name, SpecialTitles& found)
{
    const auto holds = [&](QStringView word) { return name.contains(word); };
    AbsenceTitles& absence = holds(u"nyug") ? found.ofPensioners : found.ordinary;
    if (holds(u"bet") && holds(u"szab"))
        return &absence.betszab;
    if (holds(u"fiz") && holds(u"szab"))
        return &absence.fizszab;
    if (holds(u"fiz") && holds(u"ünnep"))
        return &absence.fizunnep;
    return holds(u"kerek") ? &found.kerek : nullptr;
}

} // namespace

SpecialTitles findSpecialTitles(const Titles& titles)
{
    SpecialTitles found;
    for (const Berjogcm& title : titles.all()) {
        if (int* role = roleOf(title.jog11, found))
            *role = *role == 0 ? title.jog10 : noTitle;
    }
    return found;
}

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
