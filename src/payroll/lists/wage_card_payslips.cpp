/*
 * Books one month's payslip on a person's wage card, row by row. addPayslip finds the return rows
 * of the posting month and runs the steps over a shared PayslipMonth, whose order they rely on.
 * The net starts as the gross in addTaxAndContributions, is lessened there and in addDeductions,
 * raised in addTaxFree and booked by addPayout. addDeductions also notes the private pension
 * fund's code for addTaxFree, and the signs of insurance gather until the last step decides on the
 * insured days.
 */
#include "payroll/lists/wage_card_work.h"

#include "payroll/rules/law.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/small_business_tax.h"

namespace zan::lists {
namespace {

// The wage slot with this code is the base pay; its title is the person's baseTitle and not the
// code itself.
constexpr int basePayCode = 99;
// This code and the next two mark contributions among the slots: a deduction under them is the
// person's contribution, a tax-free amount is one taken over from him.
constexpr int pensionSlot = 92;
constexpr int labourMarketSlot = 93;
constexpr int healthSlot = 94;
constexpr int kivaTaxation = 3;

/// What one payslip's month carries from step to step.
struct PayslipMonth {
    const Berlist& p;
    int m;
    // The month of the posting, under which returns and pensions are looked up; the rows are
    // booked under m.
    int posting;
    Month month;
    int days;
    // Null when the sources have no returns for the posting month. Points into them, so they must
    // outlive the steps.
    const CardReturns* returned;
    // A running figure, complete only after addTaxFree.
    Number net;
    // Once set it stays set. Contributions in the tax step, certain deductions and a health charge
    // each set it.
    bool insured = false;
    // Zero while no deduction of a private pension fund has been met.
    int privatePensionCode = 0;
    QString privatePensionText;
};

/// From July 2020 the single contribution has a row of its own, unless the health contribution was still paid.
QString pensionRow(const PayslipMonth& s)
{
    return s.month < law::singleContributionFrom || s.p.blt194 != 0 ? "nyugdíjjárulék" : "társ.bizt.járulék";
}

void addDays(CardWork& card, PayslipMonth& s)
{
    const Berlist& p = s.p;
    if (card.cooperativeTest)
        card.add("fizetett ünnep", s.m, p.blt31);
    card.add("fiz. szabadság", s.m, p.blt32);
    if (card.cooperativeTest) {
        card.add("betegszabadság/keret", s.m, p.blt33);
        card.add("távolléti napok", s.m, card.columns.blt42 && card.calendarDays ? p.blt42 : p.blt27);
    }
    card.set("besorolási bér", s.m, p.blt12);
    // The total gets only the marker, with the sign of the wage, and not the wage itself; a month
    // without one adds nothing.
    if (p.blt12 != 0)
        card.addToTotal("besorolási bér", p.blt12 > 0 ? cardMarker : -cardMarker);
}

void addPension(CardWork& card, const PayslipMonth& s, const std::map<QString, Number>& pensions)
{
    if (!card.person.pensioner)
        return;
    // Keyed by the posting month, though the amount is booked in the payslip's own month.
    const auto found = pensions.find(monthText(s.posting));
    if (found != pensions.end() && found->second > 0)
        card.add("nyugdíj", s.m, found->second);
}

void addWages(CardWork& card, PayslipMonth& s)
{
    for (const WageSlot& slot : wageSlotsOf(s.p)) {
        const bool basePay = slot.code == basePayCode;
        // From here on the base pay is judged by the person's title, so its text and kinds are
        // those of a real title and not of code 99.
        const int titleCode = basePay ? card.person.baseTitle : slot.code;
        const Berjogcm title = cardTitle(card.rules, titleCode, card.ev, s.m);
        const QString text = cardTitleText(card.rules, titleCode);
        if (basePay)
            card.add("alapbér", s.m, slot.amount);
        else if (!text.isEmpty())
            card.add("adóköt." + text, s.m, slot.amount);
        // Base pay counts as gross wage whatever its title says; the other slots need a wage-type
        // title.
        if (basePay || isWageType(title))
            card.add("bruttó bér", s.m, slot.amount);
        // Hours are booked for overtime and supplements, and for a base-pay title only if days
        // were worked too. Other titles get none, even when the slot carries hours.
        const TitleKinds kinds = card.rules.titles().kinds(titleCode);
        const bool hours = kinds.has(SpecialTitle::Overtime) || kinds.has(SpecialTitle::Supplement)
                           || (kinds.has(SpecialTitle::BasePay) && slot.worked.days > 0);
        if (slot.worked.hours > 0 && hours)
            card.add(text + " órák száma", s.m, slot.worked.hours);
    }
    for (const Slot& slot : slotsOf(s.p, SlotGroup::Allowances)) {
        const QString text = cardTitleText(card.rules, slot.code);
        if (!text.isEmpty())
            card.add("adóköt." + text, s.m, slot.amount);
        // Outside the text check on purpose: an allowance whose title has no text gets no taxable
        // row but still counts in the gross wage.
        if (isWageType(cardTitle(card.rules, slot.code, card.ev, s.m)))
            card.add("bruttó bér", s.m, slot.amount);
    }
}

void addTaxAndContributions(CardWork& card, PayslipMonth& s)
{
    const Berlist& p = s.p;
    const CardColumns& has = card.columns;
    card.add("bruttó jövedelem", s.m, p.blt16);
    // The later steps work on this figure, so it has to be set before any of them.
    s.net = p.blt16;
    const Dictionaries& dictionaries = card.rules.dictionaries();
    for (const Slot& slot : slotsOf(p, SlotGroup::Reliefs)) {
        // An item that does not exist has no row, and must not land on another item's.
        if (const QString relief = dictionaries.szoertek(slot.code, "ADO12").toLower(); !relief.isEmpty())
            card.add("adókedv." + relief, s.m, slot.amount);
    }
    card.add("nettó adóalap", s.m, p.blt18);
    card.add("szja előleg", s.m, p.blt19);
    s.net -= p.blt19;

    // Only what remains after blt192k is the person's burden: 10 000 less 2 000 books 8 000 and
    // lowers the net by the same. The insured flag below looks at the full blt192.
    const Number pension = p.blt192 - (has.blt192k ? p.blt192k : Number());
    card.add(pensionRow(s), s.m, pension);
    s.net -= pension;
    s.insured = s.insured || p.blt192 > 0;
    Number health = p.blt194;
    // The two are subtracted together, and only where both columns exist.
    if (has.blt194k && has.blt195k)
        health -= p.blt194k + p.blt195k;
    if (has.blt193k)
        health -= p.blt193k;
    card.add(card.catalogue.healthRow(), s.m, health);
    s.net -= health;
    s.insured = s.insured || p.blt194 > 0;

    if (card.ev <= 2009) {
        card.add("m.váll. járulék", s.m, p.blt193);
        s.net -= p.blt193;
        Number entrepreneurs = has.blt188 ? p.blt188 : Number();
        // A return row takes precedence over the payslip's blt188. In the months of the reduced
        // rates the amount is adj161 plus adj161k of the second row, and if that row is missing it
        // is zero, without going back to the payslip.
        if (s.returned && s.returned->adjbev && has.adj161) {
            const bool late2009 = law::reducedEmployerRates.contains(s.month) && has.adjbev2;
            entrepreneurs = late2009
                                ? (s.returned->adjbev2
                                       ? s.returned->adjbev2->amount("adj161") + s.returned->adjbev2->amount("adj161k")
                                       : Number())
                                : s.returned->adjbev->amount("adj161");
        }
        card.add("vállalkozói járulék", s.m, entrepreneurs);
        s.net -= entrepreneurs;
    }
    if (has.blt186) {
        card.add("különadó", s.m, p.blt186);
        s.net -= p.blt186;
    }
}

void addDeductions(CardWork& card, PayslipMonth& s)
{
    const Dictionaries& dictionaries = card.rules.dictionaries();
    for (const Slot& slot : slotsOf(s.p, SlotGroup::Deductions)) {
        QString text;
        if (slot.code == pensionSlot) {
            text = s.month >= law::singleContributionFrom ? "társ.bizt.járulék" : "nyugdíjjárulék";
            s.insured = true;
        } else if (slot.code == healthSlot) {
            text = card.catalogue.healthRow();
            s.insured = true;
        } else if (slot.code == labourMarketSlot) {
            text = "m.váll. járulék";
            s.insured = true;
        } else {
            text = dictionaries.szoertek(slot.code, "LEV11").toLower();
            // Remembered for addTaxFree, where a slot with the same code gives the deduction back.
            // With several such deductions the last one counts.
            if (dictionaries.deductionKinds(slot.code).has(DeductionKind::PrivatePensionFund)) {
                s.privatePensionCode = slot.code;
                s.privatePensionText = text;
                s.insured = true;
            }
        }
        // A code that has no text gets no row, yet its amount still lowers the net below.
        if (!text.isEmpty()) {
            card.add(text, s.m, slot.amount);
            card.addToTotal(text, cardMarker);
        }
        // An item with kod6 set leaves the net alone. A code missing from LEV11 has no such mark
        // and is deducted.
        const Zankodszo* item = dictionaries.find("LEV11", slot.code);
        if (!(item && item->kod6))
            s.net -= slot.amount;
    }
    // Taken from the payslip and not summed from the slots; addTaxFree may still lower the row.
    card.add("összes levonás", s.m, s.p.blt21);
}

void addTaxFree(CardWork& card, PayslipMonth& s)
{
    const Titles& titles = card.rules.titles();
    for (const Slot& slot : slotsOf(s.p, SlotGroup::TaxFree)) {
        const Number& a = slot.amount;
        QString text;
        Number amount = a;
        std::optional<int> titleCode;
        // Must come before the test for title codes, as the fund's code could lie in that range as
        // well. A deduction of 5 000 and a tax-free 5 000 under the same code leave the fund's row
        // at zero.
        if (slot.code != 0 && slot.code == s.privatePensionCode) {
            text = s.privatePensionText;
            amount = -a;
        } else if (slot.code >= 2 && slot.code <= titles.highestCode()) {
            titleCode = slot.code;
        } else if (slot.code == pensionSlot) {
            // The amount is booked as taken over by the employer and, with its sign turned,
            // removed from the person's own contribution.
            card.add(" átváll.ny.bizt.járulék", s.m, a);
            text = "nyugdíjjárulék";
            amount = -a;
        } else if (slot.code == labourMarketSlot) {
            text = "m.váll. járulék";
            amount = -a;
        } else if (slot.code == healthSlot) {
            card.add(" átváll.eg.bizt.járulék", s.m, a);
            text = card.catalogue.healthRow();
            amount = -a;
        } else {
            // Codes that match none of the cases above, 0 and 1 among them, are booked under title
            // 1.
            titleCode = 1;
        }
        bool rounding = false;
        bool wageType = false;
        if (titleCode) {
            const QString name = cardTitleText(card.rules, *titleCode);
            rounding = titles.kinds(*titleCode).has(SpecialTitle::RoundingInAnyCase);
            wageType = isWageType(cardTitle(card.rules, *titleCode, card.ev, s.m));
            if (!name.isEmpty())
                text = "adóment." + name;
        }
        if (!text.isEmpty())
            card.add(text, s.m, amount);
        // What is given back also lowers the total of the deductions, so that it agrees with the
        // rows: a contribution of 3 000 taken over books -3 000 in both.
        if (amount < 0)
            card.add("összes levonás", s.m, amount);
        else if (wageType)
            card.add("bruttó bér", s.m, amount);
        // The net takes the slot's own amount and not the turned one, so a contribution taken over
        // raises it. A rounding title is shown in its row but leaves the net as it was.
        if (!rounding)
            s.net += a;
    }
}

void addPayout(CardWork& card, PayslipMonth& s)
{
    const Berlist& p = s.p;
    // This is the net reckoned by the steps, whereas the transfer and the payout below are the
    // payslip's own figures.
    card.add("nettó jövedelem", s.m, s.net);
    card.add("fizetés átutalás", s.m, p.blt199);
    card.add("kifizetés", s.m, p.blt23);
    // The catalogue has this row only if the dictionary has the item, and an exact match is asked
    // for so that a longer text is not taken for it.
    if (card.columns.blt191 && card.catalogue.findExact(card.catalogue.jogcim91()) >= 0)
        card.add(card.catalogue.jogcim91(), s.m, p.blt191);
    // The base follows the choice made by pensionRow, so that it stands under the same
    // contribution as the amount.
    card.add(pensionRow(s) == u"nyugdíjjárulék" ? "nyugdíjbizt. járulék alap" : "társ.bizt. járulék alap", s.m,
             p.blt25);
    card.add("egészségbizt. járulék alap", s.m, p.blt24);
}

/// The parts of the employer's contributions, from the return rows where the posting made them.
struct EmployerParts {
    // The first three are the separate contributions, the last three the base, amount and
    // allowance of the social or small-business tax. What a source does not give stays at its
    // default.
    Number pension, health, labourMarket, base, tax, allowance;
};

// Three sources in order of preference: the return rows of the posting, then the payslip's base
// and tax if blt45 exists, and last a split of blt26 by the base title's flags.
EmployerParts partsOf(const CardWork& card, const PayslipMonth& s, const Berjogcm& baseTitle, const Zanparm& par)
{
    const Berlist& p = s.p;
    EmployerParts parts;
    const auto* returned = s.returned;
    if (returned && returned->adjbev) {
        // In these months the figures come from the second return row alone; without it the three
        // parts stay empty and the first row is not used instead.
        if (law::reducedEmployerRates.contains(s.month) && card.columns.adjbev2) {
            if (const auto& late = returned->adjbev2) {
                parts.pension = late->amount("adj25");
                parts.health = late->amount("adj23") + late->amount("adj24") + late->amount("adj24k");
                parts.labourMarket = late->amount("adj157") + late->amount("adj157k");
            }
        } else {
            const returns::ReturnRow& row = *returned->adjbev;
            parts.pension = row.amount("adj25");
            parts.health = row.amount("adj23") + row.amount("adj24");
            parts.labourMarket = row.amount("adj157");
        }
    } else if (card.columns.blt45) {
        parts.base = p.blt25;
        parts.tax = p.blt26;
    } else {
        if (baseTitle.jog21 && baseTitle.jog22) {
            // As with single items, health is the remainder, so the two parts add up to blt26: 54
            // 000 with par_tb0 at 24 and par_tb1 at 27 gives 48 000 and 6 000.
            parts.pension = par.par_tb1 != 0 ? round(p.blt26 * par.par_tb0 / par.par_tb1) : Number();
            parts.health = p.blt26 - parts.pension;
        } else if (baseTitle.jog22) {
            parts.pension = p.blt26;
        } else if (baseTitle.jog21) {
            parts.health = p.blt26;
        }
        parts.labourMarket = p.blt30;
    }
    return parts;
}

/// The small-business tax of a month that the posting has not reached.
void kivaOfPayslip(const CardWork& card, const PayslipMonth& s, const Zanparm& par, EmployerParts& parts)
{
    const Berlist& p = s.p;
    const Number hours = card.columns.blt53 && p.blt53 > 0 ? p.blt53 : card.person.dailyHours;
    // A member's base is at least 112.5 percent of par_minber, in proportion to the hours. With
    // par_minber at 200 000 and blt16 at 150 000, 8 hours give a base of 225 000, while 4 hours
    // give a floor of 112 500 and the base stays 150 000.
    const Number floor = card.person.member ? Number(1125) * par.par_minber / 1000 : p.blt16;
    parts.base = max(p.blt16, round(floor * hours / 8));
    // The kind on the payslip goes first, even if it is 0; the person's own is used only where the
    // payslip has no such column.
    const int kind = card.columns.blt44 ? p.blt44 : card.columns.zan64 ? card.person.allowanceKind : 0;
    parts.allowance = 0;
    if (kind >= 25 && kind <= 30) {
        // Kinds 25, 27 and 28 have the ceiling of 50 000, and 26, 29 and 30 that of 100 000. It
        // shrinks with the hours and cannot exceed the base: 4 hours halve 50 000 to 25 000.
        const int ceiling = kind == 25 || kind == 27 || kind == 28 ? 50'000 : 100'000;
        parts.allowance = min(parts.base, round(Number(ceiling) * hours / 8));
        if (!p.blt35.isEmpty() && !p.blt36.isEmpty()) {
            // Both end days count as absent. From the 1st to the 15th that is 15 days, so in a
            // month of 30 days half of the allowance remains.
            const int absent = (p.blt36 - p.blt35) + 1;
            parts.allowance = round(parts.allowance * (s.days - absent) / s.days);
        }
    }
    const Number rate = kivaRate(card.rules.employer(), card.ev);
    // With a base of 225 000, an allowance of 50 000 and a rate of 10, the tax is 17 500.
    parts.tax = round((parts.base - parts.allowance) * rate / 100);
}

void addEmployerContributions(CardWork& card, PayslipMonth& s)
{
    // Used when the month has no parameters, so that par can be bound as a reference.
    static const Zanparm noParameters;
    const Zanparm* found = card.rules.parm_tolt(s.m);
    const Zanparm& par = found ? *found : noParameters;
    const Berlist& p = s.p;
    const Berjogcm baseTitle = cardTitle(card.rules, card.person.baseTitle, card.ev, s.m);
    const QString kind = baseTitle.jog24 ? (card.ev >= 2009 ? "eü. szolg" : "bb") : "tb";
    EmployerParts parts = partsOf(card, s, baseTitle, par);
    card.add("munkált.ny.bizt.járulék", s.m, parts.pension);
    card.add("munkált.eg.bizt.járulék", s.m, parts.health);

    const QString& tb = card.catalogue.tbjogcim();
    // Where the posting made return rows, their figures replace the base and tax found by partsOf.
    if (kind == u"tb" && card.ev >= law::socialTaxFrom.year()) {
        if (const auto* returned = s.returned; returned && returned->adobev) {
            const returns::ReturnRow& ado = *returned->adobev;
            const returns::ReturnRow* ads = returned->adsbev ? &*returned->adsbev : nullptr;
            // A missing second row reads as zero for every code, so the sums below need no check.
            const auto adsAmount = [ads](const QString& code) { return ads ? ads->amount(code) : Number(); };
            if (card.columns.ado445 && (!card.columns.adj217a || ado.amount("ado445") > 0)) {
                parts.base = ado.amount("ado445");
                parts.tax = ado.amount("ada446");
                const Number relief = adsAmount("adj206k");
                // The allowance is what the relief has above the tax and never goes below zero: 30
                // 000 against a tax of 20 000 leaves 10 000.
                parts.allowance = relief > 0 && parts.tax > 0 ? max(Number(), relief - parts.tax) : Number();
            } else {
                parts.base = adsAmount("adj217a") + adsAmount("adj218a") + adsAmount("adj220a") + adsAmount("adj309k");
                parts.tax = adsAmount("adj217k") + adsAmount("adj218k") + adsAmount("adj220k") + adsAmount("adj689k");
                parts.allowance = adsAmount("adj206k") - parts.tax;
            }
        }
        const bool kiva = card.rules.employer().adotipus == kivaTaxation;
        // A tax still at zero means that no source has given it. An employer under the
        // small-business tax has it worked out from the payslip; for others the older return row
        // is tried.
        if (parts.tax == 0 && kiva)
            kivaOfPayslip(card, s, par, parts);
        else if (parts.tax == 0 && s.returned && s.returned->adjbev) {
            parts.base = s.returned->adjbev->amount("adj16");
            parts.tax = s.returned->adjbev->amount("adj27");
        }
        card.add(tb, s.m, parts.tax);
        card.setAdding(tb + "alap", s.m, parts.base);
        if (parts.allowance > 0)
            card.setAdding(tb + "kedvezmény", s.m, parts.allowance);
    } else {
        card.add(kind + ". járulék", s.m, p.blt26);
    }
    // Such a title has taken the other branch above, since its kind is not "tb", so the tax's rows
    // are filled here: the tax is nil, blt16 is the base, and par_tb1 percent of it is shown as
    // exempt, 27 000 on 100 000 at a rate of 27.
    if (card.ev >= law::socialTaxFrom.year() && baseTitle.jog24) {
        card.set(tb, s.m, 0);
        card.addToTotal(tb, cardMarker);
        card.setAdding(tb + "alap", s.m, p.blt16);
        card.setAdding(tb + "mentesség", s.m, round(p.blt16 * par.par_tb1 / 100));
    }
    card.add("m.adói járulék", s.m, parts.labourMarket);
}

void addHealthChargeAndDays(CardWork& card, PayslipMonth& s)
{
    card.setAdding("eü. hozzájárulás", s.m, s.p.blt38);
    // The last sign of insurance, which must be taken in before the days are decided below.
    s.insured = s.insured || s.p.blt38 > 0;
    // The insured days are the days of the month less those of absence: 31 days with 5 absent give
    // 26. A student gets none, whatever was paid.
    if (!card.student && s.insured)
        card.setAdding("tb. napok száma", s.m, s.days - (card.columns.blt42 ? s.p.blt42 : s.p.blt27));
}

} // namespace

void addPayslip(CardWork& card, const Berlist& payslip, const CardSources& sources)
{
    const int m = monthNumber(payslip.blt00);
    const int posting = monthNumber(payslip.blt10);
    // The key goes through monthNumber and monthText, so it has the same form as the one
    // addPension uses for the pensions.
    const auto returned = sources.returnsByMonth.find(monthText(posting));
    PayslipMonth s{payslip,
                   m,
                   posting,
                   {card.ev, m},
                   daysInMonth(card.ev, m),
                   returned == sources.returnsByMonth.end() ? nullptr : &returned->second};
    addDays(card, s);
    addPension(card, s, sources.pensions);
    addWages(card, s);
    addTaxAndContributions(card, s);
    addDeductions(card, s);
    addTaxFree(card, s);
    addPayout(card, s);
    addEmployerContributions(card, s);
    addHealthChargeAndDays(card, s);
}

} // namespace zan::lists
