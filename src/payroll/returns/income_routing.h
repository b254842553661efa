#pragma once

#include "payroll/returns/field_codes.h"
#include "rows/berjogcm.h"
#include "rows/zanber.h"
#include "rows/zanlevon.h"
#include "rows/zanparm.h"

#include <vector>

namespace zan {
class Rulebook;
}

// How the collections of the year and of the month route a payment item into the return's fields.
namespace zan::returns {

/// The item's title when it is one of the company's; null for title 1, which means none, and for any other.
const Berjogcm* validTitle(const Rulebook& rules, const Zanber& item);
/// The title's tax kind; 0 without a title.
int taxKindOf(const Berjogcm* title);

/// The gross of the items that the payroll's months count as wage: all but the monthly items of a tax-free title,
/// which are in neither ho_13 nor ho_11.
Number itemsCountedAsWage(const Rulebook& rules, const std::vector<const Zanber*>& items);

/// The person's first deduction for the private pension fund, from the year that had the funds; null for another.
const Zanlevon* privateFundOf(const Rulebook& rules, const std::vector<Zanlevon>& deductions);
bool fundDeductedIn(const Zanlevon* fund, int month);

/// The pension contribution of an item, once completed.
struct ItemPension {
    Number contribution; ///< With the fund's part, for a member.
    bool ofMember = false;
};

/// Fills in the contributions that the item lacks, when the month had a base for them: the pension contribution,
/// split with the private fund for a member whose fund took its share that month, and the health contribution.
ItemPension completeContributions(const Rulebook& rules, const Zanparm& par, Zanber& item, const Berjogcm& title,
                                  const Number& pensionBase, const Number& healthBase, const Zanlevon* fund);

/// The rubric's own field and its companions: the gross of a cost line, the income of an item taxed on its taxable
/// part, the tax advance of a gross line. False, and nothing added, when the rubric names no field of the sums.
template <class Sums>
bool takeByRubric(Sums& sums, const QString& rubric, const Zanber& item, const Number& taxable, bool withIncome)
{
    if (rubric.isEmpty() || !sums.has(rubric))
        return false;
    sums.add(rubric, item.ber14);
    const QString upper = rubric.toUpper();
    if (upper.startsWith(prefix::cost) && sums.has(sameLine(upper, prefix::gross)))
        sums.add(sameLine(upper, prefix::gross), item.ber14);
    if (withIncome && (item.ber19 == 5 || item.ber19 == 13) && sums.has(sameLine(upper, prefix::income)))
        sums.add(sameLine(upper, prefix::income), taxable);
    if (item.ber20 > 0 && upper.startsWith(prefix::gross) && sums.has(sameLine(upper, prefix::advance)))
        sums.add(sameLine(upper, prefix::advance), item.ber20);
    return true;
}

/// Where an item goes that no rubric took, by its treatment: the cooperative's and the entrepreneur's incomes, and a
/// tax-bearing item without a valid title's field.
template <class Sums>
void takeByTreatment(Sums& sums, const Zanber& item, const Berjogcm* title)
{
    if (item.ber19 == 5)
        sums.add("adb202", item.ber14);
    else if (item.ber19 == 13)
        sums.add("adb14", item.ber14);
    else if (item.ber19 == 10 && taxKindOf(title) > 1) {
        sums.add("adb181", item.ber14);
        sums.add("adm181", item.ber14);
    }
}

/// The item's tax advance, by its own title's tax kind.
template <class Sums>
void takeTaxAdvance(Sums& sums, const Zanber& item, const Berjogcm* title)
{
    sums.add(taxKindOf(title) < 3 ? "adh11" : "ada19", item.ber20);
}

} // namespace zan::returns
