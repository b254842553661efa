/*
 * Gathers the steps that work on a month's pay items: listing them, making new ones, finding them
 * a free work number and booking their pay into the bases and totals. The booking functions add to
 * sums kept in PayrollState and do not remember what they have booked, so passing the same pay
 * twice counts it twice.
 */
#include "payroll/run/item_list.h"

#include "core/text.h"
#include "payroll/rules/keys.h"
#include "payroll/rules/tax_allowances.h"
#include "payroll/run/terms.h"

namespace zan::run {
namespace {

/// The last two of a work number's ten characters are its serial.
constexpr int workNumberStem = 8;

} // namespace

std::vector<Zanber*> monthlyItems(PayrollState& s)
{
    std::vector<Zanber*> items;
    for (Zanber& item : s.rows.items) {
        if (item.ber18 && !item.ber21)
            items.push_back(&item);
    }
    // Items with the same work number keep their stored order, because the sort is stable.
    std::ranges::stable_sort(items, {}, &Zanber::ber13);
    return items;
}

Zanber automaticItem(const PayrollState& s, int title, const Number& amount)
{
    Zanber item;
    item.ber10 = s.basis.request.posting.text();
    item.ber11 = s.employee.zan11;
    item.ber12 = s.month.text();
    item.ber13 = s.munkaszam;
    item.ber14 = amount;
    // ber18 is one of the two flags that monthlyItems tests, so the item needs it to be listed
    // once it is added.
    item.ber18 = item.ber23 = item.ber24 = true;
    item.ber19 = TaxAllowance::None;
    item.ber27 = title;
    item.ber50 = s.basis.today;
    return item;
}

void drawWorkNumber(PayrollState& s)
{
    QStringList taken;
    // Every item's number counts as taken, not just those of the monthly items that
    // avoidTakenWorkNumber looks at. Padding below keeps the stem at eight characters even for a
    // short number.
    for (const Zanber& item : s.rows.items)
        taken << item.ber13;
    s.munkaszam = ujkulcs(padRight(s.munkaszam, workNumberStem), taken);
}

void avoidTakenWorkNumber(PayrollState& s)
{
    if (std::ranges::any_of(monthlyItems(s), [&](const Zanber* item) { return item->ber13 == s.munkaszam; }))
        drawWorkNumber(s);
}

void addToBases(PayrollState& s, const Berjogcm& storedTitle, const Number& amount)
{
    const Berjogcm title = asChargedIn(s.month, storedTitle);
    Bases& bases = s.bases;
    if (isBlank(title.jog11)) {
        for (Number* base : {&bases.tb_alap, &bases.ma_alap, &bases.va_alap, &bases.nyug_alap, &bases.mv_alap})
            *base += amount;
        return;
    }

    const bool labourMarket = s.month >= law::labourMarketContributionFrom;
    const bool healthIsSplit = s.month >= law::healthInKindFrom;
    bases.tb_alap += when(title.jog22 || title.jog24, amount);
    // From the labour market contribution on, jog61 and jog62 decide in place of jog23 and jog33,
    // and va_alap no longer grows by flag.
    bases.ma_alap += when(labourMarket ? title.jog61 : title.jog23, amount);
    bases.va_alap += when(!labourMarket && title.jog53, amount);
    bases.eho_alap += when(title.jog20, amount);
    bases.nyug_alap += when(title.jog32 || title.jog34, amount);
    bases.mv_alap += when(labourMarket ? title.jog62 : title.jog33, amount);
    // A title with both jog31 and jog52 counts once here but in full in each partial base: 100,000
    // adds 100,000 to eugy_alap, eugy_alap1 and eugy_alap2 alike. The total is therefore not
    // always the sum of the two.
    bases.eugy_alap += when(title.jog31 || (healthIsSplit && title.jog52), amount);
    bases.eugy_alap1 += when(healthIsSplit && title.jog31, amount);
    bases.eugy_alap2 += when(healthIsSplit && title.jog52, amount);
}

void addToTaxableTotals(PayrollState& s, const Berjogcm& title, const Number& amount)
{
    if (s.month < law::wageIncomeApartFrom || isWageType(title))
        s.totals.ho_13 += amount;
    else if (title.jog13 != TaxType::FringeBenefit) // The employer pays the tax of that.
        s.totals.ho_11 += amount;
}

void addToExemptions(PayrollState& s, const Berjogcm& title, const Number& amount)
{
    const auto covers = [&](int kind) {
        return exemptingAllowance(s.rows.reliefs, kind, title.jog16, s.month) != nullptr;
    };
    // The kinds are tested separately, so one amount can enter more than one of these sums.
    s.income.gy4adokedv += when(covers(TaxAllowance::MotherOfFour), amount);
    s.income.am25kedv += when(covers(TaxAllowance::Under25), amount);
    s.income.anya30kedv += when(covers(TaxAllowance::MotherUnder30), amount);
}

} // namespace zan::run
