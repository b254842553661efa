/*
 * Books one Zanber item on a person's wage card, in the item's month. addItem gathers the title,
 * the month's parameters and the amounts worked out from them in an ItemAmounts and hands it to
 * the helpers, which add to the rows. The order counts: the health contribution on real estate
 * income is booked and cleared before the deductions are summed, and addPensionContribution gives
 * back the full contribution on which the relief and the deductions build. In-kind benefits leave
 * early, without gross income, deductions or payout.
 */
#include "payroll/lists/wage_card_work.h"

#include "payroll/rules/law.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"

namespace zan::lists {
namespace {

/// In-kind benefits are grossed up from then on.
constexpr int grossedUpBenefitsFrom = 2018;
constexpr int lumpHealthByHoursYear = 2005;
/// The ADO12 item of the relief on the pension contribution.
constexpr int pensionContributionRelief = 4;

// A tax type that has no case of its own is booked as "eseti megbízás".
QString incomeRow(int taxType)
{
    switch (taxType) {
    case TaxType::SmallAmount: return "kis összegű kif.";
    case TaxType::Dividend: return "osztalék jövedelem";
    case TaxType::Securities: return "értékpapír jövedelem";
    case TaxType::RealEstate: return "ingatlan bérbeadás";
    case TaxType::FringeBenefit: return "természetbeni juttatás";
    case TaxType::SimplifiedEmployment: return "egysz. foglalkoztatás";
    default: return "eseti megbízás";
    }
}

/// What one item brings, worked out before it is written.
struct ItemAmounts {
    // Held by reference, as par is, so both must outlive the struct; addItem keeps it as a local.
    const Zanber& item;
    int m;
    Month month;
    const Zanparm& par;
    Berjogcm title;
    QString text; ///< Of the title; empty for a code that names none.
    bool named;
    // The taxable part of ber14, from baseOf. The contribution bases are booked from it.
    Number base;
    Number health; ///< The person's.
    // Starts as ber15; addItem then replaces it with the result of addPensionContribution, which
    // includes the fund's part.
    Number pension;
    Number solidarity;
    // Booked by addEmployersContribution, and only for years before the social tax.
    Number employersSolidarity;
};

// For a partly free item the free part is jog43 percent of ber14, but at most jog44: with 100 000,
// 30 percent and a limit of 20 000, the base is 80 000. A title without a percentage falls through
// to the last line, where ber30 is the percentage taken off: 10 leaves 90 000.
Number baseOf(const ItemAmounts& a)
{
    const Zanber& item = a.item;
    if (item.ber19 == TaxAllowance::TaxFreePart && a.title.jog43 != 0)
        return item.ber14 - min(a.title.jog44, round(item.ber14 * a.title.jog43 / 100));
    if (item.ber19 == TaxAllowance::TaxFree)
        return 0;
    return round(item.ber14 * (100 - item.ber30) / 100);
}

void addHealthCharge(CardWork& card, const ItemAmounts& a)
{
    const Berjogcm& t = a.title;
    const Zanber& item = a.item;
    if (t.jog20 && t.jog17) {
        // A time-proportional title bears the lump sum once a month.
        if (const CardRow* row = card.row("eü. hozzájárulás"); row && row->month(a.m) == 0) {
            // Elsewhere 8 hours are assumed, which gives the full lump sum. In the year by hours
            // the share is hours / 8, held between a half and one: 6 hours bear 0.75 of par_euhoz,
            // and 3 hours still bear 0.5.
            const bool byHours = card.ev == lumpHealthByHoursYear && !card.person.contractor;
            const Number hours = byHours ? round(card.person.dailyHours) : Number(8);
            const Number share = min(Number(1), max(Number(5) / 10, hours / 8));
            card.setAdding("eü. hozzájárulás", a.m, round(a.par.par_euhoz * share));
        }
    } else if (t.jog20) {
        Number charge = round(a.base * a.par.par_eho / 100);
        Number employersTax;
        if (card.ev >= grossedUpBenefitsFrom && t.jog13 == TaxType::FringeBenefit) {
            // The benefit is raised to 118 percent before the rates apply, so 100 000 counts as
            // 118 000. Both the charge and the employer's tax are taken from that, and the charge
            // on the plain base is dropped.
            const Number grossed = round(a.base * 118 / 100);
            charge = round(grossed * (t.jog43 == 0 ? a.par.par_eho2 : a.par.par_eho) / 100);
            employersTax = round(grossed * a.par.par_termk / 100);
        }
        card.add("eü. hozzájárulás", a.m, charge);
        if (employersTax > 0)
            card.add("szja kötelezettség", a.m, employersTax);
    } else if (t.jog30 && item.ber16 > 0) {
        // Under jog30 addItem leaves a.health at zero, so the amount is booked here and not a
        // second time as the person's.
        card.add("eü. hozzájárulás", a.m, item.ber16);
    }
}

void addTaxable(CardWork& card, const ItemAmounts& a)
{
    const Zanber& item = a.item;
    if (!a.named || item.ber27 <= 1 || item.ber21)
        return;
    if (item.ber19 == TaxAllowance::TaxFree) {
        card.add("adóment." + a.text, a.m, item.ber14);
    } else if (item.ber19 == TaxAllowance::TaxFreePart) {
        card.add("adóment." + a.text, a.m, item.ber14 - a.base);
        card.add("adóköt." + a.text, a.m, a.base);
    } else {
        card.add("adóköt." + a.text, a.m, a.base);
        Number taxBase = a.base;
        // In the supplement's months the tax base grows by par_tb1 percent while the "adóköt." row
        // keeps the plain base: with a rate of 27, a base of 100 000 gives 127 000 here.
        if (law::baseSupplement.contains(a.month) && (a.title.jog20 || a.title.jog22 || a.title.jog24))
            taxBase = round(a.base * (100 + a.par.par_tb1) / 100);
        card.add("nettó adóalap", a.m, taxBase);
    }
}

/// The pension contribution, of which a private fund's member paid a part into the fund.
Number addPensionContribution(CardWork& card, const ItemAmounts& a)
{
    const Zanber& item = a.item;
    const QString row = a.month >= law::singleContributionFrom ? "társ.bizt.járulék" : "nyugdíjjárulék";
    Number pension = a.pension;
    if (!card.person.fundMember) {
        card.add(row, a.m, item.ber15);
        return pension;
    }
    Number fundPart;
    // Where ber35 is filled, ber15 is without the fund's part, so the whole contribution is the
    // sum of the two.
    if (card.columns.ber35 && item.ber35 > 0) {
        fundPart = item.ber35;
        card.add(row, a.m, item.ber15);
        pension = item.ber15 + item.ber35;
    } else {
        // Here ber15 still contains the fund's part, which is split off by the ratio of the rates:
        // 9 500 with par_nyug1 at 9.5 and par_nyug2 at 8 gives 8 000 to the fund and 1 500 to the
        // pension row. The returned total stays 9 500.
        fundPart = a.par.par_nyug1 != 0 ? round(item.ber15 * a.par.par_nyug2 / a.par.par_nyug1) : Number();
        card.add(row, a.m, item.ber15 - fundPart);
    }
    card.add(card.rules.dictionaries().szoertek(card.catalogue.gnMnp(), "LEV11").toLower(), a.m, fundPart);
    return pension;
}

void addEmployersContribution(CardWork& card, const ItemAmounts& a)
{
    const Zanber& item = a.item;
    const Berjogcm& t = a.title;
    if (t.jog13 == TaxType::SimplifiedEmployment) {
        card.add("egysz. fogl. közterhe", a.m, item.ber22);
    } else {
        // The word is the beginning of a row's text; with ". járulék" added it must match a row of
        // the catalogue.
        const QString kind = t.jog24 ? (card.ev >= 2009 ? "eü. szolg" : "bb") : "tb";
        if (kind == u"tb" && card.ev >= law::socialTaxFrom.year())
            card.add(card.catalogue.tbjogcim(), a.m, item.ber22);
        else
            card.add(kind + ". járulék", a.m, item.ber22);
    }
    // With both flags ber22 is split by par_tb0 / par_tb1, and health takes the rest, so rounding
    // loses nothing: 27 000 with rates 24 and 27 gives 24 000 and 3 000. With one flag the whole
    // amount goes to that side.
    if (card.ev < law::socialTaxFrom.year()) {
        Number pension;
        if (t.jog21 && t.jog22)
            pension = a.par.par_tb1 != 0 ? round(item.ber22 * a.par.par_tb0 / a.par.par_tb1) : Number();
        else if (t.jog22)
            pension = item.ber22;
        const Number health = t.jog22 ? item.ber22 - pension : t.jog21 ? item.ber22 : Number();
        card.add("munkált.ny.bizt.járulék", a.m, pension);
        card.add("munkált.eg.bizt.járulék", a.m, health);
        card.add("m.adói járulék", a.m, a.employersSolidarity);
    }
}

} // namespace

void addItem(CardWork& card, const Zanber& item)
{
    // Stands in for a month without parameters, so a.par can be a reference and the helpers need
    // no null check.
    static const Zanparm noParameters;
    const int m = monthNumber(item.ber12);
    const Zanparm* par = card.rules.parm_tolt(m);
    // A code outside the table gets an empty title and no text, and so counts as unnamed below.
    const bool titled = item.ber27 >= 1 && item.ber27 <= card.rules.titles().highestCode();
    ItemAmounts a{item,
                  m,
                  {card.ev, m},
                  par ? *par : noParameters,
                  titled ? cardTitle(card.rules, item.ber27, card.ev, m) : Berjogcm()};
    a.text = titled ? cardTitleText(card.rules, item.ber27) : QString();
    a.named = !a.text.isEmpty();
    const Berjogcm& t = a.title;

    // An unnamed item has no flags to go by and is taken as liable to both contributions.
    const bool healthFlag = t.jog31 || !a.named;
    const bool pensionFlag = t.jog32 || !a.named;
    // Only where the pension base is not booked, so that one item does not enter both bases.
    const bool socialSecurityFlag = !pensionFlag && t.jog34;
    a.base = baseOf(a);
    a.health = t.jog30 ? Number() : item.ber16; // under jog30 it is the payer's
    a.pension = item.ber15;
    if ((t.jog33 || !a.named) && !card.person.pensioner)
        a.solidarity = round(item.ber14 * a.par.par_mvjar / 100);
    if (t.jog23 || !a.named)
        a.employersSolidarity = round(item.ber14 * (a.par.par_majar + a.par.par_bgjar) / 100);

    if (healthFlag)
        card.add("egészségbizt. járulék alap", m, a.base);
    if (pensionFlag)
        card.add("nyugdíjbizt. járulék alap", m, a.base);
    if (socialSecurityFlag)
        card.add("társ.bizt. járulék alap", m, a.base);
    addHealthCharge(card, a);
    if (t.jog13 == TaxType::RealEstate) {
        card.add("eü. hozzájárulás", m, a.health);
        // Cleared because it has just been booked as a health charge; otherwise the health row and
        // the deductions would take it again.
        a.health = 0;
    }
    card.add(incomeRow(t.jog13), m, item.ber14);
    if (t.jog13 == TaxType::FringeBenefit)
        return;

    addTaxable(card, a);
    if (isWageType(t))
        card.add("bruttó bér", m, item.ber14);
    card.add("bruttó jövedelem", m, item.ber14);
    a.pension = addPensionContribution(card, a);
    const bool singleContribution = a.month >= law::singleContributionFrom;
    if (singleContribution && card.columns.ber37)
        card.add("társ.bizt.járulék", m, item.ber37);
    if (a.pension > 0) {
        const QString relief = card.rules.dictionaries().szoertek(pensionContributionRelief, "ADO12").toLower();
        if (!relief.isEmpty())
            card.add("adókedv." + relief, m, round(a.pension * a.par.par_nyad1 / 100));
    }
    card.add(card.catalogue.healthRow(), m, a.health);
    card.add("m.váll. járulék", m, a.solidarity);
    card.add("szja előleg", m, item.ber20);

    // a.pension is by now the full contribution. With ber14 at 100 000, pension 10 000, health 7
    // 000, solidarity 1 500 and tax 15 000, the deductions are 33 500 and the payout is 66 500.
    Number deductions = a.pension + a.health + a.solidarity + item.ber20;
    if (card.columns.ber37)
        deductions += item.ber37;
    if (card.columns.ber36 && item.ber36 != 0) {
        card.add("különadó", m, item.ber36);
        deductions += item.ber36;
    }
    card.add("összes levonás", m, deductions);
    card.add("kifizetés", m, item.ber14 - deductions);
    addEmployersContribution(card, a);
}

} // namespace zan::lists
