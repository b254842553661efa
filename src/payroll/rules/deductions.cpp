/*
 * Adds up what is withheld from a person's pay in a month, along with advances and per diems. The
 * figures come from three sources: standing deduction rows with a column for each month, the
 * deduction slots of the payslip, and the month's wage items. Tests on the kinds in the
 * dictionaries pick the rows, while sumOfSlots and sumOfItems do the adding with a test or an
 * amount function handed to them. Nothing is written, and a missing payslip counts as 0.
 */
#include "payroll/rules/deductions.h"

#include "payroll/rules/month_names.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/periods.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/rulebook.h"

#include <algorithm>

namespace zan {
namespace {

// Compared with ber27 of a wage item: the first list in bereloleg(), the second in napidij().
constexpr int wageAdvanceTitles[] = {8, 68, 72, 73, 74, 75};
constexpr int perDiemTitles[] = {49, 50, 51};

bool isUnder(std::span<const int> titles, const Zanber& item)
{
    return std::ranges::find(titles, item.ber27) != titles.end();
}

bool isGarnishmentOf(const Rulebook& rules, const Zanlevon& row, int month)
{
    // Both the kind and the validity must fit. A row not valid in the month is passed over even if
    // its column for that month holds an amount.
    return isGarnishment(rules.dictionaries(), row.lev11) && overlaps(row.lev07, row.lev17, rules.month(month));
}

std::vector<Zanlevon> garnishmentsOf(const Rulebook& rules, const QString& personId, int month)
{
    // Month 0 is tested first, so that no column is looked up for it. A database without the
    // month's column has no garnishments for it.
    if (personId.isEmpty() || month == 0 || !rules.db().has(deductedColumn(month)))
        return {};
    std::vector<Zanlevon> rows = deductionsOf(rules.db(), personId);
    std::erase_if(rows, [&](const Zanlevon& row) { return !isGarnishmentOf(rules, row, month); });
    return rows;
}

Number sumOfItems(const Database& db, const QString& personId, int month,
                  const std::function<Number(const Zanber&)>& amountOf)
{
    Number sum;
    if (!personId.isEmpty()) {
        for (const Zanber& item : itemsOf(db, personId, month))
            sum += amountOf(item);
    }
    return sum;
}

/// Of the payslip's deductions whose kind passes the test.
Number sumOfSlots(const Berlist& payslip, const std::function<bool(int)>& counts)
{
    // Contributions share the slot group with the deductions. Their codes start at
    // firstContributionSlotCode and are dropped before the caller's test sees them.
    return slotTotal(payslip, SlotGroup::Deductions,
                     [&](int code) { return code < firstContributionSlotCode && counts(code); });
}

Number sumOfSlots(const Rulebook& rules, const QString& personId, int month, const std::function<bool(int)>& counts)
{
    const auto payslip = findPayslip(rules.db(), personId, month);
    return payslip ? sumOfSlots(*payslip, counts) : 0;
}

bool countsIntoNet(const Rulebook& rules, int kind)
{
    return rules.dictionaries().item(Dictionary::DeductionKind, kind).kod6;
}

} // namespace

std::vector<Zanlevon> deductionsOf(const Database& db, const QString& personId)
{
    return db.from<Zanlevon>().where(&Zanlevon::zan11, personId).all();
}

Number Zanlevon::*deductedColumn(int month)
{
    static constexpr Number Zanlevon::*columns[] = {
        &Zanlevon::jan30, &Zanlevon::feb30, &Zanlevon::mar30, &Zanlevon::apr30, &Zanlevon::may30, &Zanlevon::jun30,
        &Zanlevon::jul30, &Zanlevon::aug30, &Zanlevon::sep30, &Zanlevon::oct30, &Zanlevon::nov30, &Zanlevon::dec30};
    // The columns must stay in calendar order: March is column 3, so index 2.
    return columns[columnMonth(month) - 1];
}

bool isGarnishment(const Dictionaries& dictionaries, int kind)
{
    return dictionaries.deductionKinds(kind).has(DeductionKind::Garnishment);
}

bool isPrivatePensionFund(const Dictionaries& dictionaries, int kind)
{
    return dictionaries.deductionKinds(kind).has(DeductionKind::PrivatePensionFund);
}

bool isGarnishmentOrder(const Dictionaries& dictionaries, int kind)
{
    return dictionaries.deductionKinds(kind).has(DeductionKind::GarnishmentOrder);
}

Number letilt(const Rulebook& rules, const QString& personId, int month)
{
    return personId.isEmpty() ? 0 : letilt(rules, deductionsOf(rules.db(), personId), month);
}

// Sums the amounts recorded in the month's column, whereas the overload with a net pay works them
// out. Taking loaded rows lets a caller go through several months with one query.
Number letilt(const Rulebook& rules, const std::vector<Zanlevon>& deductions, int month)
{
    Number total;
    if (month == 0 || !rules.db().has(deductedColumn(month)))
        return total;
    for (const Zanlevon& row : deductions) {
        if (isGarnishmentOf(rules, row, month))
            total += row.*deductedColumn(month);
    }
    return total;
}

// The order of the rows decides who gets how much. With a net of 200 000 and two claims of 80 000,
// the first is cut to 33 percent, 66 000, and the second to what is left of half the net, 34 000.
Number letilt(const Rulebook& rules, const QString& personId, int month, const Number& net)
{
    Number total;
    for (const Zanlevon& row : garnishmentsOf(rules, personId, month)) {
        // The claim is the greater of a fixed amount and a percentage of the net, and no more than
        // the net.
        const Number claim = min(net, max(row.lev15, row.lev16 * net / 100));
        // The 33 percent limit holds until a garnishment has taken something, so a row with a
        // claim of 0 does not use it up.
        const Number limit = total.isZero() ? net * 33 / 100 : trunc(net / 2) - total;
        // Keeps the total from falling when the net is negative or the half is already used up.
        total += max(0, min(claim, limit));
    }
    return total;
}

Number egyeblev(const Rulebook& rules, const QString& personId, int month)
{
    return sumOfSlots(rules, personId, month, [&](int kind) { return countsIntoNet(rules, kind); });
}

Number egyeblev(const Rulebook& rules, const Berlist& payslip)
{
    return sumOfSlots(payslip, [&](int kind) { return countsIntoNet(rules, kind); });
}

Number egyebado(const Rulebook& rules, const QString& personId, int month)
{
    return egyebado(personId.isEmpty() ? std::vector<Zanber>() : itemsOf(rules.db(), personId, month));
}

// Split off so that a caller holding the month's items need not load them again.
Number egyebado(const std::vector<Zanber>& items)
{
    Number sum;
    for (const Zanber& item : items)
        sum += item.ber36;
    return sum;
}

Number bereloleg(const Rulebook& rules, const QString& personId, int month)
{
    const auto isAdvance = [&](int kind) {
        return rules.dictionaries().deductionKinds(kind).has(DeductionKind::WageAdvance);
    };
    const auto advancePaid = [](const Zanber& item) {
        // What the person received of the item: ber14 less four amounts withheld from it. 100 000
        // less 10 000, 5 000, 0 and 15 000 counts as 70 000.
        return isUnder(wageAdvanceTitles, item) ? item.ber14 - item.ber15 - item.ber16 - item.ber20 - item.ber37 : 0;
    };
    // Advances can stand in two places, as payslip deductions and as wage items, and both are
    // added. Items with ber18 set are left out by megmagnyug().
    return sumOfSlots(rules, personId, month, isAdvance) + megmagnyug(rules.db(), personId, month, advancePaid);
}

Number napidij(const Rulebook& rules, const QString& personId, int month)
{
    // Takes ber14 in full and, unlike bereloleg(), also from items with ber18 set.
    return sumOfItems(rules.db(), personId, month,
                      [](const Zanber& item) { return isUnder(perDiemTitles, item) ? item.ber14 : 0; });
}

std::optional<Zanatut> magnyug(const Rulebook& rules, int kind, const QString& personId)
{
    for (const Zanlevon& row : deductionsOf(rules.db(), personId)) {
        // Kind 0 asks for a private pension fund of whatever kind. The first fitting row decides:
        // if its lev19 finds no Zanatut row the result is empty, and later rows are not tried.
        if (kind == 0 ? isPrivatePensionFund(rules.dictionaries(), row.lev11) : row.lev11 == kind)
            return rules.db().from<Zanatut>().where(&Zanatut::atu11, row.lev19).first();
    }
    return {};
}

Number megmagnyug(const Database& db, const QString& personId, int month,
                  const std::function<Number(const Zanber&)>& amountOf)
{
    // Items with ber18 set add 0, and amountOf is not called for them.
    return sumOfItems(db, personId, month, [&](const Zanber& item) { return item.ber18 ? 0 : amountOf(item); });
}

} // namespace zan
