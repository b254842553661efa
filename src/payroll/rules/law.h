#pragma once

#include "core/month.h"

// When the law changed. "From" and "Until" both include the month they name.
namespace zan::law {

struct Span {
    Month from;
    Month until;

    constexpr bool contains(Month month) const { return month >= from && month <= until; }
};

constexpr Span years(int first, int last)
{
    return {{first, 1}, {last, 12}};
}

// Contributions
inline constexpr Span lumpHealthContribution = years(1997, 2009);
/// Members paid a share of the pension contribution to a private fund, and could top it up.
inline constexpr Span privatePensionFunds = years(1998, 2011);

inline constexpr Month healthCeilingUntil{2000, 12};
/// The lump-sum health contribution goes by the daily hours.
inline constexpr Month partTimeLumpHealthFrom{2005, 1};
/// The employee's health contribution has a cash and an in-kind part.
inline constexpr Month healthInKindFrom{2006, 9};
/// The health-service contribution of a supplementary activity is forints a month, no longer a percentage.
inline constexpr Month lumpHealthServiceFrom{2008, 1};
inline constexpr Span reducedEmployerRates{{2009, 7}, {2009, 12}};
inline constexpr Month labourMarketContributionFrom{2010, 1};
/// The payer's health contribution (jog20) is a percentage, no longer a lump sum.
inline constexpr Month proportionalHealthChargeFrom{2010, 1};
/// The social contribution tax stands in for the employer's contributions.
inline constexpr Month socialTaxFrom{2012, 1};
/// A payment below a share of the minimum wage bears no contribution at all.
inline constexpr Month insuranceThresholdFrom{2013, 1};
/// Rent is no longer taxed apart, but still bears the special health contribution.
inline constexpr Span rentAggregatedWithHealthCharge = years(2012, 2018);
/// par_kozte is the payer's rate of the simplified public contribution.
inline constexpr Month ekhoRateFrom{2017, 1};
/// From 2019 the social contribution tax stands in for it.
inline constexpr Month specialHealthContributionUntil{2018, 12};
inline constexpr Span activityRelief{{2020, 3}, {2020, 6}};
inline constexpr Month singleContributionFrom{2020, 7};
/// Until then a pensioner's insured days, and with them the ceiling of the bases, ended at retirement.
inline constexpr Month pensionersInsuredFrom{2007, 1};
/// Contributions are due on at least a declared base.
inline constexpr Month declaredBaseFrom{2006, 9};
/// The solidarity contributions are due on the health base, floors included.
inline constexpr Month solidarityOnHealthBaseFrom{2009, 1};
/// The qualification alone, no longer the occupation too, makes the guaranteed minimum the floor of the bases.
inline constexpr Month floorByQualificationFrom{2021, 1};
/// Until then the floor stayed at January's minimum wage.
inline constexpr Month floorOfTheMonthFrom{2021, 7};
/// The last year of the declared bases, whose minimum then went by the occupation.
inline constexpr Span minimumBaseByOccupation = years(2010, 2010);
/// The monthly return carries the number and the issuer of a qualification's certificate.
inline constexpr Span certificatesReported = years(2016, 2018);
inline constexpr Month socialTaxAllowancesReformedFrom{2019, 1};
/// The pay of a pensioner in employment bears no social contribution tax.
inline constexpr Month pensionersFreeOfSocialTaxFrom{2019, 1};
/// An employment started from then on has the new entrant's allowance for a shorter time.
inline constexpr Month shorterEntrantAllowanceFrom{2024, 8};
/// Who retires early from then on may earn only so much.
inline constexpr Month workingPensionersLimitedFrom{2008, 1};
/// Benefits stand in for the early pensions, so one who is no pensioner can have a pensioner's status.
inline constexpr Month earlyPensionsReplacedFrom{2012, 1};

// Income tax
/// Tax-free pay is no longer part of the gross wage.
inline constexpr Month taxFreeOutsideGrossFrom{1991, 1};
inline constexpr Month taxCreditFrom{1997, 1};
/// The credit is taken back gradually above an income limit.
inline constexpr Month creditWithdrawalFrom{2000, 1};
inline constexpr Month additionalCreditFrom{2004, 1};
/// A share of the pension contribution comes off the tax.
inline constexpr Span pensionContributionRelief = years(1998, 2003);
/// The relief on payments into voluntary funds has its rate among the parameters.
inline constexpr Month fundReliefRateFrom{2000, 1};
/// The pension bears no tax, but pushes the other income into a higher band. So it did until 2001 too.
inline constexpr Span pensionCountsAgain = years(2007, 2010);
constexpr bool pensionCountsAsIncome(Month month)
{
    return month.year() <= 2001 || pensionCountsAgain.contains(month);
}
/// The family benefit and other income that bears no tax counts in the same way.
inline constexpr Span untaxedIncomeCounts{{2009, 9}, {2010, 12}};
/// The cumulative row keeps the month's whole tax base in ho_24.
inline constexpr Span correctedBaseKept = years(2010, 2021);
inline constexpr Span familyAllowanceOffTax = years(1999, 2010);
inline constexpr Month familyAllowanceOffBaseFrom{2011, 1};
/// What the tax cannot absorb of the family allowance may come off the contributions.
inline constexpr Month familyContributionReliefFrom{2014, 1};
inline constexpr Month firstMarriageFrom{2015, 1};
inline constexpr Month disabilityOffBaseFrom{2021, 1};

/// Wages are counted apart from other income.
inline constexpr Month wageIncomeApartFrom{1996, 1};
inline constexpr Month solidarityDeductibleUntil{1996, 12};
/// A contractor's pension leaves the tax of the fees alone.
inline constexpr Span pensionOutsideTaxBase = years(2002, 2008);
inline constexpr Span specialTax = years(2007, 2009);
/// The tax base is grossed up by the employer's contribution.
inline constexpr Span baseSupplement = years(2010, 2012);
/// In its last year only the income above a limit is grossed up.
inline constexpr Month supplementAboveLimitFrom{2012, 1};
inline constexpr Month motherOfFourFrom{2020, 1};
inline constexpr Month under25From{2022, 1};
inline constexpr Month motherUnder30From{2023, 1};
/// The allowances of the young are only for citizens of Europe and of the neighbouring countries.
inline constexpr Month personalAllowancesNarrowedFrom{2025, 1};

/// The last months of the allowance of intellectual activity.
inline constexpr Month intellectualAllowanceUntil{2006, 12};
/// Small amounts and rent were taxed apart, at rates of their own.
inline constexpr Month flatRatePaymentsUntil{2010, 12};

// Benefits
inline constexpr Month companyCarTaxUntil{2009, 12};
inline constexpr Month benefitMultiplierFrom{2011, 1};
inline constexpr Span benefitsFreeOfSocialTax{{2021, 6}, {2021, 12}};

// Simplified employment

inline constexpr Span proportionalPublicBurden{{2010, 4}, {2010, 7}};
inline constexpr Month dailyPublicBurdenFrom{2010, 8};
/// Twenty days a month instead of fifteen.
inline constexpr Span longerCasualWork{{2020, 4}, {2020, 12}};
inline constexpr Month doubledPublicBurdenFrom{2022, 7};
inline constexpr Month minimumWagePublicBurdenFrom{2023, 1};

// Payout
/// A payslip with the year's totals says whether the employer has paid what it has withheld.
inline constexpr Month payersDeclarationFrom{2009, 1};
inline constexpr Month cashRoundingFrom{2008, 3};
/// The income protected from garnishment no longer follows the minimum pension.
inline constexpr Month higherProtectedIncomeFrom{2023, 1};

// Labour code

inline constexpr Month absenceFeeFrom{2013, 1};
/// A day was worth the hours of the general working month, not a share of the month's own working days.
inline constexpr Span generalHoursDivisor{{2013, 1}, {2013, 7}};

inline constexpr int fullTimeHours = 8;
/// What an hourly pay is turned into a monthly one with.
inline constexpr int workingDaysOfAverageMonth = 22;
inline constexpr int specialTaxPercent = 4;

} // namespace zan::law
