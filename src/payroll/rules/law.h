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

// Income tax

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

// Simplified employment

inline constexpr Span proportionalPublicBurden{{2010, 4}, {2010, 7}};
inline constexpr Month dailyPublicBurdenFrom{2010, 8};
inline constexpr Month doubledPublicBurdenFrom{2022, 7};
inline constexpr Month minimumWagePublicBurdenFrom{2023, 1};

// Labour code

inline constexpr Month absenceFeeFrom{2013, 1};
/// A day was worth the hours of the general working month, not a share of the month's own working days.
inline constexpr Span generalHoursDivisor{{2013, 1}, {2013, 7}};

} // namespace zan::law
