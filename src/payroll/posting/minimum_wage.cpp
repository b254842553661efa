/*
 * Charges contributions on the minimum wage for liable employees without a payslip in the month,
 * then posts the flat-rate tax where the employer is under Kata. minimumWageMonth first moves the
 * Collection to the month, since the helpers read parameters, rates and dates from it. For each
 * employee isLiable decides, postOnMinimumWage posts the rows and returns the sums as an Owed, and
 * record queues them as a payslip and a row of bases. In a closed month the rows are still posted,
 * but a notice takes the place of the record.
 */
#include "core/text.h"
#include "payroll/posting/accumulation.h"
#include "payroll/posting/phases.h"
#include "payroll/rules/contributions.h"
#include "payroll/rules/law.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"
#include "store/database.h"
#include "store/query.h"

// The contributions due on the minimum wage of employees who had no payroll in a month, and the flat-rate tax of the
// small taxpayers.
namespace zan::posting {

namespace {

const QString lev19 = QStringLiteral("LEV19");
const QString lev11 = QStringLiteral("LEV11");
constexpr int socialTaxFrom = 2012;
constexpr int healthAndLabourMarketFrom = 2010;

Amount amount(const Number& value, std::optional<Number> base = {}, const QString& key = {})
{
    return {.amount = value, .base = base, .key = key, .deduction = {}};
}

/// What the person owes on the minimum wage, as his recorded payslip row will hold it.
struct Owed {
    Number f, t, s, p, h, v, entrepreneurs;
};

// Liable means employed on at least one day of the month, not absent for the whole of it, and not
// yet in paid. An empty entry date rules the person out, while an empty exit or end of absence
// stands for an open end.
bool isLiable(const Collection& c, const Zantovar& e, const Berjogcm& t, const QSet<QString>& paid)
{
    if (t.jog10 == 0)
        return false;
    const bool employed = !e.zan43.isEmpty() && e.zan43 <= c.hovege && (e.zan44.isEmpty() || e.zan44 >= c.hoeleje);
    const bool absentAllMonth =
        !e.zan65.isEmpty() && e.zan65 <= c.hoeleje && (e.zan66.isEmpty() || e.zan66 >= c.hovege);
    const bool flags = (t.jog17 && t.jog20) || t.jog21 || t.jog22 || t.jog23 || t.jog24 || t.jog31 || t.jog32 || t.jog33
                       || (c.rules.month(c.aktho) >= law::singleContributionFrom && t.jog34);
    return employed && !absentAllMonth && e.zan132 <= 1 && flags && !paid.contains(e.zan11);
}

/// The days of the month before the entry, after the exit and within a long absence.
int uncoveredDays(const Collection& c, const Zantovar& e)
{
    int days = 0;
    // Going day by day counts a day once even when two reasons cover it. An entry on the 11th
    // gives 10 days, and an absence lying before that entry adds nothing.
    for (Date day = c.hoeleje; day <= c.hovege; ++day) {
        const bool before = !e.zan43.isEmpty() && day < e.zan43;
        const bool after = !e.zan44.isEmpty() && day > e.zan44;
        const bool absent = !e.zan65.isEmpty() && day >= e.zan65 && (e.zan66.isEmpty() || day <= e.zan66);
        days += before || after || absent ? 1 : 0;
    }
    return days;
}

Owed postOnMinimumWage(Collection& c, const Zantovar& e, const Berjogcm& t)
{
    const Zanparm& par = *c.par;
    const Number minimum = par.par_minber;
    const RateTexts& r = c.rates;
    const Database& db = c.rules.db();
    Owed o;
    if (t.jog17 && t.jog20) {
        const int d = uncoveredDays(c, e);
        // Only the number of days is kept, not their place: 10 uncovered days become the span from
        // the 1st to the 10th, wherever they fell. Zero needs its own case, since the last day
        // would otherwise fall into the month before.
        const ExemptDays exempt = d == 0 ? ExemptDays(Date(), Date()) : ExemptDays(c.hoeleje + (d - 1), c.hoeleje);
        o.f = eujar(par, c.ev, e.zan53, c.hovege.day(), exempt);
        post(c, QStringLiteral("eü. hozzájárulás"), amount(o.f));
        post(c, QStringLiteral(" fix eü. hozzájárulás"), amount(o.f, {}, postingKey(lev19, 98, "6")));
    }
    // From 2012 the social contribution tax is due on the pension insurance's flag alone.
    if ((c.ev < socialTaxFrom && t.jog21 && t.jog22) || (c.ev >= socialTaxFrom && t.jog22)) {
        o.t = round(minimum * par.par_tb1 / 100);
        post(c, c.year().tbjogcim, amount(o.t, minimum));
    }
    if (t.jog21) {
        const Number part = round(minimum * rateValue(r.egb) / 100);
        post(c, " tb.jár.alapból " + r.egb + "%", amount(part, minimum, postingKey(lev19, 96, "2")));
        // The parts belong to the same contribution, so the larger figure is kept and they are not
        // added up: with 20 000 already owed, a part of 5 000 leaves 20 000. Where no total was
        // posted above, the part itself becomes the sum.
        o.t = max(o.t, part);
    }
    if (t.jog22 && c.ev < socialTaxFrom) {
        const Number part = round(minimum * rateValue(r.nyb) / 100);
        post(c, " tb.jár.alapból " + r.nyb + "%", amount(part, minimum, postingKey(lev19, 96, "1")));
        o.t = max(o.t, part);
    }
    // Either rate opens the row, but the amount comes from par_majar alone.
    if (t.jog23 && par.par_majar + par.par_bgjar > Number()) {
        o.s = round(minimum * par.par_majar / 100);
        post(c, QStringLiteral("m.adói járulék"), amount(o.s, minimum, postingKey(lev19, 95)));
    }
    if (t.jog24) {
        // Replaces whatever o.t held from the rows above. Up to 2007 par_tb2 is a percentage of
        // the minimum wage, from 2008 the amount itself, hence the zero base.
        o.t = c.ev <= 2007 ? round(minimum * par.par_tb2 / 100) : par.par_tb2;
        post(c, QStringLiteral("eü. szolg. járulék"),
             amount(o.t, c.ev <= 2007 ? minimum : Number(), postingKey(lev19, 99)));
    }
    const bool single = c.rules.month(c.aktho) >= law::singleContributionFrom && t.jog34;
    if (t.jog31 || single) {
        const int fund = c.year().gnMnp;
        const Zanlevon* membership = nullptr;
        for (const Zanlevon& row : c.held.deductions.value(e.zan11))
            if (fund != 0 && row.lev11 == fund) {
                membership = &row;
                break;
            }
        // Membership of the year's fund decides first, then jog32, and the general rate is left
        // for the rest. Only this amount enters o.p; the member's own fund contribution further
        // down is posted but not returned.
        QString row;
        if (membership) {
            row = r.ny2 + "% ny.bizt. jár.";
            o.p = round(minimum * rateValue(r.ny2) / 100);
        } else if (t.jog32) {
            row = r.ny1 + "% ny.bizt. jár.";
            o.p = round(minimum * rateValue(r.ny1) / 100);
        } else {
            row = r.tbj + "% társ.bizt. jár.";
            o.p = round(minimum * rateValue(r.tbj) / 100);
        }
        post(c, row, amount(o.p, minimum, postingKey(lev19, t.jog32 ? 92 : 91)));
        post(c, t.jog32 ? QStringLiteral("nyugdíjjárulék") : QStringLiteral("társ.bizt.járulék"), amount(o.p));
        if (membership) {
            // The text is cut to 40 characters and its first four go into the key, so a change in
            // how it is put together also changes the key.
            const QString text = (trim(membership->lev19) + u' '
                                  + c.rules.dictionaries().szoertek(fund, Dictionary::DeductionKind).toLower())
                                     .left(40);
            post(c, text, amount(round(minimum * par.par_nyug2 / 100), minimum, postingKey(lev11, fund, text.left(4))));
        }
    }
    if (t.jog32) {
        o.h = round(minimum * rateValue(r.eg) / 100);
        post(c, r.eg + "% eg.bizt. jár.", amount(o.h, minimum, postingKey(lev19, 94)));
    }
    if (rateValue(r.eg2) > Number() && t.jog52) {
        const Number cash = round(minimum * rateValue(r.eg2) / 100);
        post(c, r.eg2 + "% eg.bizt. jár.", amount(cash, minimum, postingKey(lev19, 94)));
        // Added to the first part, so that the common row below and the recorded payslip hold the
        // sum of both.
        o.h += cash;
    }
    if (o.h > Number())
        post(c,
             c.ev >= healthAndLabourMarketFrom ? QStringLiteral("eg.ügyi és m.piaci járulék")
                                               : QStringLiteral("eg.ügyi járulék"),
             amount(o.h));
    if (t.jog33 || (db.has(&Berjogcm::jog53) && t.jog53)) {
        const QString name = trim(e.zan12).toUpper();
        // The test for an empty name is needed because every text contains the empty one, which
        // would make a nameless person a member.
        const bool member = (!name.isEmpty() && c.rules.employer().fnev.toUpper().contains(name)) || e.zan123;
        if (member && c.ev >= 2005 && c.rules.dictionaries().find(Dictionary::Obligation, 88)) {
            // A database without the par_vajar column gets the rate as the sum of the two it was
            // made up of here, par_mvjar and par_majar.
            const Number rate = db.has(&Zanparm::par_vajar) ? par.par_vajar : par.par_mvjar + par.par_majar;
            o.entrepreneurs = round(minimum * rate / 100);
            post(c, QStringLiteral("vállalkozói járulék"), amount(o.entrepreneurs, minimum, postingKey(lev19, 88)));
        } else {
            o.v = round(minimum * par.par_mvjar / 100);
            post(c, QStringLiteral("m.váll. járulék"), amount(o.v, minimum, postingKey(lev19, 93)));
        }
    }
    return o;
}

// Only queues the rows in c.writes. Once stored, the payslip carries the month in blt10 and the
// person in blt11, which is what minimumWageMonth looks up, so a later run finds the person paid
// and does not charge again.
void record(Collection& c, const Zantovar& e, const Owed& o)
{
    const Database& db = c.rules.db();
    const Number minimum = c.par->par_minber;
    const QString month = monthText(c.aktho);
    Berlist row = db.newRow<Berlist>();
    row.blt00 = row.blt10 = month;
    row.blt11 = e.zan11;
    row.blt192 = o.p;
    row.blt193 = o.v;
    row.blt194 = o.h;
    // A base is entered only beside a contribution that was owed; otherwise it stays zero.
    row.blt24 = o.h != Number() ? minimum : Number();
    row.blt25 = o.p != Number() ? minimum : Number();
    row.blt26 = o.t;
    row.blt30 = o.s;
    row.blt38 = o.f;
    if (db.has(&Berlist::blt188) && o.entrepreneurs != Number())
        row.blt188 = o.entrepreneurs;
    c.writes.newPayslips.push_back(row);

    Berall bases;
    // An existing row of bases is taken over with its other fields, and just ho_25 and ho_26 are
    // overwritten.
    if (const std::optional<Berall> found =
            db.from<Berall>().where(&Berall::all11, e.zan11).where(&Berall::ho_00, month).first())
        bases = *found;
    else {
        bases = db.newRow<Berall>();
        bases.all11 = e.zan11;
        bases.ho_00 = month;
    }
    bases.ho_25 = o.p != Number() ? minimum : Number();
    bases.ho_26 = o.h != Number() ? minimum : Number();
    c.writes.bases.push_back(bases);
}

/// Whether the employer pays the flat-rate tax of small taxpayers in the month.
bool paysKata(const Collection& c)
{
    const Alkalmazo& employer = c.rules.employer();
    return employer.adotipus == Taxation::Kata
           || (employer.adotipuse == Taxation::Kata && !employer.adotipusk.isEmpty() && employer.adotipusk > c.hoeleje);
}

} // namespace

void minimumWageMonth(Collection& c, int month)
{
    const Database& db = c.rules.db();
    c.aktho = c.postingMonth = month;
    c.par = &monthParameters(c, month);
    const Month subject = c.rules.month(month);
    c.hoeleje = subject.firstDay();
    c.hovege = subject.lastDay();
    // tbj is saved and put back because monthRates replaces the whole set, and this one text must
    // outlast the change of month.
    const QString tbj = c.rates.tbj;
    c.rates = monthRates(db, *c.par, subject, c.rates);
    c.rates.tbj = tbj;
    c.ratesOf = nullptr;
    c.csop = Group::Employee;
    c.item = nullptr;
    // No payslip stands behind these postings, so what an earlier step left here must not be taken
    // for this month's.
    c.payslip = nullptr;
    c.contractor = nullptr;
    c.personReturns = nullptr;

    QSet<QString> paid;
    for (const Value& person : db.from<Berlist>().where(&Berlist::blt10, monthText(month)).values(&Berlist::blt11))
        paid.insert(person.text());
    // Months count from 1, the calendar's entries from 0.
    const bool closed = c.held.calendar.at(month - 1).hozar;
    // The loop sees every employee, whatever the filters.
    for (const Zantovar& e : c.held.employees) {
        const Berjogcm title = asChargedIn(subject, c.rules.titles().title(e.zan133));
        if (!isLiable(c, e, title, paid))
            continue;
        c.employee = &e;
        c.routedPerson = nullptr;
        const Owed owed = postOnMinimumWage(c, e, title);
        // Only the health and pension sums go into the running totals; the others are posted and
        // recorded.
        c.meg_ossz += owed.h;
        c.mny_ossz += owed.p;
        if (closed)
            c.notices << QStringLiteral("%1: a lezárt %2. hónapba nem rögzíthető a minimálbér utáni járulék")
                             .arg(trim(e.zan12))
                             .arg(month);
        else
            record(c, e, owed);
    }
    c.employee = nullptr;

    if (paysKata(c)) {
        for (const Zantovar& e : c.held.employees) {
            if (!e.zan117)
                continue;
            c.employee = &e;
            // More than 8 hours gives 75 000, exactly 8 gives 50 000 and fewer, such as 4, give 25
            // 000. The tax is posted without being recorded, and having a payslip in the month
            // makes no difference to it.
            const Number tax = e.zan53 > 8 ? 75'000 : e.zan53 == 8 ? 50'000 : 25'000;
            post(c, QStringLiteral("kisadózók tételes adója (KATA)"), amount(tax));
        }
        c.employee = nullptr;
    }
}

} // namespace zan::posting
