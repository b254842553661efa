/*
 * Derives an employee's dependent pay fields: captions and units, the hourly fee, the contribution
 * base zan63, the work number and the averages. The functions change the row passed to them and
 * save nothing, so storing it is left to the caller. The `…Entered` functions expect the new value
 * already in the row and the old one in `before`. Monthly pay and the raised minimum are worked
 * out by two shared helpers, so the toggle and the group setting reach the same amounts.
 */
#include "payroll/employees/pay_data.h"

#include "core/prompter.h"
#include "core/text.h"
#include "payroll/rules/law.h"
#include "payroll/rules/rulebook.h"

namespace zan::employees {
namespace {

using namespace std::chrono_literals;

// Shorter daily hours are counted as this many when the minimum is prorated.
constexpr int leastCountedHours = 4;
/// This account of wage costs is broken down by unit, in one further digit.
constexpr QStringView accountByUnit = u"5211";
// Subtracted from the unit number to get the digit: unit 3 gives 1, while unit 2 gives 0 and so no
// digit.
constexpr int unitWithoutDigit = 2;

Number monthlyBase(const Zantovar& employee)
{
    // Pay graded by the hour is multiplied up to a month by the daily hours; other pay is taken as
    // monthly already.
    return PayForm::isGradedByTheHour(employee.zan134)
               ? employee.zan116 * law::workingDaysOfAverageMonth * employee.zan53
               : employee.zan116;
}

/// The pay, but at least the part of a full-timer's minimum that falls on the daily hours.
Number raisedBase(const Zantovar& employee, const Number& fullTimeMinimum)
{
    const Number hours = employee.zan53.isZero() ? law::fullTimeHours : employee.zan53;
    // With a full time of 8 hours, 6 hours give 6/8, 2 hours give 4/8, and 12 hours give 12/12, so
    // long hours do not raise the minimum. Missing hours count as full time.
    const Number share = max(hours, leastCountedHours) / max(employee.zan53, law::fullTimeHours);
    return round(max(monthlyBase(employee), fullTimeMinimum * share));
}

} // namespace

QString basePayUnit(const Zantovar& employee)
{
    return PayForm::isGradedByTheHour(employee.zan134) ? "Ft/óra" : "Ft/hó";
}

QString absenceFeeUnit(const Zantovar& employee)
{
    return PayForm::isGradedByTheHour(employee.zan134) || employee.zan134 == PayForm::MonthlyInShifts ? "Ft/óra"
                                                                                                      : "Ft/nap";
}

QString hoursCaption(const Zantovar& employee)
{
    return employee.zan134 == PayForm::Teacher ? "Heti kötelező óraszám:" : "Napi munkaidő hossza:";
}

void computeHourlyFee(Zantovar& employee)
{
    // Weekly hours become monthly ones: 24 * 52 / 12 = 104, so a pay of 416000 gives a fee of
    // 4000. The `applies` test also prevents a division by zero, and everybody else's fee is reset
    // to 0.
    const Number monthlyHours = employee.zan53 * 52 / 12;
    const bool applies = employee.zan134 == PayForm::Teacher && monthlyHours > 0;
    employee.zan55 = applies ? round(employee.zan116 / monthlyHours) : 0;
}

void basePayEntered(Zantovar& employee, const Number& before, Prompter& prompter)
{
    computeHourlyFee(employee);
    // A base equal to the old pay moves with it: 300000 raised to 320000 takes zan63 along. A base
    // that differed is kept, and the user is only notified.
    if (before == employee.zan63) {
        employee.zan63 = employee.zan116;
        prompter.notice("Járulék alap módosítva!");
    } else if (employee.zan116 != employee.zan63) {
        prompter.notice("Járulék alap módosítás?");
    }
}

void hoursEntered(Zantovar& employee, const Number& before, Prompter& prompter)
{
    computeHourlyFee(employee);
    // Hours filled in for the first time, from zero, are no change to report.
    if (!before.isZero() && before != employee.zan53)
        prompter.notice("A változás dátumát is módosítsa a lapon a T1041-es feladáshoz!", 5s);
}

void titleChosen(const Rulebook& rules, Zantovar& employee)
{
    const QString account = trimRight(rules.titles().title(employee.zan133).jog41);
    if (account.isEmpty())
        return;
    // For 2024, account 5211 and unit 5 the result is "24" + "5211" + "3". The padding keeps two
    // digits for years such as 2009.
    employee.zan136 = zeroPadded(rules.ev() % 100, 2) + account;
    // A unit beyond the ninth has no digit of its own, and stays on the account itself.
    if (const int digit = employee.zan48 - unitWithoutDigit;
        account.startsWith(accountByUnit) && digit > 0 && digit <= 9)
        employee.zan136 += QString::number(digit);
}

bool isAverageOfQuarters(const Zantovar& employee)
{
    const std::array quarters = {employee.zan107, employee.zan108, employee.zan109, employee.zan110};
    // Counts the quarters that are not zero: with three filled, a zan105 of 3 means quarters, and
    // 9 means months.
    return employee.zan105 == std::ranges::count(quarters, false, &Number::isZero);
}

Number monthlyAverage(const Zantovar& employee, int ev)
{
    return employee.zan104 == QString::number(ev) ? employee.zan111 : employee.zan106;
}

Number dailyAverage(const Zantovar& employee)
{
    return round(employee.zan106 / law::workingDaysOfAverageMonth);
}

void toggleContributionBase(Zantovar& employee, const Number& minimumWage)
{
    const Number pay = round(monthlyBase(employee));
    // The current base decides the direction. With pay 300000 and minimum wage 250000, a
    // full-timer's base goes from 300000 to 500000, and the next call brings it back. Any other
    // base, such as one typed in, goes to the pay first.
    if (employee.zan63 == pay) {
        employee.zan63 = raisedBase(employee, 2 * minimumWage);
        employee.zan61 = {};
        return;
    }
    employee.zan63 = pay;
    // A base below the double minimum needs a starting date; one already entered is kept,
    // otherwise the start of employment serves.
    if (employee.zan61.isEmpty() && pay < 2 * minimumWage)
        employee.zan61 = employee.zan43;
}

void setContributionBase(const Rulebook& rules, Zantovar& employee, ContributionBase base, const Number& minimumWage)
{
    if (employee.zan64 > noItem)
        return;
    if (base == ContributionBase::DeclaredPay) {
        employee.zan63 = round(monthlyBase(employee));
        employee.zan61 = law::declaredBaseFrom.firstDay();
        return;
    }
    Number minimum;
    // January decides for the whole year whether the minimum depends on the occupation. Without a
    // job chosen there is no minimum to look up, so the employee stays unchanged.
    if (law::minimumBaseByOccupation.contains(rules.month(1))) {
        if (employee.zan49 <= noItem)
            return;
        minimum = Number::parseLeading(trim(rules.dictionaries().item(Dictionary::Job, employee.zan49).kod41));
    }
    // A zero minimum means that no amount by occupation was found, and twice the minimum wage
    // takes its place.
    employee.zan63 = raisedBase(employee, minimum.isZero() ? 2 * minimumWage : minimum);
    employee.zan61 = {};
}

QString proposedAbsenceFeeMonth(const Zantovar& employee, int ev)
{
    // For 2024, "202403" proposes "03"; a month of another year, or none, proposes "01".
    return employee.zan113.startsWith(QString::number(ev)) ? employee.zan113.right(2) : "01";
}

std::optional<Month> parseAbsenceFeeMonth(const QString& answer, int ev)
{
    const QString digits = trim(answer);
    const int month = digits.right(2).toInt();
    // The digit test is needed besides the range test, since toInt would accept "+3" as 3. "3"
    // fails by length and "202413" by its month.
    if (!isDigits(digits) || (digits.size() != 2 && digits.size() != 6) || month < 1 || month > 12)
        return {};
    return Month(digits.size() == 6 ? digits.left(4).toInt() : ev, month);
}

} // namespace zan::employees
