/*
 * Adds up a month's occasional payments one item at a time and lays the sums out as captioned
 * lines for the cash summary. Both ways of adding work out the item's deductions first and then
 * end in addPayment, which books what the two have in common. A settled item brings most of its
 * amounts along and has the rest worked out from the rules, while a small one has pension and
 * health computed from ber14. Captions and sums switch at the same year limit, so the year passed
 * for the captions must be the year of the rules used for adding.
 */
#include "payroll/lists/occasional_totals.h"

#include "payroll/rules/contributions.h"
#include "payroll/rules/rulebook.h"
#include "rows/zanber.h"

namespace zan::lists {
namespace {

/// From this year the training contribution is shown as a share of the social contribution tax.
constexpr int trainingShareFrom = 2021;
/// The training contribution is gone, and its line shows the other withholdings.
constexpr int otherWithholdingsApartFrom = 2022;

/// The contributions that an item does not store.
struct Unstored {
    Number training, solidarity, entrepreneur, employerSolidarity;
};

Unstored unstoredOf(const Rulebook& rules, const Zanparm& par, const Zantovar& employee, const Zanber& item)
{
    const Berjogcm* title = rules.titles().find(item.ber27);
    Unstored due;
    // With jog25 set from 2021 on, the early return leaves solidarity, entrepreneur and
    // employerSolidarity as they start.
    if (rules.ev() >= trainingShareFrom && title && title->jog25) {
        // Guards the division. With ber22 1550, par_szjar 1.5 and par_tb1 15.5, training is 1550 *
        // 1.5 / 15.5 = 150.
        if (!par.par_tb1.isZero())
            due.training = round(item.ber22 * par.par_szjar / par.par_tb1);
        return due;
    }
    // An item whose title is not found is charged like one with jog33 and jog23. Testing for null
    // first also means that the branch below can read the title.
    if (!title || title->jog33)
        due.solidarity = roundedPercent(item.ber14, par.par_mvjar);
    else if (rules.db().has(&Berjogcm::jog53))
        due.entrepreneur = vajar(rules, par, employee, item.ber14, title->jog53);
    if (!title || title->jog23)
        due.employerSolidarity = roundedPercent(item.ber14, par.par_majar);
    return due;
}

} // namespace

void OccasionalTotals::addSettled(const Rulebook& rules, const Zanparm& par, const Zantovar& employee,
                                  const Zanber& item)
{
    const Unstored due = unstoredOf(rules, par, employee, item);
    const Number pension = item.ber15 + item.ber35;
    nyugdjs += pension;
    egugyjs += item.ber16;
    majars += due.employerSolidarity + item.ber37;
    // From 2022 ber36 joins this sum as well; for earlier years it goes into szjossz.
    mvjars += due.solidarity + due.entrepreneur + due.training;
    (rules.ev() >= otherWithholdingsApartFrom ? mvjars : szjossz) += item.ber36;
    // Leaves out training and employerSolidarity, which are totalled above but do not lower the
    // payout. With ber14 100000, ber20 13500, a pension of 10000 and nothing else, the net is
    // 76500.
    const Number contributions = pension + item.ber16 + due.solidarity + due.entrepreneur + item.ber37;
    addPayment(item, item.ber14 - item.ber20 - contributions - item.ber36);
}

void OccasionalTotals::addSmallAmount(const Rulebook& rules, const Zanparm& par, const Zanber& item)
{
    const Berjogcm& title = rules.titles().title(item.ber27);
    // Pension and health come from ber14 and the title here; ber15 and ber16 of the item are not
    // read.
    const Number pension = nyugjar(par, item.ber14, title.jog32);
    const Number health = eugyjar(par, item.ber14, title.jog31);
    nyugdjs += pension;
    egugyjs += health;
    addPayment(item, item.ber14 - item.ber20 - pension - health);
}

void OccasionalTotals::addPayment(const Zanber& item, const Number& net)
{
    bruttos += item.ber14;
    // ber30 is a percentage taken off the base: 200000 with ber30 at 10 adds 180000. A tax-free
    // item adds nothing.
    if (item.ber19 != TaxAllowance::TaxFree)
        szjalos += item.ber14 * (1 - item.ber30 / 100);
    szjossz += item.ber20;
    tsbizos += item.ber22;
    kifizos += net;
    // The net goes either to the transfers or to the cash count, and cash gets it payment by
    // payment, not as one sum.
    if (item.ber25)
        atutalos += net;
    else
        cash.cimletez(net);
}

std::vector<OccasionalTotalLine> occasionalTotalLines(int ev, bool smallAmounts)
{
    using Totals = OccasionalTotals;
    return {
        {"bruttos", "Bruttó kifizetés:", &Totals::bruttos},
        {"szjalos", "Adóalap:", &Totals::szjalos},
        {"szjossz", smallAmounts ? "Forrásadó:" : "SZJA előleg:", &Totals::szjossz},
        {"nyugdjs", "Ny. bizt. járulék:", &Totals::nyugdjs},
        {"egugyjs", "Eg.bizt.j.+szocho:", &Totals::egugyjs},
        {"majars", "Társ.bizt. járulék:", &Totals::majars},
        {"kifizos", "Fiz. járandóság:", &Totals::kifizos},
        {"tb_alapo", "TB-köteles alap:", &Totals::tb_alapo},
        {"tsbizos", "Fizetendő szocho:", &Totals::tsbizos},
        {"mvjars", ev >= otherWithholdingsApartFrom ? "  Egyéb levonások:" : "Szakkép.hozzájár.:", &Totals::mvjars},
        {"atutalos", "Kifiz. átutalások:", &Totals::atutalos},
    };
}

DataTable cashSummary(const OccasionalTotals& totals, int ev, bool smallAmounts)
{
    std::vector<CaptionedTotal> lines;
    // The line holds a pointer to a member, which picks the amount out of these totals.
    for (const OccasionalTotalLine& line : occasionalTotalLines(ev, smallAmounts))
        lines.push_back({line.caption, totals.*line.amount});
    return cashSummary(lines, totals.cash);
}

} // namespace zan::lists
