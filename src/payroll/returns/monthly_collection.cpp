/*
 * Fills one person's rows of a posting month in the return tables by way of a single working set.
 * Each step puts values into the set under their column names, and a row takes whatever the set
 * holds at the moment it is written, so the order of the steps decides the outcome. The columns
 * are blanked, the employee or contractor is classified, setCodes() turns that into the codes, and
 * the steps for periods, hours, absences and fund build on them before the relationship row is
 * written. The first abevgyujt() works on rows in memory; the second loads the person's data,
 * calls the first and stores the result in one transaction.
 */
#include "payroll/returns/monthly_collection.h"

#include "core/clock.h"
#include "core/progress.h"
#include "core/text.h"
#include "payroll/returns/annual_income.h"
#include "payroll/returns/monthly_amounts.h"
#include "payroll/returns/working_set.h"
#include "payroll/rules/deductions.h"
#include "payroll/rules/periods.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"
#include "rows/zanatut.h"
#include "store/database.h"
#include "store/transaction.h"

#include <algorithm>

namespace zan::returns {
namespace {

const QString personColumn = "zan11";
const QString monthColumn = "adt10";

/// The further absences of a month go to slot 165 and then to 527 to 534.
constexpr int firstFurtherSlot = 525;
// The index of an absence counts from 1: the first goes to slot 165, the second to 525 + 2 = 527
// and the ninth to 525 + 9 = 534, so there is no slot for a tenth.
constexpr int lastFurtherAbsence = 9;

QString yymmdd(Date date)
{
    return date.isEmpty() ? QString() : date.toDigits().mid(2);
}

Date earlier(Date a, Date b)
{
    // An empty date stands for an open end, so the other date wins; the result is empty when both
    // are.
    return a.isEmpty() ? b : b.isEmpty() ? a : std::min(a, b);
}

Date later(Date a, Date b)
{
    // Unlike earlier(), this has no case for an empty date and leaves it to the order of Date.
    return std::max(a, b);
}

/// What one call works with.
struct Collection {
    const Rulebook& rules;
    Database& db;
    PersonReturns& rows;
    CollectedPerson& person;
    const MonthlyCollection& how;
    Date today;
    // Shared by the steps for all the tables: later steps read back columns that earlier ones have
    // set, such as adt12, adt46, adt64 and adj162b.
    WorkingSet set;
    QString id;
    // The month of how.monthFrom. It can differ from the posting month in yearMonth, so a test
    // against one does not stand for a test against the other.
    Month subject;
    QString yearMonth; ///< m.ev + posting month: "202503".

    bool employee() const { return person.employee != nullptr; }
    /// The employee row that the rules for every person read: the employee's own, or the contractor's as one.
    const Zantovar* employeeRow() const { return employee() ? person.employee : person.alsoEmployee; }
    bool in2009() const { return rules.ev() == 2009; }
    const Zanparm& par() const { return rules.parameters(how.month.toInt()); }

