#include "core/text.h"
#include "payroll/posting/accumulation.h"
#include "payroll/posting/phases.h"
#include "payroll/returns/monthly_collection.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"
#include "store/database.h"
#include "store/query.h"

// The rest of a payslip row: insured days, worked hours, the solidarity contributions, the rate rows of the
// employee's contributions, the running totals, the vocational contribution, the wage cost and the other obligations.
namespace zan::posting {

namespace {

const QString lev19 = QStringLiteral("LEV19");
const Number hundredth = Number::scaled(1, 2);
constexpr Month minimumSocialBaseFrom{2020, 9};

Amount amount(const Number& value, std::optional<Number> base = {}, const QString& key = {})
{
    return {.amount = value, .base = base, .key = key, .deduction = {}};
}

bool hasObligation(const Collection& c, int item)
{
    return c.rules.dictionaries().find(Dictionary::Obligation, item) != nullptr;
}

bool inSecondHalfOf2009(const Collection& c)
{
    return c.ev == 2009 && c.aktho >= 7;
}

/// Gives the row the return fields that the step names, then posts the amount into it.
void postWithFields(Collection& c, const QString& text, const Amount& a, const QString& amountCode,
                    const QString& baseCode)
{
    const int row = c.summary().find(text);
    if (row == 0) {
        mezobeir(c, 0, c.csop, a);
        return;
    }
    // The fields stay on the row, also for later runs, until a step sets them again.
    SummaryRow& r = c.summary().at(row);
    r.bevmez = amountCode;
    r.bevamez = baseCode;
    mezobeir(c, row, c.csop, a);
}

void postDaysAndHours(Collection& c)
{
    const Berlist& p = *c.payslip;
    const Database& db = c.rules.db();
    if (!c.student)
        post(c, QStringLiteral("bizt. napok száma"),
             amount(Number(c.hovege.day()) - (db.has(&Berlist::blt42) ? p.blt42 : p.blt27)));
    const int span = c.range.last - c.range.first;
    if (c.unitFilter != UnitFilter::Everybody || span == 2 || span == 11) {
        const Number worked = c.held.calendar[c.postingMonth - 1].ho_00 - p.blt27 - p.blt32 - p.blt33;
        if (worked > Number())
            post(c, QStringLiteral("ledolgozott órák száma"), amount(worked * c.dailyHours));
    }
}

void postSolidarity(Collection& c)
{
    const Berlist& p = *c.payslip;
    const Zanparm& par = *c.par;
    if (par.par_majar + par.par_bgjar <= Number())
        return;
    Number m = round(p.blt30 * par.par_majar / (par.par_majar + par.par_bgjar));
    Number mb = recognisedBase(p.blt30, par.par_majar, {c.employerBase, p.blt24, p.blt25, p.blt16});
    const QString rateRow = " m.adói járulék" + rateText(par.par_majar, 2) + "%";
    QString amountCode = QStringLiteral("ADJ157");
    QString baseCode = QStringLiteral("ADJ156");
    Number mk;
    if (c.rules.db().has(&Berlist::blt30m) && p.blt30m > Number()) {
        m = p.blt30m;
        if (p.blt30 > p.blt30m) {
            mb = par.par_majar == Number() ? Number() : round(p.blt30m * 100 / par.par_majar);
            mk = p.blt30 - m;
        }
    } else if (inSecondHalfOf2009(c)) {
        amountCode = QStringLiteral("ADJ157K");
        baseCode = QStringLiteral("ADJ156K");
    }
    postWithFields(c, rateRow, amount(m, mb), amountCode, baseCode);
    post(c, QStringLiteral("m.adói járulék"), amount(m, mb, postingKey(lev19, 95)));
    if (mk > Number()) {
        post(c, " m.adói járulék" + rateText(par.par_majark, 2) + "%", amount(mk, p.blt30a - mb));
        post(c, QStringLiteral("m.adói járulék"), amount(mk, p.blt30a - mb, postingKey(lev19, 95)));
    }
}

/// The month's base and days away, of the payslips of the person's subject month before the one in hand: those of its
/// own posting month that the scan has left (`inRun`) and, for a correction of an earlier month, those of earlier
/// posting months, as stored. A payslip of its own month has none of the latter, so it asks the database nothing.
std::optional<std::pair<Number, Number>> monthBeforePayslip(const Collection& c,
                                                            std::optional<std::pair<Number, Number>> inRun)
{
    if (c.aktho == c.postingMonth)
        return inRun;
    const Database& db = c.rules.db();
    const bool calendarDays = db.has(&Berlist::blt42);
    for (const Berlist& p :
         db.from<Berlist>().where(&Berlist::blt11, c.payslip->blt11).where(&Berlist::blt00, monthText(c.aktho)).all()) {
        if (monthNumber(p.blt10) >= c.postingMonth || p.blt25 == Number())
            continue;
        if (!inRun)
            inRun.emplace();
        inRun->first += p.blt25;
        inRun->second = max(inRun->second, calendarDays ? p.blt42 : p.blt27);
    }
    return inRun;
}

void postSocialSecurityRows(Collection& c)
{
    const Berlist& p = *c.payslip;
    if (c.tbjar == Number())
        return;
    const QString& tbj = c.rates.tbj;
    post(c, tbj + "% társ.bizt. jár.", amount(c.tbjar, p.blt25));
    if (c.tbjkedv > Number())
        post(c, tbj + "% társ.bizt. jár.kedv.", amount(c.tbjkedv));
    post(c, c.proprietor ? QStringLiteral(" társ.bizt.jár.befiz.") : QStringLiteral(" társ.bizt.jár.levon."),
         amount(c.tbjar - c.tbjkedv, p.blt25));
    if (c.student || c.proprietor)
        return;
    // The month of the pay decides, not the range's last: a run over August and September 2020 owes it for September.
    const bool due = c.rules.month(c.aktho) >= minimumSocialBaseFrom || c.alkmin == u"21" || c.alkmin == u"22";
    if (!due)
        return;
    // A payslip without its quality is the person's, as its return row is.
    const int ofMonth = returns::qualityOfMonth(c.rules.db(), *c.employee, c.payslip);
    const QString quality = c.rules.dictionaries().szoertek(ofMonth, Dictionary::EmploymentQuality).toLower();
    if (quality.contains(u"gyes mellett") || quality.contains(u"gyed mellett"))
        return;
    // The minimum loses a thirtieth for each calendar day outside the insurance or on unpaid leave, the days that the
    // month's payslips count as missing; a later one counts those recorded since as well.
    // A payslip with a base counts in its month's; one without a base was charged no top-up, and leaves the month's as
    // it was.
    const Number away = c.rules.db().has(&Berlist::blt42) ? p.blt42 : p.blt27;
    const QString monthKey = p.blt11 + monthText(c.aktho) + p.blt10;
    const auto found = c.monthBases.constFind(monthKey);
    const std::optional<std::pair<Number, Number>> inRun =
        found == c.monthBases.cend() ? std::nullopt : std::optional(*found);
    if (p.blt25 != Number()) {
        std::pair<Number, Number>& left = c.monthBases[monthKey];
        left.first += p.blt25;
        left.second = max(left.second, away);
    }
    const Number minimum = round(c.par->par_mintb * c.par->par_minber / 100);
    const std::optional<std::pair<Number, Number>> before = monthBeforePayslip(c, inRun);
    const auto shortfall = [&](const Number& base, const Number& daysAway) {
        return max(round(max(Number(30) - daysAway, Number()) * minimum / 30) - base, Number());
    };
    // The minimum is the month's: the payslip posts what it changes in the month's top-up, the top-up on the month's
    // base with it less that on the base without it, so that a correction or a second payslip of the month owes
    // nothing where the month's whole base reaches the minimum, and gets back what an earlier payslip paid for it.
    const Number with =
        shortfall((before ? before->first : Number()) + p.blt25, max(before ? before->second : Number(), away));
    const Number without = before ? shortfall(before->first, before->second) : Number();
    const Number base = with - without;
    const Number topUp = round(with * c.par->par_tbjar / 100) - round(without * c.par->par_tbjar / 100);
    if (base != Number() || topUp != Number()) {
        post(c, QStringLiteral(" társ.bizt.jár.befiz."), amount(topUp, base, contributionKey(c, 91)));
        post(c, tbj + "% társ.bizt. jár.", amount(topUp, base));
    }
}

void postPensionRows(Collection& c)
{
    if (c.nyug == Number())
        return;
    const Berlist& p = *c.payslip;
    const Zanparm& par = *c.par;
    const bool stateShare = round(c.nyug / 10) == round((par.par_nyug1 - par.par_nyug2) * p.blt25 / 1000) || c.llMnp;
    const QString& rate = stateShare ? c.rates.ny2 : c.rates.ny1;
    post(c, rate + "% ny.bizt. jár.", amount(c.nyug, p.blt25));
    post(c, QStringLiteral(" ny.bizt.alap"), amount(p.blt25));
    if (c.nyugkedv > Number())
        post(c, rate + "% ny.bizt. jár.kedv.", amount(c.nyugkedv));
}

void postHealthRows(Collection& c, Number& labourMarketRelief)
{
    if (c.eugy == Number())
        return;
    const Berlist& p = *c.payslip;
    const Database& db = c.rules.db();
    const RateTexts& r = c.rates;
    const Number eg2 = rateValue(r.eg2);
    if (round(p.blt24 * rateValue(r.eg) / 100) == c.eugy || eg2 == Number()) {
        post(c, (!c.baseTitle.jog31 || eg2 == Number() ? r.eg : r.eg2) + "% eg.bizt. jár.", amount(c.eugy, p.blt24));
    } else {
        Number rest = c.eugy;
        if (rateValue(r.mp) > Number() && p.blt193 > Number()) {
            post(c, r.mp + "% munkaerő-piaci jár.", amount(p.blt193, p.blt24 - c.nompalap));
            rest -= p.blt193;
            if (db.has(&Berlist::blt193k) && p.blt193k != Number()) {
                post(c, QStringLiteral(" m.piaci járulék kedvezmény"),
                     amount(-p.blt193k, -p.blt193a, contributionKey(c, 94)));
                labourMarketRelief = p.blt193k;
            }
        }
        if (db.has(&Berlist::blt195) && p.blt195 > Number()) {
            post(c, r.eg + "% eg.bizt. jár.", amount(p.blt195, p.blt24 - c.noetalap));
            rest -= p.blt195;
        }
        if (rest > Number())
            post(c, r.eg2 + "% eg.bizt. jár.", amount(rest, p.blt24 - c.noepalap));
    }
    if (c.egtkedv > Number())
        post(c, r.eg + "% eg.bizt. jár.kedv.", amount(c.egtkedv));
    if (c.egpkedv > Number())
        post(c, r.eg2 + "% eg.bizt. jár.kedv.", amount(c.egpkedv));
    if (labourMarketRelief > Number())
        post(c, r.mp + "% munkaerő-piaci jár.kedv.", amount(labourMarketRelief));
    post(c, QStringLiteral(" eg.bizt.alap"), amount(p.blt24));
}

void postVocational(Collection& c)
{
    if (c.llKivas)
        return;
    const Database& db = c.rules.db();
    const Berjogcm& t = c.baseTitle;
    const Zanparm& par = *c.par;
    const QString digits = digitsOf(c.rules.employer().ado);
    std::optional<Number> base;
    if (db.has(&Berjogcm::jog25) && c.ev >= 2004 && digits.size() >= 9 && digits.at(8) == u'3') {
        if (hasObligation(c, 97) && db.has(&Zanparm::par_szjar) && t.jog25)
            base = 2 * par.par_minber;
    } else if (c.ev >= 2009 && t.jog25 && db.has(&Zanparm::par_szjar)) {
        base = c.ev < 2021 ? c.employerBase - c.startCardBase : c.vocationalBase;
    }
    if (!base)
        return;
    const Number due = round(*base * par.par_szjar / 100);
    post(c, QStringLiteral("szakképz.h.járulás"), amount(due, *base, postingKey(lev19, 97)));
    c.osszberktg += due;
}

void postEntrepreneur(Collection& c)
{
    const Berlist& p = *c.payslip;
    const Database& db = c.rules.db();
    const bool flag = db.has(&Berjogcm::jog53) ? c.baseTitle.jog53 : c.baseTitle.jog33;
    if (c.ev < 2005 || !(c.member || flag || (db.has(&Berlist::blt188) && p.blt188 != Number()))
        || !hasObligation(c, 88))
        return;
    const Zanparm& par = *c.par;
    const Number rate = db.has(&Zanparm::par_vajar) ? par.par_vajar : par.par_majar + par.par_mvjar;
    Number vb;
    if (db.has(&Berlist::blt188) && p.blt188 != Number()) {
        vb = recognisedBase(p.blt188, rate, {p.blt24, p.blt12, p.blt16});
        QString amountCode = QStringLiteral("ADJ161");
        QString baseCode = QStringLiteral("ADJ160");
        Number vj = p.blt188;
        Number vk;
        if (db.has(&Berlist::blt188m) && p.blt188m > Number()) {
            vj = p.blt188m;
            if (p.blt188 > p.blt188m) {
                vb = rate == Number() ? Number() : round(p.blt188m * 100 / rate);
                vk = p.blt188 - vj;
            }
        } else if (inSecondHalfOf2009(c)) {
            amountCode = QStringLiteral("ADJ161K");
            baseCode = QStringLiteral("ADJ160K");
        }
        postWithFields(c, " vállalk. járulék" + rateText(rate, 4, 1) + "%", amount(vj, vb), amountCode, baseCode);
        post(c, QStringLiteral("vállalkozói járulék"), amount(vj, vb, postingKey(lev19, 88)));
        if (vk > Number()) {
            post(c, " vállalk. járulék" + rateText(par.par_vajark, 4, 1) + "%", amount(vk, p.blt188a - vb));
            post(c, QStringLiteral("vállalkozói járulék"), amount(vk, p.blt188a - vb, postingKey(lev19, 88)));
            vb = p.blt188a;
        }
    }
    post(c, QStringLiteral("vállalkozói jár.alap"), amount(vb));
}

void postStartCard(Collection& c, int kind)
{
    const Berlist& p = *c.payslip;
    const Database& db = c.rules.db();
    if (!db.has(&Berlist::blt187) || !db.has(&Berlist::blt39) || c.llKivas || !hasObligation(c, 87))
        return;
    const bool before2012 = c.ev < 2012;
    const QString row = before2012 ? QStringLiteral("start kártyás járulék") : c.year().tbjogcim;
    if (db.has(&Berlist::blt40)) {
        const Number bases = p.blt39 + p.blt40;
        if (bases <= Number() && kind != 16)
            return;
        if (p.blt187 == Number()) {
            if (before2012)
                post(c, row, amount(hundredth, bases, postingKey(lev19, 87)));
            if (kind == 16)
                post(c, QStringLiteral(" start járulék  0%-os"), amount(hundredth, bases));
        } else if (c.range.isSingleMonth() || p.blt26 == Number()) {
            post(c, row, amount(p.blt187, bases, before2012 ? postingKey(lev19, 87) : postingKey(lev19, 96, "3")));
        }
        const Number p1 = p.blt187 - round(p.blt40 * c.startRate2 / 100);
        const Number p2 = p.blt187 - round(p.blt39 * c.startRate1 / 100);
        if (p.blt39 > Number() && p1 > Number())
            post(c, " start járulék " + rateText(c.startRate1, 2) + "%-os", amount(p1, p.blt39));
        if (p.blt40 > Number() && p2 > Number())
            post(c, " start járulék " + rateText(c.startRate2, 2) + "%-os", amount(p2, p.blt40));
        return;
    }
    if (before2012) {
        post(c, row, amount(p.blt187, p.blt39, postingKey(lev19, 87)));
    } else if (const int found = c.summary().find(row)) {
        SummaryRow& r = c.summary().at(found);
        r.mindossz += wholeForints(p.blt187);
        r.atuossz += wholeForints(p.blt187);
    }
    Number rate;
    if (p.blt187 != Number()) {
        const Zantovar& e = *c.employee;
        const Date yearOn = e.zan62.isEmpty() ? e.zan61.addMonths(12) : e.zan62.addMonths(-12);
        rate = !yearOn.isEmpty() && yearOn > c.hoeleje ? c.startRate1 : c.startRate2;
    }
    post(c, " start járulék" + rateText(rate, 3) + "%-os", amount(p.blt187 + hundredth, p.blt39));
}

void postSpecialTax(Collection& c)
{
    const Berlist& p = *c.payslip;
    const Database& db = c.rules.db();
    if (db.has(&Berlist::blt186) && db.has(&Berlist::blt41) && p.blt186 != Number() && hasObligation(c, 86))
        post(c, QStringLiteral("különadó"), amount(p.blt186, p.blt41, postingKey(lev19, 86)));
}

} // namespace

void postRateRows(Collection& c)
{
    postDaysAndHours(c);
    postSolidarity(c);
    postSocialSecurityRows(c);
    postPensionRows(c);
    Number labourMarketRelief;
    postHealthRows(c, labourMarketRelief);
    c.meg_ossz += c.eugy - c.egtkedv - c.egpkedv - labourMarketRelief;
    c.mny_ossz += c.nyug - c.nyugkedv;
    postVocational(c);
    post(c, QStringLiteral("összes bérköltség"), {.amount = c.osszberktg});
    postEntrepreneur(c);
    postStartCard(c, allowanceKindOf(c));
    postSpecialTax(c);
}

} // namespace zan::posting
