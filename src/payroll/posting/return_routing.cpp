#include "payroll/posting/return_routing.h"

#include "core/text.h"
#include "payroll/posting/phases.h"
#include "payroll/returns/monthly_collection.h"
#include "payroll/returns/person_returns.h"
#include "payroll/rules/ages.h"
#include "payroll/rules/contributions.h"
#include "payroll/rules/labour_market_entry.h"
#include "payroll/rules/law.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/periods.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/tax_allowances.h"
#include "payroll/rules/tax_credit.h"
#include "payroll/rules/titles.h"
#include "payroll/rules/vocabulary.h"
#include "rows/adobev.h"
#include "rows/beralk.h"
#include "store/database.h"
#include "store/query.h"

namespace zan::posting {

void FamilyAllowance::add(const Database& db, const Berlist& payslip)
{
    const auto column = [&](Number& sum, Number Berlist::*field) {
        if (db.has(field))
            sum += payslip.*field;
    };
    column(pension, &Berlist::blt192k);
    column(health, &Berlist::blt194k);
    column(inKind, &Berlist::blt195k);
    column(pensionBase, &Berlist::blt192a);
    column(healthBase, &Berlist::blt194a);
    column(inKindBase, &Berlist::blt195a);
    contributionBase += payslip.blt25;
}

namespace {

using returns::PersonReturns;
using returns::ReturnRow;
using returns::ReturnTable;
using returns::RowFilter;

constexpr int socialTaxFrom = 2012;
constexpr int newAllowanceKindsFrom = 2019;
constexpr int dividendSplitFrom = 2019;

/// The payslip whose allowances stand on the return rows that the amount reaches: an item of another subject month
/// reaches the rows of the posting month.
const Berlist* payslipOfPostingMonth(const Collection& c)
{
    return c.item ? c.postedPayslip : c.payslip;
}

/// One amount on its way into the return tables.
struct Routing {
    Collection& c;
    PersonReturns& rows;
    Group group;
    Number amount;
    std::optional<Number> base;
    QString amountCode; ///< In capitals, as the rows carry it.
    QString baseCode;
    int kind = 0; ///< The allowance kind of the month.
    Accumulated& result;

    ReturnTable table = ReturnTable::Adobev;
    RowFilter filter;
    QString activity; ///< The person's employment-quality code.
    Number hours;     ///< The daily working hours.
    bool startCard = false;
    bool startCardCall = false; ///< The amount is one of the start card's, in its table.
    QString startCardSuffix;    ///< Before 2010, "p" or "e" of the allowance kinds 12 and 14.
    int slot = 0;               ///< 805 to 820: the simplified-employment block's slot that the amount fills.

