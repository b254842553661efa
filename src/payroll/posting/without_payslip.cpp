#include "core/clock.h"
#include "core/progress.h"
#include "core/text.h"
#include "payroll/posting/accumulation.h"
#include "payroll/posting/phases.h"
#include "payroll/returns/monthly_collection.h"
#include "payroll/returns/person_returns.h"
#include "payroll/rules/calendar.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/periods.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/status.h"
#include "payroll/rules/vocabulary.h"
#include "rows/adjbev.h"
#include "store/database.h"
#include "store/query.h"

// The return rows of persons who have no payslip row in a one-month run, and the headcount of a quarter or a year
// with the rehabilitation contribution.
namespace zan::posting {

namespace {

/// The health-service contribution of unpaid leave in the spring of 2020.
constexpr Month unpaidLeaveChargeFrom{2020, 5};
constexpr Month unpaidLeaveChargeUntil{2020, 6};
const QString unpaidLeaveReason = QStringLiteral("71");

bool isOnLongAbsenceWithoutPayroll(const Collection& c, const Zantovar& e)
{
    const Date from = c.hoeleje;
    const Date to = c.hovege;
    const bool employed = !e.zan43.isEmpty() && e.zan43 <= to && (e.zan44.isEmpty() || e.zan44 >= from);
    const Date absenceUntil = e.zan44.isEmpty() ? to : std::min(e.zan44, to);
    const bool absent = !e.zan65.isEmpty() && e.zan65 <= from && (e.zan66.isEmpty() || e.zan66 >= absenceUntil);
    return employed && absent && e.zan132 > 1 && (hasEmploymentQuality(e.zan46) || e.zan133 > noItem)
           && !c.payslipMarks.contains(e.zan11 + monthText(c.range.last));
}

void unpaidLeaveCharge(Collection& c, const Zantovar& e)
{
    if (!unpaidLeaveMonth(c) || e.zan125)
        return;
    const QString reason =
        c.rules.dictionaries().szoertek(e.zan67, Dictionary::AbsenceReason, "kod42").text().mid(2, 2);
    if (reason == unpaidLeaveReason)
        chargeUnpaidLeave(c, e);
}

void buildRows(Collection& c, returns::CollectedPerson& person, const QString& id, const QString& quality,
               Progress& progress)
{
    returns::PersonReturns& rows = c.returns->of(id);
    c.personReturns = &rows;
    returns::MonthlyCollection how{.month = monthText(c.range.last),
                                   .monthFrom = c.hoeleje,
                                   .monthTo = c.hovege,
                                   .rebuild = !c.rebuilt.contains(id),
                                   .quality = quality,
                                   .amounts = false};
    returns::abevgyujt(c.rules, c.clock, rows, person, how, progress);
    c.rebuilt.insert(id);
}

/// The person's first relationship row of the month under another employment quality than the contract's.
returns::ReturnRow* otherQuality(Collection& c, const QString& quality)
{
    for (returns::ReturnRow* row : c.personReturns->rows(returns::ReturnTable::Adjbev))
        if (trim(row->get("adt12").text()) != quality)
            return row;
    return nullptr;
}

/// A contractor who is employed in the month under another quality gets a row of the contract's quality beside his
/// employment's: a copy of that row with no amounts and only the period's dates, unless he has one already.
void contractRow(Collection& c, const returns::ReturnRow& employment, const Zanalk& contractor)
{
    returns::PersonReturns& rows = *c.personReturns;
    const returns::ReturnColumns& columns = rows.columns(returns::ReturnTable::Adjbev);
    returns::SplitKey key;
    for (const QString& column : columns.splitKey())
        key[column] = employment.get(column);
    key["adt12"] = trim(contractor.alk28);
    key["adt14"] = QStringLiteral("001");
    if (returns::ReturnRow* found = rows.findSplit(returns::ReturnTable::Adjbev, key)) {
        found->set("adj162a", contractor.alk51);
        found->set("adj162b", found->get("adj43"));
        found->set("adj162c", found->get("adj44"));
        return;
    }
    // A row of that key that an earlier build deleted comes back as a fresh copy, holding nothing of before.
    returns::ReturnRow* copy =
        rows.findOrMakeSplit(returns::ReturnTable::Adjbev, key, returns::OtherSplits::Keep, c.clock.today());
    static const QStringList periodDates = {"adj43", "adj44", "adj162b", "adj162c"};
    for (int i = 0; i < int(columns.codes().size()); ++i) {
        const QString& code = columns.codes()[i];
        if (code == u"zan11" || code == u"adt10" || key.contains(code))
            continue;
        if (columns.holdsNumber(columns.indices()[i]))
            copy->set(code, Number());
        else if (columns.isDate(code) && !periodDates.contains(code))
            copy->set(code, Date());
        else
            copy->set(code, employment.get(code));
    }
    copy->set("adj162a", contractor.alk51);
}

} // namespace

bool unpaidLeaveMonth(const Collection& c)
{
    const Month month = c.rules.month(c.range.last);
    return month >= unpaidLeaveChargeFrom && month <= unpaidLeaveChargeUntil;
}

void chargeUnpaidLeave(Collection& c, const Zantovar& e)
{
    const Month month = c.rules.month(c.range.last);
    int days = month == unpaidLeaveChargeUntil ? 17 : 30;
    if (!e.zan66.isEmpty() && month.contains(e.zan66))
        days = std::min(days, e.zan66.day());
    const Group group = c.csop;
    c.csop = Group::Employee;
    post(c, QStringLiteral("eü. szolg. járulék"),
         {.amount = c.par->par_tb2 * days / 30, .base = Number(), .key = postingKey(QStringLiteral("LEV19"), 99)});
    c.csop = group;
}

void personsWithoutPayslip(Collection& c, Progress& progress)
{
    c.payslip = nullptr;
    if (!c.range.isSingleMonth() || !c.returns)
        return;
    const Database& db = c.rules.db();
    c.aktho = c.postingMonth = c.range.last;
    c.mastol.clear();
    c.hoeleje = c.rules.month(c.range.last).firstDay();
    c.hovege = c.rules.month(c.range.last).lastDay();
    c.par = &monthParameters(c, c.range.last);
    const bool contractors = db.has(&Zanalk::alk28) && db.has(&Zanalk::alk43);
    for (const Zantovar& e : c.held.employees) {
        if (!c.held.chosen.contains(e.zan11))
            continue;
        c.employee = &e;
        c.contractor = nullptr;
        c.routedPerson = nullptr;
        if (isOnLongAbsenceWithoutPayroll(c, e)) {
            progress.setText(trim(e.zan12) + " feladás...");
            returns::CollectedPerson person;
            person.employee = &e;
            person.deductions = c.held.deductions.value(e.zan11);
            person.absences = c.held.absences.value(e.zan11);
            buildRows(c, person, e.zan11, {}, progress);
            keepAbsences(c, e.zan11, person);
            unpaidLeaveCharge(c, e);
            continue;
        }
        const Zanalk* contractor = contractors ? c.held.contractor(e.zan11) : nullptr;
        if (!contractor || trim(contractor->alk28).isEmpty()
            || !ido_atfedes(contractor->alk43, contractor->alk44, c.hoeleje, c.hovege))
            continue;
        progress.setText(trim(contractor->alk12) + " feladás...");
        // Only rows that this run built count: what an earlier run left is built afresh.
        c.personReturns = &c.returns->of(e.zan11);
        returns::ReturnRow* employment =
            c.rebuilt.contains(e.zan11) ? otherQuality(c, trim(contractor->alk28)) : nullptr;
        if (employment) {
            contractRow(c, *employment, *contractor);
            continue;
        }
        // The contractor's rows join those that the person's employment has already made.
        returns::CollectedPerson person;
        person.contractor = contractor;
        person.alsoEmployee = &e;
        buildRows(c, person, e.zan11, trim(contractor->alk28), progress);
        const auto own = [code = trim(contractor->alk28)](const returns::ReturnRow& row) {
            return trim(row.get("adt12").text()) == code;
        };
        for (returns::ReturnRow* row : c.personReturns->rows(returns::ReturnTable::Adjbev, own)) {
            row->set("adj162a", contractor->alk51);
            row->set("adj162b", row->get("adj43"));
            row->set("adj162c", row->get("adj44"));
        }
    }
    c.employee = nullptr;
    c.personReturns = nullptr;
}

namespace {

/// The hours of a span of months from which its statistical headcount is worked out.
struct WorkedHours {
    Number days;     ///< The working days and the paid holidays of the span.
    Number fullTime; ///< Full-time hours less the long absences, as the rehabilitation contribution counts them.
    Number total;    ///< All hours less the absences.
    bool found = false;
};

WorkedHours workedHours(const Collection& c, int first, int last)
{
    const Database& db = c.rules.db();
    const Calendar& calendar = c.rules.calendar();
    WorkedHours hours;
    for (int month = first; month <= last; ++month)
        hours.days += c.held.calendar[month - 1].ho_00 + c.held.calendar[month - 1].ho_01;
    const auto w = [&](const Value& from, const Value& to) {
        return Number(
            from.isDate() && to.isDate() ? munka_napok(calendar, from.date(), to.date(), PaidHolidays::Counted) : 0);
    };
    const bool fromReturns = db.has<Adjbev>() && db.has("adjbev", "adj527a") && db.has("adjbev", "adj527b");
    if (!fromReturns) {
        for (int month = first; month <= last; ++month)
            for (const Berlist& p : db.from<Berlist>().where(&Berlist::blt00, monthText(month)).all()) {
                const Zantovar* e = c.held.employee(p.blt11);
                const Bernap& day = c.held.calendar[month - 1];
                const Number daily = db.has(&Berlist::blt53) ? p.blt53 : (e ? e->zan53 : Number());
                hours.fullTime += (day.ho_00 + day.ho_01 - p.blt27) * daily;
                hours.found = true;
            }
        hours.total = hours.fullTime;
        return hours;
    }
    const std::vector<Adjbev> rows = db.from<Adjbev>()
                                         .where(&Adjbev::adt10, Is::AtLeast, monthText(first))
                                         .where(&Adjbev::adt10, Is::AtMost, monthText(last))
                                         .all();
    for (const Adjbev& row : rows) {
        const Zantovar* e = c.held.employee(row.zan11);
        if (!e)
            continue;
        hours.found = true;
        const auto v = [&](const char* column) { return row.get(QString::fromLatin1(column)); };
        const Number a1 = QStringList{"21", "22", "23", "24"}.contains(trim(v("adj165a").text()))
                                  && v("adj165b").isDate() && !v("adj165b").date().isEmpty()
                              ? w(v("adj165b"), v("adj165c"))
                              : Number();
        const Number a2 = QStringList{"21", "22", "23", "24"}.contains(trim(v("adj527a").text()))
                                  && v("adj527b").isDate() && !v("adj527b").date().isEmpty()
                              ? w(v("adj527b"), v("adj527c"))
                              : Number();
        const bool member = e->zan123 && !zanstag(c.rules, *c.par, e->zan11);
        if (v("adj164a").number() > Number() && !member)
            hours.fullTime += v("adj164a").number() / 5 * (w(v("adj164b"), v("adj164c")) - a1 - a2);
        const Number p = v("adj163a").number() / 5 * w(v("adj163b"), v("adj163c"));
        const Number q = v("adj164a").number() / 5 * w(v("adj164b"), v("adj164c"));
        Number m = w(v("adj162b"), v("adj162c"));
        if (m == Number())
            m = 9'999;
        const Number b1 =
            v("adj165b").isDate() && !v("adj165b").date().isEmpty() ? w(v("adj165b"), v("adj165c")) : Number();
        const Number b2 =
            v("adj527b").isDate() && !v("adj527b").date().isEmpty() ? w(v("adj527b"), v("adj527c")) : Number();
        hours.total += p + q - (p + q) / m * (b1 + b2);
    }
    return hours;
}

/// The rehabilitation contribution of the months from `first` to `last`, whose headcount is `h`: a quarter's advance
/// is a quarter of the yearly amount, and a run that ends with December settles the year, less the advances recorded
/// for its first three quarters.
void rehabilitationContribution(Collection& c, int row, int first, int last, const Number& h)
{
    const Database& db = c.rules.db();
    // The persons of reduced working capacity working at least 4 hours a day, among those employed in the months: a
    // headcount of a period counts nobody who left before it.
    const Date from = c.rules.month(first).firstDay();
    const Date to = c.rules.month(last).lastDay();
    int d = 0;
    for (const Zantovar& e : c.held.employees)
        d += e.zan101 > 1 && e.zan53 >= 4 && ido_atfedes(e.zan43, e.zan44, from, to) ? 1 : 0;
    const bool settlesTheYear = last == 12;
    Number z;
    if (h > 25 && Number(d) < round(h * Number::scaled(5, 2), 1)) {
        const int q = settlesTheYear ? 1 : 4;
        z = round((round(h * Number::scaled(5, 2), 2) - d) * c.jan_minber * 9 / q / 1000) * 1000;
    }
    const bool owed = z > Number();
    if (settlesTheYear && db.has(&Zanatut::atu32)) {
        const QString kind = trim(c.summary().at(row).adonem);
        for (const Zanatut& payee : c.held.payees)
            if (trim(payee.atu33) == kind) {
                z -= payee.get("mar30").number() + payee.get("jun30").number() + payee.get("sep30").number();
                break;
            }
    }
    if (!owed && z == Number())
        return;
    mezobeir(c, row, Group::None, {.amount = z, .base = {}, .key = postingKey(QStringLiteral("LEV19"), 81)});
    c.summary().at(row).mb_fo = d;
    mezobeir(c, c.summary().find(QStringLiteral("összes bérköltség")), Group::None, {.amount = z});
}

} // namespace

void headcount(Collection& c)
{
    const int span = c.range.last - c.range.first;
    if (c.personFilter || (span != 2 && span != 11))
        return;
    const int hoursRow = c.summary().find(QStringLiteral("ledolgozott órák száma"));
    if (hoursRow == 0 || c.summary().at(hoursRow).mindossz <= 0)
        return;
    const WorkedHours range = workedHours(c, c.range.first, c.range.last);
    if (range.days == Number() || !range.found)
        return;
    const int rehabilitation = c.summary().find(QStringLiteral("rehabilitációs hozzájárulás"));
    if (c.rules.db().has(&Zantovar::zan101) && rehabilitation) {
        // The last quarter settles the year: its amount stands on the headcount of the whole year.
        const WorkedHours year = c.range.last == 12 && c.range.first != 1 ? workedHours(c, 1, 12) : range;
        if (year.days > Number() && year.found) {
            const Number h = round(year.fullTime / (8 * year.days), 1);
            rehabilitationContribution(c, rehabilitation, c.range.last == 12 ? 1 : c.range.first, c.range.last, h);
            c.summary().at(rehabilitation).statlsz = h;
        }
    }
    if (const int cost = c.summary().find(QStringLiteral("összes bérköltség")))
        c.summary().at(cost).statlsz = round(range.total / (8 * range.days), 0);
}

} // namespace zan::posting