    void setKey()
    {
        set.set(personColumn, id);
        set.set(monthColumn, how.month);
    }
    /// ZAN67's code of an absence: kod42 from its third character, two characters.
    QString absenceCode(int reason) const
    {
        return rules.dictionaries().item(Dictionary::AbsenceReason, reason).kod42.mid(2, 2);
    }
    Number minimumReference(const QString& feor) const
    {
        // The guaranteed amount needs both the column in this database and a code that does not
        // begin with 9; otherwise par_minber applies. Both are those of the posting month.
        const bool guaranteed = db.has(&Zanparm::par_garmin) && !feor.startsWith(u'9');
        return guaranteed ? par().par_garmin : par().par_minber;
    }
};

/// A row of the table that the collection fills: a live row keeps its contents unless the rows are rebuilt.
struct Placed {
    ReturnRow* row = nullptr;
    bool fill = false;
};

Placed place(Collection& c, ReturnTable table)
{
    // Asked before findOrMake(), since afterwards a row just made could not be told from one that
    // was there. A null row is never marked for filling.
    const bool live = c.rows.find(table) != nullptr;
    ReturnRow* row = c.rows.findOrMake(table, c.today);
    return {row, row && (c.how.rebuild || !live)};
}

void classifyEmployee(Collection& c)
{
    const Zantovar& e = *c.person.employee;
    const Berlist* slip = c.person.payslip;
    // Has to be set before adt12 below, which looks up its dictionary item by this number.
    c.set.set("adt46", qualityOfMonth(c.db, e, slip));
    c.set.set("adt64", slip && c.db.has(&Berlist::blt44) ? slip->blt44 : e.zan64);
    const ReturnColumns& jbev = c.rows.columns(ReturnTable::Adjbev);
    if (jbev.has("adt11") && c.db.has(&Zantovar::zan139)) {
        // The stored number counts from 1 and the code from 0: 4 gives "3", while 0 and 1 both
        // give "0", padded on the left to the column's width.
        c.set.set("adt11", padLeft(QString::number(std::max(0, e.zan139 - 1)), jbev.width("adt11")));
        const int quality = c.set.number("adt46").toInt();
        const QString kod42 = c.rules.dictionaries().item(Dictionary::EmploymentQuality, quality).kod42;
        // An item with an "x" in its code yields three characters from the second on; the others
        // yield the third and fourth.
        c.set.set("adt12", kod42.contains(u'x') ? kod42.mid(1, 3) : kod42.mid(2, 2));
        c.set.set("adt13", yymmdd(e.zan43));
        c.set.set("adt14", "001");
    }
}

// Does for a contractor what classifyEmployee() and setPeriods() do for an employee: the
// classification and the period both come from here, as abevgyujt() runs no period step for him.
void classifyContractor(Collection& c)
{
    const Zanalk& a = *c.person.contractor;
    const Dictionaries& dictionaries = c.rules.dictionaries();
    c.set.set("adt46", 1);
    c.set.set("adt64", 1);
    QString quality = "  ";
    if (c.db.has(&Zanalk::alk28)) {
        // Padded and cut to exactly two characters, so that it can equal the two taken from a
        // dictionary code. The first matching item gives adt46; without a match the 1 set above
        // stays.
        quality = padRight(a.alk28, 2).left(2);
        for (const Zankodszo& item : dictionaries.items(Dictionary::EmploymentQuality))
            if (item.kod42.mid(2, 2) == quality) {
                c.set.set("adt46", item.kod2);
                break;
            }
        c.set.set("alk28", quality);
    }
    const ReturnColumns& jbev = c.rows.columns(ReturnTable::Adjbev);
    if (jbev.has("adt11") && c.db.has(&Zanalk::alk29)) {
        c.set.set("adt11", padLeft(QString::number(std::max(0, a.alk29 - 1)), jbev.width("adt11")));
        // The caller's quality replaces the contractor's own in adt12 only; adt46 above still
        // follows the contractor's.
        const QString code = c.how.quality.isEmpty() ? quality : c.how.quality;
        c.set.set("adt12", code);
        // Code 96 has no start date and gets zeros. Otherwise the item's own start counts, and
        // without one the first day of the posting month: 2025 and "03" give "250301".
        c.set.set("adt13", code.trimmed() == "96"      ? QString("000000")
                           : !c.person.ber43.isEmpty() ? yymmdd(c.person.ber43)
                                                       : QString::number(c.rules.ev()).right(2) + c.how.month + "01");
        c.set.set("adt14", "001");
    } else {
        c.set.set("adt12", "00");
    }
    // The item's dates win where it has them. Otherwise the contract's period is cut to the
    // subject month, and a contract without an end runs to the month's last day.
    const Date from = !c.person.ber43.isEmpty() ? c.person.ber43 : later(c.how.monthFrom, a.alk43);
    const Date to = !c.person.ber44.isEmpty() ? c.person.ber44 : earlier(c.how.monthTo, a.alk44);
    c.set.set("adj43", from);
    c.set.set("adj44", to);
    // Both sides are six digits, year before month, so comparing them as text orders them by time.
    const bool fundPeriod = !a.alk27.trimmed().isEmpty() && c.yearMonth < "201010";
    c.set.set("adj167b", fundPeriod ? c.person.ber43 : Date());
    c.set.set("adj167c", fundPeriod ? c.person.ber44 : Date());

    // Read back from the set because the branches above choose adt12 in different ways.
    const QString code = c.set.text("adt12").trimmed();
    if (code == "60" && c.yearMonth < "201008") {
        c.set.set("adj162a", a.alk51);
        static const char* const days[] = {"H, ", "K, ", "Sze, ", "Cs, ", "P, ", "Szo, ", "V"};
        const bool worked[] = {a.alk54, a.alk55, a.alk56, a.alk57, a.alk58, a.alk59, a.alk60};
        QString text = "Munkavégzési napok: ";
        for (int day = 0; day < 7; ++day)
            if (worked[day])
                text += days[day];
        c.set.set("adt279", text);
    } else if (!code.isEmpty() && c.yearMonth >= "201901") {
        c.set.set("adj162a", a.alk51);
        if (!a.alk51.trimmed().isEmpty()) {
            // For code 41 the contract's own dates are given, and adt13 is moved to the contract's
            // start to agree with them; in the other cases the dates are those of the item's
            // period.
            if (code == "41" && ido_atfedes(a.alk43, a.alk44, from, to)) {
                c.set.set("adj162b", a.alk43);
                c.set.set("adj162c", a.alk44);
                c.set.set("adt13", yymmdd(a.alk43));
            } else {
                c.set.set("adj162b", from);
                c.set.set("adj162c", to);
            }
        }
        const Zantovar* same = c.person.alsoEmployee;
        if (same && same->zan11 == a.alk11) {
            c.set.set("adj170", 0);
        } else {
            // Both end days count. The fee is scaled up to the whole month before it is compared:
            // 100,000 for 10 days of a 30-day month counts as 100,000 * 30 / 10 = 300,000. A
            // period of no days gives zero, which also avoids the division.
            const int days = to - from + 1;
            const Number share = days > 0 ? c.person.ber14 * (c.how.monthTo - c.how.monthFrom + 1) / days : Number();
            c.set.set("adj170", c.minimumReference(a.alk51) <= share ? 1 : 2);
        }
    }
}

QString twoDigits(int number)
{
    return QString::number(number).rightJustified(2, u'0');
}

// Reads the item number in adt64 and puts a code in its place, so it must run once, after the
// classification. A second run would take the code for an item: item 12 becomes "2", which would
// then be read as item 2 and become "1".
void setCodes(Collection& c)
{
    const QString pensioner = c.set.text("adt11").trimmed();
    const QString activity = c.set.text("adt12").trimmed();
    const bool special = pensioner == "3" || pensioner == "7" || pensioner == "8" || activity == "59";
    // Up to June 2020 (202006) only activity 20 counts; from 202007 on it is every employee, or
    // activity 41.
    const bool kind =
        c.rules.ev() * 100 + c.how.month.toInt() < 202007 ? activity == "20" : c.employee() || activity == "41";
    c.set.set("adj167x", special && kind);

    const int item = c.set.number("adt64").toInt();
    const int taxation = c.rules.employer().adotipus;
    QString allowance;
    // Up to 2012 the allowance code is the item less one, so item 3 gives "02". Later it is the
    // item less 20, so item 23 gives "03", and it stays empty without a payslip, under Kiva or
    // when par_elvart is set.
    if (c.rules.ev() <= 2012) {
        if (item >= 2)
            allowance = twoDigits(item - 1);
    } else if (!(item <= 20 || c.par().par_elvart || taxation == Taxation::Kiva || !c.person.payslip)) {
        allowance = twoDigits(item - 20);
    }
    c.set.set("adt64k", allowance);
    c.set.set("adt64h", item == 8 && taxation != Taxation::Kiva ? "07" : "");
    static const QHash<int, QString> codes = {{2, "1"}, {12, "2"}, {14, "3"}, {15, "4"}, {16, "5"}};
    // An item that is not in the table gives an empty text, which setPeriods() then takes as no
    // code.
    c.set.set("adt64", taxation == Taxation::Kiva ? QString() : codes.value(item));
    c.set.set("adj50", c.today);
}

void setPeriods(Collection& c)
{
    const Zantovar& e = *c.person.employee;
    const Date from = c.how.monthFrom;
    const Date to = c.how.monthTo;
    c.set.set("adj162a", e.zan51);
    // The whole subject month, shortened where the employment begins or ends within it: a start on
    // 10 March gives 10 to 31 March.
    const Date start = c.subject.contains(e.zan43) ? e.zan43 : from;
    const Date end = c.subject.contains(e.zan44) ? e.zan44 : to;
    for (const char* code : {"adj43", "adj162b", "adt43"})
        c.set.set(code, start);
    for (const char* code : {"adj44", "adj162c", "adt44"})
        c.set.set(code, end);

    // Depends on adt46, which classifyEmployee() has set from the payslip or the employee.
    const EmploymentKinds kinds = c.rules.dictionaries().employmentKinds(c.set.number("adt46").toInt());
    if (kinds.has(EmploymentKind::BesideChildCareFee)) {
        c.set.set("adj544b", start);
        c.set.set("adj544c", end);
    }
    if (kinds.has(EmploymentKind::BesideChildCareAid)) {
        c.set.set("adj545b", start);
        c.set.set("adj545c", end);
    }

    // This is the code that setCodes() made and no longer the item number. The length is tested as
    // well because text comparison alone would also let "10" through.
    const QString code = c.set.text("adt64");
    if (code >= "1" && code <= "5" && code.size() == 1) {
        // Within the month the allowance's own dates narrow adt43 and adt44, but they never reach
        // beyond the employment's start or end.
        if (c.subject.contains(e.zan61))
            c.set.set("adt43", later(e.zan43, e.zan61));
        if (c.subject.contains(e.zan62))
            c.set.set("adt44", e.zan44.isEmpty() ? e.zan62 : std::min(e.zan44, e.zan62));
        if (c.set.text("adt64k") == "02" && c.rules.ev() <= 2012) {
            c.set.set("adt43a", c.set.get("adt43"));
            c.set.set("adt44a", c.set.get("adt44"));
        }
    }
}

void setHours(Collection& c)
{
    const Zantovar& e = *c.person.employee;
    const Berlist* slip = c.person.payslip;
    // The payslip's hours count when they are positive, otherwise the employee's. Without positive
    // hours from either, nothing is set, adj170 included.
    const Number hours = slip && c.db.has(&Berlist::blt53) && slip->blt53 > 0 ? slip->blt53 : e.zan53;
    if (hours <= 0)
        return;
    // Daily hours above 7 go to adj164 and the rest to adj163, as weekly hours: 8 gives 40 in
    // adj164a, 6 gives 30 in adj163a. The other group is emptied so that only one is filled.
    const bool fullTime = hours > 7;
    const QString worked = fullTime ? "adj164" : "adj163";
    const QString other = fullTime ? "adj163" : "adj164";
    c.set.set(worked + "a", 5 * hours);
    // Taken from the set, so setPeriods() must have run before.
    c.set.set(worked + "b", c.set.get("adj162b"));
    c.set.set(worked + "c", c.set.get("adj162c"));
    c.set.set(other + "a", Number());
    c.set.set(other + "b", Date());
    c.set.set(other + "c", Date());
    // An hourly wage is brought to a month with 174 hours before the comparison: 2,000 an hour
    // counts as 348,000. The result is 1 when the wage reaches the minimum and 2 when it does not.
    const bool hourly = PayForm::isGradedByTheHour(e.zan134);
    c.set.set("adj170", c.minimumReference(e.zan51) <= e.zan116 * (hourly ? 174 : 1) ? 1 : 2);
}

void setAbsenceSlot(Collection& c, int slot, const QString& code, Date from, Date to)
{
    const QString name = "adj" + QString::number(slot);
    c.set.set(name + "a", code);
    c.set.set(name + "b", from);
    c.set.set(name + "c", to);
}

// Fills slot 165 from the payslip or, without one, from the employee row, and then lays the
// month's stored absences over the slots. It needs adt43 and adt44 from setPeriods().
void setAbsences(Collection& c)
{
    const Zantovar& e = *c.person.employee;
    const Date from = c.how.monthFrom;
    const Date to = c.how.monthTo;
    setAbsenceSlot(c, 165, {}, {}, {});
    if (const Berlist* slip = c.person.payslip) {
        const Date until = e.zan44.isEmpty() ? to : e.zan44;
        // The payslip's absence counts only if it begins within the employment; an employment
        // without an end is tested up to the month's last day.
        if (!slip->blt35.isEmpty() && slip->blt35 >= e.zan43 && slip->blt35 <= until)
            setAbsenceSlot(c, 165, c.absenceCode(slip->blt37), slip->blt35, earlier(e.zan44, slip->blt36));
        c.set.set("adt65", c.set.get("adt43"));
        c.set.set("adt66", c.set.get("adt44"));
    } else {
        c.set.set("adj165a", c.absenceCode(e.zan67));
        // The employee's long absence is cut to the subject month: one that began earlier and
        // still lasts is shown from the first day, and one that goes on is shown to the last day
        // or the end of the employment.
        if (c.subject.contains(e.zan65)) {
            c.set.set("adj165b", e.zan65);
            c.set.set("adt65", e.zan65);
        } else if (!e.zan65.isEmpty() && e.zan65 < from && (e.zan66.isEmpty() || e.zan66 >= from)) {
            c.set.set("adj165b", from);
            c.set.set("adt65", from);
        }
        if (c.subject.contains(e.zan66)) {
            c.set.set("adj165c", e.zan66);
            c.set.set("adt66", e.zan66);
        } else if (!e.zan65.isEmpty() && (e.zan66.isEmpty() || e.zan66 > to)) {
            c.set.set("adj165c", earlier(e.zan44, to));
            c.set.set("adt66", to);
        }
        // Posting month and running number in one, such as "2025031". Finding this key among the
        // absences keeps a repeated collection from adding the same row twice.
        const QString key = c.yearMonth + "1";
        const bool listed = std::ranges::any_of(c.person.absences, [&](const Zantavol& a) { return a.zan64 == key; });
        const Month thisMonth(c.rules.ev(), c.how.month.toInt());
        const Month last = Month::of(e.zan66.isEmpty() ? to : e.zan66);
        // The test is by whole months and uses the posting month, while the dates of the new row
        // are cut to the subject month.
        if (!listed && !e.zan65.isEmpty() && thisMonth >= Month::of(e.zan65) && thisMonth <= last) {
            Zantavol row = c.db.newRow<Zantavol>();
            row.zan11 = c.id;
            row.zan64 = key;
            row.zan65 = later(from, e.zan65);
            row.zan66 = std::min(e.zan66.isEmpty() ? to : e.zan66, to);
            row.zan67 = std::max(e.zan67, 1);
            // Put into both lists: the loop below reads `absences`, and the caller stores `added`.
            c.person.absences.push_back(row);
            c.person.added.push_back(row);
        }
    }

    // Holds pointers into person.absences, so it may be built only after the push above; a vector
    // that grows would leave them dangling.
    std::vector<const Zantavol*> ofMonth;
    for (const Zantavol& a : c.person.absences)
        if (!a.deleted && a.zan64.startsWith(c.yearMonth))
            ofMonth.push_back(&a);
    std::ranges::stable_sort(ofMonth, {}, &Zantavol::zan64);
    // The start that slot 165 already shows. A stored absence with the same start is passed over
    // below, so that it does not appear twice.
    const Date shown = c.set.date("adj165b");
    for (int i = 1; i <= std::min<int>(ofMonth.size(), lastFurtherAbsence); ++i) {
        const Zantavol& a = *ofMonth[i - 1];
        // A row passed over still uses up its number. With 165 showing the first row's start, the
        // second row goes to 527 all the same.
        if (a.zan65.isEmpty() || a.zan65 == shown)
            continue;
        setAbsenceSlot(c, i == 1 ? 165 : firstFurtherSlot + i, c.absenceCode(a.zan67), a.zan65,
                       earlier(e.zan44, a.zan66));
    }
}

// Looks for the fund among the person's deductions in stored order. A membership that has ended
// fills the adj542 columns and the search goes on; the first one still running in the posting
// month fills adj167 and ends it.
void setPensionFund(Collection& c)
{
    if (c.rules.ev() < 1998)
        return;
    const Zantovar& e = *c.person.employee;
    const Date from = c.how.monthFrom;
    const Date to = c.how.monthTo;
    const Month thisMonth(c.rules.ev(), c.how.month.toInt());
    for (const Zanlevon& row : c.person.deductions) {
        const Month first = row.lev07.isEmpty() ? thisMonth : Month::of(row.lev07);
        // One month is added so that a membership is still found in the month after its end: one
        // that ended on 31 January is reported in February, with 1 February in adj542, and is
        // passed over from March on.
        const Month last = row.lev17.isEmpty() ? thisMonth : Month::of(row.lev17).next();
        if (thisMonth < first || thisMonth > last || !isPrivatePensionFund(c.rules.dictionaries(), row.lev11))
            continue;
        if (!row.lev17.isEmpty() && Month::of(row.lev17) < thisMonth) {
            c.set.set("adj542a", row.lev19);
            c.set.set("adj542b", row.lev17);
            c.set.set("adj542", row.lev17 + 1);
            continue;
        }
        c.set.set("adj167a", row.lev19);
        c.set.set("adj167c", row.lev17.isEmpty() || row.lev17 > to ? to : row.lev17);
        Date start;
        bool member = true;
        // The filter above went by the posting month, but the dates here are those of the subject
        // month, so a row may have passed and still lie outside; its columns are then emptied.
        if (row.lev07.isEmpty()) {
            // Without a start of its own the membership begins with the employment: on the first
            // of the month if that is older, on its day if within the month, and with no date if
            // later.
            start = e.zan43 < from ? from : e.zan43 <= to ? e.zan43 : Date();
        } else if (row.lev07 < from) {
            member = row.lev17.isEmpty() || row.lev17 >= from;
            start = from;
        } else if (row.lev07 <= to) {
            start = row.lev07;
        } else {
            member = false;
        }
        if (!member) {
            c.set.set("adj167a", QString());
            c.set.set("adj167c", Date());
            start = Date();
        }
        c.set.set("adj167b", start);
        // Membership is not shown beyond the day the employment ends.
        if (member && c.subject.contains(e.zan44))
            c.set.set("adj167c", earlier(c.set.date("adj167c"), e.zan44));
        if (c.db.has(&Zanatut::atu33))
            for (const Zanatut& payee : c.db.from<Zanatut>().where(&Zanatut::atu11, row.lev19).all())
                c.set.set("adn80", payee.atu33);
        // Only one running fund is taken; without this a later row would overwrite its columns.
        break;
    }
}

bool hasAllowance(int kind)
{
    return kind == 2 || kind == 3 || kind == 12 || kind == 14 || kind == 16 || (kind >= 20 && kind <= 33);
}

// Runs after setPeriods(), whose adt43 and adt44 it empties or copies. Without an employee row or
// an item from hasAllowance() it leaves them as they are.
void setAllowancePeriods(Collection& c)
{
    const Zantovar* e = c.employeeRow();
    if (!e || !hasAllowance(e->zan64))
        return;
    if (!ido_atfedes(e->zan61, e->zan62, c.how.monthFrom, c.how.monthTo)) {
        c.set.set("adt43", Date());
        c.set.set("adt44", Date());
    } else if (c.rules.ev() < 2012 && (e->zan64 == 12 || e->zan64 == 14)) {
        // The copies go to adt43p and adt44p for item 12, and to adt43e and adt44e for item 14.
        const QString suffix = e->zan64 == 12 ? "p" : "e";
        c.set.set("adt43" + suffix, c.set.get("adt43"));
        c.set.set("adt44" + suffix, c.set.get("adt44"));
    }
}

SplitKey splitKeyOf(const Collection& c, ReturnTable table)
{
    SplitKey key;
    // The values come from the set, so the key columns must have their final form before this is
    // called.
    for (const QString& column : c.rows.columns(table).splitKey())
        key[column] = c.set.get(column);
    return key;
}

/// The relationship's row of the split that the set describes. A rebuild deletes the person's other splits of the
/// month; the 2009 twin also on a recall.
void writeRelationship(Collection& c, ReturnTable table)
{
    const ReturnColumns& columns = c.rows.columns(table);
    if (!columns.exists())
        return;
    const bool twin = table == ReturnTable::Adjbev2;
    if (!columns.has("adt12"))
        c.set.set("adt12", "00");
    else
        c.set.set("adt12", padRight(c.set.text("adt12"), columns.width("adt12")));
    // Built after adt12 has been padded, as the key may contain that column and would otherwise
    // carry a code of another length.
    const SplitKey key = splitKeyOf(c, table);
    // Looked up before the row is made, for the same reason as in place(): whether it was there
    // decides on deleting the other splits and on filling.
    ReturnRow* live = columns.splitKey().empty() ? c.rows.find(table) : c.rows.findSplit(table, key);
    const OtherSplits others = c.how.rebuild || (twin && !live) ? OtherSplits::Delete : OtherSplits::Keep;
    ReturnRow* row =
        columns.splitKey().empty() ? c.rows.findOrMake(table, {}) : c.rows.findOrMakeSplit(table, key, others, {});
    if (c.how.rebuild || !live)
        c.set.writeInto(*row);

    // The main table sets mastol only where the caller left it empty; the twin decides it anew.
    // With posting month "03" a start on 1 February is kept as text, and a start in March gives an
    // empty one.
    if (columns.isDate("adj43") && (twin || c.person.mastol.trimmed().isEmpty())) {
        const Date start = c.set.date("adj43");
        c.person.mastol = !start.isEmpty() && start.month() != c.how.month.toInt() ? start.toString() : QString();
    }

    const QString quality = c.how.quality.trimmed();
    // In the main table a further row is made only when the set has no code in adt12; the twin
    // goes on to it whenever a quality is given.
    if (quality.isEmpty() || (!twin && !c.set.text("adt12").trimmed().isEmpty()))
        return;
    if (!twin)
        c.set.set("adt12", quality);
    const auto ofQuality = [&](const ReturnRow& r) { return r.get("adt12").text().trimmed() == quality; };
    std::vector<ReturnRow*> found = c.rows.rows(table, ofQuality);
    ReturnRow* extra = found.empty() ? nullptr : found.front();
    if (!extra) {
        SplitKey extraKey = key;
        if (columns.has("adt12"))
            extraKey["adt12"] = quality;
        // Must be Keep even in a rebuild, or making this row would delete the relationship row
        // written just above.
        extra = columns.splitKey().empty() ? c.rows.findOrMake(table, {})
                                           : c.rows.findOrMakeSplit(table, extraKey, OtherSplits::Keep, {});
        extra->set("adt12", quality);
    }
    // These four are set on a row that was found too, whether or not this is a rebuild.
    for (const char* code : {"adt11", "adt13", "adt14", "adt15"})
        extra->set(code, c.set.get(code));
}

} // namespace

int qualityOfMonth(const Database& db, const Zantovar& employee, const Berlist* payslip)
{
    const bool fromSlip = payslip && db.has(&Berlist::blt46) && hasEmploymentQuality(payslip->blt46);
    return fromSlip ? payslip->blt46 : employee.zan46;
}

QString personOf(const CollectedPerson& person)
{
    return person.employee ? person.employee->zan11 : person.contractor ? person.contractor->alk11 : QString();
}

void abevgyujt(const Rulebook& rules, const Clock& clock, PersonReturns& rows, CollectedPerson& person,
               const MonthlyCollection& how, Progress& progress)
{
    // The values follow the order of Collection's members. The subject month comes from monthFrom
    // and yearMonth from the posting month.
    Collection c{rules,
                 rules.db(),
                 rows,
                 person,
                 how,
                 clock.today(),
                 {},
                 personOf(person),
                 Month::of(how.monthFrom),
                 QString::number(rules.ev()) + how.month};
    progress.setText(collectionProgress(1));
    const bool twins = c.in2009() && rows.columns(ReturnTable::Adjbev2).exists();

    // The income row is done first and on its own, because the set is blanked again for the other
    // tables. Its adt64 is still the plain item number, as setCodes() has not run yet.
    const Placed income = place(c, ReturnTable::Adobev);
    if (income.fill) {
        c.set.blank(rows.columns(ReturnTable::Adobev));
        c.setKey();
        if (c.employee()) {
            const Berlist* slip = person.payslip;
            c.set.set("adt46", qualityOfMonth(c.db, *person.employee, slip));
            c.set.set("adt64", slip && c.db.has(&Berlist::blt44) ? slip->blt44 : person.employee->zan64);
        }
        c.set.set("adj50", c.today);
        c.set.writeInto(*income.row);
    }

    c.set.blank(rows.columns(ReturnTable::Adjbev));
    if (twins)
        c.set.blank(rows.columns(ReturnTable::Adjbev2));
    // The rows are placed first and written later, when the set has been filled for them.
    const Placed earlierItems = place(c, ReturnTable::Adebev);
    c.set.blank(rows.columns(ReturnTable::Adebev));
    const Placed start = place(c, ReturnTable::Adsbev);
    c.set.blank(rows.columns(ReturnTable::Adsbev));
    Placed startTwin;
    if (c.in2009() && rows.columns(ReturnTable::Adsbev2).exists()) {
        startTwin = place(c, ReturnTable::Adsbev2);
        c.set.blank(rows.columns(ReturnTable::Adsbev2));
    }

    // Set a second time, since the blanking above covers the further tables' columns.
    c.setKey();
    if (c.employee())
        classifyEmployee(c);
    else
        classifyContractor(c);
    // Belongs between the classification, whose item numbers it reads, and setPeriods(), which
    // needs its codes.
    setCodes(c);
    // Each write gives every column of the row the set's value, so that only a table's last write counts: the start
    // card's row of the second half of 2009 is the twin's, and the other keeps what the codes made of it.
    const bool secondHalf2009 = c.in2009() && how.month >= "07" && startTwin.row;
    // Written before the period steps, so this row has the key and the codes but none of the
    // employee's periods.
    if (earlierItems.fill)
        c.set.writeInto(*earlierItems.row);
    if (secondHalf2009 && start.fill)
        c.set.writeInto(*start.row);
    if (!secondHalf2009 && startTwin.fill)
        c.set.writeInto(*startTwin.row);

    if (c.employee()) {
        setPeriods(c);
        setHours(c);
        setAbsences(c);
        setPensionFund(c);
    }
    setAllowancePeriods(c);
    // From July 2009 on the allowance periods go to the twin's row, if there is one; otherwise to
    // the ordinary start row.
    const Placed& allowances = secondHalf2009 ? startTwin : start;
    if (allowances.fill)
        c.set.writeInto(*allowances.row);

    const Zantovar* e = c.employeeRow();
    // Only item 3 with a closing date and a period that touches the month keeps adt43 and adt44
    // for the relationship row. The start row has been written by now and keeps its own dates.
    const bool allowance =
        e && e->zan64 == 3 && !(e->zan61 > how.monthTo) && !e->zan62.isEmpty() && !(e->zan62 < how.monthFrom);
    if (!allowance) {
        c.set.set("adt43", Date());
        c.set.set("adt44", Date());
    }
    if (c.employee() && person.employee->zan125) {
        const Number flag = how.monthFrom >= Date(2008, 1, 1) ? 0 : 1;
        if (rows.columns(ReturnTable::Adjbev).isAmount("adm182"))
            c.set.set("adm182", flag);
        c.set.set("adm85", flag);
        c.set.set("adm05", flag);
    }
    // The twin comes second and takes the set as this call leaves it, with adt12 padded or
    // replaced by the further quality.
    writeRelationship(c, ReturnTable::Adjbev);
    if (twins)
        writeRelationship(c, ReturnTable::Adjbev2);

    // Comes last because it goes on with the same set, which now holds the key, codes and periods.
    if (how.amounts)
        collectAmounts(rules, rows, person, how, c.set, progress);
    progress.setText({});
}

void abevgyujt(const Rulebook& rules, const Clock& clock, CollectedPerson& person, const MonthlyCollection& how,
               Progress& progress)
{
    Database& db = rules.db();
    const QString id = personOf(person);
    Transaction transaction(db);
    PersonReturns rows(db, id, how.month);
    // Read only where the caller has brought none, so lists loaded beforehand for many persons are
    // used as they are.
    if (person.employee && person.deductions.empty())
        person.deductions = deductionsOf(db, id);
    if (person.absences.empty())
        person.absences = db.from<Zantavol>().where(&Zantavol::zan11, id).all();
    abevgyujt(rules, clock, rows, person, how, progress);
    // The return rows and the absences made along the way are stored before the one commit, so
    // neither is committed without the other.
    rows.store(db);
    for (Zantavol& absence : person.added)
        db.insert(absence);
    transaction.commit();
}

} // namespace zan::returns
