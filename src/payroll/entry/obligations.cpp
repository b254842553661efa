/*
 * Fills and labels the obligation columns of a calendar row. The social tax in ho_06 can be worked
 * back from the income taxes already in the row, or ho_04 to ho_08 can be computed afresh from the
 * month's vouchers. Rates come from the parameters of the row's month, and the law's dates decide
 * which captions and formulas apply. The row is changed in memory only; saving it is left to the
 * caller.
 */
#include "payroll/entry/obligations.h"

#include "core/format.h"
#include "core/text.h"
#include "payroll/rules/contributions.h"
#include "payroll/rules/law.h"
#include "payroll/rules/lookup_arrays.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/other_obligations.h"

namespace zan::entry {

QString obligationsHeading(const Alkalmazo& employer)
{
    const auto way = std::ranges::find(gaEgykot(), employer.egyebkot, &CodeAndName::code);
    return way == gaEgykot().end() ? QString() : "Egyéb kötelezettségek " + way->name;
}

QStringList obligationCaptions(const Rulebook& rules, int monthNumber)
{
    const Month month = rules.month(monthNumber);
    // A month without parameters still gets its captions, with the rates of a default Zanparm, so
    // the headings never fail.
    const Zanparm par = rules.parm_tolt(monthNumber) ? rules.parameters(monthNumber) : Zanparm();
    const auto whole = [](const Number& rate) { return formatPlain(rate, 0, 2); };
    const QString benefitTax = whole(par.par_termk) + "% SZJA";
    const QString representationTax = whole(par.par_terma) + "% SZJA";
    const QString health = "1,18*" + formatPlain(par.par_eho, 1, 4) + "% EHO";
    const QString fringeHealth = "1,18*" + whole(par.par_eho2) + "% EHO";
    const QString socialTax = formatPlain(par.par_tb1, 1, 4) + "% SZOCHO";
    const QString condominium = "Társash. kifiz. utáni 15% adó";

    // The periods are tested from the oldest to the newest, so each test relies on the earlier
    // ones having returned. Every branch must give six captions, one for each of ho_04 to ho_09 in
    // that order.
    if (month <= law::companyCarTaxUntil) {
        return {"Cégautó SZJA",
                "TB-köteles term.-beni juttatás",
                "EHO-köteles term.-beni juttatás",
                "Cégautó SZJA EHO-val",
                fringeHealth,
                condominium};
    }
    if (month < law::benefitMultiplierFrom) {
        return {benefitTax,   "Reprezentáció utáni " + representationTax,
                health,       whole(par.par_tb1) + "% TB",
                fringeHealth, condominium};
    }
    const QString certain = "Egyes juttatások utáni 1,18*" + benefitTax;
    const QString representation = "Reprezentáció utáni 1,18*" + representationTax;
    const QString fringe = "Béren kívüli juttatások utáni ";
    if (month <= law::specialHealthContributionUntil)
        return {certain, representation, health, fringe + "1,18*" + benefitTax, fringeHealth, condominium};
    return {certain, representation, "1,18*" + socialTax, fringe + benefitTax, socialTax, condominium};
}

// Works back from tax to base: the taxes divided by their rate, times the social rate, where the
// percent factor cancels out. With rates of 15 and 13, taxes of 3000 and 1500 give 4500 / 15 * 13
// = 3900.
Verdict deriveSocialTax(const Rulebook& rules, Bernap& row)
{
    const Month month = rules.month(monthNumber(row.honap));
    // Such rows keep the ho_06 they have, and this counts as success.
    if (row.hozar || month < law::benefitMultiplierFrom)
        return {};
    // The exempt months come first because they need no rate. A zero par_terma is refused like
    // missing parameters, since it is the divisor.
    const Zanparm* par = rules.parm_tolt(month.number());
    if (par && law::benefitsFreeOfSocialTax.contains(month))
        row.ho_06 = 0;
    else if (par && !par->par_terma.isZero())
        row.ho_06 = round((row.ho_04 + row.ho_05) / par->par_terma * par->par_tb1);
    else
        return Refusal{"Paraméter betöltési hiba,\nszoc.ho.adó nem számítható!"};
    return {};
}

Query<Beregyeb> vouchersOf(const Database& db, Month month)
{
    return db.from<Beregyeb>()
        .where(&Beregyeb::egy00, Is::AtLeast, month.firstDay())
        .where(&Beregyeb::egy00, Is::AtMost, month.lastDay())
        .orderBy(&Beregyeb::egy00)
        .orderBy(&Beregyeb::egy01);
}

// Names only the first gap, in the order egy01, egy00, egy02; egy03 is checked once these are
// filled.
Verdict checkVoucher(const Beregyeb& voucher)
{
    const char* missing = isBlank(voucher.egy01)    ? "egy01"
                          : voucher.egy00.isEmpty() ? "egy00"
                          : isBlank(voucher.egy02)  ? "egy02"
                                                    : nullptr;
    return missing ? Refusal{"Nincs kitöltve", missing} : egy03_valid(voucher);
}

// The month must have parameters, as there is no verdict to report their lack. Earlier values of
// the five columns are overwritten, while ho_09 is left alone.
void collectVouchers(const Rulebook& rules, Bernap& row)
{
    const Month month = rules.month(monthNumber(row.honap));
    const Zanparm& par = rules.parameters(month.number());
    const auto baseOf = [&](const char* kind) {
        return vouchersOf(rules.db(), month).where(&Beregyeb::egy03, kind).sum(&Beregyeb::egy04);
    };
    const Number fringe = baseOf("B");
    const Number certain = baseOf("E") * benefitMultiplier;
    const Number representation = baseOf("R") * benefitMultiplier;

    row.ho_04 = roundedPercent(certain, par.par_kifad);
    row.ho_05 = roundedPercent(representation, par.par_kifad);
    // Rounded once, on the sum of both bases, so it may differ slightly from two separately
    // rounded taxes.
    row.ho_06 =
        law::benefitsFreeOfSocialTax.contains(month) ? 0 : roundedPercent(certain + representation, par.par_tb1);
    row.ho_07 = roundedPercent(fringe, par.par_kifad);
    row.ho_08 = roundedPercent(fringe, par.par_tb1);
}

} // namespace zan::entry
