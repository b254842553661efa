/*
 * Keeps the dependent fields of a payment item in step with what the user chooses. prepareItem
 * fills in a new item; after that, a chosen title, treatment or amount resets the flags, rate and
 * cost ratio that hang on it and then calls recomputeTax, which comes last because the tax is
 * worked out from the item as it then stands. For contractors, the start, end and number of days
 * of the work period complete one another. offerMove switches an item between monthly and
 * occasional, or adds a negative monthly copy, and leaves an item alone that is locked or was
 * changed by someone else.
 */
#include "payroll/entry/item_fields.h"

#include "core/format.h"
#include "core/text.h"
#include "payroll/rules/law.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/occasional_payments.h"
#include "rows/beralk.h"

namespace zan::entry {
namespace {

// The bounds of checkCostRatio, whose message spells the two numbers out again. The lower one is
// also the ratio that an employee's item starts with in treatmentChosen.
constexpr int lowestCostRatio = 10;
constexpr int highestCostRatio = 50;

Number defaultRate(const Zanparm& par, int taxType)
{
    switch (taxType) {
    case TaxType::Aggregated:
    case TaxType::TransportPerDiem: return par.par_kifad;
    case TaxType::SmallAmount: return par.par_kisfa;
    case TaxType::Dividend: return par.par_oszta;
    case TaxType::Securities: return par.par_ertpa;
    case TaxType::RealEstate: return par.par_ingat;
    // Other tax types have no rate of their own, so suggestRate leaves their items at 0.
    default: return 0;
    }
}

void prepareContractorItem(const EntryContext& entry, Zanber& item)
{
    const Zanalk& person = *entry.contractor;
    const Month month = entry.month();
    item.ber28 = entry.par().par_kifad;
    item.ber46 = person.alk46;
    // The period is the contractor's own, cut to the month. In June, a start of 10 March becomes 1
    // June, but stays 10 March for an insured commission, which is cut at 1 January. An empty date
    // is left empty.
    if (!person.alk43.isEmpty())
        item.ber43 = std::max(person.alk43, isInsuredCommission(entry) ? Date(month.year(), 1, 1) : month.firstDay());
    if (!person.alk44.isEmpty())
        item.ber44 = std::min(person.alk44, month.lastDay());
}

Verdict checkInTaxYear(const EntryContext& entry, Date date)
{
    if (!date.isEmpty() && date.year() != entry.rules.ev())
        return entry.refuse("Csak tárgyévi időszak adható meg");
    return {};
}

bool isInClosedMonth(const EntryContext& entry, Date date)
{
    // Compares month numbers without the year, so callers must run checkInTaxYear first. If the
    // lowest posting month is April, a date in March is closed and one in April is not.
    return !date.isEmpty() && date.month() < entry.months.lowestPosting();
}

void completePeriod(const EntryContext& entry, Zanber& item)
{
    // The end must be filled from the days before the days are counted from the dates. Where both
    // dates are given, the count replaces the days that were typed.
    fillPeriodEnd(item);
    countPeriodDays(item);
    if (isBlank(item.ber46))
        item.ber46 = entry.contractor->alk46;
}

void makeMonthly(Zanber& item)
{
    item.ber18 = true;
    // A regular item is copied to the next month, so a moved one starts as not regular.
    item.ber23 = false;
    item.ber20 = item.ber28 = item.ber30 = 0;
    // The treatment for independent activity goes together with the cost ratio zeroed above; a
    // tax-free treatment stays.
    if (item.ber19 == TaxAllowance::IndependentActivity || item.ber19 == TaxAllowance::IntellectualActivity)
        item.ber19 = TaxAllowance::None;
}

void makeOccasional(const EntryContext& entry, Zanber& item)
{
    item.ber18 = false;
    item.ber23 = false;
    // The rate must be in place before the tax is computed.
    item.ber28 = entry.par().par_kifad;
    recomputeTax(entry, item);
}

bool isTouchedByOthers(const EntryContext& entry, const Zanber& item)
{
    // An item that is new in the buffer has no original, so nobody else can have changed it.
    const Zanber* read = entry.buffer.original(item);
    if (!read)
        return false;
    Zanber stored = *read;
    // Compares the database's present state with what the buffer read: a row that is gone, marked
    // deleted or different in any field counts as touched.
    return !entry.db().reload(stored) || stored.deleted || !entry.db().differences(stored, *read).empty();
}

} // namespace

void prepareItem(const EntryContext& entry, Zanber& item, bool monthly, Date today)
{
    item.ber11 = entry.personId();
    item.ber12 = monthText(entry.months.ho);
    item.ber10 = monthText(entry.months.felho);
    item.ber18 = monthly;
    item.ber19 = TaxAllowance::None;
    item.ber27 = noTitle;
    // Set only when the entry's year is not the current one: in 2025, an item for 2024 gets "24".
    if (entry.rules.ev() != today.year())
        item.ber13 = zeroPadded(entry.rules.ev() % 100, 2);
    if (entry.contractor)
        prepareContractorItem(entry, item);
}

bool isLocked(const EntryContext& entry, const Zanber& item)
{
    // A new item is not locked, whatever its posting month.
    return item.isStored() && entry.months.isClosed(item.ber10);
}

void recomputeTax(const EntryContext& entry, Zanber& item)
{
    item.ber20 = megb_szja(entry.rules, entry.par(), entry.months.ho, item);
}

bool offersTitle(const EntryContext& entry, const Zanber& item, int title)
{
    const int taxType = entry.rules.titles().title(title).jog13;
    if (title <= noTitle)
        return false;
    // The monthly test comes first, so it also decides for simplified contractors. An occasional
    // item is offered the small-amount titles up to and including par_kislim.
    if (item.ber18)
        return taxType < TaxType::SmallAmount;
    if (isSimplified(entry))
        return taxType == TaxType::SimplifiedEmployment;
    return taxType != TaxType::SmallAmount || item.ber14 <= entry.par().par_kislim;
}

void titleChosen(const EntryContext& entry, Zanber& item)
{
    const int taxType = entry.titleOf(item).jog13;
    item.ber51 = item.ber52 = 0; // the new title's own percents
    if (item.ber18) {
        item.ber21 = false;
        item.ber28 = item.ber30 = 0;
        // The employee's own title makes the item regular; other titles leave ber23 as it is.
        if (entry.employee && item.ber27 == entry.employee->zan133)
            item.ber23 = true;
    } else {
        // ber21 marks a small-amount payment; amountChanged and checkAmount rely on it later.
        item.ber21 = taxType == TaxType::SmallAmount;
        item.ber28 = defaultRate(entry.par(), taxType);
    }
    item.ber19 = taxType < TaxType::Aggregated ? TaxAllowance::TaxFree : TaxAllowance::None;
    recomputeTax(entry, item);
}

bool hasFixedTreatment(const EntryContext& entry, const Zanber& item)
{
    const int taxType = entry.titleOf(item).jog13;
    // Real estate income has a fixed treatment up to flatRatePaymentsUntil and leaves the choice
    // open after it.
    return taxType == TaxType::RealEstate ? entry.month() <= law::flatRatePaymentsUntil : isTaxedAtSource(taxType);
}

bool offersTreatment(const EntryContext& entry, const Zanber& item, int treatment)
{
    using namespace TaxAllowance;
    const int taxType = entry.titleOf(item).jog13;
    if (taxType < TaxType::Aggregated)
        return treatment == TaxFree;
    switch (taxType) {
    case TaxType::Aggregated:
    case TaxType::RealEstate:
    case TaxType::TransportPerDiem:
        if (treatment == None || treatment == IndependentActivity)
            return true;
        // The third choice depends on the kind of item: tax-free for a monthly one, intellectual
        // activity for an occasional one. The latter is closed in the months after
        // intellectualAllowanceUntil and before under25From.
        if (item.ber18)
            return treatment == TaxFree;
        return treatment == IntellectualActivity
               && (entry.month() <= law::intellectualAllowanceUntil || entry.month() >= law::under25From);
    case TaxType::FringeBenefit: return treatment == None || treatment == TaxFree || treatment == TaxFreePart;
    // An employee may have any treatment here, a contractor none but None.
    case TaxType::SimplifiedEmployment: return entry.employee || treatment == None;
    default: return true;
    }
}

void treatmentChosen(const EntryContext& entry, Zanber& item)
{
    // Cleared first, so that a ratio remains only with independent activity.
    item.ber30 = 0;
    if (item.ber19 == TaxAllowance::IndependentActivity) {
        item.ber30 = entry.contractor ? entry.contractor->alk30 : lowestCostRatio;
        // An earlier tax-free choice has set the rate to 0, so it is put back before the tax is
        // computed.
        if (!item.ber18)
            item.ber28 = entry.par().par_kifad;
    } else if (item.ber19 == TaxAllowance::TaxFree) {
        item.ber28 = 0;
    }
    recomputeTax(entry, item);
}

bool isSimplified(const EntryContext& entry)
{
    // An employee's entry has no contractor and so is never simplified.
    return entry.contractor && entry.contractor->alk28.trimmed() == "60";
}

bool isInsuredCommission(const EntryContext& entry)
{
    return entry.contractor && entry.contractor->alk28.trimmed() == "41";
}

int exemptionBasis(const EntryContext& entry, const Zanber& item)
{
    constexpr int minimumWage = 1;
    constexpr int guaranteedMinimum = 2;
    // An employee's value is returned even when it is 0.
    if (item.ber49 != 0 || !entry.contractor)
        return item.ber49;
    const QString& occupation = entry.contractor->alk51;
    // A blank occupation or one starting with 8 or 9 gives 1, others 2: "9112" gives 1, "4111"
    // gives 2.
    const bool unskilled = isBlank(occupation) || occupation.startsWith('8') || occupation.startsWith('9');
    return unskilled ? minimumWage : guaranteedMinimum;
}

Verdict checkAmount(const EntryContext& entry, const Zanber& item)
{
    // An amount equal to the limit passes. Employees are not refused, because amountChanged takes
    // the flag off their item instead.
    if (entry.contractor && item.ber21 && item.ber14 > entry.par().par_kislim)
        return Refusal{"A kis összegű kifizetés maximuma:" + formatPlain(entry.par().par_kislim, 0, 5)};
    return {};
}

void amountChanged(const EntryContext& entry, Zanber& item)
{
    // The flag is dropped before the rate is chosen, so an employee's amount above the limit no
    // longer draws the small-amount rate.
    if (entry.employee && item.ber14 > entry.par().par_kislim)
        item.ber21 = false;
    if (item.ber21)
        item.ber28 = entry.par().par_kisfa;
    recomputeTax(entry, item);
}

Verdict checkCostRatio(const Zanber& item)
{
    if (item.ber30 < lowestCostRatio || item.ber30 > highestCostRatio)
        return Refusal{"Értéke 10 és 50 között lehet!"};
    return {};
}

void suggestRate(const EntryContext& entry, Zanber& item)
{
    const int taxType = entry.titleOf(item).jog13;
    // A zero rate stays for TransportPerDiem, although defaultRate has one for it.
    if (item.ber28.isZero() && taxType != TaxType::TransportPerDiem)
        item.ber28 = defaultRate(entry.par(), taxType);
}

void fillPeriodEnd(Zanber& item)
{
    // Both ends count as days: 5 days from 3 May end on 7 May, and countPeriodDays gets 7 - 3 + 1
    // = 5 back.
    if (item.ber44.isEmpty() && item.ber29 > 0)
        item.ber44 = item.ber43 + (item.ber29.toInt() - 1);
}

void countPeriodDays(Zanber& item)
{
    if (!item.ber43.isEmpty() && !item.ber44.isEmpty())
        item.ber29 = item.ber44 - item.ber43 + 1;
}

Verdict periodStartLeft(const EntryContext& entry, Zanber& item)
{
    if (Verdict refusal = checkInTaxYear(entry, item.ber43))
        return refusal;
    // A period may begin in a closed month if the user agrees, but periodEndLeft does not let it
    // end in one. The refusal is empty because the user has just answered the question.
    if (isInClosedMonth(entry, item.ber43)
        && !entry.prompter.confirm("Már lezárt hónapra esik a jogviszony/időszak kezdete?"))
        return Refusal{};
    completePeriod(entry, item);
    return {};
}

void periodEndEntered(Zanber& item)
{
    fillPeriodEnd(item);
    // An end before the start is raised to it: with a start of 10 May, 3 May becomes 10 May.
    item.ber44 = std::max(item.ber44, item.ber43);
}

Verdict periodEndLeft(const EntryContext& entry, Zanber& item)
{
    // Filled before the checks so that a derived end is tested too: 10 days from 28 December end
    // on 6 January, outside the tax year.
    fillPeriodEnd(item);
    if (Verdict refusal = checkInTaxYear(entry, item.ber44))
        return refusal;
    if (isInClosedMonth(entry, item.ber44))
        return entry.refuse("Már lezárt hónapra időszak nem adható meg");
    completePeriod(entry, item);
    return {};
}

void offerMove(const EntryContext& entry, Zanber& item)
{
    // The values follow the order of the answers below, counted from 1, so the two must change
    // together. The third answer exists only for an occasional item.
    enum { Leave = 1, Move, Balance };
    // Automatic items and negative amounts, such as the balancing copy made below, are not offered
    // a move.
    if (item.ber24 || item.ber14 < 0)
        return;
    QStringList answers = {"Nem", "Igen"};
    if (!item.ber18)
        answers << "Tegyük be a havi alapbérhez is negatív pótlékként.";
    const QString question = QString("Ez a bértétel %1 számfejtődik.\nKívánja a számfejtés módját módosítani ?")
                                 .arg(item.ber18 ? "a havi alapbérrel" : "külön kifizetésként");
    const int answer = entry.prompter.valasz({question, answers});
    if (answer <= Leave)
        return;

    // Checked after the answer, since another user may have changed the row while the question was
    // open.
    if (isLocked(entry, item) || isTouchedByOthers(entry, item)) {
        entry.prompter.inform("Sikertelen módosítás!");
    } else if (answer == Balance && item.ber27 <= noTitle) {
        entry.prompter.warn(missingTitleText); // The copy goes through no check of its own.
    } else if (answer == Balance) {
        Zanber& copy = entry.buffer.add(item);
        // An occasional 50 000 stays as it is and gets a monthly -50 000 beside it.
        copy.ber14 = -item.ber14;
        makeMonthly(copy);
    } else if (item.ber18) {
        makeOccasional(entry, item);
    } else {
        makeMonthly(item);
    }
}

void clearOccasionalTotals(const EntryContext& entry)
{
    const auto month =
        entry.db().from<Beralk>().where(&Beralk::all11, entry.personId()).where(&Beralk::ho_00, entry.month().text());
    for (Beralk* totals : entry.buffer.rows(month)) {
        Beralk cleared;
        // The record number and the two fields the query searches by are carried over before the
        // blank row overwrites the rest.
        cleared.recno = totals->recno;
        cleared.all11 = totals->all11;
        cleared.ho_00 = totals->ho_00;
        *totals = cleared;
    }
}

} // namespace zan::entry
