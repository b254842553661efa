/*
 * Works on the summary rows through one shared Collection once the items are posted. Rows are
 * found by their text, which often has a rate in it, and a text that the catalogue lacks usually
 * means that the step is skipped. secondMonthlyLoop points the Collection's parameters, rates and
 * dates at one month after another and hands that month to the per-month steps. monthlyRounding
 * gathers rounded sums that periodRounding writes as totals, so the gathering has to be complete
 * before. openBalances adds to transfer amounts that several other steps assign, so it belongs
 * after them.
 */
#include "core/text.h"
#include "payroll/posting/accumulation.h"
#include "payroll/posting/phases.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"
#include "store/database.h"

// The roll-ups that finish the summary rows: the rounding of the insurance totals, the training contribution by its
// payee's frequency, the monthly insurance totals, the employer's one-sum obligations, the computed contributions,
// the net private fund amounts and the open balances of the payees.
namespace zan::posting {

namespace {

const QString lev19 = QStringLiteral("LEV19");
// From this year the payer's tax has a row of its own, and periodRounding no longer adds an
// employer's share to the pension total.
constexpr int socialTaxFrom = 2012;
// Inclusive, so 2018 still takes the health charge branch. The next constant marks the same
// boundary from the other side, and the two must stay one year apart.
constexpr int healthChargeUntil = 2018;
constexpr int newAllowanceKindsFrom = 2019;

// A base that is left out stays empty, which is not the same value as the zero that companyOneSums
// passes with its benefit and representation rows.
Amount amount(const Number& value, std::optional<Number> base = {}, const QString& key = {})
{
    return {.amount = value, .base = base, .key = key, .deduction = {}};
}

// Record numbers start at 1 and 0 means that the text was not found. The pointer leads into the
// summary itself, so writing through it changes the row.
SummaryRow* rowOf(Collection& c, const QString& text)
{
    const int recno = c.summary().find(text);
    return recno ? &c.summary().at(recno) : nullptr;
}

// Months count from 1 while the row's array starts at 0. A missing row reads as 0, so sums can
// include optional rows without asking for them first.
qint64 monthOf(Collection& c, const QString& text, int month)
{
    const SummaryRow* row = rowOf(c, text);
    return row ? row->months.at(month - 1) : 0;
}

/// Posts without a person; with a one-month run the row's payee is to receive the whole total.
void postOwn(Collection& c, const QString& text, const Amount& a, bool wholeToTransfer = false)
{
    const int recno = c.summary().find(text);
    mezobeir(c, recno, Group::None, a);
    // The total is assigned, not added, and read after the posting above. Several posts to one row
    // therefore leave the transfer equal to the latest total.
    if (recno && wholeToTransfer && c.range.isSingleMonth())
        c.summary().at(recno).atuossz = c.summary().at(recno).mindossz;
}

/// A calendar column as the user keeps it, without what this run's items added to it.
Number oneSum(Collection& c, int month, Number Bernap::*column, const char* name)
{
    // With 50,000 in the column and 12,000 recorded for this month and name, the result is 38,000.
    // The name is part of the key: one that does not match an entry subtracts nothing, and the
    // run's own items would then be posted a second time as the user's sum.
    const auto added = c.calendarAdds.find({month, QString::fromLatin1(name)});
    return c.calendarRow(month).*column - (added == c.calendarAdds.end() ? Number() : added->second);
}

void trainingByFrequency(Collection& c, int month, const QString& frequency)
{
    const Database& db = c.rules.db();
    if (!c.rules.dictionaries().find(Dictionary::Obligation, 97) || !db.has(&Zanatut::atu31) || paysKiva(c))
        return;
    SummaryRow* row = rowOf(c, QStringLiteral("szakképz.h.járulás"));
    if (!row)
        return;
    const Number rate = db.has(&Zanparm::par_szjar) ? c.par->par_szjar : c.par->par_mvjar;
    // Rounded month by month: a gross of 1,000,000 at a rate of 1.5 gives 15,000. The figure is
    // used only where the title table has no jog25 column; otherwise the amount already on the row
    // is moved.
    const qint64 computed = wholeForints(Number(monthOf(c, QStringLiteral("bruttó bér"), month)) * rate / 100);
    const bool own = db.has(&Berjogcm::jog25);
    const auto moveInto = [&](int target) {
        if (own) {
            // The comparison has to be strict. In the target month itself the amount is already in
            // place, and adding it to itself and then clearing the month would wipe it out.
            if (month < target) {
                row->months.at(target - 1) += row->months.at(month - 1);
                row->months.at(month - 1) = 0;
            }
        } else {
            row->months.at(target - 1) += computed;
        }
    };
    // The branches rely on their order, as the earlier ones have taken the later months. With N,
    // month 11 goes to 12, month 8 to 9, month 5 to 6 and month 2 to 3; with F, month 4 goes to 6
    // and month 8 to 12; E goes to 12 from any month. Another or an empty frequency leaves the
    // contribution in its own month.
    if (frequency == u"E" || (frequency == u"F" && month > 6) || (frequency == u"N" && month > 9))
        moveInto(12);
    else if (frequency == u"N" && month >= 7)
        moveInto(9);
    else if ((frequency == u"F" && month <= 6) || (frequency == u"N" && month >= 4))
        moveInto(6);
    else if (frequency == u"N")
        moveInto(3);
    else if (!own)
        row->months.at(month - 1) = computed;
}

void monthlyInsuranceTotals(Collection& c, int month)
{
    // The row texts are built from these rates, so c.rates must already be those of the month;
    // with another month's rates the rows would not be found and would count as 0.
    const RateTexts& r = c.rates;
    qint64 health = monthOf(c, " tb.jár.alapból " + r.egb + "%", month) + monthOf(c, r.eg + "% eg.bizt. jár.", month);
    if (rateValue(r.eg2) > Number())
        health += monthOf(c, r.eg2 + "% eg.bizt. jár.", month);
    if (rateValue(r.mp) > Number())
        health += monthOf(c, r.mp + "% munkaerő-piaci jár.", month);
    qint64 pension = monthOf(c, " tb.jár.alapból " + r.nyb + "%", month) + monthOf(c, r.ny1 + "% ny.bizt. jár.", month);
    if (c.par->par_nyug2 > Number())
        pension += monthOf(c, r.ny2 + "% ny.bizt. jár.", month);
    // Assigns the month instead of adding to it. It therefore has to run before companyOneSums,
    // which posts the split of ho_07 to these same two rows.
    if (SummaryRow* row = rowOf(c, QStringLiteral(" eg.biztosításra")))
        row->months.at(month - 1) = health;
    if (SummaryRow* row = rowOf(c, QStringLiteral(" ny.biztosításra")))
        row->months.at(month - 1) = pension;
}

// The result is part of a row text, so its spelling decides whether the row is found. Without the
// par_termk column the rate is a fixed 25, and from 2011 the multiplier stands in front of the
// rate.
QString benefitRate(const Collection& c)
{
    const Database& db = c.rules.db();
    if (!db.has(&Zanparm::par_termk))
        return QStringLiteral("25");
    return (c.ev >= 2011 ? QStringLiteral("1,18*") : QString()) + rateText(c.par->par_termk, 2);
}

/// The employer's one sum for the company.
void companyOneSums(Collection& c, int month)
{
    const Zanparm& par = *c.par;
    const Database& db = c.rules.db();
    const QString taxRow = c.ev < socialTaxFrom ? QStringLiteral("szja elöleg") : QStringLiteral("szja kifizetői");
    const QString k = benefitRate(c);
    const QString benefitRow = " term. juttatás " + k + "% szja";
    // The sums are taken net of the run's own additions, since those came from items that were
    // posted already.
    const Number ho04 = oneSum(c, month, &Bernap::ho_04, "ho_04");
    const Number ho05 = oneSum(c, month, &Bernap::ho_05, "ho_05");
    const Number ho06 = oneSum(c, month, &Bernap::ho_06, "ho_06");
    const Number ho07 = oneSum(c, month, &Bernap::ho_07, "ho_07");
    // A database without the column gives zero, which skips the block for ho_08 below.
    const Number ho08 = db.has(&Bernap::ho_08) ? oneSum(c, month, &Bernap::ho_08, "ho_08") : Number();
    // The benefit's row decides for both posts: where the catalogue lacks it, the tax is not
    // posted on its own either.
    if (ho04 > Number() && rowOf(c, benefitRow)) {
        postOwn(c, benefitRow, amount(ho04, 0, postingKey(lev19, 90, "3")));
        postOwn(c, taxRow, amount(ho04));
    }
    const QString representation = " reprezentáció utáni " + rateText(par.par_terma, 2) + "% szja";
    if (ho05 > Number() && rowOf(c, representation)) {
        postOwn(c, representation, amount(ho05, 0, postingKey(lev19, 90, "3")));
        postOwn(c, taxRow, amount(ho05));
    }
    if (ho06 > Number()) {
        if (c.ev <= healthChargeUntil) {
            const QString row = " term. juttatás " + rateText(par.par_eho, 4, 1) + "% eho";
            if (rowOf(c, row)) {
                postOwn(c, row, amount(ho06));
                postOwn(c, QStringLiteral("eü. hozzájárulás"), amount(ho06));
            }
        } else if (rowOf(c, QStringLiteral(" reprezentáció utáni kötelezettség"))) {
            postWithoutReturn(c, Group::None, QStringLiteral(" reprezentáció utáni kötelezettség"), amount(ho06));
            // The amount is the employer's own, due on 118 % of the representation's value, which is its base.
            const Number base = par.par_tb1 == Number() ? Number() : round(ho06 * 100 / par.par_tb1);
            postOwn(c, c.year().tbjogcim, amount(ho06, base, postingKey(lev19, 96, "3")));
        }
    }
    if (ho08 > Number()) {
        if (c.ev <= healthChargeUntil) {
            const QString row = " term. juttatás " + rateText(par.par_eho2, 2) + "% eho";
            if (rowOf(c, row)) {
                postOwn(c, row, amount(ho08));
                postOwn(c, QStringLiteral("eü. hozzájárulás"), amount(ho08));
            }
        } else if (rowOf(c, QStringLiteral(" béren kívüli juttatások után"))) {
            postWithoutReturn(c, Group::None, QStringLiteral(" béren kívüli juttatások után"), amount(ho08));
            // Works back from the contribution to its base: 19,500 at a rate of 19.5 gives
            // 100,000. A zero rate gives a zero base instead of a division by zero.
            const Number base = par.par_tb1 == Number() ? Number() : round(ho08 * 100 / par.par_tb1);
            postOwn(c, c.year().tbjogcim, amount(ho08, base, postingKey(lev19, 96, "3")));
        }
    }
    if (ho07 > Number()) {
        const QString row = " term. juttatás " + rateText(par.par_tb1, 2) + "% tb";
        if (c.ev < socialTaxFrom && rowOf(c, row)) {
            postOwn(c, row, amount(ho07));
            // Only the pension part is computed and rounded; the health part is the remainder, so
            // the two always add up to the whole. For 1,001 with par_tb0 24 and par_tb1 27,
            // pension is 890 and health 111.
            const Number pension = par.par_tb1 == Number() ? Number() : round(ho07 * par.par_tb0 / par.par_tb1);
            postOwn(c, "  - ebből " + c.rates.nyb + "% ny.bizt.", amount(pension));
            postOwn(c, QStringLiteral(" ny.biztosításra"), amount(pension));
            postOwn(c, "  - ebből " + c.rates.egb + "% eg.bizt.", amount(ho07 - pension));
            postOwn(c, QStringLiteral(" eg.biztosításra"), amount(ho07 - pension));
        } else {
            // Reached from 2012, and also in earlier years when the catalogue has no row for this
            // rate. The sum then counts as tax on the benefits.
            postOwn(c, taxRow, amount(ho07));
            postOwn(c, benefitRow, amount(ho07));
        }
    }
}

/// Representation, where the employer reports its other obligations from the individual benefits.
void representation(Collection& c, int month)
{
    const Zanparm& par = *c.par;
    Bernap& calendar = c.calendarRow(month);
    if (calendar.ho_05 <= Number())
        return;
    // From 2011 the tax is due on 1.18 times the value, so the factor has to be divided out again
    // to get back to the value.
    const Number f = c.ev >= 2011 ? Number::scaled(118, 2) : Number(1);
    QString row = " term. juttatás " + QString(c.ev >= 2011 ? "1,18*" : "") + rateText(par.par_terma, 2) + "% szja";
    // Where the benefits' rate differs from the representation's, the catalogue has the representation's own row.
    if (!rowOf(c, row))
        row = " reprezentáció utáni " + rateText(par.par_terma, 2) + "% szja";
    if (!rowOf(c, row))
        return;
    // With ho_05 at 17,700, a rate of 15 and the factor 1.18, the value is 17,700 * 100 / 17.7 =
    // 100,000. This w is the starting point for the contributions below, in both branches.
    const Number w = par.par_terma == Number() ? Number() : round(calendar.ho_05 * 100 / (par.par_terma * f));
    postOwn(c, row, amount(calendar.ho_05, w, postingKey(lev19, 90, "3")));
    postOwn(c, c.ev < socialTaxFrom ? QStringLiteral("szja elöleg") : QStringLiteral("szja kifizetői"),
            amount(calendar.ho_05));
    if (c.ev < newAllowanceKindsFrom) {
        // Only 2017 took the rate of the benefits; 2018 went back to that of the payments, as the representation has no
        // title whose preferential rate could tell.
        const bool ofPayments = c.ev != 2017;
        const Number rate = ofPayments ? par.par_eho : par.par_eho2;
        // Must follow the same choice as the rate: the rate gives the amount, and this text names
        // the row that receives it.
        const QString text = ofPayments ? c.rates.eho : c.rates.eho2;
        const Number u = round(w * rate / 100);
        postOwn(c, QStringLiteral("eü. hozzájárulás"), amount(u));
        postWithoutReturn(c, Group::None, text + "% eü. hozzájárulás", amount(u, w, postingKey(lev19, 98, "7")));
        c.addToCalendar(month, &Bernap::ho_06, "ho_06", u);
    } else {
        // The calendar's column also holds the contributions of the month's benefits, which the run adds afresh, so
        // the representation's is computed afresh too. Like a benefit's, its tax is due on 118 % of the value.
        const Number base = round(w * Number::scaled(118, 2));
        // A value of 100,000 has a base of 118,000, and at a rate of 19.5 the contribution is
        // 23,010. The base is rounded first, so the posted amount agrees with the posted base.
        const Number u = round(base * par.par_tb1 / 100);
        c.addToCalendar(month, &Bernap::ho_06, "ho_06", u);
        postOwn(c, c.year().tbjogcim, amount(u, base, postingKey(lev19, 96, "3")));
        postWithoutReturn(c, Group::None, QStringLiteral(" reprezentáció utáni kötelezettség"), amount(u));
    }
}

/// Adds to the summary row's month and total, or sets its month, without a person, a line or a return field.
void setDirectly(Collection& c, const QString& text, int month, const Number& value, bool replaceMonth = false)
{
    SummaryRow* row = rowOf(c, text);
    if (!row)
        return;
    const qint64 whole = wholeForints(value);
    // replaceMonth affects the month only; the total grows in either case. With 500 in the month,
    // 2,000 in the total and a value of 300, adding gives 800 and 2,300, replacing gives 300 and
    // 2,300.
    row->months.at(month - 1) = replaceMonth ? whole : row->months.at(month - 1) + whole;
    row->mindossz += whole;
}

// Does for rows written by setDirectly what the last argument of postOwn does for posted ones.
// Call it after the amounts are in, as it copies the total of that moment.
void transferWhole(Collection& c, const QString& text)
{
    if (SummaryRow* row = rowOf(c, text); row && c.range.isSingleMonth())
        row->atuossz = row->mindossz;
}

/// The company's one sums before 2010: the company car's tax, and the benefits in kind liable to the health
/// contribution.
void oneSumsBefore2010(Collection& c, int month)
{
    const Zanparm& par = *c.par;
    const Database& db = c.rules.db();
    const Bernap& calendar = c.calendarRow(month);
    const QString tax = QStringLiteral("szja elöleg");
    const QString healthRow = c.rates.eho2 + "% eü. hozzájárulás";
    const bool solidarity = par.par_majar + par.par_bgjar > Number();
    // Takes a percentage of a percentage, hence the division by 10,000. With a value of 100,000,
    // par_eho2 of 11 and par_majar of 5, the base is 11,000 and the amount 550.
    const auto solidarityOn = [&](const Number& value) {
        postOwn(c, QStringLiteral("m.adói járulék"),
                amount(round(value * par.par_eho2 * par.par_majar / 10000), round(value * par.par_eho2 / 100),
                       postingKey(lev19, 95)),
                true);
    };
    const Number car = calendar.ho_04 + (db.has(&Bernap::ho_07) ? calendar.ho_07 : Number());
    if (car > Number() && rowOf(c, QStringLiteral(" cégautó szja kötelezettség"))) {
        postOwn(c, QStringLiteral(" cégautó szja kötelezettség"), amount(car, {}, postingKey(lev19, 89)));
        postOwn(c, tax, amount(car), true);
        // Not rounded here, so the fraction goes on to each post; setDirectly makes whole forints
        // of it for its own row.
        const Number e = car * par.par_eho2 / 100;
        postOwn(c, healthRow, amount(e, car, postingKey(lev19, 98, "8")));
        setDirectly(c, QStringLiteral(" %-os eü. hozzájárulás"), month, e);
        postOwn(c, QStringLiteral("eü. hozzájárulás"), amount(e), true);
        if (solidarity)
            solidarityOn(calendar.ho_04);
    }
    const Number benefits = calendar.ho_06;
    if (benefits > Number() && rowOf(c, QStringLiteral("eho.köteles természetbeni juttatás"))) {
        // The month shows the calendar's value itself, so it is replaced. The tax and the
        // contribution derived from it are posted as additions below.
        setDirectly(c, QStringLiteral("eho.köteles természetbeni juttatás"), month, benefits, true);
        postOwn(c, tax, amount(benefits * par.par_terma / 100), true);
        postOwn(c, QStringLiteral(" természetbeni juttatás szja"), amount(benefits * par.par_terma / 100));
        const Number e = benefits * par.par_eho2 / 100;
        postOwn(c, healthRow, amount(e), true);
        postOwn(c, QStringLiteral(" %-os eü. hozzájárulás"), amount(e), true);
        postOwn(c, QStringLiteral("eü. hozzájárulás"), amount(e), true);
        if (solidarity)
            solidarityOn(benefits);
    }
}

void condominium(Collection& c, int month)
{
    // Older databases may lack the column, so it has to be asked for before the calendar row's
    // field is read.
    if (!c.rules.db().has(&Bernap::ho_09))
        return;
    const Number paid = c.calendarRow(month).ho_09;
    if (paid <= Number())
        return;
    postOwn(c, QStringLiteral("szja kifizetői"), amount(paid));
    postOwn(c, " társasházi kifizetés " + rateText(c.par->par_terma, 2) + "% szja", amount(paid));
}

} // namespace

// Handles ho_05 for the years before 2010, when it held the value of the benefits and not a tax.
// It has to run before periodRounding, which reads the base that is added here to the tbjogcim
// row.
void benefitsLiableToContributions(Collection& c, int month)
{
    if (c.ev >= 2010)
        return;
    const Zanparm& par = *c.par;
    const RateTexts& r = c.rates;
    const Number b = c.calendarRow(month).ho_05;
    if (b == Number())
        return;
    const Number t = b * par.par_terma / 100;
    // From 2005 the tax is part of the contribution base. For a benefit of 100,000 at a rate of
    // 54, t is 54,000 and j is 154,000; in earlier years j stays at 100,000.
    const Number j = c.ev >= 2005 ? b + t : b;
    setDirectly(c, QStringLiteral("tb.köteles természetbeni juttatás"), month, b, true);
    setDirectly(c, QStringLiteral("szja elöleg"), month, t);
    transferWhole(c, QStringLiteral("szja elöleg"));
    setDirectly(c, QStringLiteral(" természetbeni juttatás szja"), month, t);
    setDirectly(c, c.year().tbjogcim, month, j * par.par_tb1 / 100);
    // setDirectly leaves the base alone, so it is added by hand. periodRounding computes the
    // employer's pension share from this field, and without the addition the benefits would be
    // missing from it.
    if (SummaryRow* row = rowOf(c, c.year().tbjogcim))
        row->jaralap += wholeForints(j);
    postOwn(c, QStringLiteral(" tb.jár.alap"), amount(j));
    postOwn(c, " tb.jár.alapból " + r.egb + "%", amount(j * rateValue(r.egb) / 100, j));
    if (c.ev >= 2009) {
        postOwn(c, " - tb.jár.alapból " + r.ebt + "% term.beni", amount(j * rateValue(r.ebt) / 100));
        postOwn(c, " - tb.jár.alapból " + r.ebp + "% pénzbeli", amount(j * rateValue(r.ebp) / 100));
    }
    // Only the base is added. The row's total comes from periodRounding, which assigns it and
    // would overwrite an amount posted here.
    if (SummaryRow* row = rowOf(c, " tb.jár.alapból " + r.nyb + "%"))
        row->jaralap += wholeForints(j);
    if (par.par_majar + par.par_bgjar > Number())
        postOwn(c, QStringLiteral("m.adói járulék"), amount(round(b * par.par_majar / 100), b, postingKey(lev19, 95)),
                true);
}

void monthlyRounding(Collection& c, int month)
{
    // The same condition as the first one in periodRounding, which is what uses these sums. The
    // two must be changed together, or the sums would be gathered and not written, or the reverse.
    if (c.rounding != Rounding::Monthly || c.range.isSingleMonth())
        return;
    const qint64 base = monthOf(c, QStringLiteral(" tb.jár.alap"), month);
    const RateTexts& r = c.rates;
    // Each month is rounded before it is added, which can differ from rounding once. Three months
    // with a base of 1,030 at 1.5 give 15.45 each, so 45 in all, while the period's 46.35 would
    // give 46.
    c.roundedHealth += wholeForints(Number(base) * rateValue(r.egb) / 100);
    c.roundedPension += wholeForints(Number(base) * rateValue(r.nyb) / 100);
    c.roundedSocial += wholeForints(Number(base) * rateValue(r.tbj) / 100);
}

void periodRounding(Collection& c)
{
    // Assigns total and transfer alike, so whatever was posted to the row before is replaced by
    // the figure given here.
    const auto setTotal = [&](const char* text, qint64 total) {
        if (SummaryRow* row = rowOf(c, QString::fromUtf8(text)))
            row->mindossz = row->atuossz = total;
    };
    if (c.rounding == Rounding::Monthly && !c.range.isSingleMonth()) {
        // Every month's contributions count, also those that the later months' minimum wages brought.
        setTotal(" eg.biztosításra", wholeForints(c.meg_ossz) + c.roundedHealth);
        setTotal(" ny.biztosításra", wholeForints(c.mny_ossz) + c.roundedPension);
        if (SummaryRow* row = rowOf(c, QStringLiteral(" társ.bizt.jár.levon."))) {
            // Unlike the two totals above, this one is added to what the row holds, so a second
            // call would count the social part twice.
            row->mindossz += c.roundedSocial;
            row->atuossz = row->mindossz;
        }
        return;
    }
    setTotal(" eg.biztosításra", wholeForints(c.meg_ossz));
    if (c.ev < socialTaxFrom) {
        const SummaryRow* social = rowOf(c, c.year().tbjogcim);
        const qint64 s = social ? social->jaralap : 0;
        // Computed once from the whole base: 1,000,000 at 24 gives 240,000. The same figure goes
        // into the pension total and into the employer's own row, so the two agree.
        const qint64 employers = wholeForints(Number(s) * rateValue(c.rates.nyb) / 100);
        setTotal(" ny.biztosításra", wholeForints(c.mny_ossz) + employers);
        if (SummaryRow* row = rowOf(c, " tb.jár.alapból " + c.rates.nyb + "%"))
            row->mindossz = employers;
    } else {
        setTotal(" ny.biztosításra", wholeForints(c.mny_ossz));
    }
    const Database& db = c.rules.db();
    // Applies where trainingByFrequency computes the contribution itself. The total is taken from
    // the period's gross, so it may differ by some forints from the sum of the separately rounded
    // months.
    if (!c.llKivas && c.rules.dictionaries().find(Dictionary::Obligation, 97) && !db.has(&Berjogcm::jog25)
        && db.has(&Zanparm::par_szjar))
        if (SummaryRow* row = rowOf(c, QStringLiteral("szakképz.h.járulás"))) {
            const SummaryRow* gross = rowOf(c, QStringLiteral("bruttó bér"));
            row->mindossz = row->atuossz = wholeForints(Number(gross ? gross->mindossz : 0) * c.par->par_szjar / 100);
        }
}

void secondMonthlyLoop(Collection& c)
{
    const Database& db = c.rules.db();
    if (!db.has(&Zanatut::atu32))
        return;
    QString frequency;
    // The first payee with this code decides. If there is none, the frequency stays empty and the
    // contribution remains in its own month.
    for (const Zanatut& payee : c.held.payees)
        if (payee.atu32 == 97) {
            frequency = trim(payee.atu31);
            break;
        }
    const QString reporting = trim(c.rules.employer().egyebkot);
    // The steps read the month's parameters and rates from the Collection, so these are set before
    // any of them is called. After the loop they stay at the last month, and periodRounding uses
    // whatever parameters and rates it finds there.
    for (int month = c.range.first; month <= c.range.last; ++month) {
        c.par = &monthParameters(c, month);
        const Month m = c.rules.month(month);
        c.rates = monthRates(db, *c.par, m, c.rates);
        c.ratesOf = nullptr;
        c.postingMonth = c.aktho = month;
        c.hoeleje = m.firstDay();
        c.hovege = m.lastDay();
        // The sums below are the employer's own. The pointers may still refer to the last person
        // handled, so they are cleared before anything is posted.
        c.employee = nullptr;
        c.contractor = nullptr;
        c.payslip = nullptr;
        c.item = nullptr;
        trainingByFrequency(c, month, frequency);
        monthlyInsuranceTotals(c, month);
        if (c.ev < 2010)
            oneSumsBefore2010(c, month);
        // The employer's setting selects one of two ways of reporting, never both. A value other
        // than 1 or 2 posts neither the one sums nor the representation.
        if (c.ev >= 2010 && reporting == u"2")
            companyOneSums(c, month);
        if (c.ev >= 2010 && reporting == u"1")
            representation(c, month);
        if (c.ev >= 2010)
            condominium(c, month);
    }
}

void closingTotals(Collection& c)
{
    const QString health =
        c.ev >= 2010 ? QStringLiteral("eg.ügyi és m.piaci járulék") : QStringLiteral("eg.ügyi járulék");
    const std::pair<QString, QString> pairs[] = {
        {QStringLiteral("nyugdíjjárulék"), QStringLiteral(" átvállalt ny.járulék")},
        {QStringLiteral("m.váll. járulék"), QStringLiteral(" átvállalt mv.járulék")},
        {health, QStringLiteral(" átvállalt eü.járulék")}};
    const QString computed[] = {QStringLiteral(" számfejtett ny.járulék"), QStringLiteral(" számfejtett mv.járulék"),
                                QStringLiteral(" számfejtett eü.járulék")};
    // The two lists belong together by position, so an entry added to or moved in one needs the
    // same change in the other.
    for (int i = 0; i < 3; ++i) {
        const SummaryRow* taken = rowOf(c, pairs[i].second);
        const SummaryRow* own = rowOf(c, pairs[i].first);
        // Adds back the part that was taken over, whatever its sign: 90,000 on the own row and
        // -10,000 taken over give 100,000 computed.
        if (taken && taken->mindossz != 0 && own)
            postOwn(c, computed[i], amount(Number(own->mindossz + std::abs(taken->mindossz))));
    }
    const int fund = c.year().gnMnp;
    if (fund != 0) {
        // Collected first and posted after the loop, so that posting does not change the rows
        // while they are being walked.
        std::vector<std::pair<QString, qint64>> nets;
        for (const SummaryRow& row : c.summary().rows()) {
            if (row.jogkod != fund || row.mindossz == 0 || row.atucim.isEmpty())
                continue;
            // Cut to 40 characters, because the prefix could make a long title outgrow the width
            // of a row text and the search would then fail.
            const SummaryRow* taken = rowOf(c, (QStringLiteral(" átvállalt ") + row.jogcim).left(40));
            // Here the sign counts, unlike in the sums above: 50,000 with -20,000 taken over
            // leaves 30,000 net.
            if (taken && taken->mindossz != 0)
                nets.emplace_back((QStringLiteral(" nettó ") + row.jogcim).left(40), row.mindossz + taken->mindossz);
        }
        for (const auto& [text, total] : nets)
            postOwn(c, text, amount(Number(total)));
    }
}

void openBalances(Collection& c)
{
    if (!c.range.isSingleMonth())
        return;
    // A payee's balance of the year so far is paid once, with the first of its rows that has a total.
    QSet<QString> paid;
    for (SummaryRow& row : c.summary().rows()) {
        if (row.atucim.isEmpty() || row.mindossz == 0 || paid.contains(row.atucim))
            continue;
        for (const Zanatut& payee : c.held.payees) {
            if (trim(payee.atu11) != row.atucim)
                continue;
            Number balance;
            // Sums the difference of the two fields from January to the run's month, whose own
            // share is then taken off again. For March, differences of 20 in January and 0 in
            // February leave a balance of 20; for January nothing remains.
            for (int month = 1; month <= c.range.last; ++month)
                balance += payee.get(bermezo(month, "30")).number() - payee.get(bermezo(month, "31")).number();
            if (c.range.last >= 1)
                balance -=
                    payee.get(bermezo(c.range.last, "30")).number() - payee.get(bermezo(c.range.last, "31")).number();
            // Added to the month's own transfer, so it must run once, and after the steps that
            // assign atuossz, which would erase the balance.
            row.atuossz += wholeForints(balance);
            // Marked even if the balance is zero, so the payee's later rows are passed over. A
            // payee that is not among those held is not marked.
            paid.insert(row.atucim);
            break;
        }
    }
}

} // namespace zan::posting
