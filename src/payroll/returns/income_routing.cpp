#include "payroll/returns/income_routing.h"

#include "core/number.h"
#include "payroll/rules/contributions.h"
#include "payroll/rules/deductions.h"
#include "payroll/rules/rulebook.h"
#include "store/database.h"

namespace zan::returns {
namespace {

constexpr int privateFundsFrom = 1998;
constexpr int taxFreeType = 1;

} // namespace

const Berjogcm* validTitle(const Rulebook& rules, const Zanber& item)
{
    return item.ber27 >= 2 && item.ber27 <= rules.titles().highestCode() ? rules.titles().find(item.ber27) : nullptr;
}

int taxKindOf(const Berjogcm* title)
{
    return title ? title->jog13 : 0;
}

Number itemsCountedAsWage(const Rulebook& rules, const std::vector<const Zanber*>& items)
{
    Number total;
    for (const Zanber* item : items) {
        const Berjogcm* title = validTitle(rules, *item);
        if (!(item->ber18 && title && title->jog13 == taxFreeType))
            total += item->ber14;
    }
    return total;
}

const Zanlevon* privateFundOf(const Rulebook& rules, const std::vector<Zanlevon>& deductions)
{
    if (rules.ev() < privateFundsFrom)
        return nullptr;
    for (const Zanlevon& row : deductions)
        if (isPrivatePensionFund(rules.dictionaries(), row.lev11))
            return &row;
    return nullptr;
}

bool fundDeductedIn(const Zanlevon* fund, int month)
{
    return fund && month >= 1 && month <= 12 && !(fund->*deductedColumn(month)).isZero();
}

ItemPension completeContributions(const Rulebook& rules, const Zanparm& par, Zanber& item, const Berjogcm& title,
                                  const Number& pensionBase, const Number& healthBase, const Zanlevon* fund)
{
    ItemPension pension;
    const Number base = item.ber14 * (1 - item.ber30 / 100);
    if (title.jog32) {
        if (pensionBase > 0 && item.ber15.isZero())
            item.ber15 = nyugjar(par, base, true);
        pension.contribution = item.ber15;
        if (fund && rules.db().has(&Zanber::ber35)) {
            if (fundDeductedIn(fund, item.ber12.toInt()) && item.ber35.isZero() && !par.par_nyug1.isZero()) {
                item.ber35 = round(item.ber15 * par.par_nyug2 / par.par_nyug1);
                item.ber15 -= item.ber35;
            }
            pension = {item.ber15 + item.ber35, true};
        }
    }
    if (title.jog31 && healthBase > 0 && item.ber16.isZero())
        item.ber16 = eugyjar(par, base, true);
    return pension;
}

} // namespace zan::returns
