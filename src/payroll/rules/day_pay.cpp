/*
 * Prices a number of days under a pay title from an employee's base pay and allowances.
 * loadPayBasis gathers the input, then berkalk or shareOfPay builds a DayPay for one call and asks
 * for its amount. The constructor settles the days, plain and weighted. amount() chooses the base,
 * prices the hours of hourly workers apart, and divides the rest by thirty, by the general monthly
 * hours or by the month's days; the first rule that fits decides. DayPay refers to its arguments
 * without copying them, so they must outlive it.
 */
#include "payroll/rules/day_pay.h"

#include "payroll/rules/law.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/rulebook.h"

namespace zan {
namespace {

/// The hours of the general working month, at eight hours a day.
constexpr int generalMonthHours = 174;

/// One call of berkalk().
class DayPay {
public:
    // Members are set in the order of their declaration: m_weightedDays starts from m_paidDays,
    // and the body needs m_kinds. 2 days at 50 percent are 1 paid day.
    DayPay(const Rulebook& rules, const PayBasis& basis, const Number& days, const Number& percent,
           const Berjogcm& title, bool additions = true)
        : m_rules(rules),
          m_basis(basis),
          m_employee(basis.employee),
          m_month(rules.month(basis.month)),
          m_title(title),
          m_kinds(rules.titles().kindsOf(title)),
          m_paidDays(days * percent / 100),
          m_weightedDays(m_paidDays),
          m_additions(additions)
    {
        if (additions && days > 0 && percent > 0 && isLeaveOrHoliday()) {
            const QString& extra = rules.dictionaries().item(Dictionary::PayForm, m_employee.zan134).kod41;
            // An extra of 10 turns 5 paid days into 5.5 weighted ones.
            m_weightedDays *= 1 + Number::parseLeading(extra) / 100;
        }
    }

    Number amount(const std::optional<Number>& daysUsed) const
    {
        const Number ownBase = m_basis.gradePay > 0 ? m_basis.gradePay : m_employee.zan116;
        const bool byAbsenceFee = m_month >= law::absenceFeeFrom && isLeaveOrHoliday() && m_employee.zan112 > 0;
        // The fee is hourly: paid days times daily hours times zan112. It takes the unweighted
        // days, so the pay form's extra does not raise it.
        const Number absenceFeePay = byAbsenceFee ? round(m_paidDays * m_employee.zan53 * m_employee.zan112) : 0;
        if (byAbsenceFee && isHourly())
            return absenceFeePay;

        // The stored average replaces base and allowances together.
        Bases bases = usesStoredAverage() ? Bases{m_employee.zan111} : withAllowances(ownBase);
        Number hoursPay;
        if (isHourly()) {
            // The hours pay for the base itself; what is left to price by the day is the allowances.
            hoursPay = round(m_weightedDays * m_employee.zan53 * ownBase);
            // Safe to take off because usesStoredAverage() is false for hourly workers, so the sum
            // began with ownBase.
            bases.absence -= ownBase;
        } else if (m_employee.zan134 == PayForm::MonthlyInShifts && m_additions) {
            // The shift part comes on top of the days priced below, and is 0 where the absence fee
            // does not apply.
            hoursPay = absenceFeePay;
        }

        // For these persons a day is a thirtieth of the base, whatever the title or the calendar.
        // This must precede the title rules.
        if (m_employee.zan123)
            return hoursPay + round(m_weightedDays * bases.absence / 30);
        if (law::generalHoursDivisor.contains(m_month) && !m_kinds.has(SpecialTitle::Holiday)
            && !countsIntoAbsencePay())
            return hoursPay + byGeneralHours(bases.absence);
        return byTitle(hoursPay, bases, daysUsed);
    }

private:
    // Despite its name, `absence` is also the base for overtime and supplements.
    struct Bases {
        Number absence;
        Number premium; ///< Of the wendrik premium scheme.
    };

    bool isLeaveOrHoliday() const { return m_kinds.has(SpecialTitle::Leave) || m_kinds.has(SpecialTitle::Holiday); }
    bool countsIntoAbsencePay() const { return m_title.jog10 > noTitle && m_title.jog19; }

    bool isHourly() const
    {
        // PerformanceInShifts moves over to hourly pricing once the absence fee exists, and from
        // then on no longer uses the stored average.
        const int form = m_employee.zan134;
        return PayForm::isHourly(form) || (form == PayForm::PerformanceInShifts && m_month >= law::absenceFeeFrom);
    }

    bool usesStoredAverage() const
    {
        const int form = m_employee.zan134;
        const bool byPerformance = form == PayForm::Performance || form == PayForm::PerformanceInShifts;
        // Last year's average serves until the first quarter has one of its own.
        const int year = m_employee.zan104.toInt();
        // An average of 2010 serves in all of 2010 and until March 2011, but not in April.
        const bool isCurrent = year == m_month.year() || (year == m_month.year() - 1 && m_month.number() <= 3);
        return byPerformance && !isHourly() && isCurrent && m_employee.zan111 > 0;
    }

