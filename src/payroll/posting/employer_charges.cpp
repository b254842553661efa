/*
 * Posts the employer's charges of one payslip and carries them into the run's totals.
 * postEmployerCharges is the way in: the health charge goes first, then a title flagged jog24
 * takes the health-service contribution and stops there, while the others go on to the
 * small-business tax or the social contribution, and last to the parts of the years before 2012.
 * The steps share the Collection: postSocialContribution leaves its base in employerBase, where
 * postContributionParts picks it up, so their order is fixed. Some results are also written back
 * to the payslip's fields blt26, blt30 and blt38.
 */
#include "core/text.h"
#include "payroll/posting/accumulation.h"
#include "payroll/posting/phases.h"
#include "payroll/returns/person_returns.h"
#include "payroll/rules/contributions.h"
#include "payroll/rules/labour_market_entry.h"
#include "payroll/rules/law.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/small_business_tax.h"
#include "payroll/rules/vocabulary.h"
#include "rows/adsbev.h"
#include "store/database.h"
#include "store/query.h"

// The employer's main contribution on a payslip row: the health contribution, the health-service contribution, the
// small-business tax or the social contribution with its allowances, and before 2012 the parts of the contribution.
namespace zan::posting {

namespace {

constexpr int healthChargeUntil = 2018;
constexpr int socialTaxFrom = 2012;
constexpr int allowanceRowsFrom = 2013;
constexpr int newAllowanceKindsFrom = 2019;
const QString lev19 = QStringLiteral("LEV19");

Amount amount(const Number& value, std::optional<Number> base = {}, const QString& key = {})
{
    return {.amount = value, .base = base, .key = key, .deduction = {}};
}

// Makes a tax of zero reach post as 0.01, so that the amount handed over is not nothing. The
// totals, such as osszberktg, take the tax without it.
const Number hundredth = Number::scaled(1, 2);

// Does nothing outside 1997 to 2018. The total row is posted first, whatever its amount; the row
// under it names the charge either as fixed or as a percentage, never as both.
void postHealthCharge(Collection& c)
{
    const Berlist& p = *c.payslip;
    if (c.ev < 1997 || c.ev > healthChargeUntil)
        return;
    if (c.ev == 1997 && p.blt38 == Number() && p.blt16 > Number() && c.baseTitle.jog20) {
        // ExemptDays takes the last day of the span first and its first day second.
        c.payslipRow.blt38 = eujar(*c.par, c.ev, c.dailyHours, c.hovege.day(), ExemptDays(p.blt36, p.blt35));
        c.payslipChange.blt38 = c.payslipRow.blt38;
    }
    post(c, QStringLiteral("eü. hozzájárulás"), amount(p.blt38));
    if (c.ev < 2010 && c.baseTitle.jog17) {
        // Fewer than 8 hours a day change only the row's name, and only from 2005; amount and key
        // stay the same.
        const bool part = c.dailyHours < 8 && c.ev >= 2005;
        post(c, part ? QStringLiteral(" fix eü. hozzáj. rész") : QStringLiteral(" fix eü. hozzájárulás"),
             amount(p.blt38, {}, postingKey(lev19, 98, "6")));
    } else if (p.blt38 > Number()) {
        // The base is sought among blt25, blt24 and blt16 from the amount and the rate. This row
        // alone carries base and key; the one after it repeats the bare amount under a name
        // without the rate.
        post(c, c.rates.eho + "% eü. hozzájárulás",
             amount(p.blt38, recognisedBase(p.blt38, c.par->par_eho, {p.blt25, p.blt24, p.blt16}),
                    postingKey(lev19, 98, "7")));
        post(c, QStringLiteral(" %-os eü. hozzájárulás"), amount(p.blt38));
    }
}

bool overlapsMonth(const Collection& c, Date from, Date to)
{
    // Both ends count: a span that ends on the first day of the month still overlaps it. Without a
    // start there is no span, without an end it stays open.
    return !from.isEmpty() && from <= c.hovege && (to.isEmpty() || to >= c.hoeleje);
}

/// The allowance v of the kinds from 37 on; none where the allowance no longer holds.
std::optional<Number> laterKindAllowance(const Collection& c, int kind, const Number& k)
{
    const Zantovar& e = *c.employee;
    // Days from zan61 to the first day of the month: a start on 15 March gives 17 for April. A
    // start later in the month itself gives a negative number.
    const int days = e.zan61.isEmpty() ? 0 : c.hoeleje - e.zan61;
    switch (kind) {
    case 38:
    case 39: return c.feb_minber / 2;
    case 40:
    case 41:
        // The spans of the social contribution tax's allowance.
        switch (entryBand(kind, days, e.zan43)) {
        case EntryBand::Full: return c.feb_minber;
        case EntryBand::Half: return c.feb_minber / 2;
        case EntryBand::None: return std::nullopt;
        }
        return std::nullopt;
    case 42: return 2 * c.feb_minber;
    // The ceiling is 1.3 times one of two amounts: 105 989 where zan76 is below 6, otherwise 138
    // 521.5. A smaller base k takes its place.
    case 43: return min(k, Number::scaled(13, 1) * (e.zan76 < 6 ? 81'530 : 106'555));
    case 44: return e.zan12.toLower().contains(u"dr.") ? min(Number(500'000), k) : min(Number(200'000), k);
    case 45: return k / 2;
    // Zero is not the same as no value: the caller still posts its row under the kind's own name,
    // with no allowance taken off, whereas nullopt leaves it under the name for no allowance.
    default: return Number();
    }
}

// Builds the base k, takes the allowance a off it and taxes the rest at the year's rate. After
// 2018 k stays zero, and the tax with it, unless the title has one of the six flags and the pay is
// positive.
void postKiva(Collection& c, int kind)
{
    const Berlist& p = *c.payslip;
    const Zantovar& e = *c.employee;
    const Berjogcm& t = c.baseTitle;
    Number k;
    if (c.ev <= healthChargeUntil) {
        // For a zan123 person the base is at least 112.5% of the minimum wage, scaled by hours:
        // with a minimum of 100 000 and 4 hours a day that is 56 250, and higher pay replaces it.
        // For the others, up to 8 hours, the comparison simply yields the pay.
        const Number m = e.zan123 ? Number::scaled(1125, 3) * c.par->par_minber : p.blt16;
        k = max(p.blt16, round(m * c.dailyHours / 8));
    } else if ((t.jog22 || t.jog31 || t.jog32 || t.jog52 || t.jog62 || t.jog34) && p.blt16 > Number()) {
        const Number m = e.zan123 ? Number::scaled(1125, 3) * c.lnMinber : p.blt16;
        k = max(p.blt16, round(m));
    }
    Number a;
    QString row = QStringLiteral(" adókedvezmény nélkül");
    if (overlapsMonth(c, e.zan61, e.zan62)) {
        Number f = 1;
        if (!p.blt35.isEmpty() && !p.blt36.isEmpty()) {
            const int days = c.hovege.day();
            // Share of the month outside the days blt35 to blt36, both included: the 10th to the
            // 19th of a 30-day month are 10 days and leave 20/30. Only the kinds 25 to 30 are
            // reduced by it.
            f = Number(days - (p.blt36 - p.blt35 + 1)) / days;
        }
        const QString text = u' ' + c.rules.dictionaries().szoertek(kind, Dictionary::ContributionAllowance);
        if (c.ev <= healthChargeUntil && kind >= 25 && kind <= 30) {
            const Number limit = kind == 25 || kind == 27 || kind == 28 ? 50'000 : 100'000;
            // Hours are applied and rounded before the share of days, so the allowance can keep a
            // fraction: 100 000 at 4 hours gives 50 000, and 20/30 of it 33 333.33. The rounding
            // to a whole tax comes later. The min keeps the allowance from exceeding the base.
            a = min(k, round(limit * c.dailyHours / 8) * f);
            row = text;
        } else if (c.ev >= newAllowanceKindsFrom && (kind == 26 || kind == 29 || kind == 30)) {
            a = min(k, round(Number(100'000) * c.dailyHours / 8) * f);
            row = text;
        } else if (c.ev >= newAllowanceKindsFrom && kind >= 37) {
            if (const std::optional<Number> v = laterKindAllowance(c, kind, k)) {
                a = min(k, *v);
                row = text;
            }
        }
    }
    const Number r = kivaRate(c.rules.employer(), c.ev);
    const Number tax = round((k - a) * r / 100);
    // Where the allowance uses up the base, this row still shows the tax on the full k: with k and
    // a both 40 000 and a rate of 10 it reads 4 000, while the tax that is charged and stored is
    // 0.
    if (k - a > Number())
        post(c, row, amount(tax, k - a));
    else
        post(c, row, amount(round(k * r / 100), k));
    post(c, QStringLiteral("kisvállalati adó (KIVA)"),
         amount(tax + hundredth, c.range.isSingleMonth() ? k - a : k, postingKey(lev19, 84)));
    c.osszberktg += tax;
    c.payslipRow.blt30 = tax;
    c.payslipChange.blt30 = tax;
}

/// What the person's row of the start card and the employer's allowances holds for the subject month: as collected
/// so far in a run over one month, as stored in a longer one.
StoredAllowances storedAllowances(Collection& c)
{
    if (c.personReturns) {
        const returns::ReturnRow* row = c.personReturns->find(returns::ReturnTable::Adsbev);
        // A person without a collected row counts as having no allowances and code 0.
        if (!row)
            return {};
        const Value code = row->get("adt64k");
        return {row->amount("adj206n"), row->amount("adj208n"), row->amount("adj210n"),
                Number::parseLeading(trim(code.isText() ? code.text() : QString())).toInt()};
    }
    return c.held.storedAllowances.value(c.employee->zan11 + monthText(c.aktho));
}

void postSocialContribution(Collection& c, int kind)
{
    const Berlist& p = *c.payslip;
    const Zantovar& e = *c.employee;
    const Database& db = c.rules.db();
    Number b = db.has(&Berlist::blt26a) && p.blt26a > Number() ? p.blt26a : Number();
    // With no stored base, the first candidate whose rounded tax equals blt26 is taken. At a rate
    // of 20 and a tax of 40 000, a blt25 of 180 000 gives 36 000 and fails, a blt24 of 200 000
    // matches. The order matters when several would match.
    if (b == Number()) {
        std::vector<Number> candidates = {p.blt25, p.blt24, p.blt16};
        if (db.has(&Zantovar::zan63))
            candidates.push_back(p.blt16 - e.zan63);
        b = Number();
        bool found = false;
        for (const Number& candidate : candidates)
            if (round(candidate * c.par->par_tb1 / 100) == p.blt26) {
                b = candidate;
                found = true;
                break;
            }
        if (!found)
            b = c.par->par_tb1 == Number() ? Number() : round(p.blt26 * 100 / c.par->par_tb1);
    }
    c.employerBase = b;
    Number s = round(b * c.par->par_tb1 / 100);
    c.vocationalBase = b;
    const QString& socialRow = c.year().tbjogcim;
    // A correction that lowers the base lowers the tax as well, as the employee's contributions follow it.
    if (s != Number()) {
        Number ak;
        c.startCardBase = Number();
        if (c.ev == socialTaxFrom && !c.range.isSingleMonth()) {
            // The start-card allowance that the month's return left unused.
            const StoredAllowances stored = storedAllowances(c);
            if (stored.adj208n - stored.adj210n > Number())
                ak = stored.adj208n - stored.adj210n;
        }
        if (c.ev >= socialTaxFrom) {
            if (db.has(&Berlist::blt187))
                ak += p.blt187;
            if (db.has(&Berlist::blt39) && db.has(&Berlist::blt40))
                c.startCardBase = p.blt39 + p.blt40;
            // A start-card base larger than the whole base is dropped altogether, not cut down:
            // 250 000 against 200 000 becomes 0, and the full 200 000 is posted.
            if (b - c.startCardBase < Number())
                c.startCardBase = Number();
        }
        // The person's row of the month holds what his earlier payslips of the month put in; this one adds the
        // rest, which the allowances may have made other than its own tax.
        const auto personsRow = [&](int summaryRow) -> const AnalyticRow* {
            return c.analytics().findOf(summaryRow, c.csop, e.zan11, c.aktho);
        };
        const AnalyticRow* earlier = personsRow(c.summary().find(socialRow));
        // The figures are copied before the post below, which adds to the same row; read
        // afterwards, they would already hold this payslip's part and the difference would be
        // lost.
        const qint64 earlierAmount = earlier ? earlier->osszeg : 0;
        const qint64 earlierBase = earlier ? earlier->jaralap : 0;
        const QString key = contributionKey(c, 96, QStringLiteral("3"));
        const Accumulated posted = post(c, socialRow, amount(s - ak, b - c.startCardBase, key));
        if (c.ev >= allowanceRowsFrom) {
            const bool endsWithin = !e.zan62.isEmpty() && e.zan62 < c.rules.month(c.postingMonth).lastDay();
            // The kinds 2 to 19 get no row of this breakdown unless the allowance ends before the
            // month's last day. An end on the last day itself counts as the whole month.
            if ((kind < 2 || kind > 19) && !endsWithin) {
                // What this payslip added to the person's row of the month: nothing where no amount made his row.
                const AnalyticRow* mine = posted.analytic ? posted.analytic : personsRow(posted.summaryRow);
                // From here s is what the post really added, already net of the allowance: a row
                // that went from 30 000 to 50 000 gives 20 000. Without a row both figures are
                // zero.
                s = mine ? Number(mine->osszeg - earlierAmount) : Number();
                c.vocationalBase = mine ? Number(mine->jaralap - earlierBase) : Number();
                const StoredAllowances stored = storedAllowances(c);
                // The unused start-card allowance is taken off first: with adj206n 10 000, adj208n
                // 8 000 and adj210n 3 000 the result is 10 000 - 5 000 = 5 000. Neither difference
                // may fall below zero.
                ak = max(Number(), stored.adj206n - max(Number(), stored.adj208n - stored.adj210n));
                const Dictionaries& dictionaries = c.rules.dictionaries();
                QString row;
                if (ak > Number()) {
                    row = u' ' + dictionaries.szoertek(20, Dictionary::ContributionAllowance);
                } else if (stored.adt64k > 0) {
                    // The kind's own row: the return reports it as its number less 20.
                    row = u' ' + dictionaries.szoertek(20 + stored.adt64k, Dictionary::ContributionAllowance);
                    if (s == Number()) {
                        c.payslipRow.blt26 = Number();
                        c.payslipChange.blt26 = Number();
                    }
                } else {
                    row = QStringLiteral(" adókedvezmény nélkül");
                }
                // Only a row that the summary already has is posted to; find gives 0 for one it
                // lacks.
                if (c.summary().find(row))
                    post(c, row, amount(s + hundredth));
            } else if (endsWithin) {
                post(c, QStringLiteral(" adókedvezmény nélkül"), amount(s));
            }
        }
        if (c.proprietor)
            post(c, QStringLiteral(" - ebből egyéni vállalkozói"), amount(s - ak));
        // The relief of the activity waived the tax of the spring of 2020 alone, a correction's negative tax with the
        // rest, so that the month's transfer and wage cost take none of it.
        if (c.rules.employer().teszor > 0 && !e.zan123 && s != Number()
            && law::activityRelief.contains(c.rules.month(c.postingMonth))) {
            post(c, QStringLiteral(" TESZOR adókedvezmény"), amount(s));
            if (const int row = c.summary().find(socialRow))
                c.summary().at(row).atuossz -= wholeForints(s);
            s = Number();
        }
    }
    c.osszberktg += s;
    if (c.ev < socialTaxFrom)
        post(c, QStringLiteral(" tb.jár.alap"), amount(b));
}

// Splits the base left in employerBase into health, labour-market and pension parts. A zero egbk
// means one rate for the whole base; otherwise the base is cut at a ceiling and the stored amounts
// of the payslip are used. The smaller parts, not their total row, go into meg_ossz.
void postContributionParts(Collection& c)
{
    if (c.ev >= socialTaxFrom)
        return;
    const Berlist& p = *c.payslip;
    const Berjogcm& t = c.baseTitle;
    const Number b = c.employerBase;
    const RateTexts& r = c.rates;
    const Number egb = rateValue(r.egb);
    const Number ebt = rateValue(r.ebt);
    const Number ebp = rateValue(r.ebp);
    const Number mpj = rateValue(r.mpj);
    const bool before2010 = c.ev < 2010;
    if (t.jog21 && rateValue(r.egbk) == Number()) {
        post(c, " tb.jár.alapból " + r.egb + "%",
             amount(round(b * egb / 100), b, before2010 ? postingKey(lev19, 96, "2") : QString()));
        if (ebt > Number() && t.jog51) {
            const Number part = round(b * ebt / 100);
            post(c, " - tb.jár.alapból " + r.ebt + "% term.beni",
                 amount(part, b, before2010 ? QString() : postingKey(lev19, 96, "2")));
            c.meg_ossz += part;
        }
        if (ebp > Number()) {
            // The cash part is what remains of the rounded total, so that the parts add up to it.
            // With a base of 10 097 and rates of 5 and 1.5 it is 505 - 151 = 354, where 3.5% by
            // itself would round to 353.
            Number part = round(b * egb / 100);
            if (t.jog51)
                part -= round(b * ebt / 100);
            if (t.jog61)
                part -= round(b * mpj / 100);
            post(c, " - tb.jár.alapból " + r.ebp + "% pénzbeli",
                 amount(part, b, before2010 ? QString() : postingKey(lev19, 96, "4")));
            c.meg_ossz += part;
        }
    } else if (t.jog21) {
        // The ceiling is a multiple of the minimum wage. With a ceiling of 400 000, a base of 500
        // 000 is reported as 400 000 here and 100 000 in the rows above the ceiling.
        const Number cap = c.par->par_mszor * c.par->par_minber;
        post(c, " tb.jár.alapból " + r.egb + "%", amount(p.blt26t + p.blt26p, min(b, cap), postingKey(lev19, 96, "2")));
        if (ebt > Number() && t.jog51) {
            post(c, " - tb.jár.alapból " + r.ebt + "% term.beni", amount(p.blt26t));
            c.meg_ossz += p.blt26t;
        }
        if (ebp > Number()) {
            post(c, " - tb.jár.alapból " + r.ebp + "% pénzbeli", amount(p.blt26p));
            c.meg_ossz += p.blt26p;
        }
        if (b > cap) {
            post(c, " tb.jár.alapból " + r.egbk + "%",
                 amount(p.blt26tk + p.blt26pk, b - cap, postingKey(lev19, 96, "2")));
            if (rateValue(r.ebtk) > Number() && t.jog51) {
                post(c, " tb.jár.alapból " + r.ebtk + "%", amount(p.blt26tk));
                c.meg_ossz += p.blt26tk;
            }
            if (rateValue(r.ebpk) > Number()) {
                post(c, " tb.jár.alapból " + r.ebpk + "%", amount(p.blt26pk));
                c.meg_ossz += p.blt26pk;
            }
        }
    }
    if (c.rules.db().has(&Berjogcm::jog61) && mpj > Number() && t.jog61) {
        const Number part = round(b * mpj / 100);
        post(c, " - tb.jár.alapból " + r.mpj + "% m.erő-piaci", amount(part, b, postingKey(lev19, 96, "5")));
        c.meg_ossz += part;
    }
    if (t.jog22)
        post(c, " tb.jár.alapból " + r.nyb + "%",
             amount(round(b * rateValue(r.nyb) / 100), b, postingKey(lev19, 96, "1")));
}

} // namespace

/// Whether the employer pays the small-business tax in the subject month.
bool paysKiva(const Collection& c)
{
    const Alkalmazo& employer = c.rules.employer();
    // The second type counts as long as the date of change lies after the month's first day: a
    // change on the 15th leaves that month with it, a change on the 1st does not.
    return employer.adotipus == Taxation::Kiva
           || (employer.adotipuse == Taxation::Kiva && !employer.adotipusk.isEmpty() && employer.adotipusk > c.hoeleje);
}

int allowanceKindOf(const Collection& c)
{
    const Database& db = c.rules.db();
    // The database's columns decide the source, not the value: where blt44 exists, its zero stands
    // and zan64 is not consulted. A missing payslip or employee gives 0.
    if (db.has(&Berlist::blt44))
        return c.payslip ? c.payslip->blt44 : 0;
    if (db.has(&Zantovar::zan64))
        return c.employee ? c.employee->zan64 : 0;
    return 0;
}

void postEmployerCharges(Collection& c)
{
    const Berlist& p = *c.payslip;
    const int kind = allowanceKindOf(c);
    postHealthCharge(c);
    const bool healthService = c.baseTitle.jog24;
    if (healthService) {
        const Number base =
            c.ev <= 2007 ? recognisedBase(p.blt26, c.par->par_tb2, {p.blt25, p.blt24, p.blt16}) : Number();
        post(c, QStringLiteral("eü. szolg. járulék"), amount(p.blt26, base, postingKey(lev19, 99)));
        if (c.ev < 2010)
            c.meg_ossz += p.blt26;
        c.osszberktg += p.blt26;
        c.employerBase = base;
    }
    // Set before the early return below, so that the flag belongs to this payslip on that path
    // too.
    c.llKivas = paysKiva(c);
    if (healthService)
        return;
    if (c.llKivas)
        postKiva(c, kind);
    else
        postSocialContribution(c, kind);
    postContributionParts(c);
}

} // namespace zan::posting
