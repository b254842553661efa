/*
 * Computes the fees and sheet totals of the fund return. Each fee function checks its input first
 * and gives either a refusal or a rounded amount; both supplements share one check. The sheet
 * totals are mostly carried over from the report's sums.
 */
#include "payroll/rules/fund_return.h"

namespace zan {
namespace {

const Refusal notAllowed{"Nem megengedett érték"};

Number percentOf(const Number& base, const Number& rate)
{
    // The rate is in per cent: 10050 at 1.5 gives 150.75, which rounds to 151.
    return round(base * rate / 100);
}

FundFee supplement(const Number& base, const Number& rate)
{
    // Both limits are allowed: 0 and 4 pass.
    if (rate < 0 || rate > 4)
        return notAllowed;
    return percentOf(base, rate);
}

} // namespace

FundFee tagdijalap(const Number& base, const Number& rate)
{
    if (base < 0)
        return notAllowed;
    return percentOf(base, rate);
}

FundFee tagdijmkieg(const Number& base, const Number& rate)
{
    return supplement(base, rate);
}

FundFee tagdijvkieg(const Number& base, const Number& rate)
{
    return supplement(base, rate);
}

InsertSheetTotals betetlap_ossz(const InsertSheetSums& sums)
{
    InsertSheetTotals totals;
    totals.lapszam = sums.page;
    totals.ossztag = sums.tagok - 1;
    totals.osszdij = sums.mindosszes;
    totals.osszalap = sums.osszalap;
    totals.osszkieg = sums.mindkieg;
    totals.osszmkieg = sums.mindmkieg;
    totals.mkmertek = sums.mkmertek;
    totals.ossznov = sums.mindnov;
    totals.osszcsokk = sums.mindcsokk;
    totals.osszpotlek = sums.mindpot;
    totals.emkmertek = sums.emkmertek;
    totals.elldatum = sums.elldatum;
    if (totals.ossznov > totals.osszcsokk)
        totals.esedatum = sums.elldatum + 15;
    return totals;
}

} // namespace zan
