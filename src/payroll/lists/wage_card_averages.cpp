#include "payroll/lists/wage_card_work.h"

#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"

namespace zan::lists {
namespace {

const QString baseRow = "átlagkereset alapja";
const QString hoursRow = "ledolgozott órák száma";
const QString daysRow = "ledolgozott napok száma";
const QString hourlyRow = "egy órai átlagkereset";
const QString dailyRow = "egy napi átlagkereset";
const QString monthlyRow = "egy havi átlagkereset";
const QString quarterlyRow = "negyedévi átlagkereset";

bool isHourlyPaid(const CardPerson& person)
{
    return person.payForm == PayForm::Hourly || person.payForm == PayForm::PerformanceInShifts
           || person.payForm == PayForm::HourlyInShifts;
}

/// The items of titles that count into absence pay make the base; their hours and days what it was earned in.
void addBase(CardWork& card, const std::vector<Zanber>& items)
{
    const bool hourly = isHourlyPaid(card.person);
    for (const Zanber& item : items) {
        const int m = monthNumber(item.ber12);
        const Berjogcm title = cardTitle(card.rules, item.ber27, card.ev, m);
        const TitleKinds kinds = card.rules.titles().kinds(item.ber27);
        if (title.jog19 && !card.student) {
            card.add(baseRow, m, item.ber14);
            if (hourly && item.ber31 > 0
                && (kinds.has(SpecialTitle::Overtime) || (kinds.has(SpecialTitle::BasePay) && item.ber29 > 0)))
                card.add(hoursRow, m, item.ber31);
            if (!card.person.member)
                card.add(daysRow, m, item.ber29);
            else if (item.ber27 == card.person.baseTitle)
                card.add(daysRow, m, daysInMonth(card.ev, m));
        } else if (card.student && hourly) {
            if (item.ber31 > 0)
                card.add(hoursRow, m, item.ber31);
            if (item.ber29 > 0 && item.ber31 > 0)
                card.add(daysRow, m, item.ber29);
        }
    }
}

struct Average {
    Number hourly;
    Number daily;
    Number monthly;
};

enum class Daily { Rounded, Exact };

/// From a base and the hours or days it was earned in. A month keeps whole forints; the range's daily value of an
/// hourly-paid person keeps the decimals that a working day of, say, 7.5 hours gives it.
Average averageOf(const CardWork& card, const Number& base, const Number& hours, const Number& days, Daily daily)
{
    Average average;
    if (isHourlyPaid(card.person)) {
        if (hours != 0) {
            average.hourly = round(base / hours);
            average.daily = average.hourly * card.person.dailyHours;
            if (daily == Daily::Rounded)
                average.daily = round(average.daily);
        }
    } else if (days != 0) {
        average.daily = round(base / days);
    }
    average.monthly = average.daily * (card.calendarDays ? 30 : 22);
    return average;
}

CardRow& rowOf(CardWork& card, const QString& text)
{
    return *card.row(text);
}

void setRangeAverages(CardWork& card)
{
    const Number total = rowOf(card, baseRow).osszesen;
    if (total == 0)
        return;
    const Average average =
        averageOf(card, total, rowOf(card, hoursRow).osszesen, rowOf(card, daysRow).osszesen, Daily::Exact);
    if (isHourlyPaid(card.person) && average.hourly != 0) {
        rowOf(card, hourlyRow).osszesen = average.hourly;
        rowOf(card, dailyRow).osszesen = average.daily;
    } else if (!isHourlyPaid(card.person) && average.daily != 0) {
        rowOf(card, dailyRow).osszesen = average.daily;
    }
    rowOf(card, monthlyRow).osszesen = average.monthly;
}

/// Every row with a value in the month carries a marker in its total, with the total's sign.
void addMarkers(CardWork& card, int m)
{
    for (CardRow& row : card.rows()) {
        if (row.month(m) != 0 && row.osszesen != 0)
            row.osszesen += row.osszesen > 0 ? cardMarker : -cardMarker;
    }
}

/// The quarter's average is the mean of its months that have a base; the year's the mean of its quarters.
void monthLoop(CardWork& card)
{
    Number sum;
    int months = 0;
    for (int m = card.range.from; m <= card.range.to; ++m) {
        const Number base = rowOf(card, baseRow).month(m);
        sum += base;
        if (base != 0)
            ++months;
        CardRow& quarterly = rowOf(card, quarterlyRow);
        if (m % 3 == 0 && months > 0) {
            quarterly.month(m) = round(sum / months);
            sum = 0;
            months = 0;
        }
        if (m == 12) {
            Number quarters;
            int counted = 0;
            for (const int end : {3, 6, 9, 12}) {
                if (quarterly.month(end) != 0) {
                    quarters += quarterly.month(end);
                    ++counted;
                }
            }
            if (counted > 0)
                quarterly.osszesen = round(quarters / counted);
        }
        if (base != 0) {
            const Average average =
                averageOf(card, base, rowOf(card, hoursRow).month(m), rowOf(card, daysRow).month(m), Daily::Rounded);
            if (isHourlyPaid(card.person))
                rowOf(card, hourlyRow).month(m) = average.hourly;
            rowOf(card, dailyRow).month(m) = average.daily;
            rowOf(card, monthlyRow).month(m) = average.monthly;
        }
        addMarkers(card, m);
    }
}

} // namespace

void addAverages(CardWork& card, const std::vector<Zanber>& items)
{
    if (card.columns.jog19)
        addBase(card, items);
    setRangeAverages(card);
    monthLoop(card);
}

} // namespace zan::lists
