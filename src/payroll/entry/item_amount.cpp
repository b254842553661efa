/*
 * Prices a payment item from its days, its hours or a sum in foreign currency. Days go through
 * priceDays and payOfDays, hours through payOfHours or priceHoursInCurrency, and the result
 * reaches ber14 through setAmount, which also keeps the tax advance in step. The percent used is
 * stored with the item, in ber51 for days and ber52 for hours, and performancePercent and
 * overtimePercent read it back later. Limits are checked before anything is priced, so a refused
 * item keeps its old amount.
 */
#include "payroll/entry/item_amount.h"

#include "core/format.h"
#include "core/text.h"
#include "payroll/entry/item_fields.h"
#include "payroll/rules/currency.h"
#include "payroll/rules/day_pay.h"
#include "payroll/rules/law.h"

namespace zan::entry {
namespace {

constexpr int mostHoursADay = 16;

/// A tax advance of the earlier amount must not stay, since settling the item would keep it.
void setAmount(const EntryContext& entry, Zanber& item, const Number& amount)
{
    // The exchange stores the new amount in any case and yields the old one for the comparison.
    // The tax follows only for an occasional item that already has an advance: when 100 000
    // becomes 120 000, a ber20 of 18 000 is recomputed, but a ber20 of 0 stays 0.
    if (std::exchange(item.ber14, round(amount)) != round(amount) && !item.ber18 && !item.ber20.isZero())
        amountChanged(entry, item);
}

// Dereferences the employee, so it must not be reached for a contractor.
PayBasis payBasis(const EntryContext& entry)
{
    return loadPayBasis(entry.db(), *entry.employee, entry.months.ho);
}

Verdict checkEmployeeDays(const EntryContext& entry, const Zanber& item)
{
    const Berjogcm& title = entry.titleOf(item);
    const Bernap& month = entry.calendar();
    // The kind of title picks the limit. Redeemed leave is held to the leave in zan124 and zan126
    // even on an occasional item, while the calendar's limits bind monthly items only: with ho_00
    // at 21, a monthly item of 22 days is refused and an occasional one passes.
    const TitleKinds kinds = entry.rules.titles().kindsOf(title);
    if (kinds.has(SpecialTitle::LeaveRedemption)) {
        const Number leave = entry.employee->zan124 + entry.employee->zan126;
        if (item.ber29 > leave)
            return Refusal{title.jog11.toLower() + " max. " + formatPlain(leave, 0, 3) + " napra adható!"};
    } else if (kinds.has(SpecialTitle::PaidHoliday)) {
        if (item.ber18 && item.ber29 > month.ho_01)
            return Refusal{"A tárgyhóban max. " + formatPlain(month.ho_01, 0, 2) + " fizetett ünnepnap van!"};
    } else if (item.ber18 && item.ber29 > month.ho_00) {
        return Refusal{"A tárgyhóban max. " + formatPlain(month.ho_00, 0, 2) + " munkanap van!"};
    }
    return {};
}

bool isPricedInCurrency(const Zanber& item)
{
    // An item with a currency rate or sum gets its amount from there, so typing days must not
    // overwrite it.
    return !(item.ber33 + item.ber34).isZero();
}

Number payOfDays(const EntryContext& entry, const Zanber& item, const Number& percent)
{
    const Zantovar& employee = *entry.employee;
    const Bernap& month = entry.calendar();
    // A whole month earns the monthly salary as it stands, with no calculation by days. With 21
    // working days and one paid holiday, 21 days at 100 % count as whole only if zan123 is set;
    // otherwise berkalk works out the pay.
    const bool wholeMonth = percent == 100 && item.ber29 == month.ho_00 && (month.ho_01.isZero() || employee.zan123);
    if (wholeMonth && employee.zan134 == PayForm::Monthly)
        return employee.zan116;
    // Where the month has no payslip row yet, a blank one stands in. The three counters passed on
    // are the unpaid, leave and sick days.
    const Berlist payslip = entry.payslip().value_or(Berlist());
    return berkalk(entry.rules, payBasis(entry), item.ber29, percent, entry.titleOf(item),
                   payslip.blt27 + payslip.blt32 + payslip.blt33);
}

/// Nothing when the employee's data are not enough to tell.
std::optional<Number> payOfHours(const EntryContext& entry, const Zanber& item, const Number& percent)
{
    const Zantovar& employee = *entry.employee;
    // 10 hours at 150 % are 15 paid hours.
    const Number paidHours = item.ber31 * percent / 100;
    if (employee.zan134 == PayForm::Teacher)
        return paidHours * employee.zan55;
    if (PayForm::isHourly(employee.zan134))
        return paidHours * employee.zan116;

    // With 20 working days, no holiday and 8 hours a day this is 160 hours. A zero here or in the
    // salary gives no result, which also keeps the divisions below from dividing by zero;
    // moravalid turns it into a refusal.
    const Number hoursOfMonth = (entry.calendar().ho_00 + entry.calendar().ho_01) * employee.zan53;
    if ((hoursOfMonth * employee.zan116).isZero())
        return {};
    // With 160 hours in the month and a salary of 320 000, 15 paid hours earn 15 / 160 * 320 000 =
    // 30 000.
    if (entry.month() < law::absenceFeeFrom)
        return paidHours / hoursOfMonth * employee.zan116;
    // berkalk takes days, so 12 hours at 8 a day go in as 1.5. The plain hours are used here, not
    // paidHours, because the percent is passed separately and would otherwise count twice.
    return berkalk(entry.rules, payBasis(entry), item.ber31 / employee.zan53, percent, entry.titleOf(item));
}

void priceHoursInCurrency(const EntryContext& entry, Zanber& item, const Number& percent)
{
    // 10 hours at a rate of 20 and 150 % make 300.00 in the currency. currencyAmountLeft then
    // converts it, with Typed::Changed as its default, so ber34 must be set before that call.
    item.ber34 = round(item.ber31 * item.ber33 * percent / 100, 2);
    item.ber52 = percent;
    currencyAmountLeft(entry, item);
}

void priceDays(const EntryContext& entry, Zanber& item, const Number& percent)
{
    setAmount(entry, item, payOfDays(entry, item, percent));
    item.ber51 = percent;
}

/// The stored percent, while it differs from the title's own.
Number keptPercent(const EntryContext& entry, const Zanber& item, ColumnRef column, const Number& kept)
{
    // A kept percent of 0 means none is stored; titleChosen zeroes both percents so that a new
    // title brings its own.
    return entry.db().has(column) && kept > 0 ? kept : entry.titleOf(item).jog18;
}

/// Pay for time worked is regular pay of the month. An occasional item is made regular only by the user, since the
/// next month gets a copy of it.
void markRegular(Zanber& item)
{
    if (item.ber18)
        item.ber23 = true;
}

} // namespace

Verdict ber29valid(const EntryContext& entry, Zanber& item, const Number& percent, Typed typed)
{
    // The distance between the two New Year's Days is 365, or 366 in a leap year.
    const int daysOfYear = Date(entry.rules.ev() + 1, 1, 1) - Date(entry.rules.ev(), 1, 1);
    if (item.ber29 > daysOfYear)
        return Refusal{QString("Legfeljebb %1 napra adható !").arg(daysOfYear)};

    if (entry.contractor) {
        // Without typed days, the contractor's period supplies them, and that counts as a change
        // so that the tax follows. The branch returns before the employee checks, which need
        // entry.employee.
        if (item.ber29.isZero()) {
            countPeriodDays(item);
            typed = item.ber29.isZero() ? typed : Typed::Changed;
        }
        if (typed == Typed::Changed)
            recomputeTax(entry, item);
        fillPeriodEnd(item);
        return {};
    }
    if (Verdict refusal = checkEmployeeDays(entry, item))
        return refusal;
    // Zero days or a zero percent leave the earlier amount standing.
    if (typed == Typed::Changed && item.ber29 * percent > 0 && !isPricedInCurrency(item)) {
        priceDays(entry, item, percent);
        markRegular(item);
    }
    return {};
}

void telnapvalid(const EntryContext& entry, Zanber& item, const Number& percent, Typed typed)
{
    if (typed == Typed::Changed && item.ber29 > 0 && percent > 0 && !isPricedInCurrency(item))
        priceDays(entry, item, percent);
}

Verdict moravalid(const EntryContext& entry, Zanber& item, const Number& percent, Typed typed)
{
    if (item.ber31 <= 0 || percent <= 0)
        return {};
    // A teacher's zan53 holds the lessons of a week.
    const Number most = entry.employee->zan134 == PayForm::Teacher ? trunc(entry.employee->zan53 * 52 / 12)
                                                                   : entry.calendar().ho_00 * mostHoursADay;
    // A teacher with 20 lessons a week may have trunc(20 * 52 / 12) = 86 hours, anyone else in a
    // month of 21 working days 21 * 16 = 336. This is checked even when the box was not changed.
    if (item.ber18 && item.ber31 > most)
        return Refusal{"A tárgyhóban max. " + formatPlain(most, 0, 3) + " órára számfejthető kifizetés!"};
    if (typed == Typed::Unchanged)
        return {};

    // A rate together with a currency takes precedence over the pay in the employee's data. The
    // refusal at the end comes before any field is written.
    if (item.ber33 > 0 && !isBlank(item.ber32))
        priceHoursInCurrency(entry, item, percent);
    else if (const std::optional<Number> pay = payOfHours(entry, item, percent)) {
        setAmount(entry, item, *pay);
        item.ber52 = percent;
    } else
        return Refusal{"Adathiány miatt (napi munkaidö v. alapbér) nem számfejthetö !"};
    markRegular(item);
    return {};
}

Number performancePercent(const EntryContext& entry, const Zanber& item)
{
    return keptPercent(entry, item, &Zanber::ber51, item.ber51);
}

Number overtimePercent(const EntryContext& entry, const Zanber& item)
{
    return keptPercent(entry, item, &Zanber::ber52, item.ber52);
}

bool takesCurrency(const EntryContext& entry, const Zanber& item)
{
    // An occasional item may be in currency whatever its title; a monthly one needs a title with
    // this code.
    return !item.ber18 || entry.titleOf(item).jog16 == "ADD232";
}

Number exchangeRate(const EntryContext& entry, const Zanber& item)
{
    return isBlank(item.ber32) ? 0 : devarfo(entry.db(), item.ber32, entry.month().day(15));
}

void currencyRateLeft(const EntryContext& entry, Zanber& item, const Number& percent, Typed typed)
{
    // Without hours there is nothing to multiply the rate by, and a sum typed into ber34 stays as
    // it is.
    if (typed == Typed::Changed && item.ber33 > 0 && percent > 0 && item.ber31 > 0)
        priceHoursInCurrency(entry, item, percent);
}

void currencyAmountLeft(const EntryContext& entry, Zanber& item, Typed typed)
{
    if (typed == Typed::Changed)
        setAmount(entry, item, item.ber34 * exchangeRate(entry, item));
}

WorkedTime workedTime(const Rulebook& rules, const std::vector<Zanber>& items)
{
    WorkedTime total;
    for (const Zanber& item : items) {
        // A title at 100 % with 20 days and 160 hours counts in full, while 10 hours under a title
        // at exactly 50 % add nothing.
        if (rules.titles().title(item.ber27).jog18 > 50) {
            total.days += item.ber29;
            total.hours += item.ber31;
        }
    }
    return total;
}

} // namespace zan::entry
