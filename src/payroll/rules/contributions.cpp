/*
 * Turns contribution bases into amounts, using the rates of a parameter row and the month limits
 * kept in law. Percentage contributions end in roundedPercent, most of them through percentIf,
 * which answers 0 for what is not due. The monthly lump sums go through lumpSum, which takes off
 * exempt days and does not round. Nothing is kept between calls, so the caller must pass the
 * parameter row that belongs to the month.
 */
#include "payroll/rules/contributions.h"

#include "payroll/rules/law.h"
#include "payroll/rules/lookup_arrays.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/status.h"
#include "rows/zantovar.h"

namespace zan {
namespace {

Number percentIf(bool due, const Number& base, const Number& percent)
{
    return due ? roundedPercent(base, percent) : 0;
}

/// In late 2009 the part of the base above a multiple of the minimum wage had a rate of its own.
Number splitAtWageMultiple(const Zanparm& par, const Number& base, const Number& rate, const Number& rateAbove,
                           Month month)
{
    const Number limit = par.par_mszor * par.par_minber;
    // Each part is rounded by itself. With a limit of 150 000, rates of 3 and 1 and a base of 200
    // 000, the result is 4 500 + 500 = 5 000.
    if (law::reducedEmployerRates.contains(month) && base > limit)
        return roundedPercent(limit, rate) + roundedPercent(base - limit, rateAbove);
    return roundedPercent(base, rate);
}

// `days` matters only when there is an exemption. A monthly 3 000 with 20 days, 5 of them exempt,
// gives 100 * 15 = 1 500; without exemption it stays 3 000. More exempt days than days give 0, not
// a negative sum.
Number lumpSum(const Number& monthly, const Number& days, const ExemptDays& exempt)
{
    // A day is a thirtieth in every month.
    return exempt.any ? max(0, monthly / 30 * (days - exempt.count)) : monthly;
}

Number dailyPublicBurden(const Zanparm& par, int ev, Month start, const QString& code)
{
    for (const SimplifiedEmploymentKind& kind : gaEfogl(ev)) {
        if (kind.code != code.trimmed())
            continue;
        // From this month on the figure is thousandths of a percent of the minimum wage, rounded
        // to hundreds: 80 000 with a figure of 700 gives 560, so 600 a day. Before that it is the
        // daily amount itself, doubled from a certain month.
        if (start >= law::minimumWagePublicBurdenFrom)
            return round(par.par_minber * kind.burdenFigure / 1000 / 100, -2);
        return kind.burdenFigure * (start >= law::doubledPublicBurdenFrom ? 2 : 1);
    }
    return 0;
}

} // namespace

Number roundedPercent(const Number& amount, const Number& percent)
{
    return round(amount * percent / 100);
}

Number nyugjar(const Zanparm& par, const Number& base, bool due)
{
    return percentIf(due, base, par.par_nyug1);
}

Number tbjar(const Zanparm& par, const Number& base, bool due)
{
    return percentIf(due, base, par.par_tbjar);
}

Number mvjar(const Zanparm& par, const Number& base, bool due)
{
    return percentIf(due, base, par.par_mvjar);
}

Number eugyjar(const Zanparm& par, const Number& base, bool cash, bool inKind)
{
    // The cash rate is what par_eujar leaves after the other two rates. If both flags are set only
    // this part is returned, so a caller who needs both parts calls twice.
    if (cash)
        return roundedPercent(base, par.par_eujar - par.par_etjar - par.par_mpjar);
    return percentIf(inKind, base, par.par_etjar);
}

Number majar(const Zanparm& par, const Number& base, bool due, Month month)
{
    return due ? splitAtWageMultiple(par, base, par.par_majar, par.par_majark, month) : 0;
}

Number vajar(const Rulebook& rules, const Zanparm& par, const Zantovar& person, const Number& base, bool due,
             Month month)
{
    // Whoever has neither zan123 set nor a place among the employer's named persons pays nothing
    // here.
    if (!person.zan123 && !isNamedInEmployer(person.zan12, rules.employer()))
        return 0;
    // A database without this column follows the older rule, where `due` works the other way
    // round: true gives 0.
    if (!rules.db().has(&Zanparm::par_vajar))
        return percentIf(!due, base, par.par_mvjar + par.par_majar);
    return due ? splitAtWageMultiple(par, base, par.par_vajar, par.par_vajark, month) : 0;
}

ExemptDays::ExemptDays(const Number& exempt, const Number& missing)
    : any(!exempt.isZero() && !missing.isZero()), count(exempt)
{
}

// Both dates count, so a start on the 6th and an end on the 10th make 5 days. An end before the
// start makes 0.
ExemptDays::ExemptDays(Date end, Date start) : any(!end.isEmpty() && !start.isEmpty()), count(max(0, end - start + 1))
{
}

Number eujar(const Zanparm& par, int ev, const Number& dailyHours, const Number& days, const ExemptDays& exempt)
{
    const bool byHours = Month(ev, 1) >= law::partTimeLumpHealthFrom;
    // The share is an eighth for each hour, held between a half and the whole: 2 hours give 0.5, 6
    // give 0.75 and 10 give 1.
    const Number share = byHours ? min(1, max(0.5_n, round(dailyHours) / 8)) : 1;
    return lumpSum(par.par_euhoz * share, days, exempt);
}

Number euszjar(const Zanparm& par, const Number& days, const ExemptDays& exempt)
{
    return lumpSum(par.par_tb2, days, exempt);
}

Number ma_kozteher(const Zanparm& par, int ev, const Number& gross, Date start, Date end, const QString& kind)
{
    const Month month = Month::of(start);
    // Here the burden is a percentage of the gross, and `end` and `kind` play no part. Later it is
    // a daily amount times the days, both ends included, and the gross plays none.
    if (start.isEmpty() || law::proportionalPublicBurden.contains(month))
        return roundedPercent(gross, par.par_kozte);
    if (month < law::dailyPublicBurdenFrom)
        return 0;
    return dailyPublicBurden(par, ev, month, kind) * (end - start + 1);
}

} // namespace zan
