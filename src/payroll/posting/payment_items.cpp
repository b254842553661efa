/*
 * Turns one payment item at a time into amounts on the rows of the shared Collection: summary,
 * analytics, posting lines, calendar and the person's return rows. The entry point first sets the
 * item's month, group, title and payslip on the Collection, then works out the bases, and then
 * runs the posting steps in a fixed order. The steps hand values on through one ItemValues, so
 * several of them depend on an earlier one having run: the amount paid out, for example, is what
 * the summed withholdings leave. Pointers to the item and its person are cleared at the end, while
 * the payslip caches and the set of rebuilt persons stay for the items that follow.
 */
#include "core/clock.h"
#include "core/text.h"
#include "payroll/posting/accumulation.h"
#include "payroll/posting/phases.h"
#include "payroll/returns/monthly_collection.h"
#include "payroll/returns/person_returns.h"
#include "payroll/rules/contributions.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/periods.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/small_business_tax.h"
#include "payroll/rules/vocabulary.h"
#include "rows/adobev.h"
#include "rows/beralk.h"
#include "store/database.h"
#include "store/query.h"

// The payment items that the monthly payroll does not pay: occasional payments, contractors' fees, small amounts and
// simplified employment, with the contributions on them.
namespace zan::posting {

namespace {

const QString jog11 = QStringLiteral("JOG11");
const QString lev19 = QStringLiteral("LEV19");
const QString lev11 = QStringLiteral("LEV11");
const Number hundredth = Number::scaled(1, 2);
// These bounds are compared with the year `c.ev`, and both kinds are inclusive: a "From" year
// already follows the new rule, and the "Until" year still follows the old one.
constexpr int healthAndLabourMarketFrom = 2010;
constexpr int socialTaxFrom = 2012;
constexpr int healthChargeUntil = 2018;
constexpr int newAllowanceKindsFrom = 2019;
/// A contractor with a private fund pays the full burden of simplified employment from then on.
constexpr Month simplifiedBurdenWithoutFundFrom{2010, 10};

// Builds the argument of post(). Base and key may be left out: where the percentage health charge
// goes to three rows, for example, only the rate row carries a posting key and the two total rows
// have none.
Amount amount(const Number& value, std::optional<Number> base = {}, const QString& key = {})
{
    return {.amount = value, .base = base, .key = key, .deduction = {}};
}

/// The item in hand and what its steps hand on to one another.
struct ItemValues {
    // The taxed part of the item; it stays zero for a title that taxed() rejects, and so do the
    // charges computed from it.
    Number adoalap;
    Number nyalap;
    Number mvjar, vajar, majar;
    // From pensionContribution() on, `nyug` holds the whole pension contribution including the
    // fund's share `mnyug`. Later steps rely on that: withholdings() adds `nyug` alone, and
    // pensionRateRows() subtracts `mnyug` from it.
    Number nyug, eugy, tbjar, mnyug;
    // Set by employerHealthCharge() for the fixed charge and posted much later by
    // fixedHealthCharge(); zero means there is none.
    Number eujar;
    // employerContribution() works this base out and trainingContribution() reads it from 2012 on,
    // so the two must stay in that order.
    Number lnjaralap;
    Number levOssz;
    // Flags of the title of the person's basic employment, not of the item's own title;
    // benefitInKindTax() reads them in 2010.
    bool ajog20 = false;
    bool ajog22 = false;
    int alapjog = 0;
};

bool bearsEmployeeContribution(const Berjogcm& t)
{
    return t.jog31 || t.jog32 || t.jog33 || t.jog34 || t.jog52 || t.jog62;
}

// The order of the TaxType values matters here: whatever sorts before simplified employment is
// taxed, and the transport per diem is let in by name.
bool taxed(const Berjogcm& t)
{
    return t.jog13 < TaxType::SimplifiedEmployment || t.jog13 == TaxType::TransportPerDiem;
}

QString titleName(const Berjogcm& t)
{
    return trim(t.jog11).toLower();
}

/// The person's first payslip row posted in the month: the scan's mark within the range, else the stored row.
std::optional<PayslipMark> payslipOfMonth(Collection& c, const QString& person, int month)
{
    const QString key = person + monthText(month);
    // Within the range the scan has already marked the payslips, so a missing key means that there
    // is no payslip and the database is not asked.
    if (month >= c.range.first && month <= c.range.last) {
        const auto found = c.payslipMarks.constFind(key);
        return found == c.payslipMarks.cend() ? std::nullopt : std::optional(*found);
    }
    const auto known = c.payslipsOutside.constFind(key);
    if (known != c.payslipsOutside.cend())
        return *known;
    std::optional<PayslipMark> mark;
    if (const std::optional<Berlist> row = c.rules.db()
                                               .from<Berlist>()
                                               .where(&Berlist::blt10, monthText(month))
                                               .where(&Berlist::blt11, person)
                                               .only(&Berlist::blt11)
                                               .first())
        mark = PayslipMark{.recno = row->recno, .change = {}};
    // An empty result is stored too, so that a person without a payslip in that month costs one
    // query and not one per item.
    c.payslipsOutside.insert(key, mark);
    return mark;
}

/// The payslip row of the mark as the run leaves it, read once into the holder for the items of one payslip.
const Berlist* readPayslip(Collection& c, const PayslipMark& mark, Berlist& held)
{
    // The returned pointer points into `held`, so the next call with another record number
    // overwrites what an earlier pointer shows. That is why the subject month and the posting
    // month have a holder each.
    if (held.recno != mark.recno) {
        const std::optional<Berlist> row = c.rules.db().from<Berlist>().whereRecno(mark.recno).first();
        if (!row)
            return nullptr;
        held = mark.change.appliedTo(*row);
    }
    return &held;
}

/// The item's person's payslip row of its subject month, wherever it lies, as the routing of the item's amounts
/// reads it whole: its allowance kind, mid-month mark, transfer and daily hours, its reliefs and bases; the person's
/// own hours where he has none. The return rows of the posting month take their allowances from that month's row.
void positionPayslip(Collection& c, const Zanber& item)
{
    // Cleared before anything else, since the early return for contractors would otherwise leave
    // the row of another person in hand.
    c.payslip = nullptr;
    c.postedPayslip = nullptr;
    c.dailyHours = c.employee ? c.employee->zan53 : Number();
    if (c.csop == Group::Other)
        return;
    if (const std::optional<PayslipMark> found = payslipOfMonth(c, item.ber11, c.aktho))
        c.payslip = readPayslip(c, *found, c.payslipRow);
    // The hours on the payslip win only when they are above zero; otherwise the person's own
    // `zan53` stands.
    if (c.payslip && c.rules.db().has(&Berlist::blt53) && c.payslip->blt53 > Number())
        c.dailyHours = c.payslip->blt53;
    // An item for March posted in April has March's row as `payslip` and April's as
    // `postedPayslip`. When both months are the same, one row serves as both, and the second is
    // looked up only while returns are being built.
    if (c.aktho == c.postingMonth)
        c.postedPayslip = c.payslip;
    else if (c.returns)
        if (const std::optional<PayslipMark> posted = payslipOfMonth(c, item.ber11, c.postingMonth))
            c.postedPayslip = readPayslip(c, *posted, c.postedPayslipRow);
}

// Sets up everything the later steps read from the Collection. The order counts: the subject month
// comes before its parameters and rates, the group is chosen from that month's first and last day,
// and the payslip is looked up once group and months are known.
void itemHead(Collection& c, const Zanber& item, ItemValues& v)
{
    const Database& db = c.rules.db();
    c.alkmin.clear();
    c.mastol.clear();
    // Two months are in play: `ber12` is the month the item is for, and sets parameters, rates and
    // employment; `ber10`, read below, is the month it is posted in.
    c.aktho = monthNumber(item.ber12);
    c.par = &monthParameters(c, c.aktho);
    const Month subject = c.rules.month(c.aktho);
    c.rates = monthRates(db, *c.par, subject, c.rates, true);
    c.ratesOf = nullptr;
    c.routedPerson = nullptr;
    // Items for July to December 2009 belong to the second table of employee return rows, those of
    // other months to the first.
    c.bevali =
        subject >= Month(2009, 7) && subject <= Month(2009, 12) ? QStringLiteral("adjbev2") : QStringLiteral("adjbev");
    c.postingMonth = monthNumber(item.ber10);
    c.hoeleje = subject.firstDay();
    c.hovege = subject.lastDay();
    c.item = &item;

    const Zantovar* e = c.held.employee(item.ber11);
    const Zanalk* contractor = c.held.contractor(item.ber11);
    c.employee = e;
    c.contractor = contractor;
    // Employment has to overlap the subject month, not cover it: a start on 16 March is enough for
    // March. An empty end is open, while an empty start counts as not employed.
    const bool employed =
        e && !e->zan43.isEmpty() && e->zan43 <= c.hovege && (e->zan44.isEmpty() || e->zan44 >= c.hoeleje);
    const bool hasQuality = db.has(&Zanber::ber38);
    // `zan125` makes a person a pensioner whatever his employment dates are; only the others must
    // be employed in the subject month to count as employees.
    if (e && !e->zan125 && employed) {
        c.csop = Group::Employee;
        // A code on the item that differs from the person's own is kept, an equal one leaves
        // `alkmin` empty, and a blank one leaves the person's own code.
        if (hasQuality) {
            const QString own = employmentCodeOf(c, e->zan46);
            c.alkmin = own;
            if (!trim(item.ber38).isEmpty())
                c.alkmin = trim(item.ber38) != own ? trim(item.ber38) : QString();
        }
        v.alapjog = e->zan133;
    } else if (e && e->zan125) {
        c.csop = Group::Pensioner;
        if (hasQuality) {
            const QString own = employmentCodeOf(c, e->zan46);
            // Unlike for an employee, a blank code on a pensioner's item gives an empty `alkmin`,
            // not his own code.
            c.alkmin = !trim(item.ber38).isEmpty() && trim(item.ber38) != own ? trim(item.ber38) : QString();
        }
        v.alapjog = e->zan133;
    } else {
        // Outside his employment an employee is paid as a contractor is, and his own row stays in hand.
        c.csop = Group::Other;
        // The contractor's stored code is the default and a code on the item overrides it.
        // Trimming at the end turns blanks into an empty string, which itemReturnRows() tests for.
        c.alkmin = contractor && db.has(&Zanalk::alk28) ? contractor->alk28 : QStringLiteral("  ");
        if (hasQuality && !trim(item.ber38).isEmpty())
            c.alkmin = trim(item.ber38);
        c.alkmin = trim(c.alkmin);
    }
    // Contractors never get here, because `alapjog` is filled only in the two employee branches;
    // their flags stay false.
    if (v.alapjog > 0) {
        const Berjogcm& base = c.rules.titles().title(v.alapjog);
        v.ajog20 = base.jog20;
        v.ajog22 = base.jog22;
    }
    const Titles& titles = c.rules.titles();
    // A title code outside the list gives an empty title instead of an index out of range;
    // otherwise the title is taken as it was charged in the subject month.
    c.title = item.ber27 >= 1 && item.ber27 <= titles.highestCode() ? asChargedIn(subject, titles.title(item.ber27))
                                                                    : Berjogcm();
    v.nyug = item.ber15;
    v.eugy = item.ber16;
    v.tbjar = db.has(&Zanber::ber37) ? item.ber37 : Number();
    if (taxed(c.title)) {
        // `ber30` is the percentage left untaxed: 100,000 with 10 gives a base of 90,000.
        v.adoalap = item.ber14 * (1 - item.ber30 / 100);
        if (c.title.jog13 == TaxType::TransportPerDiem) {
            // The per diem's base is grossed up: 100,000 becomes 119,000 before 2017 and 118,000
            // in 2017 and 2018, and stays as it is afterwards.
            if (c.ev < 2017)
                v.adoalap = round(v.adoalap * Number::scaled(119, 2));
            else if (c.ev <= 2018)
                v.adoalap = round(v.adoalap * Number::scaled(118, 2));
        } else if (c.title.jog13 == TaxType::FringeBenefit && c.ev >= 2024 && c.title.jog44 > Number()) {
            v.adoalap = round(v.adoalap * Number::scaled(118, 2));
        }
    }
    // Has to come last, as it reads the group, the employee and both months set above.
    positionPayslip(c, item);
}

void contributionBases(Collection& c, const Zanber& item, ItemValues& v)
{
    const Berjogcm& t = c.title;
    const Zanparm& par = *c.par;
    if (taxed(t) && (t.jog32 || t.jog34 || v.tbjar != Number())) {
        // `par_maxber` is a daily cap, and zero means no cap. At 20,000 a day, an item of 10 days
        // is capped at 200,000, so a tax base of 250,000 is cut to that. Without days on the item
        // the whole month counts.
        const int days = item.ber29 != Number() ? item.ber29.toInt() : c.hovege.day();
        v.nyalap = par.par_maxber == Number() ? v.adoalap : min(v.adoalap, par.par_maxber * days);
    }
    const bool pensioner = c.contractor && c.contractor->alk22;
    const bool empty = t.jog10 == 0;
    const Database& db = c.rules.db();
    // The title flag that asks for this contribution changes with the year, `jog33` up to 2009 and
    // `jog62` from 2010, and a title without a code always asks for it. It is taken on the full
    // `ber14`, whereas `majar` below is taken on the taxed base.
    if ((empty || (c.ev <= 2009 && t.jog33) || (c.ev >= 2010 && t.jog62)) && !pensioner)
        v.mvjar = round(item.ber14 * par.par_mvjar / 100);
    else if (t.jog53)
        v.vajar =
            round(item.ber14 * (db.has(&Zanparm::par_vajar) ? par.par_vajar : par.par_mvjar + par.par_majar) / 100);
    if (empty || t.jog23)
        v.majar = round(v.adoalap * par.par_majar / 100);
}

/// An employee's item of another employment quality gets a row of its own on the employees' sheet: a copy of his
/// row under the next sequence number, without its amounts, over the item's days.
void qualityRow(Collection& c, const Zanber& item)
{
    using returns::ReturnTable;
    // The row is needed only for a quality of its own: an empty code, a missing table or one
    // without `adt12` leaves the sheet alone.
    const QString quality = trim(c.alkmin);
    const ReturnTable table = c.bevali == u"adjbev2" ? ReturnTable::Adjbev2 : ReturnTable::Adjbev;
    returns::PersonReturns& rows = *c.personReturns;
    const returns::ReturnColumns& columns = rows.columns(table);
    if (quality.isEmpty() || !columns.exists() || !columns.has("adt12"))
        return;
    // One row per quality is enough, so a second item with the same code adds nothing.
    for (const returns::ReturnRow* row : rows.rows(table))
        if (trim(row->get("adt12").text()) == quality)
            return;
    const returns::ReturnRow* other = rows.find(table);
    std::map<QString, Value> values;
    for (int i = 0; i < columns.codes().size(); ++i) {
        const QString& code = columns.codes().at(i);
        // Amounts are blanked so that the copy does not report the person's money twice; `adj163a`
        // and `adj164a` are carried over although they count as amounts.
        const bool kept = other && (!columns.isAmount(code) || code == u"adj163a" || code == u"adj164a");
        values[code] = kept ? other->get(code) : columns.blanks().at(i);
    }
    values["adt12"] = quality;
    const int sequence = other ? other->get("adt14").text().toInt() : 0;
    // The sequence has three digits: after "001" comes "002", and without a row to copy it starts
    // at "001".
    values["adt14"] = QString::number(sequence + 1).rightJustified(3, u'0');
    // The item's days lie in the month that the return reports.
    if (item.ber29 > Number() && columns.isDate("adj43")) {
        const Month reported = c.rules.month(c.postingMonth);
        values["adj43"] = reported.firstDay();
        // Five days in March give 1 to 5 March; more days than the month has end on its last day.
        values["adj44"] = std::min(reported.lastDay(), reported.firstDay() + (item.ber29.toInt() - 1));
    }
    // The key is taken after quality, sequence and period have been replaced. Taken from the
    // copied values, it would name the row that was copied.
    returns::SplitKey key;
    for (const QString& column : columns.splitKey())
        key[column] = values[column];
    returns::ReturnRow* row = rows.findOrMakeSplit(table, key, returns::OtherSplits::Keep, c.clock.today());
    if (!row)
        return;
    // Null values are passed over, and so are `zan11` and `adt10`, which stay as they are in the
    // row just found or made.
    for (const auto& [column, value] : values)
        if (!value.isNull() && column != u"zan11" && column != u"adt10")
            row->set(column, value);
}

// Points the later steps at the person's return rows and, where needed, has them built. It also
// moves `szemszam` on to the item's person, which employerContribution() uses even when no returns
// are being built.
void itemReturnRows(Collection& c, const Zanber& item, const ItemValues& v, Progress& progress)
{
    const bool simplified = c.csop == Group::Other && c.alkmin == u"60" && c.title.jog13 < 8;
    // Compared with the person of the preceding item, so it must be read before `szemszam`
    // changes. A person who turns up again after somebody else counts as first again.
    const bool firstOfPerson = item.ber11 != c.szemszam;
    c.szemszam = item.ber11;
    if (!c.returns)
        return;
    // Every item routes into the person's rows; the first of them, and each simplified employment, builds them.
    returns::PersonReturns& rows = c.returns->of(item.ber11);
    // Set before the early exit, because simplifiedEmployment() writes through this pointer for
    // each item, not just for the one that builds the rows.
    c.personReturns = &rows;
    if (!(firstOfPerson || simplified))
        return;
    // `rebuild` is true only while the person is not yet in `rebuilt`, so further simplified
    // employments add to his rows instead of starting them over.
    returns::MonthlyCollection how{.month = item.ber10,
                                   .monthFrom = c.hoeleje,
                                   .monthTo = c.hovege,
                                   .rebuild = !c.rebuilt.contains(item.ber11),
                                   .quality = {},
                                   .amounts = false};
    returns::CollectedPerson person;
    // An employee paid outside his employment without a contract has the rows of a contractor of no particulars.
    Zanalk withoutContract;
    if (c.csop == Group::Other) {
        if (!c.contractor && !c.employee)
            return;
        if (!c.contractor)
            withoutContract.alk11 = item.ber11;
        const Date start = item.ber43.isEmpty() ? c.hoeleje : item.ber43;
        Date end = item.ber44;
        // A start on 10 March with 5 days ends on 14 March. The computed end never passes the
        // subject month, and without days it is the month's last day.
        if (end.isEmpty())
            end = item.ber29 > Number() ? std::min(start + (item.ber29.toInt() - 1), c.hovege) : c.hovege;
        // The default code is written to the Collection, not just to this call, so the steps after
        // this one see it as well.
        if (c.alkmin.isEmpty() && bearsEmployeeContribution(c.title))
            c.alkmin = QStringLiteral("41");
        if (simplified)
            c.mastol = start.toDigits();
        person.contractor = c.contractor ? c.contractor : &withoutContract;
        person.alsoEmployee = c.employee;
        person.ber14 = item.ber14;
        person.ber43 = start;
        person.ber44 = end;
        person.mastol = c.mastol;
        how.quality = c.alkmin;
    } else {
        // Rows already built in this run are kept; at most the row for another employment quality
        // is added.
        if (rows.find(returns::ReturnTable::Adobev) && c.rebuilt.contains(item.ber11)) {
            qualityRow(c, item);
            return;
        }
        person.employee = c.employee;
        // The rows report the posting month: a payslip of another month tells them nothing.
        person.payslip = c.aktho == c.postingMonth ? c.payslip : nullptr;
        person.deductions = c.held.deductions.value(item.ber11);
        person.absences = c.held.absences.value(item.ber11);
    }
    returns::abevgyujt(c.rules, c.clock, rows, person, how, progress);
    // This follows the collection because qualityRow() copies the employee's row, which
    // abevgyujt() has to build first.
    if (person.employee) {
        keepAbsences(c, item.ber11, person);
        qualityRow(c, item);
    }
    c.rebuilt.insert(item.ber11);
    (void)v;
}

// Covers 1997 to 2018 for titles with `jog20`. Fringe benefits are left out because
// benefitInKindTax() charges them itself. The percentage charge is posted at once; the fixed one
// is only computed here.
void employerHealthCharge(Collection& c, const Zanber& item, ItemValues& v)
{
    const Berjogcm& t = c.title;
    const Database& db = c.rules.db();
    if (c.ev < 1997 || c.ev > healthChargeUntil || !t.jog20 || t.jog13 == TaxType::FringeBenefit)
        return;
    if (!t.jog17 && db.has(&Zanparm::par_eho)) {
        const Number euhoz = round(v.adoalap * c.par->par_eho / 100);
        post(c, c.rates.eho + "% eü. hozzájárulás", amount(euhoz, v.adoalap, postingKey(lev19, 98, "7")));
        if (euhoz > Number()) {
            post(c, QStringLiteral("eü. hozzájárulás"), amount(euhoz));
            post(c, QStringLiteral(" %-os eü. hozzájárulás"), amount(euhoz));
        }
        return;
    }
    // The fixed charge follows the daily hours, but contractors, and everybody before 2005, count
    // with 8.
    const Number hours = c.ev >= 2005 && c.csop != Group::Other && c.employee ? round(c.employee->zan53) : Number(8);
    // Days on the item give thirtieths of the monthly sum: 10 days are a third of it.
    const Number monthly = item.ber29 == Number() ? c.par->par_euhoz : item.ber29 * c.par->par_euhoz / 30;
    // The share of an eight-hour day is held between a half and one: 6 hours give 0.75, 2 hours
    // give 0.5 and 10 hours give 1.
    v.eujar = monthly * min(Number(1), max(Number::scaled(5, 1), hours / 8));
}

// Posts the item's own money under its title: small amounts by `ber21`, then tax-free titles, then
// other titles, and the rest under a general row. The untaxed share of a taxed item follows in a
// row of its own.
void ownAmount(Collection& c, const Zanber& item, const ItemValues& v)
{
    const Berjogcm& t = c.title;
    const QString kislim = rateText(c.par->par_kislim, 5);
    if (item.ber21) {
        post(c, "eseti megb.<=" + kislim, amount(item.ber14));
    } else if (t.jog10 != 0 && item.ber27 > 1 && item.ber19 == 10) {
        // Both accounts must be filled before the amount gets a posting key. This key is built
        // from the title's `jog10`, while the branch below uses the item's `ber27`.
        const bool accounts = !trim(t.jog41).isEmpty() && !trim(t.jog42).isEmpty();
        postNamed(c, (QStringLiteral("adóment.") + titleName(t)).left(40),
                  accounts ? amount(item.ber14, item.ber14, postingKey(jog11, t.jog10)) : amount(item.ber14));
    } else if (t.jog10 != 0 && item.ber27 > 1) {
        const bool isTaxed = taxed(t);
        postNamed(c, ((isTaxed ? QStringLiteral("adóköt.") : QString()) + titleName(t)).left(40),
                  amount(isTaxed ? v.adoalap : item.ber14, item.ber14, postingKey(jog11, item.ber27)));
    } else {
        post(c, "eseti megb.> " + kislim, amount(item.ber14));
    }
    // An item of 100,000 with a base of 90,000 posts the remaining 10,000 here. A grossed-up base
    // is above `ber14` and so has no untaxed rest.
    if (v.adoalap < item.ber14 && taxed(t)) {
        const Number free = item.ber14 - v.adoalap;
        if (item.ber19 == 14) {
            post(c, QStringLiteral("adómentes természetbeni"), amount(free));
            post(c, (QStringLiteral("adóment.") + titleName(t)).left(40), amount(free));
        } else {
            post(c, QStringLiteral("adómentes költséghányad"), amount(free));
        }
    }
}

// Decides whether gross and payment rows are skipped; a database without the column `ber47` has no
// invoiced items.
bool invoiced(const Collection& c, const Zanber& item)
{
    return c.rules.db().has(&Zanber::ber47) && item.ber47;
}

void grossRows(Collection& c, const Zanber& item)
{
    if (invoiced(c, item))
        return;
    if (isWageType(c.title))
        post(c, QStringLiteral("bruttó bér"), amount(item.ber14));
    if (c.title.jog13 != TaxType::FringeBenefit)
        postWithoutReturn(c, c.csop, QStringLiteral("bruttó jövedelem"), amount(item.ber14));
}

// An employee is a member through a held deduction of the fund's kind, a contractor through a
// filled `alk27`. The employee is looked at first, so his deductions also decide for an item paid
// to him outside his employment. `fundCode` is meaningful only when the result is true.
bool isFundMember(const Collection& c, QString& fundCode)
{
    const int fund = c.year().gnMnp;
    if (!c.employee) {
        fundCode = c.contractor ? trim(c.contractor->alk27) : QString();
        return !fundCode.isEmpty();
    }
    if (fund == 0)
        return false;
    const Database& db = c.rules.db();
    // The deduction's period has to overlap the subject month. Where the table has no `lev07`, an
    // empty date stands for the start. The first match supplies the code.
    for (const Zanlevon& row : c.held.deductions.value(c.employee->zan11))
        if (row.lev11 == fund
            && ido_atfedes(db.has(&Zanlevon::lev07) ? row.lev07 : Date(), row.lev17, c.hoeleje, c.hovege)) {
            fundCode = trim(row.lev19);
            return true;
        }
    return false;
}

// Posts the pension contribution, divided between the state row and the private fund for a member.
// It can change the item itself, which is why collectItem() takes it by non-const reference.
void pensionContribution(Collection& c, Zanber& item, ItemValues& v)
{
    const Berjogcm& t = c.title;
    if (v.nyug == Number() || c.rules.titles().is(t, SpecialTitle::ChildCareBenefit))
        return;
    const Zanparm& par = *c.par;
    if (t.jog13 == TaxType::Ekho) {
        post(c, QStringLiteral(" ekho-ból 3,9% nyugdíjjárulék"), amount(v.nyug, item.ber14));
        post(c, QStringLiteral("magánszemély ekho"), amount(v.nyug));
        return;
    }
    QString fundCode;
    if (!isFundMember(c, fundCode)) {
        post(c, QStringLiteral("nyugdíjjárulék"), amount(v.nyug, v.nyalap, postingKey(lev19, 92)));
        return;
    }
    const Database& db = c.rules.db();
    // With rates of 9.5 in all and 8 for the fund, a contribution of 9,500 gives the fund 8,000. A
    // zero total rate gives zero instead of a division by zero.
    const auto fundShare = [&] {
        return par.par_nyug1 == Number() ? Number() : round(v.nyug * par.par_nyug2 / par.par_nyug1);
    };
    if (db.has(&Zanber::ber35)) {
        // Zero means that the item has not been divided yet. The division is then kept on the item
        // and queued for writing: 9,500 becomes 1,500 in `ber15` and 8,000 in `ber35`. Once
        // `ber35` is filled it is taken as stored, so the contribution is not divided twice.
        if (item.ber35 == Number()) {
            v.mnyug = fundShare();
            v.nyug -= v.mnyug;
            item.ber15 = v.nyug;
            item.ber35 = v.mnyug;
            c.writes.items.push_back(item);
        } else {
            v.mnyug = item.ber35;
        }
        post(c, QStringLiteral("nyugdíjjárulék"), amount(v.nyug, {}, postingKey(lev19, 92)));
        // Puts the fund's share back so that `nyug` is the whole amount again for withholdings()
        // and pensionRateRows().
        v.nyug += v.mnyug;
    } else {
        v.mnyug = fundShare();
        post(c, QStringLiteral("nyugdíjjárulék"), amount(v.nyug - v.mnyug, {}, postingKey(lev19, 92)));
    }
    const int fund = c.year().gnMnp;
    const QString kindText = c.rules.dictionaries().szoertek(fund, Dictionary::DeductionKind).toLower();
    post(c, kindText, amount(v.mnyug, v.nyalap));
    // The row is named by the fund's code and the kind, cut to 40 characters; its first four
    // characters also serve as the part in the posting key.
    const QString fundRow = (fundCode + u' ' + kindText).left(40);
    post(c, fundRow, amount(v.mnyug, v.nyalap, postingKey(lev11, fund, fundRow.left(4))));
}

// Sends `ber16` to one of three places: ekho rows, the separately taxed kinds (`jog30`, or types 4
// to 6), or the ordinary contribution. The separate route also needs the parameter `par_eho4`;
// without that column the amount goes to the ordinary row.
void healthContribution(Collection& c, const Zanber& item, const ItemValues& v)
{
    if (v.eugy == Number())
        return;
    const Berjogcm& t = c.title;
    const Zanparm& par = *c.par;
    const Database& db = c.rules.db();
    if (t.jog13 == TaxType::Ekho) {
        if (c.csop == Group::Pensioner) {
            post(c, QStringLiteral("nyugdíjas ekho"), amount(v.eugy));
        } else {
            post(c, QStringLiteral(" ekho-ból 1,6% term.eg.bizt."), amount(v.eugy, item.ber14));
            post(c, QStringLiteral("magánszemély ekho"), amount(v.eugy));
        }
        return;
    }
    const bool separate = (db.has(&Berjogcm::jog30) && t.jog30) || (t.jog13 >= 4 && t.jog13 <= 6);
    if (separate && db.has(&Zanparm::par_eho4)) {
        if (c.ev < newAllowanceKindsFrom) {
            // The base is worked back from the amount: 14,000 at a rate of 14 gives 100,000. A
            // zero rate gives a zero base.
            const Number base = par.par_eho4 == Number() ? Number() : round(v.eugy * 100 / par.par_eho4);
            post(c, c.cursors.year().rates.eho4 + "% eü. hozzájárulás",
                 amount(v.eugy, base, postingKey(lev19, 98, "9")));
            post(c, QStringLiteral("eü. hozzájárulás"), amount(v.eugy));
            post(c, QStringLiteral(" %-os eü. hozzájárulás"), amount(v.eugy));
        } else if (!paysKiva(c) || t.jog13 == TaxType::Dividend) {
            // From 2019 the amount is a social contribution, so its base comes from `par_tb1`. An
            // employer under KIVA gets this row for dividends only.
            const Number base = par.par_tb1 == Number() ? Number() : round(v.eugy * 100 / par.par_tb1);
            post(c, QStringLiteral("szoc. hozzájár. adó levont"), amount(v.eugy, base, postingKey(lev19, 98)));
        }
        return;
    }
    post(c,
         c.ev >= healthAndLabourMarketFrom ? QStringLiteral("eg.ügyi és m.piaci járulék")
                                           : QStringLiteral("eg.ügyi járulék"),
         amount(v.eugy, {}, postingKey(lev19, 94)));
}

// The two amounts exclude each other, as contributionBases() fills at most one of them. The second
// also needs item 88 in the dictionary of obligations and a year after 2004.
void solidarity(Collection& c, const ItemValues& v)
{
    if (v.mvjar > Number())
        post(c, QStringLiteral("m.váll. járulék"), amount(v.mvjar, v.adoalap, postingKey(lev19, 93)));
    if (v.vajar != Number() && c.rules.dictionaries().find(Dictionary::Obligation, 88) && c.ev > 2004)
        post(c, QStringLiteral("vállalkozói járulék"), amount(v.vajar, v.adoalap, postingKey(lev19, 88)));
}

void withholdings(Collection& c, const Zanber& item, ItemValues& v)
{
    const Database& db = c.rules.db();
    // Needs pensionContribution() to have run, since `nyug` must already include the fund's share.
    // payment() and the total row in collectItem() both use this sum.
    v.levOssz = v.nyug + v.eugy + v.mvjar + v.vajar + item.ber20 + (db.has(&Zanber::ber37) ? item.ber37 : Number());
    if (db.has(&Zanber::ber36) && item.ber36 != Number() && c.rules.dictionaries().find(Dictionary::Obligation, 86)) {
        // The same amount and key go under one of two row names, depending on the switch `salmuz`.
        // It joins the withholdings only when item 86 exists in the dictionary.
        post(c, c.rules.switches().salmuz ? QStringLiteral("letiltás") : QStringLiteral("különadó"),
             amount(item.ber36, v.adoalap, postingKey(lev19, 86)));
        v.levOssz += item.ber36;
    }
}

/// The posting line of a part of the tax advance. Where item 90 has no parts of main accounts, the tax goes to the
/// part laid out for its payment title, or to the part "00001".
Amount advancePart(const Collection& c, const Number& value, std::optional<Number> base, const QString& part)
{
    Amount a = amount(value, base, postingKey(lev19, 90, part));
    // A line laid out for exactly this part wins; the search by title and the part "00001" are
    // used only when there is none.
    if (c.postings().find(a.key) != 0)
        return a;
    const QString name = trim(c.title.jog11);
    // Record numbers start at 1. The name is matched with a blank on each side, so a title whose
    // name merely begins another title's name does not match.
    for (int recno = 1; recno <= c.postings().size(); ++recno) {
        const PostingLine& line = c.postings().at(recno);
        if (line.bookpart == u"LEV19" && line.bookline == 90 && line.bookinv == u"00002" && !name.isEmpty()
            && line.bookdesc.startsWith(u' ' + name + u' ')) {
            a.line = recno;
            return a;
        }
    }
    a.key = postingKey(lev19, 90, "00001");
    return a;
}

/// The employer's tax on a benefit in kind, with the contributions on it, added to the calendar of the month.
Number benefitInKindTax(Collection& c, const ItemValues& v)
{
    const Berjogcm& t = c.title;
    const Zanparm& par = *c.par;
    const Database& db = c.rules.db();
    // Without the parameter column the rate is taken as 25.
    const QString termk = db.has(&Zanparm::par_termk) ? rateText(par.par_termk, 2) : QStringLiteral("25");
    const Number termkRate = rateValue(termk);
    const auto taxOn = [&](const Number& value, const Number& base) { return advancePart(c, value, base, "3"); };
    if (c.ev < 2010) {
        const Number tax = round(v.adoalap * par.par_terma / 100);
        post(c, QStringLiteral(" természetbeni juttatás szja"), advancePart(c, tax, {}, "3"));
        return tax;
    }
    if (c.ev == 2010) {
        // In 2010 `jog44` is the limit for the title's own rate. A benefit of 100,000 with a limit
        // of 60,000 is taxed on 60,000 here, and the other 40,000 is taxed below at `par_terma`. A
        // limit of zero puts the whole benefit here.
        const Number base = t.jog44 > Number() ? min(t.jog44, v.adoalap) : v.adoalap;
        Number tax = round(base * (t.jog43 > Number() ? t.jog43 : termkRate) / 100);
        post(c, " term. juttatás " + termk + "% szja", taxOn(tax, base));
        c.addToCalendar(c.aktho, &Bernap::ho_04, "ho_04", tax);
        if (t.jog44 > Number() && t.jog44 < v.adoalap) {
            const Number excess = v.adoalap - t.jog44;
            const Number more = round(excess * par.par_terma / 100);
            post(c, " term. juttatás " + rateText(par.par_terma, 2) + "% szja", taxOn(more, excess));
            c.addToCalendar(c.aktho, &Bernap::ho_05, "ho_05", more);
            tax += more;
            // The person's basic title decides the extra charge on the excess: `ajog20` charges
            // the excess alone, `ajog22` the excess plus its tax. With 40,000 of excess and a tax
            // of 21,600 the second base is 61,600. Neither charge enters the returned tax.
            if (more > Number() && (v.ajog20 || v.ajog22)) {
                if (v.ajog20) {
                    const Number eho = round(excess * par.par_eho / 100);
                    post(c, " term. juttatás " + rateText(par.par_eho, 2) + "% eho", amount(eho, excess));
                    c.addToCalendar(c.aktho, &Bernap::ho_06, "ho_06", eho);
                } else {
                    const Number base2 = excess + more;
                    const Number tb = round(base2 * par.par_tb1 / 100);
                    post(c, " term. juttatás " + rateText(par.par_tb1, 2) + "% tb", amount(tb, base2));
                    c.addToCalendar(c.aktho, &Bernap::ho_07, "ho_07", tb);
                }
            }
        }
        return tax;
    }
    // The gross-up is 1.19 before 2017 and 1.18 in 2017 and 2018; from 2019 it stays at 1.18 only
    // for titles with a rate in `jog43`. A benefit of 100,000 at 1.18 gives a base of 118,000, and
    // a rate of 15 then gives 17,700.
    const Number factor = c.ev < 2017                         ? Number::scaled(119, 2)
                          : c.ev < 2019 || t.jog43 > Number() ? Number::scaled(118, 2)
                                                              : Number(1);
    const Number base = round(factor * v.adoalap);
    const Number tax = round(base * termkRate / 100);
    post(c, " term. juttatás utáni " + termk + "% szja", taxOn(tax, base));
    if (t.jog43 > Number())
        c.addToCalendar(c.aktho, &Bernap::ho_04, "ho_04", tax);
    else
        c.addToCalendar(c.aktho, &Bernap::ho_07, "ho_07", tax);
    // With `jog20` the charge is due once the benefit exceeds `jog44`, so a limit of zero lets in
    // any positive value. From 2019 `jog22` is enough by itself.
    if (!((v.adoalap > t.jog44 && t.jog20) || (c.ev >= newAllowanceKindsFrom && t.jog22)))
        return tax;
    // Base, rate and calendar column change together by year. Through 2017 the excess over `jog44`
    // is charged, from 2018 the grossed-up base. `ho_08` takes the charge in 2017, and from 2018
    // for titles without `jog43`; otherwise it goes to `ho_06`.
    Number chargeBase, charge;
    Number Bernap::*column = &Bernap::ho_06;
    const char* columnName = "ho_06";
    QString rateRow;
    if (c.ev < 2017) {
        chargeBase = v.adoalap - t.jog44;
        charge = round(chargeBase * par.par_eho / 100);
        rateRow = c.rates.eho;
    } else if (c.ev == 2017 || (c.ev == 2018 && t.jog43 == Number())) {
        chargeBase = c.ev == 2017 ? v.adoalap - t.jog44 : base;
        charge = round(chargeBase * par.par_eho2 / 100);
        column = &Bernap::ho_08;
        columnName = "ho_08";
        rateRow = c.rates.eho2;
    } else if (c.ev == 2018) {
        chargeBase = base;
        charge = round(chargeBase * par.par_eho / 100);
        rateRow = c.rates.eho;
    } else {
        chargeBase = base;
        charge = round(chargeBase * par.par_tb1 / 100);
        if (t.jog43 == Number()) {
            column = &Bernap::ho_08;
            columnName = "ho_08";
        }
    }
    c.addToCalendar(c.aktho, column, columnName, charge);
    if (c.ev >= newAllowanceKindsFrom) {
        // This row is optional: it is posted only if the summary already has it, and only for
        // titles without a rate in `jog43`.
        if (t.jog43 == Number() && c.summary().find(QStringLiteral(" béren kívüli juttatások után")))
            post(c, QStringLiteral(" béren kívüli juttatások után"), amount(charge, chargeBase));
        postWithoutReturn(c, c.csop, c.year().tbjogcim, amount(charge, chargeBase, postingKey(lev19, 96, "3")));
    } else {
        post(c, QStringLiteral("eü. hozzájárulás"), amount(charge));
        postWithoutReturn(c, c.csop, rateRow + "% eü. hozzájárulás",
                          amount(charge, chargeBase, postingKey(lev19, 98, "7")));
    }
    return tax;
}

// Posts the withheld tax twice over: in the general advance row without a key, then in a row by
// kind of income with the accounts. The kind also selects the part of item 90 that advancePart()
// looks for.
void taxAdvance(Collection& c, const Zanber& item)
{
    const Berjogcm& t = c.title;
    const Number szja = item.ber20;
    if (szja == Number())
        return;
    if (t.jog13 == TaxType::Ekho) {
        if (c.csop == Group::Pensioner) {
            post(c, QStringLiteral("nyugdíjas ekho"), amount(szja, item.ber14));
        } else {
            post(c, QStringLiteral(" ekho-ból 9,5% szja"), amount(szja, item.ber14));
            post(c, QStringLiteral("magánszemély ekho"), amount(szja, item.ber14));
        }
        return;
    }
    post(c, QStringLiteral("szja elöleg"), amount(szja));
    // The default for other income; separately taxed kinds, titles reported in ADB122 and wages
    // replace it below.
    QString group =
        c.postings().find(postingKey(lev19, 90, "00002")) ? QStringLiteral("00002") : QStringLiteral("00001");
    QString row;
    const bool returnsOpen = c.returns != nullptr || c.rules.db().has<Adobev>();
    if (t.jog13 >= 4 && t.jog13 <= 6) {
        row = QStringLiteral(" külön adózó szja");
        if (returnsOpen)
            c.setReturnField(row, QStringLiteral("ADL") + trim(t.jog16).mid(3));
        group = QStringLiteral("00004");
    } else if (c.csop == Group::Other || !isWageType(t)) {
        row = QStringLiteral(" egyéb levont szja elöleg");
        if (c.range.isSingleMonth() && returnsOpen)
            c.setReturnField(row, t.jog13 == 2 || t.jog13 == 9 ? QStringLiteral("ADH11") : QStringLiteral("ADL??"));
        if (trim(t.jog16).toUpper() == u"ADB122")
            group = QStringLiteral("00003");
    } else {
        row = QStringLiteral(" bérből levont szja elöleg");
        group = QStringLiteral("00001");
    }
    // One filled account is enough here, whereas ownAmount() asks for both on a tax-free title.
    const bool accounts = !trim(t.jog41).isEmpty() || !trim(t.jog42).isEmpty();
    post(c, row, accounts ? advancePart(c, szja, {}, group) : amount(szja));
}

// Posts what the person receives, under transfer, mid-month or ordinary payment. The mid-month
// mark may come from the payslip or from the item itself. An invoiced item gets no payment row.
void payment(Collection& c, const Zanber& item, const ItemValues& v)
{
    if (invoiced(c, item))
        return;
    QString row;
    if (item.ber25) {
        row = QStringLiteral("fizetés átutalás");
    } else {
        const bool midMonth = (c.payslip && c.payslip->blt28) || (c.rules.db().has(&Zanber::ber48) && item.ber48);
        row = midMonth ? QStringLiteral("hóközi kifizetés") : QStringLiteral("kifizetés");
    }
    // An item of 100,000 with 28,500 withheld pays out 71,500, so withholdings() must have run
    // before.
    post(c, row, amount(item.ber14 - v.levOssz));
}

/// Before 2012 the employer's contribution of an item is shown in its parts too: health insurance in kind and in
/// cash, above the cap, the labour market and the pension. `base` is that of the contribution's own row.
void contributionParts(Collection& c, const Zanber& item, const ItemValues& v, const Number& base)
{
    const Berjogcm& t = c.title;
    const Database& db = c.rules.db();
    const Zanparm& par = *c.par;
    const RateTexts& r = c.rates;
    const bool inKind = item.ber19 == 14;
    const bool jog51 = db.has(&Berjogcm::jog51) && t.jog51;
    const bool jog61 = db.has(&Berjogcm::jog61) && t.jog61;
    const bool before2010 = c.ev < 2010;
    const Number egb = rateValue(r.egb);
    const Number ebt = rateValue(r.ebt);
    const Number ebp = rateValue(r.ebp);
    const Number mpj = rateValue(r.mpj);
    const Number tb1 = par.par_tb1;
    const auto share = [&](const Number& value, const Number& rate) { return round(value * rate / 100); };
    // Posts a part and adds it to `meg_ossz`. Rows that are broken down further go through post()
    // directly, so that their money is not counted both as a whole and in its parts.
    const auto counted = [&](const QString& row, const Amount& a) {
        post(c, row, a);
        c.meg_ossz += a.amount;
    };
    const QString healthRow = " tb.jár.alapból " + r.egb + "%";
    const QString inKindRow = " - tb.jár.alapból " + r.ebt + "% term.beni";
    const QString cashRow = " - tb.jár.alapból " + r.ebp + "% pénzbeli";
    // The labour-market part takes the base that the rows before it last took.
    Number latest = base;
    post(c, QStringLiteral(" tb.jár.alap"), amount(base));
    if (t.jog21 && inKind) {
        counted(healthRow, amount(share(v.adoalap, tb1 - par.par_tb0), v.adoalap, postingKey(lev19, 96, "2")));
    } else if (t.jog21 && rateValue(r.egbk) == Number()) {
        // The health part is taken from the stored contribution in proportion to the rates: with
        // 27 in all and 24 for the pension, 27,000 gives 3,000.
        const Number health = tb1 == Number() ? Number() : round(item.ber22 * (tb1 - par.par_tb0) / tb1);
        // Before 2010 the posting key is on this row and the parts below have none; from 2010 it
        // is the other way round, so the same money is not keyed on both levels.
        post(c, healthRow, amount(health, base, before2010 ? postingKey(lev19, 96, "2") : QString()));
        const std::optional<Number> partBase = before2010 ? std::nullopt : std::optional(base);
        if (ebt > Number() && jog51)
            counted(inKindRow, amount(share(base, ebt), partBase, before2010 ? QString() : postingKey(lev19, 96, "2")));
        if (ebp > Number()) {
            // The cash part is what the health rate leaves after the in-kind and labour-market
            // parts, each rounded on its own before it is subtracted.
            Number cash = share(base, egb);
            if (jog51)
                cash -= share(base, ebt);
            if (jog61)
                cash -= share(base, mpj);
            counted(cashRow, amount(cash, partBase, before2010 ? QString() : postingKey(lev19, 96, "4")));
        }
    } else if (t.jog21) {
        // With a separate rate above the cap, the base is cut in two: a base of 1,000,000 and a
        // cap of 900,000 give 900,000 at the normal rates and 100,000 at the rates for the part
        // above.
        const Number cap = par.par_mszor * par.par_minber;
        const Number capped = min(v.adoalap, cap);
        post(c, healthRow, amount(share(capped, egb), capped, postingKey(lev19, 96, "2")));
        latest = capped;
        if (ebt > Number() && jog51)
            counted(inKindRow, amount(share(capped, ebt)));
        if (ebp > Number())
            counted(cashRow, amount(share(capped, ebp)));
        if (v.adoalap > cap) {
            const Number above = v.adoalap - cap;
            post(c, " tb.jár.alapból " + r.egbk + "%",
                 amount(share(above, rateValue(r.egbk)), above, postingKey(lev19, 96, "2")));
            latest = above;
            if (rateValue(r.ebtk) > Number() && jog51)
                counted(" tb.jár.alapból " + r.ebtk + "%", amount(share(above, rateValue(r.ebtk))));
            if (rateValue(r.ebpk) > Number())
                counted(" tb.jár.alapból " + r.ebpk + "%", amount(share(above, rateValue(r.ebpk))));
        }
    }
    if (jog61 && mpj > Number())
        counted(" - tb.jár.alapból " + r.mpj + "% m.erő-piaci",
                amount(share(latest, mpj), latest, postingKey(lev19, 96, "5")));
    const QString pensionRow = " tb.jár.alapból " + r.nyb + "%";
    if (inKind)
        post(c, pensionRow, amount(share(v.adoalap, par.par_tb0), v.adoalap, postingKey(lev19, 96, "1")));
    else if (item.ber22 > Number() && c.ev < 2011 && t.jog22 && tb1 != Number())
        post(c, pensionRow,
             amount(round(item.ber22 * par.par_tb0 / tb1), round(item.ber22 * 100 / tb1), postingKey(lev19, 96, "1")));
}

// Posts the employer's contribution on the item by one of three routes: ekho, KIVA in place of the
// contribution, or the contribution itself. The last is then detailed in its parts before 2012 and
// by allowance row from 2012.
void employerContribution(Collection& c, const Zanber& item, ItemValues& v)
{
    const Berjogcm& t = c.title;
    const Zanparm& par = *c.par;
    if (item.ber22 == Number())
        return;
    if (t.jog13 == TaxType::Ekho) {
        post(c, QStringLiteral("kifizetői ekho"), amount(item.ber22, item.ber14));
        return;
    }
    // Titles with `jog20` bear the health charge instead, so they are left out even when `jog21`
    // or `jog22` is set.
    if (!(t.jog21 || t.jog22) || t.jog20)
        return;
    if (paysKiva(c)) {
        const Number tax = round(v.adoalap * kivaRate(c.rules.employer(), c.ev) / 100);
        post(c, QStringLiteral(" adókedvezmény nélkül"), amount(tax, v.adoalap));
        post(c, QStringLiteral("kisvállalati adó (KIVA)"), amount(tax, v.adoalap, postingKey(lev19, 84)));
        c.llKivas = true;
        return;
    }
    c.llKivas = false;
    Number value;
    Number base;
    // For `ber19` 14 the contribution is computed anew from the tax base. Otherwise the stored
    // `ber22` stands and the base is worked back: 13,000 at a rate of 13 gives 100,000.
    if (item.ber19 == 14) {
        value = round(v.adoalap * par.par_tb1 / 100);
        base = v.adoalap;
    } else {
        value = item.ber22;
        base = v.lnjaralap = par.par_tb1 == Number() ? Number() : round(item.ber22 * 100 / par.par_tb1);
    }
    const QString key =
        value > Number() || base > Number() || c.csop == Group::Other ? postingKey(lev19, 96, "3") : QString();
    // The person's row of the month before the item: what the item adds to it is its tax as the allowance of the
    // person's kind leaves it.
    const AnalyticRow* earlier = c.analytics().findOf(c.summary().find(c.year().tbjogcim), c.csop, c.szemszam, c.aktho);
    // Has to be copied before post(), which may add to the very row that `earlier` points to; read
    // afterwards, the difference would be lost.
    const qint64 earlierAmount = earlier ? earlier->osszeg : 0;
    const Accumulated posted = post(c, c.year().tbjogcim, amount(value, base, key));
    if (c.ev < socialTaxFrom) {
        contributionParts(c, item, v, base);
        return;
    }
    // The payslip's kind counts where the column exists, and a missing payslip then means no
    // allowance. Only an older table without the column falls back to the person's own `zan64`.
    const int kind =
        c.rules.db().has(&Berlist::blt44) ? (c.payslip ? c.payslip->blt44 : 0) : (c.employee ? c.employee->zan64 : 0);
    const QString row = kind > 20 ? u' ' + c.rules.dictionaries().szoertek(kind, Dictionary::ContributionAllowance)
                                  : QStringLiteral(" adókedvezmény nélkül");
    const int recno = c.summary().find(row);
    bool already = false;
    // Over several months the allowance row is passed over if it already holds this person in this
    // month; for a single month this is not checked.
    if (recno && !c.range.isSingleMonth()) {
        const int person = c.analytics().personOf(c.szemszam);
        already = person >= 0 && c.analytics().find(recno, c.csop, person, c.aktho) != nullptr;
    }
    if (recno && (c.range.isSingleMonth() || !already))
        mezobeir(c, recno, c.csop, amount(posted.analytic ? Number(posted.analytic->osszeg - earlierAmount) : value));
}

void trainingContribution(Collection& c, const Zanber& item, const ItemValues& v)
{
    const Database& db = c.rules.db();
    if (paysKiva(c) || !db.has(&Berjogcm::jog25) || !c.title.jog25
        || !c.rules.dictionaries().find(Dictionary::Obligation, 97) || !db.has(&Zanparm::par_szjar))
        return;
    // The base changes in 2012 from the item's gross amount to the contribution base left by
    // employerContribution().
    const Number base = c.ev < socialTaxFrom ? item.ber14 : v.lnjaralap;
    post(c, QStringLiteral("szakképz.h.járulás"),
         amount(round(base * c.par->par_szjar / 100), base, postingKey(lev19, 97)));
}

// Posts the employer's labour-market contribution that contributionBases() computed, once in a row
// by rate and once in the total with the key. It does nothing when the rates or the amount are not
// above zero.
void employerSolidarity(Collection& c, ItemValues& v)
{
    const Zanparm& par = *c.par;
    if (par.par_majar + par.par_bgjar <= Number() || v.majar <= Number())
        return;
    Number m = v.adoalap;
    Number e;
    const Number cap = par.par_mszor * par.par_minber;
    // From July to December 2009 the part above the cap has a rate of its own. With a cap of
    // 150,000, a base of 200,000 is charged as 150,000 at `par_majar` and 50,000 at `par_majark`,
    // so `majar` is computed again on the smaller base.
    if (c.ev == 2009 && c.aktho >= 7 && v.adoalap > cap) {
        m = cap;
        v.majar = round(m * par.par_majar / 100);
        e = round((v.adoalap - m) * par.par_majark / 100);
    }
    post(c, " m.adói járulék" + rateText(par.par_majar, 2) + "%", amount(v.majar, m));
    post(c, QStringLiteral("m.adói járulék"), amount(v.majar, v.adoalap, postingKey(lev19, 95)));
    if (e > Number()) {
        post(c, " m.adói járulék" + rateText(par.par_majark, 2) + "%", amount(e, v.adoalap - m));
        post(c, QStringLiteral("m.adói járulék"), amount(e, v.adoalap - m, postingKey(lev19, 95)));
    }
}

// Posts the single social security contribution to its total, rate and withheld rows; only the
// total carries the key.
void socialSecurity(Collection& c, const ItemValues& v)
{
    if (v.tbjar == Number())
        return;
    post(c, QStringLiteral("társ.bizt.járulék"), amount(v.tbjar, v.nyalap, postingKey(lev19, 91)));
    post(c, c.rates.tbj + "% társ.bizt. jár.", amount(v.tbjar, v.nyalap));
    post(c, QStringLiteral(" társ.bizt.jár.levon."), amount(v.tbjar, v.nyalap));
}

void pensionRateRows(Collection& c, const ItemValues& v)
{
    const Berjogcm& t = c.title;
    if (v.nyug == Number() || t.jog13 == TaxType::Ekho || c.rules.titles().is(t, SpecialTitle::ChildCareBenefit))
        return;
    const Zanparm& par = *c.par;
    QString row;
    // The rate is not stored with the item, so the row is found by testing which rate reproduces
    // the amount. A share that matches the fund's rate points to `ny2`; the title's `jog32`, or a
    // match with `par_nyug1`, to `ny1`; anything else to the combined rate.
    if (par.par_nyug2 > Number() && par.par_nyug1 != Number()
        && v.mnyug == round(v.nyug * par.par_nyug2 / par.par_nyug1))
        row = c.rates.ny2 + "% ny.bizt. jár.";
    else if (t.jog32 || v.nyug - v.mnyug == round(v.adoalap * par.par_nyug1 / 100))
        row = c.rates.ny1 + "% ny.bizt. jár.";
    else
        row = c.rates.tbj + "% társ.bizt. jár.";
    post(c, row, amount(v.nyug - v.mnyug, v.adoalap));
    post(c, t.jog32 ? QStringLiteral(" ny.bizt.alap") : QStringLiteral(" társ.bizt.alap"), amount(v.adoalap));
}

// Splits the withheld health contribution back into labour-market, in-kind and cash rows. Ekho,
// the separately taxed kinds and `jog30` titles are skipped, as healthContribution() treats them
// apart from the ordinary contribution.
void healthRateRows(Collection& c, const Zanber& item, const ItemValues& v)
{
    const Berjogcm& t = c.title;
    const Database& db = c.rules.db();
    if (v.eugy == Number() || (t.jog13 >= 4 && t.jog13 <= 6) || t.jog13 == TaxType::Ekho
        || (db.has(&Berjogcm::jog30) && t.jog30))
        return;
    const RateTexts& r = c.rates;
    const Number eg = rateValue(r.eg);
    const Number eg2 = rateValue(r.eg2);
    const Number mp = rateValue(r.mp);
    Number g = v.adoalap;
    Number p;
    // With a base of 100,000, rates of 4 and 3 and a labour-market rate of 1.5, the part here is
    // 1,500. Of 8,500 withheld, 4,000 is then in kind and the remaining 3,000 cash. Without a
    // stated rate, the amount above both shares shows that there is such a part.
    if (mp > Number() || v.eugy > round(g * (eg + eg2) / 100)) {
        p = round(g * max(mp, rateValue(r.tbj) - (rateValue(r.ny1) + eg + eg2)) / 100);
        post(c, r.mp + "% munkaerő-piaci jár.", amount(p, g));
    }
    const bool both = db.has(&Berjogcm::jog52) && t.jog31 && t.jog52;
    if (round(g * eg / 100) == v.eugy || eg2 == Number() || !both) {
        if (!t.jog31 || eg2 == Number()) {
            // With an untaxed share on the item, a contribution that does not fit the base has
            // been taken on another one, so the base is worked back from the contribution.
            if (item.ber30 > Number() && round(g * eg / 100) != v.eugy && eg != Number())
                g = round(v.eugy * 100 / eg);
            post(c, r.eg + "% eg.bizt. jár.", amount(round(g * eg / 100), g));
        } else if (eg2 > Number() && v.eugy > round(g * eg / 100)) {
            if (item.ber30 > Number() && round(g * eg2 / 100) != v.eugy)
                g = round(v.eugy * 100 / eg2);
            post(c, r.eg2 + "% eg.bizt. jár.", amount(v.eugy - p - round(g * eg / 100), g));
        }
    } else {
        // Both the in-kind and the cash part are withheld: each goes to its own rate row.
        const Number inKind = round(g * eg / 100);
        post(c, r.eg + "% eg.bizt. jár.", amount(inKind, g));
        post(c, r.eg2 + "% eg.bizt. jár.", amount(v.eugy - p - inKind, g));
    }
    // The whole contribution is counted once here, since the rows above go through post() and do
    // not add to `meg_ossz`.
    c.meg_ossz += v.eugy;
    post(c, QStringLiteral(" eg.bizt.alap"), amount(g));
}

void fixedHealthCharge(Collection& c, const ItemValues& v)
{
    if (v.eujar == Number())
        return;
    post(c, QStringLiteral("eü. hozzájárulás"), amount(v.eujar));
    post(c, QStringLiteral(" fix eü. hozzájárulás"), amount(v.eujar, {}, postingKey(lev19, 98, "6")));
}

// Handles contractors with code "60": either the public burden of simplified employment, or the
// marks in the return for such a person paid under another title. The code may come from the item
// or from the contractor, as itemHead() settled it.
void simplifiedEmployment(Collection& c, const Zanber& item)
{
    if (c.csop != Group::Other || c.alkmin != u"60")
        return;
    // One column per month, by letter: a range ending in March gives `adt137c`.
    const QString column = QStringLiteral("adt137") + QChar(u'a' + c.range.last - 1);
    const Berjogcm& t = c.title;
    if (t.jog13 == TaxType::SimplifiedEmployment) {
        // The burden goes to the row without a fund when the contractor has no fund code, and for
        // everybody from October 2010.
        const bool withoutFund = !c.contractor || trim(c.contractor->alk27).isEmpty()
                                 || c.rules.month(c.aktho) >= simplifiedBurdenWithoutFundFrom;
        // A kind given on the item comes before the contractor's own; with neither, it is empty.
        const QString kind = c.rules.db().has(&Zanber::ber46) && !trim(item.ber46).isEmpty() ? item.ber46
                             : c.contractor                                                  ? c.contractor->alk46
                                                                                             : QString();
        const Number burden = ma_kozteher(*c.par, c.ev, item.ber14, item.ber43, item.ber44, kind);
        post(c, withoutFund ? QStringLiteral("közteher egysz.fogl.után") : QStringLiteral("közteher mnyp.tagsággal"),
             amount(burden, item.ber14, postingKey(lev19, 85)));
        if (c.personReturns)
            c.personReturns->set(returns::ReturnTable::Adobev, column, c.range.last);
        return;
    }
    if (!c.personReturns)
        return;
    // The totals are read for the last month of the range, the same month that the column's letter
    // stands for.
    const std::optional<Beralk> month = c.rules.db()
                                            .from<Beralk>()
                                            .where(&Beralk::all11, item.ber11)
                                            .where(&Beralk::ho_00, monthText(c.range.last))
                                            .first();
    if (!month || month->ho_15 <= Number() || !c.personReturns->columns(returns::ReturnTable::Adobev).has(column))
        return;
    returns::PersonReturns& rows = *c.personReturns;
    rows.set(returns::ReturnTable::Adobev, "adc23", month->ho_15);
    const returns::ReturnRow* income = rows.find(returns::ReturnTable::Adobev);
    // The marks depend on whether the return already shows income, so the person's rows must have
    // been built by itemReturnRows(). Without any wages both marks are written as 0, not left as
    // they were.
    const Number wages = income ? income->amount("adh011") + income->amount("ado181") + income->amount("ado232")
                                      + income->amount("adt22")
                                : Number();
    rows.set(returns::ReturnTable::Adobev, "adt23", wages > Number() ? 1 : 0);
    rows.set(returns::ReturnTable::Adobev, column, wages > Number() ? c.range.last : 0);
}

} // namespace

// An item with `ber18` is paid by the monthly payroll unless `ber21` is set too. A blank `ber12`
// is refused because itemHead() needs a subject month. The person filter is applied through the
// persons chosen beforehand.
bool isCollected(const Collection& c, const Zanber& item)
{
    if ((item.ber18 && !item.ber21) || item.ber12.trimmed().isEmpty())
        return false;
    return !c.personFilter || c.held.chosen.contains(item.ber11);
}

// Runs one item through all the steps. The order is part of the logic, because each step reads
// what earlier ones left in `v` and in the Collection. The item may come back with `ber15` and
// `ber35` divided.
void collectItem(Collection& c, Zanber& item, Progress& progress)
{
    ItemValues v;
    itemHead(c, item, v);
    contributionBases(c, item, v);
    itemReturnRows(c, item, v, progress);
    employerHealthCharge(c, item, v);
    ownAmount(c, item, v);
    grossRows(c, item);
    pensionContribution(c, item, v);
    healthContribution(c, item, v);
    solidarity(c, v);
    withholdings(c, item, v);
    // A benefit in kind is taxed at the employer's cost, so it has neither a tax advance nor a
    // payment row; only its tax is added to a total.
    if (c.title.jog13 == TaxType::FringeBenefit) {
        const Number tax = benefitInKindTax(c, v);
        post(c, c.ev < socialTaxFrom ? QStringLiteral("szja elöleg") : QStringLiteral("szja kifizetői"), amount(tax));
    } else {
        taxAdvance(c, item);
        payment(c, item, v);
    }
    post(c, QStringLiteral("összes levonás"), amount(v.levOssz));
    employerContribution(c, item, v);
    trainingContribution(c, item, v);
    employerSolidarity(c, v);
    socialSecurity(c, v);
    pensionRateRows(c, v);
    healthRateRows(c, item, v);
    fixedHealthCharge(c, v);
    // Only the part that does not go to the private fund is summed, which needs `nyug` as
    // pensionContribution() restored it.
    c.mny_ossz += v.nyug - v.mnyug;
    simplifiedEmployment(c, item);
    // These pointers refer to the item and its person and must not reach the next item. The
    // payslip holders keep their rows, so a following item on the same payslip reads nothing
    // again.
    c.item = nullptr;
    c.payslip = nullptr;
    c.postedPayslip = nullptr;
    c.employee = nullptr;
    c.contractor = nullptr;
    c.personReturns = nullptr;
}

} // namespace zan::posting
