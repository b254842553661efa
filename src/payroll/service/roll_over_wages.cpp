// The raise of base pay at the turn of the year.

#include "payroll/rules/law.h"
#include "payroll/service/roll_over.h"

namespace zan::service {
namespace {

// Turns a monthly amount into an hourly one and back: 174,000 a month is 1,000 an hour.
// `monthlyPay` reckons differently, from the employee's own daily hours.
constexpr int monthlyHours = 174;
// In new years before this one, `raiseWages` also sets `zan63` with `setDoubleMinimumBase`.
constexpr int doubleMinimumBaseBefore = 2010;

/// The guaranteed minimum of the year before each new year, where the closed year's parameters do not tell.
const std::map<int, int> guaranteedMinimumBefore = {{2012, 94'000},  {2013, 108'000}, {2014, 114'000}, {2015, 118'000},
                                                    {2016, 122'000}, {2017, 129'000}, {2018, 161'000}, {2019, 180'500}};

/// `beremeles`: each band's upper bound and raise. A band begins one forint above the one before.
struct Band {
    // The bound itself still belongs to the band.
    int ig;
    int emeles;
};
// Below this, pay is raised by a factor and not by a band's fixed amount.
constexpr int lowPay = 59'600;
// Must stay in ascending order, since `bandOf` takes the first band whose bound is not exceeded.
constexpr Band beremeles[] = {{62500, 15500},  {66500, 15300},  {70400, 15100},  {74400, 14900},  {80300, 14700},
                              {86200, 14400},  {92100, 14100},  {94000, 14000},  {98100, 13800},  {104000, 13500},
                              {109900, 13200}, {115800, 12900}, {121700, 12600}, {129600, 12300}, {137500, 11900},
                              {147400, 11500}, {157200, 11000}, {167100, 10500}, {177000, 10000}, {181500, 9500},
                              {183300, 9000},  {185100, 8500},  {186800, 8000},  {188600, 7500},  {190400, 7000},
                              {192100, 6500},  {193900, 6000},  {195700, 5500},  {197400, 5000},  {199600, 4500},
                              {201700, 4000},  {203900, 3500},  {206000, 3000},  {208200, 2500},  {210300, 2000},
                              {212500, 1500},  {214600, 1000},  {216805, 500}};

// Expects a monthly amount. 62,500 gets the raise of 15,500 and 62,501 that of 15,300; pay below
// `lowPay` or above 216,805 has no band and gives null.
const Band* bandOf(const Number& pay)
{
    const Band* band = std::ranges::find_if(beremeles, [&](const Band& b) { return pay <= b.ig; });
    return pay < lowPay || band == std::end(beremeles) ? nullptr : band;
}

/// Whose base pay the minimums bind: a month's pay, or an hour's.
bool isPaidByMonthOrHour(const Zantovar& e)
{
    return e.zan134 < PayForm::Hourly || PayForm::isHourly(e.zan134);
}

// Scales in proportion to daily hours: someone with half of `fullTimeHours` gets half of the
// amount.
Number forHoursOf(const Zantovar& e, const Number& fullTimePay)
{
    return fullTimePay * e.zan53 / law::fullTimeHours;
}

// For the hourly paid `zan116` is a rate, so it is multiplied up to an average month; for others
// it is taken as it stands. The result is not rounded.
Number monthlyPay(const Zantovar& e)
{
    return PayForm::isHourly(e.zan134) ? law::workingDaysOfAverageMonth * e.zan53 * e.zan116 : e.zan116;
}

// Dates the pay from the new year's first day, even when the amount comes out unchanged. Whoever
// derives `zan63` from the pay must call this first.
void setPay(const RollOver& roll, Zantovar& e, const Number& pay)
{
    e.zan115 = roll.eveleje();
    e.zan116 = round(pay);
}

/// The base pay that a monthly minimum comes to: for the worker's hours a month, or for an hour.
Number minimumPayOf(const Zantovar& e, const Number& monthlyMinimum)
{
    // An hourly minimum does not depend on the worker's hours. Rounding matters because
    // `moveFromOldToNew` and `reportRaise` compare the result with the stored pay for equality.
    return round(PayForm::isHourly(e.zan134) ? monthlyMinimum / monthlyHours : forHoursOf(e, monthlyMinimum));
}

// Raises only those who earned exactly the old minimum; pay even one forint above it is left
// alone. Nothing happens unless the minimum has risen.
int moveFromOldToNew(const RollOver& roll, const Employees& active, const Number& old, const Number& current)
{
    int count = 0;
    for (Zantovar* e : active) {
        if (current > old && e->zan116 == minimumPayOf(*e, old)) {
            setPay(roll, *e, minimumPayOf(*e, current));
            // Reads the pay that `setPay` has just written, so the order of the two lines matters.
            e->zan63 = monthlyPay(*e);
            ++count;
        }
    }
    return count;
}

int raiseOldToNewMinimum(const RollOver& roll, const Employees& active)
{
    const auto listed = guaranteedMinimumBefore.find(roll.ev);
    // The closed year's own parameter goes first, then the list, then the old minimum wage.
    // Opening 2016 without the parameter gives 122,000; a year missing from the list falls back on
    // the minimum wage.
    const Number oldGuaranteed = roll.oldGuaranteedMinimum.value_or(
        listed != guaranteedMinimumBefore.end() ? Number(listed->second) : roll.oldMinimumWage);
    const int count = moveFromOldToNew(roll, active, roll.oldMinimumWage, roll.current.par_minber);
    return count + moveFromOldToNew(roll, active, oldGuaranteed, roll.current.par_garmin);
}

int raiseByOccupation(const RollOver& roll, const Employees& active)
{
    int count = 0;
    for (Zantovar* e : active) {
        // The first condition is the same for everybody: with an unchanged minimum wage nobody is
        // touched.
        if (roll.current.par_minber <= roll.oldMinimumWage || e->zan123 || !isPaidByMonthOrHour(*e))
            continue;
        const Number& minimum = e->zan51.startsWith('9') ? roll.current.par_minber : roll.current.par_garmin;
        // Pay is not lowered: an amount above the minimum stays, but its date and `zan63` are set
        // anew.
        setPay(roll, *e, max(e->zan116, minimumPayOf(*e, minimum)));
        e->zan63 = monthlyPay(*e);
        ++count;
    }
    return count;
}

void reportRaise(RollOver& roll, const Employees& active, int raised)
{
    if (roll.current.par_minber == roll.oldMinimumWage) {
        roll.messages.push_back("Az új évben még nem történt meg a főmappa paramétereiben a minimálbér emelése!");
        return;
    }
    if (raised == 0)
        return;
    QString text = QString("%1 személy részére történt béremelés").arg(raised, 10);
    // Looks at the pay after the raise and counts those whose pay equals neither of the new
    // minimums.
    const auto others = std::ranges::count_if(active, [&](const Zantovar* e) {
        return isPaidByMonthOrHour(*e) && e->zan116 != minimumPayOf(*e, roll.current.par_minber)
               && e->zan116 != minimumPayOf(*e, roll.current.par_garmin);
    });
    if (others > 0)
        text += QString("\n%1 személy részére NEM történt béremelés").arg(others, 10);
    roll.messages.push_back(text);
}

void setDoubleMinimumBase(const RollOver& roll, Zantovar& e)
{
    const Number hours = e.zan53.isZero() ? law::fullTimeHours : e.zan53;
    // Blank hours count as full time, and fewer than 4 hours count as 4, so 2 hours get the base
    // of 4. The divisor grows with longer hours, which keeps 12 hours at the full double minimum.
    // An employee with a date in `zan61` keeps the present `zan63`.
    if (e.zan61.isEmpty())
        e.zan63 = max(monthlyPay(e), 2 * roll.current.par_minber * max(hours, 4) / max(e.zan53, law::fullTimeHours));
}

// Pay above the last band is left as it is. At 400 an hour the month comes to 69,600, whose band
// adds 15,100; 84,700 / 174 rounds to 487, unless the new minimum wage is higher.
void giveExpectedRaise(const RollOver& roll, Zantovar& e)
{
    constexpr Number lowPayRaise = 1.26_n;
    if (PayForm::isHourly(e.zan134)) {
        const Number monthly = monthlyHours * e.zan116;
        if (monthly < lowPay)
            setPay(roll, e, e.zan116 * lowPayRaise);
        else if (const Band* band = bandOf(monthly))
            setPay(roll, e, max(roll.newMinimumWage, monthly + band->emeles) / monthlyHours);
    } else if (e.zan116 < lowPay) {
        // Adding 49 makes the rounding to hundreds go upwards: 50,010 becomes 63,013, then 63,062,
        // and is stored as 63,100.
        setPay(roll, e, round(round(e.zan116 * lowPayRaise) + 49, -2));
    } else if (const Band* band = bandOf(forHoursOf(e, e.zan116))) {
        // On full-time pay of 100,000 the band adds 13,500, giving 113,500 unless the new minimum
        // for the hours is more.
        setPay(roll, e, max(round(forHoursOf(e, roll.newMinimumWage)), e.zan116 + band->emeles));
    }
    // Comes after the raise so that `zan63` follows the new pay; it also applies to those whose
    // pay did not change.
    if (e.zan44.isEmpty() && e.zan64 <= noItem) {
        e.zan61 = roll.eveleje();
        e.zan63 = monthlyPay(e);
    }
}

} // namespace

void raiseWages(RollOver& roll, const Employees& active)
{
    const WageRaise raise = roll.choices.raise;
    if (raise == WageRaise::OldToNewMinimum || raise == WageRaise::ByOccupation) {
        const bool byOccupation = raise == WageRaise::ByOccupation;
        // The raise runs first, as the argument, so the report sees the new pay.
        reportRaise(roll, active, byOccupation ? raiseByOccupation(roll, active) : raiseOldToNewMinimum(roll, active));
    }
    // Runs after the minimum raises because `setDoubleMinimumBase` starts from the raised pay and
    // may replace the `zan63` they stored.
    for (Zantovar* e : active) {
        if (raise == WageRaise::Expected)
            giveExpectedRaise(roll, *e);
        else if (raise != WageRaise::None && roll.ev < doubleMinimumBaseBefore)
            setDoubleMinimumBase(roll, *e);
    }
}

} // namespace zan::service