    // The order of the allowances matters. With a base of 200 000 and allowances of 10 and 5
    // percent, the first adds 20 000 and the second 5 percent of 220 000, so 11 000, making 231
    // 000.
    Bases withAllowances(const Number& ownBase) const
    {
        Bases bases{ownBase};
        const bool wendrik = m_rules.switches().wendrik;
        if (wendrik && m_kinds.has(SpecialTitle::HolidayAsWritten))
            return bases;

        // Decides which flag admits an allowance to the base: jog19 where the column exists, else
        // jog17 on wage titles. Under wendrik, jog19 leads to the separate premium base instead.
        const bool byAbsenceFlag = !wendrik && m_rules.db().has(&Berjogcm::jog19);
        // A percentage is taken of the base as the earlier allowances have raised it; of an hourly rate, of the
        // month's pay at that rate, since the allowances are monthly amounts.
        Number ofPercent = isHourly() ? ownBase * m_employee.zan53 * daysOfMonth(pricedHolidays()) : ownBase;
        for (const Zanpot& allowance : m_basis.allowances) {
            // An allowance must last to the end of the month to count; one that ends a day earlier
            // is left out whole.
            const bool expired = !allowance.pot13.isEmpty() && allowance.pot13 < m_month.lastDay();
            if (expired || allowance.pot11 <= noTitle)
                continue;
            const Berjogcm& title = m_rules.titles().title(allowance.pot11);
            // The fixed amount and the percentage do not add up; the greater one counts.
            const Number amount = max(allowance.pot12, ofPercent * allowance.pot14 / 100);
            if (byAbsenceFlag ? title.jog19 : isWageType(title) && title.jog17) {
                bases.absence += amount;
                ofPercent += amount;
            } else if (wendrik && title.jog19 && !m_kinds.has(SpecialTitle::SickPayAsWritten))
                bases.premium += amount;
        }
        return bases;
    }

    Number byGeneralHours(const Number& base) const
    {
        // Other pay forms get nothing here. For an hourly worker the hours are already in
        // hoursPay.
        const bool applies = m_employee.zan134 == PayForm::Monthly || m_employee.zan134 == PayForm::Performance;
        return applies ? round(m_weightedDays * base * 8 / generalMonthHours) : 0;
    }

    Number byTitle(const Number& hoursPay, const Bases& bases, const std::optional<Number>& daysUsed) const
    {
        const bool isMonthly = m_employee.zan134 == PayForm::Monthly || m_employee.zan134 == PayForm::MonthlyInShifts;
        // Overtime uses the unweighted days. One hour of an eight-hour worker is 0.125 day, so a
        // base of 174 000 gives 1 000.
        if (isMonthly && m_kinds.has(SpecialTitle::Overtime))
            return hoursPay + round(m_paidDays * bases.absence * 8 / generalMonthHours);

        if (m_rules.switches().wendrik && m_kinds.has(SpecialTitle::LeaveAsWritten) && daysUsed) {
            const Number monthDays = daysOfMonth(PaidHolidays::Counted);
            // The premium is spread over the days actually worked. With 21 days in the month, 6 of
            // them used and a premium base of 30 000, each leave day gets 2 000. No worked day
            // means no premium, which also avoids dividing by zero.
            const Number worked = monthDays - *daysUsed;
            const Number premium = worked.isZero() ? 0 : round(m_weightedDays * bases.premium / worked);
            return hoursPay + round(m_weightedDays * bases.absence / monthDays) + premium;
        }
        if (m_kinds.has(SpecialTitle::Supplement))
            return hoursPay + round(m_weightedDays * m_employee.zan53 * bases.absence / generalMonthHours);
        // Severance at the hourly fee replaces the whole amount, hoursPay included.
        if (m_kinds.has(SpecialTitle::Severance) && m_employee.zan112 > 0)
            return round(m_weightedDays * m_employee.zan112);

        // The divisor matches the day count that withAllowances() used for hourly rates. At 1 000
        // an hour, 8 hours and 21 days, a 10 percent allowance is 16 800 a month, which comes back
        // here as 800 a day.
        return hoursPay + round(m_weightedDays * bases.absence / daysOfMonth(pricedHolidays()));
    }

    PaidHolidays pricedHolidays() const
    {
        return m_rules.switches().korvet ? PaidHolidays::LeftOut : PaidHolidays::Counted;
    }

    Number daysOfMonth(PaidHolidays holidays) const
    {
        const Bernap& row = m_rules.calendar().month(m_month.number());
        const Number days = row.ho_00 + (holidays == PaidHolidays::Counted ? row.ho_01 : 0);
        // The result is used as a divisor, so an unfilled calendar month must stop the
        // calculation.
        if (days.isZero())
            throw Error(QString("A számfejtési naptárban a(z) %1. hónapnak nincs munkanapja!").arg(m_month.toString()));
        return days;
    }

    const Rulebook& m_rules;
    const PayBasis& m_basis;
    const Zantovar& m_employee;
    Month m_month;
    const Berjogcm& m_title;
    TitleKinds m_kinds;
    Number m_paidDays;     ///< The days at their percent.
    Number m_weightedDays; ///< The same with the pay form's multiplier for paid absence.
    bool m_additions;      ///< Leave and holidays get the pay form's premium and a monthly worker's shift part
};

} // namespace

PayBasis loadPayBasis(const Database& db, const Zantovar& employee, int month)
{
    const auto payslip = findPayslip(db, employee.zan11, month);
    return {employee, month, payslip ? payslip->blt12 : 0,
            db.from<Zanpot>().where(&Zanpot::zan11, employee.zan11).all()};
}

Number berkalk(const Rulebook& rules, const PayBasis& basis, const Number& days, const Number& percent,
               const Berjogcm& title, const std::optional<Number>& daysUsed)
{
    return DayPay(rules, basis, days, percent, title).amount(daysUsed);
}

Number shareOfPay(const Rulebook& rules, const PayBasis& basis, const Number& days, const Number& percent,
                  const Berjogcm& title, const std::optional<Number>& daysUsed)
{
    return DayPay(rules, basis, days, percent, title, false).amount(daysUsed);
}

} // namespace zan
