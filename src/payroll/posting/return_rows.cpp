/*
 * Fills the tax relief fields of the Adobev row from the payslip's relief slots, and splits the
 * person's Adjbev or Adjbev2 row when one month needs more than one. Both entry points work on the
 * rows held in c.personReturns and do nothing without them. A split copies the row's values, gets
 * a second row under another sequence number from findOrMakeSplit, and then divides dates and
 * amounts between the two. It divides what the row holds at that moment, so the amounts have to be
 * in the row before splitReturnRows runs. Retirement, changed hours and employment quality are
 * tried in that order, and the first that applies ends the work.
 */
#include "core/clock.h"
#include "core/text.h"
#include "payroll/posting/phases.h"
#include "payroll/returns/person_returns.h"
#include "payroll/returns/return_row.h"
#include "payroll/rules/calendar.h"
#include "payroll/rules/last_reported.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"

// What a run over one month writes into the person's return rows beside the amounts that it routes there.
namespace zan::posting {

namespace {

using returns::ReturnRow;
using returns::ReturnTable;

// Years compared with c.ev; a relief's code may appear in the payslip earlier, but its field is
// left alone before its year.
constexpr int familyReliefFrom = 2011;
constexpr int ownDisabilityFieldFrom = 2021;
constexpr int firstMarriageFrom = 2015;

} // namespace

void writeReliefFields(Collection& c)
{
    if (!c.personReturns || !c.personReturns->columns(ReturnTable::Adobev).exists())
        return;
    returns::PersonReturns& rows = *c.personReturns;
    const Berlist& p = *c.payslip;
    // The column's last letter follows the month: 'a' for January, 'c' for March, 'l' for
    // December.
    const QString month = QStringLiteral("adt137") + QChar(u'a' + c.range.last - 1);
    const bool hasMonth = rows.columns(ReturnTable::Adobev).has(month);
    // A sum of marks, not a number of reliefs: 1 for the employee relief and 2 for the disability
    // relief, so one slot of each gives 3.
    int count = 0;
    for (const Slot& slot : slotsOf(p, SlotGroup::Reliefs)) {
        const Number& a = slot.amount;
        switch (slot.code) {
        case TaxAllowance::Employee:
            if (hasMonth) {
                rows.set(ReturnTable::Adobev, "adc23", a);
                count += a > Number() ? 1 : 0;
            }
            break;
        case TaxAllowance::Disability:
            // From 2021 the relief has its own amount field and no longer adds to the count; from
            // 2011 to 2020 it shows only as the 2 in the count; before that it leaves no trace
            // here.
            if (c.ev >= ownDisabilityFieldFrom)
                rows.set(ReturnTable::Adobev, "adh06", a);
            else if (c.ev >= familyReliefFrom)
                count += a > Number() ? 2 : 0;
            break;
        case TaxAllowance::Family:
            if (c.ev >= familyReliefFrom && rows.columns(ReturnTable::Adobev).has("adh07")) {
                rows.set(ReturnTable::Adobev, "adh07", a);
                rows.set(ReturnTable::Adobev, "adk07", c.employee->zan31 ? 1 : 2);
            }
            break;
        case TaxAllowance::FirstMarriage:
            if (c.ev >= firstMarriageFrom && rows.columns(ReturnTable::Adobev).has("adh072")) {
                rows.set(ReturnTable::Adobev, "adh072", a);
                // The tax on the relief, rounded to whole units and then to tens, so that small
                // rounding differences do not decide the mark. With par_kifad at 15, a relief of
                // 33,340 gives 5,001, then 5,000, and the mark 1; a relief of 16,660 gives 2,499,
                // then 2,500, and the mark 2.
                const Number tens = round(round(a * c.par->par_kifad / 100) / 10) * 10;
                rows.set(ReturnTable::Adobev, "adk072", tens < 5'000 ? 2 : 1);
            }
            break;
        default: break;
        }
    }
    if (hasMonth) {
        const returns::ReturnRow* income = rows.find(ReturnTable::Adobev);
        // Read from the stored row, so the wages must already be there; a person without a row
        // counts as having none, and both fields below get zero.
        const Number wages = income ? income->amount("adh011") + income->amount("ado181") + income->amount("ado232")
                                          + income->amount("adt22")
                                    : Number();
        rows.set(ReturnTable::Adobev, "adt23", wages > Number() ? 1 : 0);
        rows.set(ReturnTable::Adobev, month, wages > Number() ? c.range.last : 0);
    }
    if (rows.columns(ReturnTable::Adobev).has("adk403"))
        rows.set(ReturnTable::Adobev, "adk403", count);
}

namespace {

/// The person's row and a copy of it under the next sequence number, the copy holding the row's values.
ReturnRow* copyOf(Collection& c, ReturnTable table, ReturnRow& own)
{
    // The callers go on writing to own after this call, so findOrMakeSplit has to leave existing
    // rows in place.
    returns::PersonReturns& rows = *c.personReturns;
    const returns::ReturnColumns& columns = rows.columns(table);
    std::map<QString, Value> values;
    for (const QString& code : columns.codes())
        values[code] = own.get(code);
    // Raised before the key is built, so that the key names a new row: "001" becomes "002". The
    // own row keeps its number.
    values["adt14"] = QString::number(own.get("adt14").text().toInt() + 1).rightJustified(3, u'0');
    returns::SplitKey key;
    for (const QString& column : columns.splitKey())
        key[column] = values[column];
    ReturnRow* copy = rows.findOrMakeSplit(table, key, returns::OtherSplits::Keep, c.clock.today());
    // zan11 and adt10 stay as findOrMakeSplit set them, and null values are not written over the
    // row's blanks.
    if (copy)
        for (const auto& [column, value] : values)
            if (!value.isNull() && column != u"zan11" && column != u"adt10")
                copy->set(column, value);
    return copy;
}

/// The daily hours changed within the month: the row covers the time before the change, a copy the time after,
/// and the amounts are shared by the hours worked in each.
bool splitByHours(Collection& c, ReturnTable table, ReturnRow& own)
{
    const Zantovar& e = *c.employee;
    const Date change = e.zan115;
    // The change must fall strictly inside the month and after zan43; on the month's first day
    // there would be no time before it to report.
    if (change.isEmpty() || !(change > e.zan43) || !(change > c.hoeleje) || !(change < c.hovege))
        return false;
    const Number before = get_blt53(c.rules, e.zan11, c.range.last - 1, e.zan53);
    if (e.zan53 == before)
        return false;
    ReturnRow* copy = copyOf(c, table, own);
    if (!copy)
        return false;
    const Date last = change - 1;
    own.set("adj44", last);
    own.set("adj162c", last);
    copy->set("adj43", change);
    copy->set("adj162b", change);
    // Hours per week from the daily hours. The adj163 fields hold a week below 36 hours and the
    // adj164 fields one above it, each with an amount, a start and an end.
    const Number weekly = 5 * before;
    const bool partTime = own.amount("adj163a") > Number();
    if (weekly != 36) {
        // The row still describes the hours after the change. If those were 20 a week and 8 a day
        // went before, the own row moves to the adj164 fields with 40, while the copy keeps 20 and
        // starts at the change. The start date is taken over before its old field is cleared.
        if (partTime && weekly > 36) {
            own.set("adj164b", own.get("adj163b"));
            own.set("adj163a", Number());
            own.set("adj163b", Date());
            own.set("adj163c", Date());
            own.set("adj164a", weekly);
            own.set("adj164c", last);
            copy->set("adj163b", change);
        } else if (!partTime && weekly < 36) {
            own.set("adj163b", own.get("adj164b"));
            own.set("adj163a", weekly);
            own.set("adj163c", last);
            own.set("adj164a", Number());
            own.set("adj164b", Date());
            own.set("adj164c", Date());
            copy->set("adj164b", change);
        } else if (partTime) {
            own.set("adj163a", weekly);
            own.set("adj163c", last);
            copy->set("adj163b", change);
        } else {
            own.set("adj164a", weekly);
            own.set("adj164c", last);
            copy->set("adj164b", change);
        }
    }
    // The own row's share of the amounts. Zero sends them to the copy; no value means that no
    // share can be worked out.
    std::optional<Number> p = Number();
    if (unpaidLeaveMonth(c) && !e.zan125 && trim(own.get("adj165a").text()) == u"71") {
        // Unpaid leave in the spring of 2020 costs the health-service contribution, and the month's amounts all go
        // to the time after the change.
        chargeUnpaidLeave(c, e);
        copy->set("adj165a", QString());
        copy->set("adj165b", Date());
        copy->set("adj165c", Date());
    } else {
        const Calendar& calendar = c.rules.calendar();
        const Number h1 = before * munka_napok(calendar, own.get("adj43").date(), last);
        // The copy's adj44 is still the row's original end, since the copy was made before the own
        // row was cut short. With 8 hours on 10 days before and 4 hours on 10 days after, the
        // hours are 80 and 40 and the share is 2/3.
        const Number h2 = e.zan53 * munka_napok(calendar, change, copy->get("adj44").date());
        if (h1 + h2 == Number())
            p.reset();
        else
            p = h1 / (h1 + h2);
    }
    // Without hours on either side the amounts stay undivided on the person's own row.
    if (!p) {
        // The copy was filled with the same amounts, so they are cleared there or they would be
        // reported twice. The result is still true, because the dates have been split.
        for (const QString& code : own.columns().codes())
            if (own.columns().isAmount(code) && own.columns().width(code) > 4 && code != u"adt14")
                copy->set(code, Number());
        return true;
    }
    for (const QString& code : own.columns().codes()) {
        // Amount columns of four places or fewer are not shared out; both rows keep the same
        // value.
        if (!own.columns().isAmount(code) || own.columns().width(code) <= 4)
            continue;
        const Number value = own.amount(code);
        if (value <= Number())
            continue;
        // The copy gets the remainder instead of its own rounded share, so the two add up exactly:
        // 100,001 at 2/3 gives 66,667 and 33,334. With a zero share adj153 alone stays whole on
        // the own row.
        const Number kept = *p == Number() && code == u"adj153" ? value : round(*p * value);
        own.set(code, kept);
        copy->set(code, value - kept);
    }
    return true;
}

/// The person retired within the month: a copy of the row covers the time before the pension, the row the time from it.
bool splitByRetirement(Collection& c, ReturnTable table, ReturnRow& own)
{
    const Zantovar& e = *c.employee;
    const Database& db = c.rules.db();
    const Date pension = e.zan129;
    // A pension from the first of the month leaves no earlier days in it, so the row stays whole.
    if (!e.zan125 || !db.has(&Zantovar::zan139) || c.ev < 2008 || pension.isEmpty()
        || !c.rules.month(c.range.last).contains(pension) || pension.day() == 1 || !(pension > e.zan43))
        return false;
    returns::PersonReturns& rows = *c.personReturns;
    const returns::ReturnColumns& columns = rows.columns(table);
    // Taken before the own row changes; the shares further down are computed from these values, so
    // the order in which the two rows are written does not matter.
    std::map<QString, Value> values;
    for (const QString& code : columns.codes())
        values[code] = own.get(code);
    const Date start = own.get("adj43").date();
    const Date end = own.get("adj44").date();
    const bool wholeMonth = start == c.hoeleje && end == c.hovege;
    // A whole month counts as 30 days whatever its length; a part of a month counts its calendar
    // days with both ends, so the 11th to the 20th is 10.
    const Number d = wholeMonth ? Number(30) : Number(end - start + 1);
    const QString sequence = own.get("adt14").text();
    // Here the own row takes the higher number and the copy the old one, as the copy is the
    // earlier period. The own row gives up its number first, so that the lookup under the old
    // number does not find it.
    own.set("adt14", QString::number(sequence.toInt() + 1).rightJustified(3, u'0'));
    // Each date that began with the row now begins with the pension; the check for an empty start
    // keeps blank dates blank.
    for (const QString& code : columns.codes())
        if (columns.isDate(code) && own.get(code).date() == start && !start.isEmpty())
            own.set(code, pension);
    values["adt11"] = QStringLiteral(" 0");
    values["adj167x"] = false;
    values["adt14"] = sequence;
    returns::SplitKey key;
    for (const QString& column : columns.splitKey())
        key[column] = values[column];
    ReturnRow* copy = rows.findOrMakeSplit(table, key, returns::OtherSplits::Keep, c.clock.today());
    if (!copy)
        return true;
    for (const auto& [column, value] : values)
        if (!value.isNull() && column != u"zan11" && column != u"adt10")
            copy->set(column, value);
    for (const QString& code : columns.codes())
        if (columns.isDate(code) && copy->get(code).date() == end && !end.isEmpty())
            copy->set(code, pension - 1);
    const auto v = [&](const char* code) {
        return values[QString::fromLatin1(code)].isNumber() ? values[QString::fromLatin1(code)].number() : Number();
    };
    // The share of the time before the pension, by base. With adb071 at 120,000 and adj16 at
    // 300,000 it is 0.4, so an adj25 of 30,000 leaves 12,000 on the copy and 18,000 on the own
    // row. A zero adj16 leaves these amounts on the own row.
    const Number p = v("adj16") == Number() ? Number() : v("adb071") / v("adj16");
    const Number copyDays = (pension - 1) - start + 1;
    const Number ownDays = end - pension + 1;
    const auto share = [&](const char* code) { return round(v(code) * p); };
    copy->set("adj16", v("adb071"));
    for (const char* code : {"adj25", "adj24", "adj23", "adj151"}) {
        copy->set(code, share(code));
        own.set(code, v(code) - share(code));
    }
    copy->set("adb071", v("adb557"));
    copy->set("adb557", Number());
    copy->set("adj150", v("adb071"));
    // These two follow the calendar days instead of the base.
    for (const char* code : {"adj294", "adj295"}) {
        if (d == Number())
            continue;
        copy->set(code, v(code) * copyDays / d);
        own.set(code, v(code) * ownDays / d);
    }
    if (columns.has("adj156") && columns.has("adj157") && columns.has("adj158") && columns.has("adj159")) {
        for (const char* code : {"adj156", "adj157"}) {
            copy->set(code, share(code));
            own.set(code, v(code) - share(code));
        }
        own.set("adj158", Number());
        own.set("adj159", Number());
    }
    own.set("adj16", v("adj16") - v("adb071"));
    // These belong to the time before the pension alone; the copy already has its values, so the
    // own row must not repeat them.
    for (const char* code :
         {"adb071", "adj85", "adj05", "adj80", "adm85", "adm05", "adj180", "adj182", "adj581", "adj582"})
        own.set(code, Number());
    own.set("adm182", 2);
    own.set("adj150", v("adj150") - v("adb071"));
    return true;
}

} // namespace

// Splits the row at most once per call. It needs the stored returns and a table that exists.
void splitReturnRows(Collection& c)
{
    // A correction of an earlier month keeps its own month's row whole, and the posting month's row is split by the
    // posting month's own payslip, once: the retirement, the hours and the items are the posting month's.
    if (!c.personReturns || !c.range.isSingleMonth() || c.aktho != c.postingMonth)
        return;
    const ReturnTable table = c.bevali == u"adjbev2" ? ReturnTable::Adjbev2 : ReturnTable::Adjbev;
    returns::PersonReturns& rows = *c.personReturns;
    if (!rows.columns(table).exists())
        return;
    // The items' amounts that bear an employee's contribution, by their employment quality.
    std::map<QString, Number> groups;
    for (const Zanber& item : c.held.itemsOfMonth.value(c.payslip->blt11)) {
        const Berjogcm& t = c.rules.titles().title(item.ber27);
        if (t.jog31 || t.jog32 || t.jog33 || t.jog52 || t.jog62 || t.jog34)
            groups[trim(item.ber38)] += item.ber14;
    }
    // The row of the posting month, not that of a correction of an earlier month that was stored before it.
    ReturnRow* own = rows.find(table);
    if (rows.columns(table).isDate("adj43")) {
        const std::vector<ReturnRow*> ofMonth = rows.rows(table, postingMonthRows(c));
        if (!ofMonth.empty())
            own = ofMonth.front();
    }
    if (!own)
        return;
    // The order matters: a split by retirement or hours rules out the split by quality, which in
    // turn needs at least two qualities among the items.
    if (splitByRetirement(c, table, *own) || splitByHours(c, table, *own) || groups.size() < 2)
        return;
    // Without a pension base the amounts stay undivided on the person's own row.
    const Number base = c.payslip->blt25;
    if (base == Number())
        return;
    const returns::ReturnColumns& columns = rows.columns(table);
    std::map<QString, Value> copy;
    for (const QString& code : columns.codes())
        copy[code] = own->get(code);
    static const char* const shared[] = {"adb071j", "adb072j", "adb557j", "adj85j", "adj05j", "adj154j", "adj155j"};
    for (const auto& [code, total] : groups) {
        // With a base of 300,000 and qualities of 200,000 and 100,000, the shares are 2/3 and 1/3.
        const Number p = total / base;
        // The map is sorted, so items without a quality come first, while adt12 still holds the
        // row's own value.
        if (!code.isEmpty() && code != trim(copy["adt12"].text()))
            copy["adt12"] = code;
        ReturnRow* target = own;
        // The quality that equals c.alkmin stays on the own row; another one gets a row of its
        // own. The raised number remains in copy, so the next new row continues from it: "002",
        // then "003".
        if (trim(copy["adt12"].text()) != trim(c.alkmin)) {
            const int sequence = copy["adt14"].text().toInt() + 1;
            copy["adt14"] = QString::number(sequence).rightJustified(3, u'0');
            returns::SplitKey key;
            for (const QString& column : columns.splitKey())
                key[column] = copy[column];
            target = rows.findOrMakeSplit(table, key, returns::OtherSplits::Keep, c.clock.today());
            if (!target)
                continue;
            for (const auto& [column, value] : copy)
                if (!value.isNull() && column != u"zan11" && column != u"adt10")
                    target->set(column, value);
            // The hours remain on the own row only; blanks() runs parallel to codes(), which gives
            // each field its empty value.
            for (const char* hours : {"adj163a", "adj163b", "adj163c", "adj164a", "adj164b", "adj164c"})
                target->set(QString::fromLatin1(hours), columns.blanks()[columns.codes().indexOf(hours)]);
        }
        // The undivided amounts come from copy, not from the own row, which may already have been
        // cut to its share.
        for (const char* column : shared)
            if (columns.has(QString::fromLatin1(column)))
                target->set(QString::fromLatin1(column), round(copy[QString::fromLatin1(column)].number() * p));
    }
}

} // namespace zan::posting