    const ReturnRow* income() { return rows.find(ReturnTable::Adobev); }
    Number incomeField(const char* code)
    {
        const ReturnRow* row = income();
        return row ? row->amount(QString::fromLatin1(code)) : Number();
    }
    bool has(const QString& code) const { return rows.columns(table).has(code); }
    bool hasIn(ReturnTable t, const QString& code) const { return rows.columns(t).has(code); }
    // The rows find a field by its code in any case.
    void add(const QString& code, const Number& value) { rows.add(table, code, value, filter); }
    void addTo(ReturnTable t, const QString& code, const Number& value) { rows.add(t, code, value); }
    void set(const QString& code, const Value& value) { rows.set(table, code, value, filter); }
    void setIn(ReturnTable t, const QString& code, const Value& value, const RowFilter& which = {})
    {
        rows.set(t, code, value, which);
    }
    /// The sum of a field over the chosen rows.
    Number sum(ReturnTable t, const QString& code, const RowFilter& which = {})
    {
        Number total;
        for (const ReturnRow* row : rows.rows(t, which))
            total += row->amount(code.toLower());
        return total;
    }
    /// The first row of the selected rows of a table.
    const ReturnRow* first(ReturnTable t, const RowFilter& which = {})
    {
        const std::vector<ReturnRow*> found = rows.rows(t, which);
        return found.empty() ? nullptr : found.front();
    }
};

bool isSecondHalfOf2009(Month month)
{
    return month >= Month(2009, 7) && month <= Month(2009, 12);
}

Month postingPeriod(const Collection& c)
{
    return c.rules.month(c.range.last);
}

} // namespace

returns::RowFilter postingMonthRows(const Collection& c)
{
    const Month month = postingPeriod(c);
    return [month](const ReturnRow& row) {
        const Date from = row.get("adj43").date();
        return from.isEmpty() || Month::of(from) == month;
    };
}

namespace {

bool reliefApplies(const Routing& r)
{
    return jarkedv(r.c.rules.employer(), r.c.alkmin, postingPeriod(r.c));
}

/// From July 2020 the fields of the single contribution carry a "J", but for apprentices and a few others.
bool takesSingleContributionSuffix(const Routing& r, const QString& code)
{
    static const QStringList excluded = {"46", "53", "68", "69"};
    return postingPeriod(r.c) >= law::singleContributionFrom && r.hasIn(r.table, code + u'J')
           && !excluded.contains(trim(r.c.alkmin));
}

/// The first free slot of the person's simplified-employment block of the month in the row of his activity.
void chooseSlot(Routing& r)
{
    const QString activity = trim(r.c.alkmin);
    r.filter = [activity](const ReturnRow& row) { return trim(row.get("adt12").text()) == activity; };
    const std::vector<ReturnRow*> rows = r.rows.rows(ReturnTable::Adsbev, r.filter);
    for (int n = 1; n <= 16; ++n) {
        const QString burden = QStringLiteral("ADJ%1B").arg(769 + n);
        if (rows.empty() || rows.front()->amount(burden.toLower()) == Number()) {
            r.slot = 804 + n;
            r.amountCode = burden;
            r.baseCode = QStringLiteral("ADJ%1D").arg(r.slot);
            return;
        }
    }
    // The return has room for sixteen periods of a month; a further one stays out of it.
    r.amountCode.clear();
    r.baseCode.clear();
    const Zanalk* contractor = r.c.contractor;
    r.c.notices << QStringLiteral("%1: a hónap 17. egyszerűsített foglalkoztatása nem fér a bevallásba, összege %2 Ft")
                       .arg(contractor ? trim(contractor->alk12) : r.c.szemszam)
                       .arg(r.amount.toString(0));
}

/// The slot's own fields: the kind of work, its days, and whether the contractor has a private fund.
void fillSlot(Routing& r)
{
    Collection& c = r.c;
    if (r.slot == 0 || !c.item)
        return;
    const Zanber& item = *c.item;
    const Database& db = c.rules.db();
    const QString slot = QStringLiteral("adj%1").arg(r.slot);
    const auto set = [&](const QString& column, const Value& value) { r.set(column, value); };
    const QString kind = db.has(&Zanber::ber46) && !trim(item.ber46).isEmpty() ? item.ber46
                         : c.contractor                                        ? c.contractor->alk46
                                                                               : QString();
    set(slot + u'a', kind);
    set(slot + u'b', item.ber43);
    set(slot + u'c', item.ber44);
    set(slot + u'n', std::max(0, item.ber44 - item.ber43 + 1));
    const bool noFund = !c.contractor || trim(c.contractor->alk27).isEmpty() || postingPeriod(c) >= Month(2010, 10);
    set("adj821a", noFund ? QStringLiteral("239") : QStringLiteral("249"));
    if (db.has(&Zanber::ber49) && r.has(slot + u'g'))
        set(slot + u'g', item.ber49 == 2);
}

void chooseTable(Routing& r)
{
    Collection& c = r.c;
    const Database& db = c.rules.db();
    const QString& code = r.amountCode;
    static const QStringList startCardBases = {"ADJ202", "ADJ200S", "ADJ209S", "ADJ210S", "ADJ861S", "ADJ862S"};
    const bool second2009 = isSecondHalfOf2009(postingPeriod(c));
    if (code.startsWith(u"ADJ") && db.has(&Berlist::blt187)
        && ((c.payslip && c.payslip->blt187 != Number()) || r.startCard) && startCardBases.contains(r.baseCode)) {
        r.table = second2009 ? ReturnTable::Adsbev2 : ReturnTable::Adsbev;
        r.startCardCall = true;
        // Before 2010 the kinds 12 and 14 have fields of their own, where the year's table has them.
        const int kind = c.employee ? c.employee->zan64 : 0;
        const QString suffix = c.ev >= 2010 ? QString() : kind == 12 ? QStringLiteral("p") : kind == 14 ? "e" : "";
        if (!suffix.isEmpty()) {
            if (r.has(r.baseCode + suffix))
                r.baseCode += suffix;
            if (r.has(r.amountCode + suffix)) {
                r.amountCode += suffix;
                r.startCardSuffix = suffix;
            }
        }
    } else if (code == u"ADJ770B") {
        r.table = ReturnTable::Adsbev;
        chooseSlot(r);
    } else if (code.startsWith(u"ADJ") && (c.aktho == c.range.last || c.ev >= 2008)) {
        r.table = second2009 && code != u"ADJ289" && code != u"ADJ777" ? ReturnTable::Adjbev2 : ReturnTable::Adjbev;
    } else if (code.startsWith(u"ADJ")) {
        r.table = ReturnTable::Adebev;
    } else {
        r.table = ReturnTable::Adobev;
    }
}

/// The rows of the person's employment quality and start of employment that an update reaches in the table.
RowFilter sheetFilter(Routing& r, ReturnTable table)
{
    const returns::ReturnColumns& columns = r.rows.columns(table);
    const QString activity = trim(r.c.alkmin);
    const bool byActivity = !activity.isEmpty() && columns.has(QStringLiteral("adt12"));
    const bool byStart = !trim(r.c.mastol).isEmpty() && columns.isDate(QStringLiteral("adj43"));
    const Date start = byStart ? Date::fromDigits(digitsOf(r.c.mastol)) : Date();
    // A row without a code, of a person who has no quality, is none of a quality named.
    const auto sameActivity = [activity](const ReturnRow& row) {
        const QString own = trim(row.get("adt12").text());
        if (own.isEmpty())
            return false;
        const int shorter = int(std::min(own.size(), activity.size()));
        return own.left(shorter) == activity.left(shorter);
    };
    if (byActivity && byStart)
        return [=](const ReturnRow& row) { return sameActivity(row) && row.get("adj43").date() == start; };
    if (byStart)
        return [=](const ReturnRow& row) { return row.get("adj43").date() == start; };
    // An amount without a start of its own is the posting month's: a correction of an earlier month posted beside it
    // has a row of its own month, which takes its amounts alone, whichever of the two was stored first. A person
    // who has only such a row has it take the month's amounts too.
    const auto ofActivity = [=](const ReturnRow& row) { return !byActivity || sameActivity(row); };
    if (columns.isDate(QStringLiteral("adj43"))) {
        const RowFilter ofMonth = postingMonthRows(r.c);
        const bool hasOwn =
            std::ranges::any_of(r.rows.rows(table, ofActivity), [&](const ReturnRow* row) { return ofMonth(*row); });
        if (hasOwn)
            return [=](const ReturnRow& row) { return ofActivity(row) && ofMonth(row); };
    }
    if (byActivity)
        return sameActivity;
    return {};
}

void buildFilter(Routing& r)
{
    if (r.table == ReturnTable::Adjbev || r.table == ReturnTable::Adjbev2)
        r.filter = sheetFilter(r, r.table);
}

int pensionerStatus(const Collection& c)
{
    const Database& db = c.rules.db();
    if (c.employee && db.has(&Zantovar::zan139))
        return c.employee->zan139 - 1;
    if (c.contractor && db.has(&Zanalk::alk29))
        return c.contractor->alk29 - 1;
    return -1;
}

void routeBase(Routing& r)
{
    if (!r.base || r.baseCode.isEmpty() || !r.has(r.baseCode))
        return;
    const Number base = *r.base;
    QString b = r.baseCode;
    static const QList<int> pensioners = {1, 2, 3, 6, 7, 8};
    if (b == u"ADB071" && r.has(QStringLiteral("ADB557")) && pensioners.contains(pensionerStatus(r.c)))
        b = QStringLiteral("ADB557");
    if (takesSingleContributionSuffix(r, b))
        b += u'J';
    r.add(b, base);
    if (r.has(b + u'D') && reliefApplies(r))
        r.add(b + u'D', base);
    const QString rest = b.mid(3);
    if (base > r.amount && r.has(QStringLiteral("ADM") + rest)) {
        static const QStringList costs = {"ADM181", "ADM232", "ADM182", "ADM192", "ADM368", "ADM24", "ADM252"};
        const QString cost = QStringLiteral("ADM") + rest;
        if (costs.contains(cost))
            r.add(cost, base - r.amount);
        if (r.has(QStringLiteral("ADK") + rest)) {
            const bool tenth = base == 10 * (base - r.amount);
            r.set(QStringLiteral("ADK") + rest, tenth ? (r.c.ev < 2022 ? 2 : 1) : 4);
        }
    }
    if (b.contains(u'J') && (r.table == ReturnTable::Adjbev || r.table == ReturnTable::Adjbev2)
        && r.has(QStringLiteral("adb071j")) && r.has(QStringLiteral("adb072j")) && r.has(QStringLiteral("adb557j"))
        && r.has(QStringLiteral("adj154j"))) {
        for (ReturnRow* row : r.rows.rows(r.table, r.filter))
            row->set(QStringLiteral("adj526"),
                     row->amount(QStringLiteral("adb071j")) + row->amount(QStringLiteral("adb072j"))
                         + row->amount(QStringLiteral("adb557j")) + row->amount(QStringLiteral("adj154j")));
    }
    r.baseCode = b;
}

/// A bonus moves its base from the pension base of the employees' sheet to the bonus's own, but for pensioners; a
/// child-care fee fills the fields of its kind.
void bonusAndChildCare(Routing& r)
{
    Collection& c = r.c;
    if (!r.result.summaryRow)
        return;
    const QString& text = c.summary().at(r.result.summaryRow).jogcim;
    const RowFilter selected = r.table == ReturnTable::Adjbev ? r.filter : sheetFilter(r, ReturnTable::Adjbev);
    if (c.rules.titles().is(c.title, SpecialTitle::Bonus) && c.title.jog32 && pensionerStatus(c) < 1 && r.base) {
        r.rows.add(ReturnTable::Adjbev, QStringLiteral("adb071"), -*r.base, selected);
        r.rows.add(ReturnTable::Adjbev, QStringLiteral("adb072"), *r.base, selected);
    }
    const bool gyed = text.startsWith(u"adóköt.gyed");
    if (gyed || text.startsWith(u"adóköt.gyes")) {
        r.rows.set(ReturnTable::Adjbev, QStringLiteral("adj605"), gyed ? r.amount : Number(), selected);
        r.rows.set(ReturnTable::Adjbev, QStringLiteral("adj230"), gyed ? Number() : r.amount, selected);
        r.rows.set(ReturnTable::Adjbev, QStringLiteral("adj85e"), c.item ? c.item->ber15 : Number(), selected);
    }
}

/// The tax allowance of the kind that the person in hand has in the month; null when he has none.
const Berado* heldAllowance(const Collection& c, int kind, Month month)
{
    const QString person = c.employee ? c.employee->zan11 : c.contractor ? c.contractor->alk11 : QString();
    const auto found = c.held.taxAllowances.constFind(person);
    return found != c.held.taxAllowances.cend() ? validAllowance(found.value(), kind, month) : nullptr;
}

/// Whether the person in hand has the tax allowance of the kind in the posting month.
bool hasAllowance(const Collection& c, int kind)
{
    return heldAllowance(c, kind, c.rules.month(c.range.last)) != nullptr;
}

/// The family contribution allowance and the relief of 2020 on the contributions' fields.
void contributionAllowances(Routing& r, const QString& code)
{
    const Collection& c = r.c;
    const Database& db = c.rules.db();
    const Berlist* p = payslipOfPostingMonth(c);
    const auto column = [&](Number Berlist::*field) { return p && db.has(field) ? p->*field : Number(); };
    // The payslip's own allowance lowers the relief's lines, which each payslip adds to; the allowance fields report
    // the month's, of the payslips left before and the one in hand, and an item beside them adds none of its own.
    const Number b192k = column(&Berlist::blt192k);
    const Number b193k = column(&Berlist::blt193k);
    const Number b194k = column(&Berlist::blt194k);
    const QString mark = p ? p->blt11 + p->blt10 : QString();
    FamilyAllowance month = c.familyAllowances.value(mark);
    if (p && (!c.item || !c.familyAllowances.contains(mark)))
        month.add(db, *p);
    const bool relief = reliefApplies(r);
    // The relief's lines lose the allowance that the payslip used with the payslip's own contributions, once: an item
    // beside it adds its contribution whole.
    const bool ownContributions = !c.item;
    if (code.startsWith(u"ADJ85")) {
        r.set(QStringLiteral("adm85"), 0);
        r.set(QStringLiteral("adm05"), 0);
        if (month.pension == Number())
            return;
        if (month.inKindBase > Number()) {
            static const QStringList excluded = {"46", "53", "68", "69"};
            if (postingPeriod(c) >= law::singleContributionFrom && r.has(QStringLiteral("ADJ05J"))
                && !excluded.contains(trim(c.alkmin))) {
                // The family allowance's base: a mother of four children claims it on her exempt income.
                const Number claimed =
                    hasAllowance(c, TaxAllowance::MotherOfFour) ? r.incomeField("adh07") : month.inKindBase;
                const Number allowance = round(claimed * c.par->par_kifad / 100);
                static const QStringList memberLike = {"30", "34", "35", "37", "39"};
                const bool member = (c.employee && c.employee->zan123) || memberLike.contains(trim(c.alkmin));
                for (ReturnRow* row : r.rows.rows(r.table, r.filter)) {
                    row->set(QStringLiteral("adj05j"), month.pension);
                    row->set(QStringLiteral("adj80j"), row->amount(QStringLiteral("adj85j")) - month.pension);
                    row->set(QStringLiteral("adj261aj"), claimed);
                    row->set(QStringLiteral("adj261j"), allowance);
                    row->set(QStringLiteral("adj263j"), allowance);
                    // A member's allowance goes no further than the contribution on his pension base.
                    if (member) {
                        row->set(QStringLiteral("adj262j"), month.contributionBase);
                        row->set(QStringLiteral("adj263j"),
                                 min(allowance, round(month.contributionBase * c.par->par_tbjar / 100)));
                    }
                }
            } else {
                for (ReturnRow* row : r.rows.rows(r.table, r.filter)) {
                    row->set(QStringLiteral("adj05"), month.pension);
                    row->set(QStringLiteral("adj80"), row->amount(QStringLiteral("adj85")) - month.pension);
                }
            }
        } else if (relief && ownContributions) {
            r.add(QStringLiteral("adj85d"), -b192k);
        }
    } else if (code == u"ADJ582" && relief) {
        if (ownContributions)
            r.add(QStringLiteral("adj582d"), -b193k);
    } else if (code == u"ADJ05") {
        r.set(QStringLiteral("adm05"), 0);
    } else if (code == u"ADJ182") {
        r.set(QStringLiteral("adm182"), 0);
        if (month.health == Number())
            return;
        if (month.inKindBase > Number()) {
            for (ReturnRow* row : r.rows.rows(r.table, r.filter)) {
                row->set(QStringLiteral("adj22e"), month.health);
                row->set(QStringLiteral("adj20e"), row->amount(QStringLiteral("adj182")) - month.health);
            }
        } else if (relief && ownContributions) {
            r.add(QStringLiteral("adj182d"), -b194k);
        }
    } else if (code == u"ADJ151" && month.inKind != Number()) {
        const Number kifad = c.par->par_kifad;
        const bool member = c.employee && c.employee->zan123;
        const Number bases = month.pensionBase + month.healthBase + month.inKindBase;
        for (ReturnRow* row : r.rows.rows(r.table, r.filter)) {
            const auto v = [&](const char* f) { return row->amount(QString::fromLatin1(f)); };
            if (month.inKindBase > Number()) {
                row->set(QStringLiteral("adj261a"), bases);
                row->set(QStringLiteral("adj261"), round(bases * kifad / 100));
                row->set(QStringLiteral("adj263"), min(v("adj261"), month.pension + month.health + month.inKind));
                if (member)
                    row->set(QStringLiteral("adj262"), month.contributionBase);
                row->set(QStringLiteral("adj24e"), month.inKind);
                row->set(QStringLiteral("adj23e"), v("adj151") - month.inKind);
            }
            if (!relief)
                continue;
            const Number tb2 = c.par->par_tb2;
            row->set(QStringLiteral("adj151d"), min(v("adj151d"), tb2));
            const Number family = round(month.inKindBase * kifad / 100);
            row->set(QStringLiteral("adj24e"), family);
            row->set(QStringLiteral("adj23e"), max(Number(), v("adj151") - family));
            if (month.inKindBase > Number()) {
                row->set(QStringLiteral("adj261ad"), bases);
                row->set(QStringLiteral("adj261d"), v("adj261"));
                row->set(QStringLiteral("adj263d"), v("adj263"));
                row->set(QStringLiteral("adj24ed"), min(min(v("adj151d"), tb2), month.inKind));
                if (member)
                    row->set(QStringLiteral("adj262d"), month.contributionBase);
            }
            row->set(QStringLiteral("adj23ed"), v("adj151d") - v("adj24ed"));
        }
    }
}

/// The first day of the person's first row of the employees' sheet, and its last.
std::pair<Date, Date> periodOfFirstRow(Routing& r)
{
    const ReturnRow* row = r.first(ReturnTable::Adjbev);
    return row ? std::pair(row->get("adj43").date(), row->get("adj44").date()) : std::pair(Date(), Date());
}

/// Changes the amount where the summary row and its posting line hold it.
void changeSummaryAmount(Routing& r, qint64 change)
{
    Collection& c = r.c;
    if (r.result.summaryRow) {
        SummaryRow& row = c.summary().at(r.result.summaryRow);
        row.mindossz += change;
        if (!row.atucim.isEmpty())
            row.atuossz += change;
        row.total(r.group) += change;
        row.months.at(c.postingMonth - 1) += change;
    }
    if (r.result.line)
        c.postings().at(r.result.line).booksum1 += Number(change);
}

/// The same, and also where the analytic row holds it.
void changeAmount(Routing& r, qint64 change)
{
    changeSummaryAmount(r, change);
    if (r.result.analytic)
        r.result.analytic->osszeg += change;
}

/// The allowance of the expected wage raise of 2012 and 2013; false where it does not stand in for the others.
bool expectedRaiseAllowance(Routing& r)
{
    Collection& c = r.c;
    const Database& db = c.rules.db();
    const Zanparm& par = *c.par;
    const int k = r.kind;
    if ((c.ev != 2012 && c.ev != 2013) || !db.has(&Zanparm::par_elvart) || !(par.par_elvart || k == 20 || c.allowance))
        return false;
    const Zantovar* e = c.employee;
    const QString name = e ? trim(e->zan12).toUpper() : QString();
    const bool applies = r.amount > Number() && e && c.payslip && !e->zan123
                         && !(!name.isEmpty() && c.rules.employer().fnev.toUpper().contains(name)) && !r.startCard
                         && ((!e->zan43.isEmpty() && e->zan43.year() < c.ev) || c.allowance)
                         && (e->zan46 == 2 || e->zan46 == 3 || r.activity == u"20")
                         && (e->zan44.isEmpty() || !(e->zan44 < c.hovege));
    if (!applies)
        return true;
    const ReturnRow* stored = r.first(ReturnTable::Adsbev);
    const auto field = [&](const char* code) { return stored ? stored->amount(QString::fromLatin1(code)) : Number(); };
    const Number base = r.base.value_or(Number());
    const Number o = base + field("adj202n");
    const Number t = r.amount + field("adj206n");
    const Number earlier = max(Number(), field("adj208n") - field("adj210n"));
    const bool prorated = r.hasIn(ReturnTable::Adsbev, QStringLiteral("adj659n"));
    const Number paid =
        prorated ? round(field("adj206n")
                         - earlier * (field("adj659n") == Number() ? Number(1) : field("adj202n") / field("adj659n")))
                 : field("adj206n") - earlier;
    const bool in2012 = c.ev == 2012;
    const Number a1 = min(Number(75'000), o);
    const Number k1 = round(a1 * (in2012 ? Number::scaled(215, 1) : Number(16)) / 100);
    const Number a2 = max(Number(), o - 75'000);
    const Number k2 = round(a2 * (in2012 ? 14 : 20) / 100);
    const auto set = [&](const char* code, const Value& value) {
        r.rows.set(ReturnTable::Adsbev, QString::fromLatin1(code), value);
    };
    const ReturnRow* employment = r.first(ReturnTable::Adjbev);
    set("adt43n", employment ? employment->get("adj43") : Value(Date()));
    set("adt44n", employment ? employment->get("adj44") : Value(Date()));
    set("adt64n", par.par_elvart ? QStringLiteral("00") : QString::number(k).rightJustified(2, u'0'));
    set("adt64k", QString());
    set("adj202n", o);
    set("adj206n", t);
    set("adj207n", a1);
    set("adj208n", k1);
    set("adj209n", a2);
    set("adj210n", k2);
    Number s = t - max(Number(), k1 - k2);
    const bool partMonth =
        (!e->zan43.isEmpty() && e->zan43 > c.hoeleje) || (!e->zan44.isEmpty() && e->zan44 < c.hovege);
    if (prorated && partMonth) {
        set("adj659n", c.payslip->blt12);
        // Without a grade pay the allowance is not prorated.
        const Number factor = c.payslip->blt12 == Number() ? Number(1) : o / c.payslip->blt12;
        s = t - round(max(Number(), k1 - k2) * factor);
    }
    r.rows.set(ReturnTable::Adjbev, QStringLiteral("adj27"), Number(), r.filter);
    changeAmount(r, wholeForints(s - r.amount - paid));
    r.setIn(ReturnTable::Adobev, QStringLiteral("ado445"), a1 + a2);
    r.setIn(ReturnTable::Adobev, QStringLiteral("ada446"), s);
    r.base.reset();
    return true;
}

/// The social contribution tax with the allowance of the person's kind.
void socialContributionAllowance(Routing& r)
{
    Collection& c = r.c;
    if (c.ev < socialTaxFrom)
        return;
    if (expectedRaiseAllowance(r))
        return;
    const Zanparm& par = *c.par;
    const int k = r.kind;
    const Number base = r.base.value_or(Number());
    const Number menny = r.amount;
    const Berjogcm& title = c.title;
    auto allowances = [&](const RowFilter& which = {}) { return r.first(ReturnTable::Adsbev, which); };
    const ReturnRow* stored = allowances();
    const auto field = [&](const char* code) { return stored ? stored->amount(QString::fromLatin1(code)) : Number(); };

    if (c.ev >= dividendSplitFrom && title.jog13 == TaxType::Dividend) {
        // A dividend gets no allowance; its base and tax add up over the month's dividends.
        r.addTo(ReturnTable::Adobev, QStringLiteral("ada442"), base);
        r.addTo(ReturnTable::Adobev, QStringLiteral("ado443"), menny);
        r.addTo(ReturnTable::Adobev, QStringLiteral("ado445"), base);
        r.addTo(ReturnTable::Adobev, QStringLiteral("ada446"), menny);
        return;
    }
    const Number o = base + field("adj206a");
    const Number t = menny + field("adj206k");
    const Number paid = r.hasIn(ReturnTable::Adsbev, QStringLiteral("adj218k"))
                            ? field("adj218k") + field("adj219k") + field("adj220k") + field("adj689k")
                            : field("adj210k") + field("adj689k");
    const Zantovar* e = c.employee;
    const Number rate = par.par_tb1;
    const Number h = r.hours;
    // The month's return has one allowance for all its amounts, a correction of an earlier month's among them: it
    // ends with the posting month.
    const bool ended = e && !e->zan62.isEmpty() && e->zan62 < c.rules.month(c.postingMonth).lastDay();
    const int daysSinceStart = e && !e->zan61.isEmpty() ? c.rules.month(c.range.last).firstDay() - e->zan61 : 0;
    const Number half = c.ev <= 2016 ? Number::scaled(145, 1) : rate / 2;

    enum class Band { Full, Half, None, Own };
    struct Allowance {
        Band band = Band::None;
        Number cap;
        bool exempt = false; ///< Full exemption without the fields above the band.
        Number ownRate;      ///< Of Band::Own: the allowance's rate.
        const char* first = nullptr;
        const char* second = nullptr;
        bool payableIsAllowance = false;
        bool halfAbove = false;
    } a;
    const bool until2018 = c.ev <= 2018;
    const bool from2019 = c.ev >= newAllowanceKindsFrom;
    const EntryBand entry = entryBand(k, daysSinceStart, e ? e->zan43 : Date());
    if (k == 21 && until2018) {
        a = {Band::Own, 2 * c.jan_minber, false, 7, "adj210", "adj220"};
    } else if (k == 22 && until2018) {
        a = {Band::Own, Number::scaled(13, 1) * (c.ev >= 2017 ? 106'555 : 75'500),
             false,     c.ev <= 2016 ? Number::scaled(135, 1) : rate / 2,
             "adj208",  "adj218",
             true};
    } else if ((k == 23 || k == 24) && until2018) {
        a = {Band::Full, 2 * c.jan_minber};
    } else if (k == 25 && until2018) {
        a = {Band::Half, Number(100'000) * h / 8};
    } else if (k == 26 || k == 29 || ((k == 30 || k == 31) && daysSinceStart <= 2 * 365)) {
        Number cap = k == 30 && c.ev >= 2015 ? Number(100'000) : Number(100'000) * h / 8;
        bool halfBand = false;
        if (k == 29) {
            const Berlist* p = payslipOfPostingMonth(c);
            if (p && !p->blt35.isEmpty() && !p->blt36.isEmpty()) {
                const int days = c.hovege.day();
                cap = cap * min(Number(1), Number(days - (p->blt36 - p->blt35 + 1)) / days);
            }
            halfBand = e && !e->zan43.isEmpty() && e->zan43.addMonths(24) < c.hoeleje;
        }
        a = {halfBand ? Band::Half : Band::Full, cap};
    } else if (((k == 27 || k == 28) && until2018) || k == 30 || k == 31) {
        a = {Band::Half, k == 30 && c.ev >= 2015 ? Number(100'000) : Number(100'000) * h / 8};
    } else if (k == 32 && until2018) {
        a = {Band::Full, Number(500'000) * h / 8};
    } else if (k == 33 && c.ev >= 2015 && until2018) {
        a = {Band::Full, Number(200'000) * h / 8};
    } else if ((k == 33 && c.ev < 2015) || (k == 34 && c.ev >= 2015)) {
        a = {Band::Full, o, true};
    } else if (k == 35 && until2018) {
        a = {Band::Half, Number(100'000) * h / 8};
    } else if (k == 36) {
        a = {Band::Own, 2 * c.jan_minber, false, c.ev <= 2016 ? Number::scaled(135, 1) : rate / 2,
             "adj209",  "adj219",         true};
    } else if (k == 37 && from2019) {
        a = {Band::Full, 4 * c.jan_minber};
    } else if ((k == 38 || k == 39) && from2019) {
        a = {Band::Half, c.jan_minber};
    } else if ((k == 40 || k == 41) && from2019 && entry != EntryBand::None) {
        a = {entry == EntryBand::Full ? Band::Full : Band::Half, c.jan_minber};
    } else if (k == 42 && from2019) {
        a = {Band::Full, 2 * c.jan_minber};
    } else if (k == 43 && from2019) {
        a = {Band::Half, Number::scaled(13, 1) * (e && e->zan76 < 6 ? 81'530 : 106'555)};
    } else if (k == 44 && from2019) {
        const bool doctor = e && e->zan12.toLower().contains(u"dr.");
        a = {doctor ? Band::Full : Band::Half, doctor ? Number(500'000) : Number(200'000)};
        a.halfAbove = !doctor;
    } else if (k == 45 && from2019) {
        a = {Band::Half, Number(200'000) * h / 8};
    }
    // No allowance holds past its end, nor in the month within which it ends.
    if (ended)
        a = {};

    Number s;
    if (a.band == Band::None) {
        s = menny;
        if (r.hasIn(ReturnTable::Adobev, QStringLiteral("ado445"))
            && r.hasIn(ReturnTable::Adobev, QStringLiteral("ada446")) && !r.startCard) {
            // The month's base and tax grow by what this amount brings to the employees' sheet. They are not summed
            // again over the sheet's rows: a row split by the month's own payslip leaves the month's base or tax
            // whole in each of its copies, which a correction of an earlier month posted after it would count twice.
            r.addTo(ReturnTable::Adobev, QStringLiteral("ado445"), base);
            r.addTo(ReturnTable::Adobev, QStringLiteral("ada446"), menny);
            r.setIn(ReturnTable::Adobev, QStringLiteral("adt64"), 0);
        }
        r.setIn(ReturnTable::Adsbev, QStringLiteral("adt64k"), QString());
        return;
    }
    const Number a1 = min(o, a.cap);
    const Number a2 = a.exempt ? Number() : max(Number(), o - a1);
    Number k1, payable;
    Number payableRate; ///< What the band's payable part is of the band's base, in per cent.
    const char* first = "adj207";
    const char* second = "adj217";
    switch (a.band) {
    case Band::Full: k1 = round(a1 * rate / 100); break;
    case Band::Half:
        k1 = round(a1 * half / 100);
        payableRate = rate - half;
        payable = round(a1 * payableRate / 100);
        first = "adj208";
        second = "adj218";
        break;
    case Band::Own:
        k1 = round(a1 * a.ownRate / 100);
        payableRate = a.payableIsAllowance ? a.ownRate : rate - a.ownRate;
        payable = a.payableIsAllowance ? k1 : round(a1 * payableRate / 100);
        first = a.first;
        second = a.second;
        break;
    case Band::None: break;
    }
    const Number aboveRate = a.exempt ? Number() : a.halfAbove ? rate / 2 : rate;
    const Number k2 = round(a2 * aboveRate / 100);
    // The base the month's payable tax is of, worked out from the bases themselves: a base back from the rounded tax
    // may miss a forint.
    const Number taxBase = rate == Number() ? Number() : round((a1 * payableRate + a2 * aboveRate) / rate);
    const auto [from, to] = periodOfFirstRow(r);
    const auto setAllowance = [&](const QString& code, const Value& value) {
        r.rows.set(ReturnTable::Adsbev, code, value);
    };
    setAllowance("adt43k", from);
    setAllowance("adt44k", to);
    setAllowance("adj206a", o);
    setAllowance("adj206k", t);
    setAllowance(QString::fromLatin1(first) + u'a', a1);
    setAllowance(QString::fromLatin1(first) + u'k', k1);
    setAllowance(QString::fromLatin1(second) + u'a', a1);
    setAllowance(QString::fromLatin1(second) + u'k', payable);
    if (!a.exempt) {
        setAllowance("adj309k", a2);
        setAllowance("adj689k", k2);
    }
    r.rows.set(ReturnTable::Adjbev, QStringLiteral("adj27"), Number(), r.filter);
    s = payable + k2;

    // The summary, the analytic row and the posting line take the payable amount.
    const bool corrected = (k >= 21 && k <= 36 && c.ev <= 2018)
                           || (c.ev >= newAllowanceKindsFrom && r.group == Group::Employee
                               && (k == 26 || k == 29 || k == 30 || k == 31 || (k >= 37 && k <= 45)));
    if (!corrected)
        return;
    const qint64 change = wholeForints(s - menny - paid);
    AnalyticRow* analytic = r.result.analytic;
    // An item paid apart is corrected as a payslip is: the summary and the transfer follow the return.
    changeSummaryAmount(r, change);
    if (analytic) {
        // The person's row holds the month's base so far, this amount's included; the summary row takes what the
        // payable amount makes of it instead, so that an earlier amount of the month is not counted again.
        const qint64 before = analytic->jaralap;
        analytic->osszeg += change;
        analytic->jaralap =
            analytic->osszeg == 0 || rate == Number() ? 0 : wholeForints(Number(analytic->osszeg) / (rate / 100));
        if (r.result.summaryRow)
            c.summary().at(r.result.summaryRow).jaralap += analytic->jaralap - before;
        // The return reports the posting month's tax whole: a correction of an earlier month has a row of its own
        // among the person's, but its tax and base are the month's, less the band, as the payable amount has them.
        if (r.hasIn(ReturnTable::Adobev, QStringLiteral("ado445"))
            && r.hasIn(ReturnTable::Adobev, QStringLiteral("ada446")) && !r.startCard) {
            r.setIn(ReturnTable::Adobev, QStringLiteral("ado445"), taxBase);
            r.setIn(ReturnTable::Adobev, QStringLiteral("ada446"), s);
        }
    }
    r.base.reset();
}

/// The flags of the person's tax amounts.
void guaranteedMinimumFlags(Routing& r)
{
    if (!r.hasIn(ReturnTable::Adobev, QStringLiteral("ada386"))
        || !r.hasIn(ReturnTable::Adobev, QStringLiteral("ada446")))
        return;
    if (r.activity == u"46") {
        r.setIn(ReturnTable::Adobev, QStringLiteral("ada386"), r.incomeField("ada446"));
        r.setIn(ReturnTable::Adjbev, QStringLiteral("adj170"), 1);
    } else if (r.income() && r.incomeField("ado31") >= r.c.par->par_garmin) {
        r.setIn(ReturnTable::Adjbev, QStringLiteral("adj170"), 1);
    }
}

/// The code with another letter in its third place: "ADO181" gives "ADF181" for the under-25 allowance.
QString allowanceColumn(const QString& code, QChar letter)
{
    QString column = code.toLower();
    if (column.size() > 2)
        column[2] = letter.toLower();
    return column;
}

/// Whether the allowance of the young of the kind covers the payment item in hand as its settlement exempts it: an
/// employee's under his allowance's row, the under-25 allowance's whether or not the item is marked for it; a
/// contractor's under 25, with a limit of his own or in the items marked for it.
bool coversItem(const Collection& c, int kind)
{
    const Month subject = c.rules.month(c.aktho);
    const bool marked = c.item->ber19 == kind;
    if (c.employee)
        return heldAllowance(c, kind, subject) && (marked || kind == TaxAllowance::Under25);
    return kind == TaxAllowance::Under25 && c.contractor && subject >= law::under25From
           && isUnderAllowanceAge(c.contractor->alk11, 25, subject) && (marked || c.contractor->alk31 > Number());
}

/// What an allowance of the young exempts at most of the item's subject month: the limit of the employee's allowance,
/// or of the contractor's own, up to the year's average earnings, to which the law limits it.
Number youngAllowanceCap(const Collection& c, int kind)
{
    if (const Berado* allowance = heldAllowance(c, kind, c.rules.month(c.aktho)))
        return youngAllowanceLimit(*allowance, *c.par);
    return youngAllowanceLimit(c.contractor ? max(Number(), c.contractor->alk31) : Number(), *c.par);
}

/// The exempt parts of the income of persons under 25 (F) and of mothers under 30 (G): what the payslips and the
/// payment items exempted. A payslip's line is shared out among the payslip's incomes in their order, none taking more
/// than its own column's income; a payslip without one exempted nothing. An item takes what the limit leaves of its
/// subject month after that month's payslip and the month's earlier items, as its settlement did.
void youngAllowance(Routing& r, ReturnRow& row, QChar letter, int kind, bool (*accepts)(const QString&))
{
    Collection& c = r.c;
    const QString column = allowanceColumn(r.amountCode, letter);
    if (!row.has(column) || !accepts(trim(c.title.jog16)) || r.amount <= Number())
        return;
    const QString kindKey = QString::number(kind) + u'/';
    Number left;
    QString key;
    if (!c.item && c.payslip) {
        key = kindKey + QStringLiteral("payslip ") + QString::number(c.payslip->recno);
        left = slotTotalOfCode(*c.payslip, SlotGroup::Reliefs, kind) - c.youngExempt.value(key);
        left = min(left, row.amount(r.amountCode.toLower()) - row.amount(column));
    } else if (c.item && coversItem(c, kind)) {
        key = kindKey + c.szemszam + u'/' + monthText(c.aktho);
        const Number ofPayslip = c.payslip ? slotTotalOfCode(*c.payslip, SlotGroup::Reliefs, kind) : Number();
        left = youngAllowanceCap(c, kind) - ofPayslip - c.youngExempt.value(key);
    }
    const Number exempt = min(r.amount, left);
    if (exempt <= Number())
        return;
    row.add(column, exempt);
    c.youngExempt[key] += exempt;
}

/// The income totals of the month's income-tax sheet.
void incomeTotals(Routing& r)
{
    ReturnRow* row = r.rows.find(ReturnTable::Adobev);
    if (!row)
        return;
    const auto v = [&](const QString& code) { return row->amount(code); };
    const auto set = [&](const QString& code, const Value& value) { row->set(code, value); };
    const int ev = r.c.ev;
    for (const char* line : {"181", "182", "192", "202"})
        set(QStringLiteral("ado") + QLatin1StringView(line),
            v(QStringLiteral("adb") + QLatin1StringView(line)) - v(QStringLiteral("adm") + QLatin1StringView(line)));
    set(QStringLiteral("ado24"), v(QStringLiteral("adk24")) - v(QStringLiteral("adm24")));
    set(QStringLiteral("ado252"), v(QStringLiteral("adk252")) - v(QStringLiteral("adm252")));
    if (r.amountCode == u"ADO181")
        set(QStringLiteral("adk181"),
            v(QStringLiteral("adm181")) == round(v(QStringLiteral("adb181")) * Number::scaled(1, 1)) ? 2 : 4);
    if (r.amountCode == u"ADO182")
        set(QStringLiteral("adk182"),
            v(QStringLiteral("adm182")) == round(v(QStringLiteral("adb182")) * Number::scaled(1, 1)) ? 2 : 4);
    if (row->has(QStringLiteral("adt21"))) {
        Number lines;
        for (const QString& code :
             {QStringLiteral("adb71"), QStringLiteral("adb72"), QStringLiteral("adb73"), QStringLiteral("adb74"),
              QStringLiteral("adb75"), QStringLiteral("adb76"), QStringLiteral("adb77"), QStringLiteral("adb78"),
              QStringLiteral("adb79"), QStringLiteral("adb080"), QStringLiteral("adb081"), QStringLiteral("adb082"),
              QStringLiteral("adb083"), QStringLiteral("adb084"), QStringLiteral("adb085"), QStringLiteral("adb086"),
              QStringLiteral("adb087"), QStringLiteral("adb088")})
            lines += v(code);
        set(QStringLiteral("adt21"), lines);
    }
    if (row->has(QStringLiteral("ado231")))
        set(QStringLiteral("ado231"), v(QStringLiteral("add231")) - v(QStringLiteral("adm231")));
    if (row->has(QStringLiteral("ado122")) && row->has(QStringLiteral("adm122")))
        set(QStringLiteral("ado122"), v(QStringLiteral("adb122")) - v(QStringLiteral("adm122")));
    Number total;
    for (const QString& code :
         {QStringLiteral("adh011"), QStringLiteral("ado181"), QStringLiteral("ado232"), QStringLiteral("adt22"),
          QStringLiteral("adb18"), QStringLiteral("ado182"), QStringLiteral("adt241"), QStringLiteral("ado202"),
          QStringLiteral("adt21"), QStringLiteral("ado192"), QStringLiteral("ado231"), QStringLiteral("adb19"),
          QStringLiteral("ado24"), QStringLiteral("ado252")})
        total += v(code);
    set(QStringLiteral("ado31"), total);
    if ((ev == 2010 || ev == 2011) && row->has(QStringLiteral("adk31"))) {
        const Number tb1 = r.c.par->par_tb1;
        set(QStringLiteral("adk31"),
            round(max(Number(), v(QStringLiteral("ado31")) - v(QStringLiteral("adt21"))) * tb1 / 100));
        set(QStringLiteral("ado407"), round(v(QStringLiteral("ado31")) * tb1 / 100));
        set(QStringLiteral("adb31"), v(QStringLiteral("adh011")) + v(QStringLiteral("ado181"))
                                         + v(QStringLiteral("ado232")) + v(QStringLiteral("adt22")));
        if (v(QStringLiteral("adb31")) > Number())
            set(QStringLiteral("ado409"), v(QStringLiteral("adb31")) + v(QStringLiteral("adk31")));
    }
    youngAllowance(r, *row, u'F', TaxAllowance::Under25, am25kedv_jogcim);
    youngAllowance(r, *row, u'G', TaxAllowance::MotherUnder30, anya30kedv_jogcim);
    if (ev >= 2022 && row->has(QStringLiteral("adh610"))) {
        set(QStringLiteral("adf202"), v(QStringLiteral("adf702")) + v(QStringLiteral("adf703"))
                                          + v(QStringLiteral("adf704")) + v(QStringLiteral("adf705")));
        set(QStringLiteral("adh610"),
            v(QStringLiteral("adf011")) + v(QStringLiteral("adf181")) + v(QStringLiteral("adf232"))
                + v(QStringLiteral("adf22")) + v(QStringLiteral("adf18")) + v(QStringLiteral("adf182"))
                + v(QStringLiteral("adf202")) + v(QStringLiteral("adf24")) + v(QStringLiteral("adf252")));
    }
    if (ev >= 2023 && row->has(QStringLiteral("adh607"))) {
        set(QStringLiteral("adg202"), v(QStringLiteral("adg702")) + v(QStringLiteral("adg703"))
                                          + v(QStringLiteral("adg704")) + v(QStringLiteral("adg705")));
        set(QStringLiteral("adh607"),
            v(QStringLiteral("adg011")) + v(QStringLiteral("adg181")) + v(QStringLiteral("adg232"))
                + v(QStringLiteral("adg22")) + v(QStringLiteral("adg18")) + v(QStringLiteral("adg182"))
                + v(QStringLiteral("adg202")) + v(QStringLiteral("adg24")) + v(QStringLiteral("adg252")));
    }
    const Number ado31 = v(QStringLiteral("ado31"));
    if (ev >= 2023) {
        set(QStringLiteral("ado64"),
            min(ado31, v(QStringLiteral("adh609")) + v(QStringLiteral("adh610")) + v(QStringLiteral("adh607"))
                           + v(QStringLiteral("adh06")) + v(QStringLiteral("adh072")) + v(QStringLiteral("adh07"))));
    } else if (ev == 2022) {
        set(QStringLiteral("ado64"), v(QStringLiteral("adh06")) + v(QStringLiteral("adh609"))
                                         + v(QStringLiteral("adh610")) + v(QStringLiteral("adh072"))
                                         + v(QStringLiteral("adh07")));
    } else if (ev == 2021) {
        set(QStringLiteral("ado64"), v(QStringLiteral("adh06")) + v(QStringLiteral("adh609"))
                                         + v(QStringLiteral("adh072")) + v(QStringLiteral("adh07")));
    } else if (ev == 2020) {
        set(QStringLiteral("ado64"), v(QStringLiteral("adh06")) + v(QStringLiteral("adh609"))
                                         + v(QStringLiteral("adh610")) + v(QStringLiteral("adh07"))
                                         + v(QStringLiteral("adh072")));
    }
    set(QStringLiteral("ado375"), ev >= 2020 ? ado31 - v(QStringLiteral("ado64"))
                                             : ado31 - v(QStringLiteral("adh072")) - v(QStringLiteral("adh07")));
    if (ev >= 2022 && ado31 > Number() && v(QStringLiteral("ado375")) == Number())
        set(QStringLiteral("adnok1"), 8);
    set(QStringLiteral("ado41"), v(QStringLiteral("adh11")));
}

void sheetTotals(Routing& r)
{
    ReturnRow* row = r.rows.find(ReturnTable::Adobev);
    if (!row)
        return;
    const auto v = [&](const QString& code) { return row->amount(code); };
    row->set(QStringLiteral("ado161"),
             v(QStringLiteral("adb016")) + v(QStringLiteral("adb017")) + v(QStringLiteral("adb018"))
                 + v(QStringLiteral("adb81")) + v(QStringLiteral("adb190")) + v(QStringLiteral("adb191"))
                 + v(QStringLiteral("adn27")) + v(QStringLiteral("adb143")) + v(QStringLiteral("adb021")));
    row->set(QStringLiteral("ado118"),
             v(QStringLiteral("ado81")) + v(QStringLiteral("ado143")) + v(QStringLiteral("ado021")));
    row->set(QStringLiteral("ado85"), v(QStringLiteral("ada81")) + v(QStringLiteral("ada190"))
                                          + v(QStringLiteral("ada191")) + v(QStringLiteral("ada27"))
                                          + v(QStringLiteral("ada143")) + v(QStringLiteral("ada021")));
    row->set(QStringLiteral("adl85"), v(QStringLiteral("adl81")) + v(QStringLiteral("adl190"))
                                          + v(QStringLiteral("adl191")) + v(QStringLiteral("adl27"))
                                          + v(QStringLiteral("adl143")) + v(QStringLiteral("adl021")));
}

/// The yearly gross above which the tax base of 2012 took the supplement, a month's share of it.
constexpr int supplementMonthlyLimit = supplementYearlyLimit / 12;

/// In 2012 the gross above the person's limit takes the tax-base supplement.
void supplementLimit(Routing& r)
{
    Collection& c = r.c;
    const Database& db = c.rules.db();
    const Zanparm& par = *c.par;
    ReturnRow* row = r.rows.find(ReturnTable::Adobev);
    if (!row)
        return;
    const int method = c.employee ? c.employee->zan132 : c.contractor ? c.contractor->alk32 : 0;
    Number limit = supplementMonthlyLimit;
    if (method == TaxMethod::Cumulative) {
        Number supplement;
        if (c.payslip) {
            const Berlist& p = *c.payslip;
            supplement = szuper_brutto(par, c.ev, p.blt18, {.method = method, .monthTax = p.blt19}) - p.blt18;
        } else if (const std::optional<Beralk> month = db.from<Beralk>()
                                                           .where(&Beralk::all11, c.szemszam)
                                                           .where(&Beralk::ho_00, monthText(c.range.last))
                                                           .first()) {
            Number taken = month->ho_24;
            for (const Number& base : {month->ho_11, month->ho_13, month->ho_22})
                if (base > Number()) {
                    taken = base;
                    break;
                }
            supplement = month->ho_24 - taken;
        }
        supplement = max(Number(), supplement);
        const Number grossed = par.par_tb1 == Number() ? Number() : round(supplement * 100 / par.par_tb1, -1);
        limit = max(Number(), r.amount - grossed);
    } else if (method == TaxMethod::OwnSupplementLimit) {
        if (r.group == Group::Other && c.contractor && db.has(&Zanalk::alk40))
            limit = c.contractor->alk40;
        else if (r.group != Group::Other && c.employee && db.has(&Zantovar::zan140))
            limit = c.employee->zan140;
    }
    const auto v = [&](const char* code) { return row->amount(QString::fromLatin1(code)); };
    const auto supplemented = [&](const Number& rise) {
        row->set(QStringLiteral("adk371"), 0);
        row->set(QStringLiteral("ado371"), v("ado371") + rise);
        row->set(QStringLiteral("adk31"), round(v("ado371") * par.par_tb1 / 100));
    };
    if (r.amount > limit && c.title.jog13 == TaxType::Aggregated)
        supplemented(r.amount - limit);
    else if (v("ado371") == Number()) {
        row->set(QStringLiteral("adk371"), 1);
        row->set(QStringLiteral("adk31"), 0);
    } else {
        supplemented(r.amount);
    }
}

void routeAmountItself(Routing& r)
{
    Collection& c = r.c;
    QString code = r.amountCode;
    Number menny = r.amount;
    if (!r.has(code))
        return;
    if (code == u"ADJ159" && menny < Number() && r.baseCode.isEmpty())
        menny = abs(menny);
    if (takesSingleContributionSuffix(r, code))
        code += u'J';
    r.add(code, menny);
    if (r.has(code + u'D') && reliefApplies(r))
        r.add(code + u'D', menny);
    const QString rest = code.mid(3);
    if (code.startsWith(u"ADM") && r.has(QStringLiteral("ADB") + rest)) {
        r.add(QStringLiteral("ADB") + rest, menny);
        if (r.has(QStringLiteral("ADK") + rest))
            r.set(QStringLiteral("ADK") + rest, 3);
    }
    // The allowance of mothers of four or more children.
    if (const QString mothers = allowanceColumn(code, u'E');
        r.has(mothers) && hasAllowance(c, TaxAllowance::MotherOfFour) && gy4kedv_jogcim(trim(c.title.jog16)))
        r.add(mothers, menny);
    if (c.ev >= 2020 && r.hasIn(ReturnTable::Adobev, QStringLiteral("adh609"))) {
        if (ReturnRow* row = r.rows.find(ReturnTable::Adobev)) {
            // Recounted at every amount: the codes are literals, so that no name is built each time.
            const auto v = [&](const QString& f) { return row->amount(f); };
            row->set(QStringLiteral("ade202"), v(QStringLiteral("ade702")) + v(QStringLiteral("ade703"))
                                                   + v(QStringLiteral("ade704")) + v(QStringLiteral("ade705")));
            row->set(QStringLiteral("adh609"),
                     v(QStringLiteral("ade011")) + v(QStringLiteral("ade181")) + v(QStringLiteral("ade232"))
                         + v(QStringLiteral("ade22")) + v(QStringLiteral("ade18")) + v(QStringLiteral("ade182"))
                         + v(QStringLiteral("ade202")) + v(QStringLiteral("ade24")) + v(QStringLiteral("ade252")));
        }
    }
    bonusAndChildCare(r);

    const QString& b = r.baseCode;
    const std::optional<Number>& base = r.base;
    const auto costCode = [&](const Number& gross) { return menny == round(gross * Number::scaled(9, 1)) ? 2 : 4; };
    if (b == u"ADB122" && base && r.has(QStringLiteral("adm122"))) {
        r.add(QStringLiteral("adm122"), *base - menny);
        r.add(QStringLiteral("adm202"), *base - menny);
        r.add(QStringLiteral("adb202"), *base);
        r.set(QStringLiteral("adk202"), costCode(*base));
    } else if (b == u"ADB705" && base && r.has(QStringLiteral("adm705"))) {
        r.add(QStringLiteral("adm705"), *base - menny);
        r.add(QStringLiteral("adm202"), *base - menny);
        r.add(QStringLiteral("adb202"), *base);
        r.set(QStringLiteral("adk202"), costCode(*base));
    } else if (code == u"ADM705" && base) {
        r.add(QStringLiteral("adm202"), menny);
        r.add(QStringLiteral("adb202"), menny);
    } else if (b == u"ADB202" && base) {
        // The costs of the month's items add up.
        r.add(QStringLiteral("adm202"), *base - menny);
        r.set(QStringLiteral("adk202"), costCode(*base));
    } else if (code.startsWith(u"ADJ85") || code == u"ADJ05" || code == u"ADJ182" || code == u"ADJ151"
               || (code == u"ADJ582" && reliefApplies(r))) {
        contributionAllowances(r, code);
    } else if (code.startsWith(u"ADL")) {
        if (r.has(QStringLiteral("ADA") + rest))
            r.add(QStringLiteral("ADA") + rest, menny);
    } else if (r.slot != 0) {
        fillSlot(r);
    } else if (r.amountCode == u"ADJ27") {
        socialContributionAllowance(r);
    }
    guaranteedMinimumFlags(r);

    static const QStringList incomeCodes = {"ADH11",  "ADH011", "ADO181", "ADO232", "ADT22", "ADB18",
                                            "ADO182", "ADT241", "ADO202", "ADO122", "ADO705"};
    if (r.table == ReturnTable::Adobev && incomeCodes.contains(r.amountCode))
        incomeTotals(r);
    if (c.ev == 2012 && r.table == ReturnTable::Adobev && r.amountCode == u"ADK31")
        supplementLimit(r);
    if (r.group == Group::Other && r.table == ReturnTable::Adobev
        && (r.amountCode == u"ADB132" || r.amountCode == u"ADB134") && c.item) {
        if (c.item->ber20 == Number())
            r.setIn(ReturnTable::Adobev, QStringLiteral("adnok1"), 3);
        else if (r.has(QStringLiteral("ADA") + r.amountCode.mid(3)))
            r.add(QStringLiteral("ADA") + r.amountCode.mid(3), c.item->ber20);
    }
    if (r.group == Group::Other && r.table == ReturnTable::Adjbev && r.amountCode == u"ADJ294") {
        r.set(QStringLiteral("adj164a"), 40);
        const bool dates = r.rows.columns(ReturnTable::Adjbev).isDate(QStringLiteral("adj164b"));
        r.set(QStringLiteral("adj164b"), dates ? Value(c.hoeleje) : Value(1));
        r.set(QStringLiteral("adj164c"), dates ? Value(c.hovege) : Value(c.hovege.day()));
    }
}

/// From 2019 the base of the vocational contribution's allowance: the band of the social contribution's allowance,
/// where the month's allowance row holds the whole base, its band and the base above it.
Number vocationalAllowanceBase(Routing& r)
{
    Collection& c = r.c;
    if (c.item && r.group == Group::Employee)
        return {};
    const ReturnRow* allowance = r.first(ReturnTable::Adsbev);
    const Number base = *r.base;
    if (!allowance || !allowance->has(QStringLiteral("adj206a")) || !allowance->has(QStringLiteral("adj207a"))
        || !allowance->has(QStringLiteral("adj309k")))
        return {};
    const Number whole = allowance->amount(QStringLiteral("adj206a"));
    const Number above = allowance->amount(QStringLiteral("adj309k"));
    if (base != whole || !(base > allowance->amount(QStringLiteral("adj207a"))) || !(base > above))
        return {};
    const Number v = min(base, whole - above);
    if (v != Number())
        r.setIn(ReturnTable::Adobev, QStringLiteral("adh076"), v);
    return v;
}

/// A start-card amount fills the start card's fields of its table from the base of the contribution allowance.
void startCardFields(Routing& r)
{
    Collection& c = r.c;
    const Database& db = c.rules.db();
    const Zanparm& par = *c.par;
    const Number base = *r.base;
    const auto v = [&](const QString& code) {
        const ReturnRow* row = r.first(r.table, r.filter);
        return row ? row->amount(code.toLower()) : Number();
    };
    const auto set = [&](const QString& code, const Number& value) { r.set(code, round(value)); };
    const Number tb1 = par.par_tb1;
    if (c.ev >= socialTaxFrom) {
        if (r.amountCode == u"ADJ200") {
            set("ADJ208", base * tb1 / 100);
            set("ADJ207", base);
        } else if (r.amountCode == u"ADJ861") {
            set("ADJ209", base * (tb1 - 10) / 100);
            set("ADJ209s", base);
        } else if (r.amountCode == u"ADJ862") {
            set("ADJ210", base * (tb1 - 20) / 100);
            set("ADJ210s", base);
        }
        const Number b26a = c.payslip && db.has(&Berlist::blt26a) ? c.payslip->blt26a : Number();
        set("ADJ202", b26a > Number() ? b26a : v("ADJ207") + v("ADJ209s") + v("ADJ210s"));
        const Number whole = v("ADJ202");
        const Number above = max(Number(), whole - base);
        set("ADJ206", whole * tb1 / 100);
        set("ADJ309", above);
        set("ADJ689", above * tb1 / 100);
        r.setIn(ReturnTable::Adjbev, QStringLiteral("adj27"), Number());
        r.setIn(ReturnTable::Adjbev, QStringLiteral("adj16"), Number());
        return;
    }
    // Before 2010 the fields of the allowance kinds 12 and 14 carry their suffix.
    const QString& sfx = r.startCardSuffix;
    const QString b202 = QStringLiteral("ADJ202") + sfx;
    if (r.baseCode.compare(b202, Qt::CaseInsensitive) != 0)
        r.add(b202, base);
    const Number ebt = db.has(&Zanparm::par_ebt) ? par.par_ebt : Number();
    for (ReturnRow* row : r.rows.rows(r.table)) {
        const auto field = [&](const char* code) { return (QString::fromLatin1(code) + sfx).toLower(); };
        const Number x = row->amount(field("adj202"));
        const auto part = [&](const Number& rate) { return round(x * rate / 100); };
        if (row->has(field("adj205")))
            row->set(field("adj205"), part(par.par_majar));
        const Number pension = part(par.par_tb0);
        const Number health = part(ebt == Number() ? par.par_tb1 - par.par_tb0 : ebt);
        const Number rest = ebt == Number() ? Number()
                                            : part(par.par_tb1 - par.par_tb0) - part(ebt)
                                                  - (db.has(&Zanparm::par_mpj) ? part(par.par_mpj) : Number());
        row->set(field("adj207"), pension);
        row->set(field("adj208"), health);
        row->set(field("adj309"), rest);
        Number total = pension + health + rest;
        if (row->has(field("adj689"))) {
            const Number labour = db.has(&Zanparm::par_mpj) ? part(par.par_mpj) : Number();
            row->set(field("adj689"), labour);
            total += labour;
        }
        row->set(field("adj206"), total);
    }
    if (c.payslip && postingPeriod(c) >= Month(2007, 1)) {
        const Number fixed = eujar(par, c.ev, r.hours, c.hovege.day(), ExemptDays(c.payslip->blt36, c.payslip->blt35));
        r.rows.set(r.table, (r.hours < 8 ? QStringLiteral("adj295") : QStringLiteral("adj294")) + sfx, round(fixed));
    }
}

/// After the start card's table is saved, the social contribution of the income-tax sheet is that of the start card.
void startCardSocialContribution(Routing& r)
{
    if (!r.hasIn(ReturnTable::Adobev, QStringLiteral("ado445"))
        || !r.hasIn(ReturnTable::Adobev, QStringLiteral("ada446")))
        return;
    const auto total = [&](std::initializer_list<const char*> codes) {
        Number sum;
        for (const char* code : codes)
            sum += r.sum(r.table, QString::fromLatin1(code));
        return sum;
    };
    r.setIn(ReturnTable::Adobev, QStringLiteral("ado445"), total({"adj200s", "adj861s", "adj862s", "adj309"}));
    r.setIn(ReturnTable::Adobev, QStringLiteral("ada446"), total({"adj200", "adj861", "adj862", "adj689"}));
}

/// Allowance kind 3 fills the fields of the allowance from the person's health contribution base.
void allowanceKind3(Routing& r)
{
    Collection& c = r.c;
    // The fields are the posting month's, from that month's payslip also for an item of an earlier month.
    const Berlist* p = payslipOfPostingMonth(c);
    if (!p)
        return;
    const Database& db = c.rules.db();
    // Nor are they filled where the posting month's payslip is of another allowance kind.
    if (db.has(&Berlist::blt44) && p->blt44 != 3)
        return;
    const Zanparm& par = *c.par;
    const Number x = p->blt24;
    const Number ebt = db.has(&Zanparm::par_ebt) ? par.par_ebt : Number();
    const Number mpj = db.has(&Zanparm::par_mpj) ? par.par_mpj : Number();
    const ReturnTable target = c.ev <= 2007 ? ReturnTable::Adjbev : ReturnTable::Adsbev;
    const RowFilter selected = target == r.table ? r.filter : sheetFilter(r, target);
    const auto set = [&](const char* code, const Number& value) {
        r.rows.set(target, QString::fromLatin1(code), round(value), selected);
    };
    const auto share = [&](const Number& rate) { return x * rate / 100; };
    if (c.ev <= 2009) {
        set("adj280", x);
        set("adj281", share(par.par_tb1));
        set("adj282", share(par.par_tb0));
        set("adj283", share(ebt == Number() ? par.par_tb1 - par.par_tb0 : ebt));
        set("adj321", ebt == Number() ? Number() : share(par.par_tb1 - par.par_tb0 - ebt));
        set("adj284", x);
        set("adj285", share(par.par_majar));
        const Number fixed = eujar(par, c.ev, r.hours, c.hovege.day(), ExemptDays(p->blt36, p->blt35));
        set(r.hours < 8 ? "adj287" : "adj286", fixed);
    } else {
        set("adj202a", x);
        set("adj206a", share(par.par_tb1));
        set("adj207a", share(par.par_tb0));
        set("adj208a", share(ebt));
        set("adj309a", share(par.par_tb1 - par.par_tb0 - ebt - mpj));
        set("adj689a", share(mpj));
    }
}

/// Before 2010 the health contribution's base is also the pension base of a row flagged for both pension
/// contributions that has none yet; a pensioner's rows are flagged as paying no cash health contribution.
void healthContributionBase(Routing& r)
{
    Collection& c = r.c;
    if (c.ev < 2010)
        for (ReturnRow* row : r.rows.rows(r.table, r.filter)) {
            if (row->amount(QStringLiteral("adm85")) != 1 || row->amount(QStringLiteral("adm05")) != 1)
                continue;
            for (const char* column : {"adb071", "adj158"})
                if (row->amount(QString::fromLatin1(column)) == Number())
                    row->set(QString::fromLatin1(column), *r.base);
        }
    if (c.employee && c.employee->zan125 && *r.base > Number())
        r.rows.set(r.table, "adm182", 2);
}

void afterTheAmount(Routing& r)
{
    Collection& c = r.c;
    if (r.base && !r.baseCode.isEmpty() && r.has(r.baseCode)) {
        if (r.amountCode == u"ADJ182" && c.employee && c.employee->zan125)
            r.setIn(ReturnTable::Adjbev, QStringLiteral("adm182"), 0);
        if (r.baseCode == u"ADHJ97A") {
            const Zankodszo* kind = c.rules.dictionaries().find(Dictionary::ContributionAllowance, r.kind);
            if (kind && kind->kod6) {
                const Number v = c.ev <= 2018 ? min(*r.base, (r.kind == 32 ? 5 : 1) * Number(100'000) * r.hours / 8)
                                              : vocationalAllowanceBase(r);
                const Number due = round((*r.base - v) * c.par->par_szjar / 100);
                const qint64 change = wholeForints(due - r.amount);
                if (r.result.summaryRow)
                    c.summary().at(r.result.summaryRow).jaralap -= wholeForints(v);
                if (r.result.analytic)
                    r.result.analytic->jaralap -= wholeForints(v);
                changeAmount(r, change);
                r.add(r.amountCode, Number(change));
            }
        }
        if (r.baseCode == u"ADJ150")
            healthContributionBase(r);
        if (r.startCardCall)
            startCardFields(r);
        if (r.kind == 3 && r.table == ReturnTable::Adjbev && r.baseCode == u"ADJ150")
            allowanceKind3(r);
    }
    if (r.amountCode == u"ADJ27" && r.hasIn(ReturnTable::Adobev, QStringLiteral("ada387"))
        && r.hasIn(ReturnTable::Adobev, QStringLiteral("ada446")) && c.rules.employer().teszor > 0 && c.employee
        && c.employee->zan123)
        r.setIn(ReturnTable::Adobev, QStringLiteral("ada387"), r.incomeField("ada446"));
    if (r.startCardCall)
        startCardSocialContribution(r);
    // Its sums are of the income-tax sheet's own fields.
    if (r.table == ReturnTable::Adobev)
        sheetTotals(r);
}

/// A run over several months takes the social contribution of a subject month from its stored return, where the
/// month was posted alone, an employee's as a contractor's; without a stored row the amount stays as computed.
void storedSocialContribution(Collection& c, Group group, const Amount& a, Accumulated& result, int kind)
{
    const Database& db = c.rules.db();
    if (!db.has(&Adobev::ado445) || !db.has(&Adobev::ada446) || (!c.employee && !c.contractor))
        return;
    const auto found = c.held.storedTaxes.constFind(c.szemszam + monthText(c.aktho));
    if (found == c.held.storedTaxes.cend())
        return;
    const StoredTax& stored = found.value();
    Number b2, s;
    if (c.ev >= dividendSplitFrom) {
        if (c.title.jog13 == TaxType::Dividend) {
            b2 = stored.ada442;
            s = stored.ado443;
        } else {
            b2 = stored.ado445 - stored.ada442;
            s = stored.ada446 - stored.ado443;
        }
    } else {
        b2 = stored.ado445;
        s = stored.ada446;
    }
    const Number base = a.base.value_or(Number());
    if (s == Number() && b2 != Number() && kind < 21) {
        b2 = base;
        s = a.amount;
    }
    if (s == Number() && a.amount == Number())
        return;
    AnalyticRow* analytic = result.analytic;
    SummaryRow* row = result.summaryRow ? &c.summary().at(result.summaryRow) : nullptr;
    PostingLine* line = result.line ? &c.postings().at(result.line) : nullptr;
    const bool reached = analytic && Number(analytic->osszeg) == s + a.amount;
    const qint64 change = reached ? -wholeForints(a.amount) : wholeForints(s - a.amount);
    const qint64 baseChange = reached ? -wholeForints(base) : wholeForints(b2 - base);
    if (row) {
        row->mindossz += change;
        if (!row->atucim.isEmpty())
            row->atuossz += change;
        row->months.at(c.postingMonth - 1) += change;
        if (group != Group::None)
            row->total(group) += change;
        row->jaralap += baseChange;
    }
    if (line)
        line->booksum1 += Number(change);
    if (analytic) {
        analytic->osszeg += change;
        analytic->jaralap += baseChange;
    }
}

/// The same for the vocational training contribution, where the stored month holds one.
void storedVocationalContribution(Collection& c, Group group, const Amount& a, Accumulated& result)
{
    if (!c.rules.db().has(&Adobev::adhj97))
        return;
    const auto found = c.held.storedTaxes.constFind(c.szemszam + monthText(c.aktho));
    if (found == c.held.storedTaxes.cend() || found->adhj97 <= Number())
        return;
    const Number base = a.base.value_or(Number());
    // A later payslip of the month may add nothing, and so make no row of its own; the person's row of the month
    // then tells whether the stored contribution has reached the summary already.
    AnalyticRow* analytic = result.analytic;
    if (!analytic && group != Group::None)
        analytic = c.analytics().findOf(result.summaryRow, group, c.szemszam, c.aktho);
    const bool reached = analytic && Number(analytic->osszeg) == found->adhj97 + a.amount;
    const qint64 change = reached ? -wholeForints(a.amount) : wholeForints(found->adhj97 - a.amount);
    const qint64 baseChange = reached ? -wholeForints(base) : wholeForints(found->adhj97a - found->adh076 - base);
    if (result.summaryRow) {
        SummaryRow& row = c.summary().at(result.summaryRow);
        row.mindossz += change;
        if (!row.atucim.isEmpty())
            row.atuossz += change;
        row.months.at(c.postingMonth - 1) += change;
        if (group != Group::None)
            row.total(group) += change;
        row.jaralap += baseChange;
    }
    if (result.line)
        c.postings().at(result.line).booksum1 += Number(change);
    if (analytic) {
        analytic->osszeg += change;
        analytic->jaralap += baseChange;
    }
}

} // namespace

void routeAmount(Collection& c, Group group, const Amount& amount, Accumulated& result)
{
    if (group == Group::None || result.amountCode.isEmpty())
        return;
    const QString amountCode = result.amountCode.toUpper();
    if (!c.range.isSingleMonth()) {
        if (amountCode == u"ADJ27")
            storedSocialContribution(c, group, amount, result, result.allowanceKind);
        else if (result.baseCode.toUpper() == u"ADHJ97A")
            storedVocationalContribution(c, group, amount, result);
        return;
    }
    if (!c.personReturns)
        return;
    Routing r{.c = c,
              .rows = *c.personReturns,
              .group = group,
              .amount = amount.amount,
              .base = amount.base,
              .amountCode = amountCode,
              .baseCode = result.baseCode.toUpper(),
              .kind = result.allowanceKind,
              .result = result};
    if (c.employee) {
        // What the person's rows need of him is worked out once for his payslip or item.
        if (c.routedPerson != c.employee) {
            static const QList<int> startKinds = {2, 12, 14, 15, 16};
            c.routedPerson = c.employee;
            // A payslip's amounts go by the quality that it was paid with, an item's by the person's present one.
            const int quality =
                c.item ? c.employee->zan46 : returns::qualityOfMonth(c.rules.db(), *c.employee, c.payslip);
            c.routedActivity = trim(c.rules.dictionaries().employmentCode(quality));
            c.routedStartCard =
                startKinds.contains(r.kind) && ido_atfedes(c.employee->zan61, c.employee->zan62, c.hoeleje, c.hovege);
        }
        r.activity = c.routedActivity;
        r.hours = c.dailyHours;
        r.startCard = c.routedStartCard;
    }
    chooseTable(r);
    if (r.amountCode.isEmpty())
        return;
    if (r.slot == 0)
        buildFilter(r);
    routeBase(r);
    routeAmountItself(r);
    afterTheAmount(r);
}

} // namespace zan::posting
