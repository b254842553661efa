#include "core/text.h"
#include "payroll/rules/contributions.h"
#include "payroll/rules/unpaid_days.h"
#include "payroll/run/item_list.h"
#include "payroll/run/phases.h"
#include "payroll/run/terms.h"

namespace zan::run {
namespace {

/// ho_08 and ho_10 are not among these: they may have been typed in.
constexpr Number Berall::*computedTotals[] = {
    &Berall::ho_01, &Berall::ho_09, &Berall::ho_11, &Berall::ho_12, &Berall::ho_13, &Berall::ho_14,
    &Berall::ho_15, &Berall::ho_16, &Berall::ho_17, &Berall::ho_18, &Berall::ho_19, &Berall::ho_20,
    &Berall::ho_21, &Berall::ho_22, &Berall::ho_23, &Berall::ho_24, &Berall::ho_25, &Berall::ho_26,
    &Berall::ho_27, &Berall::ho_28, &Berall::ho_29, &Berall::ho_30,
};

void startTotals(PayrollState& s)
{
    s.totals.all11 = s.employee.zan11;
    s.totals.ho_00 = s.month.text();
    for (const auto column : computedTotals)
        s.totals.*column = 0;
    s.totals.ho_09 = s.grade.besorolas;
    if (s.terms.nyugdijas && law::pensionCountsAsIncome(s.month))
        s.totals.ho_10 = s.pension.hnyugdij;
}

/// A payslip begins with nothing but what people enter on it.
Berlist enteredPartOf(const Berlist& stored, const Berall& storedTotals, bool withWorkingDays)
{
    Berlist payslip;
    payslip.recno = stored.recno;
    if (withWorkingDays) {
        payslip.blt27 = enteredUnpaidDays(stored, storedTotals);
        payslip.blt32 = stored.blt32;
    }
    payslip.blt33 = stored.blt33;
    payslip.blt34 = stored.blt34;
    payslip.blt40 = stored.blt40;
    payslip.blt47 = stored.blt47;
    payslip.blt193a = stored.blt193a;
    return payslip;
}

void startPayslip(PayrollState& s, const Berall& storedTotals)
{
    Berlist& payslip = s.payslip;
    const int storedMethod = payslip.blt132;
    payslip = enteredPartOf(payslip, storedTotals, !s.terms.lldiaktag);

    payslip.blt11 = s.employee.zan11;
    payslip.blt00 = s.month.text();
    payslip.blt10 = s.basis.request.posting.text();
    payslip.blt28 = s.basis.request.mode == RunMode::MidMonth;
    payslip.blt12 = s.grade.besorolas;
    payslip.blt29 = s.munkaszam;
    payslip.blt46 = s.employee.zan46;
    payslip.blt53 = s.employee.zan53;
    payslip.blt132 = s.grade.isStored && storedMethod != 0 ? storedMethod : s.employee.zan132;
    payslip.blt134 = s.employee.zan134;
}

QString firstWorkNumber(const PayrollState& s)
{
    if (!isBlank(s.employee.zan136))
        return s.employee.zan136;
    return zeroPadded(s.ev % 100, 2) + (s.par.par_mszaut ? QString("9999") : zeroPadded(s.employee.zan48, 2));
}

/// The payslip has room for one interval: the long absence, the days before entry or the days after exit.
void enterAbsenceInterval(PayrollState& s)
{
    const Zantovar& employee = s.employee;
    Berlist& payslip = s.payslip;

    const Date from = std::max(employee.zan65, s.hoeleje);
    const Date to = employee.zan66.isEmpty() ? s.hovege : std::min(employee.zan66, s.hovege);
    if (!employee.zan65.isEmpty() && from <= to) {
        payslip.blt35 = from;
        payslip.blt36 = to;
        payslip.blt37 = employee.zan67;
    }

    if (s.terms.belep) {
        payslip.blt35 = s.hoeleje;
        payslip.blt36 = employee.zan43 - 1;
    } else if (s.terms.kilep) {
        const Date afterExit = employee.zan44 + 1;
        payslip.blt35 = payslip.blt35.isEmpty() ? afterExit : std::min(payslip.blt35, afterExit);
        payslip.blt36 = s.hovege;
    }
}

Number foreignCurrencyDays(const PayrollState& s)
{
    Number days;
    for (const Zanber& item : s.rows.items)
        days += when(!item.ber18 && !item.ber21 && !isBlank(item.ber32), item.ber29);
    return days;
}

/// Time-proportional allowances are shares of the person's month, and the base pay of one not paid by the hour is
/// as well. The days missed are counted on the same footing as the month's: with the holidays where they are working
/// days of his month, and without them where they are not, so that a holiday missed is no day of the month missed.
void countDaysOfPay(const PayrollState& s, Days& days)
{
    days.ofMonth = s.terms.payableDays();
    days.missed = days.nap;
    if (!holidaysAreWorkingDays(s, s.terms.alkmin)) {
        const MissingDays missing =
            hiany_nap(s.rules.calendar(), s.employee, s.month.number(), s.history.absences, PaidHolidays::LeftOut);
        days.missed = max(missing.working, s.payslip.blt27);
    }
}

Number basePayDays(const PayrollState& s, const Days& days)
{
    if (s.client.tiremo && s.terms.lnaptari)
        return days.naptari_nap - days.nnap;
    const bool byTheHour = PayForm::isGradedByTheHour(s.employee.zan134);
    if (isApprentice(s, s.terms.alkmin) || (s.client.korvet && !byTheHour)) {
        // He is paid the working days that he did not miss, and the holiday pay of a monthly worker takes its days
        // off them.
        return max(days.ofMonth - days.missed - days.dnap, Number());
    }
    // One paid by the hour is paid the hours of the days he worked and, as holiday pay, those of the holidays, also
    // where the holidays are no working days of his month. The missing days count the holidays missed, and the
    // holiday pay takes the others off again.
    const Number daysOfMonth = byTheHour ? s.terms.napok + s.basis.calendar.ho_01 : days.ofMonth;
    return daysOfMonth - days.nap - days.dnap;
}

} // namespace

void undoEarlierRun(PayrollState& s)
{
    const auto isBenefit = [](const Zanber& item) { return item.ber24 && !item.ber18 && !item.ber23; };
    std::ranges::copy_if(s.rows.items, std::back_inserter(s.earlierBenefits), isBenefit);
    std::erase_if(s.rows.items, [&](const Zanber& item) { return isBenefit(item) || (item.ber24 && item.ber18); });

    for (Zanber* item : monthlyItems(s)) {
        item->ber17 = false;
        item->ber22 = 0;
    }
}

void startRows(PayrollState& s)
{
    s.munkaszam = firstWorkNumber(s);
    const Berall storedTotals = s.totals;
    startTotals(s);
    startPayslip(s, storedTotals);
    enterAbsenceInterval(s);
}

Days countDays(PayrollState& s)
{
    const Calendar& calendar = s.rules.calendar();
    const MissingDays missing = hiany_nap(calendar, s.employee, s.month.number(), s.history.absences);

    Days days;
    days.naptari_nap = s.month.days();
    days.nap = max(missing.working, s.payslip.blt27);
    days.nnap = missing.calendar;
    days.dnap = foreignCurrencyDays(s);
    const Number holidays = when(!isApprentice(s, s.terms.alkmin), unnep_nap(calendar, s.employee, s.month.number()));
    countDaysOfPay(s, days);
    days.autonap = basePayDays(s, days);

    s.totals.ho_01 = s.payslip.blt27; // what was entered, which the payslip's count covers from now on
    s.payslip.blt27 = days.nap;
    s.payslip.blt42 = days.nnap;
    s.payslip.blt31 = holidays;
    if (law::lumpHealthContribution.contains(s.month) && s.terms.alapjog.jog20 && s.terms.alapjog.jog17)
        s.payslip.blt38 = eujar(s.par, s.ev, s.employee.zan53, days.naptari_nap, {days.nnap, days.nnap});
    return days;
}

} // namespace zan::run
