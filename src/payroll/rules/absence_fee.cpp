/*
 * Averages past pay into a fee per day or per hour, over a window of six months that may reach
 * into the previous year. tavdij() makes one AbsenceFee per call, and compute() picks the formula
 * by pay form. The formulas walk the months of pastMonths() and the pay items of forEachItem().
 * The hourly ones gather m_hours on the way, which tavdij() reads afterwards for zan140, so
 * compute() has to run before hours(). The employee row is written only once a fee is known.
 */
#include "payroll/rules/absence_fee.h"

#include "core/format.h"
#include "core/text.h"
#include "payroll/rules/periods.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/rulebook.h"

namespace zan {
namespace {

constexpr int monthsAveraged = 6;
/// The shift supplement counts once it is paid for this share of the hours.
constexpr int shiftSharePercent = 30;

QString amountText(const Number& amount)
{
    return formatPlain(amount, 0, 10);
}

QString daysText(const Number& days)
{
    return formatPlain(days, 0, 3);
}

/// A month to average, with the tables and the employee row of the year that holds it.
struct PastMonth {
    // Both are references, so the rulebook and the employee row must outlive the list of months.
    const Rulebook& books;
    const Zantovar& employee;
    Month month;
    bool isPreviousYear;

    bool hasPayslip() const { return findPayslip(books.db(), employee.zan11, month.number()).has_value(); }
    /// The title is one of the titles given.
    bool isBasePay(const Titles& titles, const Berjogcm& title) const
    {
        // Either the title that this year's employee row names in zan133, or one marked as base
        // pay.
        return title.jog10 == employee.zan133 || titles.is(title, SpecialTitle::BasePay);
    }
};

struct HourTotals {
    Number basePay;
    Number baseHours;
    Number shiftPay;
    Number shiftHours;

    // With 960 base hours the limit is 288 shift hours: 288 * 100 equals 960 * 30, and equality
    // counts. Multiplying instead of dividing also allows zero base hours, so callers must check
    // baseHours before they divide by it.
    bool shiftCounts() const { return shiftHours > 0 && shiftHours * 100 >= baseHours * shiftSharePercent; }
};

/// One call of tavdij().
class AbsenceFee {
public:
    AbsenceFee(const Rulebook& rules, const Zantovar& employee, Month upTo, QStringList* trace)
        : m_rules(rules), m_employee(employee), m_upTo(upTo), m_trace(trace)
    {
    }

    /// Nothing where the pay form has no fee, or there is nothing to divide by.
    std::optional<Number> compute()
    {
        note(trim(m_employee.zan12) + " részére számfejtett bértételek");
        switch (m_employee.zan134) {
        case PayForm::Monthly:
        case PayForm::Performance: return dailyFee();
        case PayForm::Hourly:
        case PayForm::HourlyInShifts:
        case PayForm::MonthlyInShifts: return hourlyFee();
        case PayForm::PerformanceInShifts: return performanceFee();
        default: return {};
        }
    }

    const HourTotals& hours() const { return m_hours; }

private:
    bool isPerformanceInShifts() const { return m_employee.zan134 == PayForm::PerformanceInShifts; }

    /// Newest first.
    std::vector<PastMonth> pastMonths()
    {
        // Performance pay in shifts leaves out the month `upTo` itself and averages the six before
        // it.
        const int last = m_upTo.number() - (isPerformanceInShifts() ? 1 : 0);
        const int first = last - monthsAveraged + 1;
        std::vector<PastMonth> months;
        // Months below 1 belong to the previous year. For March, `first` is -2, so the list is 3,
        // 2, 1 and then 12, 11, 10 of the year before; for June, `first` is 1 and this becomes 13,
        // which takes none.
        int firstOfPreviousYear = first + 12;
        if (m_upTo.year() == m_rules.ev() || isPerformanceInShifts() || first < 1) {
            for (int number = last; number >= std::max(first, 1); --number)
                months.push_back({m_rules, m_employee, {m_upTo.year(), number}, false});
        } else if (last == 12) {
            // When `upTo` is December of a year other than the rulebook's, the whole window, 12
            // down to 7, is read from the previous year's tables.
            firstOfPreviousYear = first;
        }

        // The previous year is asked for only when the window reaches into it. Without its tables,
        // or without the employee in them, the average rests on the months already listed.
        const Rulebook* previous = firstOfPreviousYear <= 12 ? m_rules.previousYear() : nullptr;
        if (previous && (m_lastYearsEmployee = findEmployee(previous->db(), m_employee.zan11))) {
            for (int number = 12; number >= firstOfPreviousYear; --number)
                months.push_back({*previous, *m_lastYearsEmployee, previous->month(number), true});
        }
        return months;
    }

    /// The titles of both years are looked up among this year's.
    template <class Visit>
    void forEachItem(const PastMonth& past, Visit visit) const
    {
        for (const Zanber& item : itemsOf(past.books.db(), m_employee.zan11, past.month.number())) {
            // Items whose title is not found are passed over, so they add neither pay nor time.
            if (const Berjogcm* title = m_rules.titles().find(item.ber27))
                visit(item, *title);
        }
    }

    bool isEmployedThroughout(const PastMonth& past) const
    {
        // A month in which zan43 or zan44 falls is a partial one and does not count, even though
        // it overlaps the employment.
        const Month month = past.books.month(past.month.number());
        return overlaps(m_employee.zan43, m_employee.zan44, past.month) && !month.contains(m_employee.zan43)
               && !month.contains(m_employee.zan44);
    }

    std::optional<Number> dailyFee()
    {
        Number pay;
        Number days;
        for (const PastMonth& past : pastMonths()) {
            // A member is paid for calendar days.
            const bool isMember = past.employee.zan123;
            // A full month without a payslip still enters the average, with the wage of zan116 and
            // the month's days, so that a fee can be computed before payroll is run for it.
            if (isEmployedThroughout(past) && !past.hasPayslip()) {
                const Bernap& row = past.books.calendar().month(past.month.number());
                const Number monthDays = isMember ? past.month.days() : row.ho_00 + row.ho_01;
                pay += past.employee.zan116;
                days += monthDays;
                note(past, "nem számfejtett alapbér", past.employee.zan116, daysText(monthDays) + " napra");
            }
            forEachItem(past, [&](const Zanber& item, const Berjogcm& title) {
                // Base pay counts even where its title lacks the jog19 mark that other titles
                // need.
                if (!title.jog19 && !past.isBasePay(m_rules.titles(), title))
                    return;
                pay += item.ber14;
                // An item without days adds its amount only, and so raises the daily average.
                if (item.ber29 > 0)
                    days += isMember ? past.month.days() : item.ber29;
                note(past, title.jog11, item.ber14, daysText(item.ber29) + " napra");
            });
        }
        if (days.isZero())
            return {};
        // Pay of 600,000 over 120 days gives a fee of 5,000.
        const Number fee = round(pay / days);
        note(resultHeading() + ":" + amountText(pay) + "/" + daysText(days) + "=" + amountText(fee));
        return fee;
    }

    // Adds to m_hours without clearing it, so it may run only once per object; a second run would
    // double the totals.
    void collectHours()
    {
        for (const PastMonth& past : pastMonths()) {
            // Months of the previous year need full employment. Those of this year need a payslip,
            // except for performance pay in shifts, which takes them all.
            if (past.isPreviousYear ? isEmployedThroughout(past) : isPerformanceInShifts() || past.hasPayslip())
                forEachItem(past, [&](const Zanber& item, const Berjogcm& title) { addHours(past, item, title); });
        }
    }

    void addHours(const PastMonth& past, const Zanber& item, const Berjogcm& title)
    {
        if (!title.jog19)
            return;
        Number hours = item.ber31;
        if (m_rules.titles().is(title, SpecialTitle::ShiftAllowance)) {
            m_hours.shiftPay += item.ber14;
            m_hours.shiftHours += hours;
        } else {
            m_hours.basePay += item.ber14;
            // Pay of any counted title goes into basePay, but only base pay with days adds hours.
            // Other titles thus raise the pay without enlarging the divisor, and leave here
            // without a trace line.
            if (!past.isBasePay(m_rules.titles(), title) || item.ber29 <= 0)
                return;
            // Where only days were recorded, hours come from zan53 of that year's row: 20 days at
            // 8 make 160. Performance pay in shifts keeps the zero.
            if (hours.isZero() && !isPerformanceInShifts())
                hours = item.ber29 * past.employee.zan53;
            m_hours.baseHours += hours;
        }
        if (!isPerformanceInShifts())
            note(past, title.jog11, item.ber14, amountText(hours) + " óra");
    }

    std::optional<Number> hourlyFee()
    {
        collectHours();
        // MonthlyInShifts gets the shift part alone, so its fee is 0 when the shift hours stay
        // below the share.
        const bool withBasePay = m_employee.zan134 != PayForm::MonthlyInShifts;
        const Number basePay = withBasePay ? m_employee.zan116 : 0;
        if (!m_hours.shiftCounts()) {
            note(resultHeading() + " 30% alatt :" + amountText(basePay));
            return basePay;
        }
        // shiftCounts() holds with zero base hours if there are any shift hours, so the divisor
        // needs its own check.
        if (m_hours.baseHours.isZero())
            return {};
        // A base of 1,200 with shift pay of 96,000 over 960 base hours gives 1,200 + 100 = 1,300.
        const Number fee = basePay + round(m_hours.shiftPay / m_hours.baseHours);
        note(resultHeading().leftJustified(45) + ":" + (withBasePay ? amountText(basePay) + "+" : QString())
             + amountText(m_hours.shiftPay) + "/" + amountText(m_hours.baseHours) + "=" + amountText(fee));
        return fee;
    }

    std::optional<Number> performanceFee()
    {
        collectHours();
        if (m_hours.baseHours.isZero())
            return {};
        // Shift pay is spread over the base hours, not the shift hours, and each quotient is
        // rounded before the two are added.
        const Number shiftPart = m_hours.shiftCounts() ? round(m_hours.shiftPay / m_hours.baseHours) : 0;
        return round(m_hours.basePay / m_hours.baseHours) + shiftPart;
    }

    QString resultHeading() const { return trim(m_employee.zan12) + " részére számított távolléti díj"; }

    void note(const QString& line)
    {
        if (m_trace)
            *m_trace << line;
    }

    void note(const PastMonth& past, const QString& what, const Number& amount, const QString& time)
    {
        note(" " + past.month.toString() + " hóban " + trim(what) + ": " + amountText(amount) + time);
    }

    const Rulebook& m_rules;
    const Zantovar& m_employee;
    Month m_upTo;
    QStringList* m_trace;
    // Kept in the object because the PastMonth entries of the previous year refer to it.
    std::optional<Zantovar> m_lastYearsEmployee;
    HourTotals m_hours;
};

} // namespace

bool tavdij(const Rulebook& rules, Zantovar& employee, Month upTo, QStringList* trace)
{
    AbsenceFee computation(rules, employee, upTo, trace);
    const std::optional<Number> fee = computation.compute();
    // MonthlyInShifts may store a fee of 0, its regular result below the shift share; for other
    // forms a fee of 0 or less counts as none.
    if (!fee || (*fee <= 0 && employee.zan134 != PayForm::MonthlyInShifts))
        return false;

    employee.zan112 = *fee;
    employee.zan113 = upTo.toDigits();
    // Under this tax method the column holds the person's supplement limit instead.
    const HourTotals& hours = computation.hours();
    // Fees by days gather no hours, so for them zan140 keeps its value. Otherwise it is a
    // percentage: 288 shift hours to 960 base hours give 30.
    if (hours.baseHours > 0 && employee.zan132 != TaxMethod::OwnSupplementLimit)
        employee.zan140 = 100 * hours.shiftHours / hours.baseHours;
    return true;
}

} // namespace zan
