/*
 * Turns a contractor's period of simplified employment into a pay item and carries that item
 * through its report. `takeGrossPayment` only builds the item and leaves storing it to the caller,
 * while `prepareReport` stores it before anything is exported. `exportReport` then writes the
 * form, and `confirmReport` records the result. The flag `ber45` links the steps: once it is set,
 * the next report for the period is a cancellation. The contractor's `alk43`, `alk44` and `alk46`
 * give the start, end and kind throughout.
 */
#include "payroll/master/simplified_item.h"

#include "core/error.h"
#include "core/prompter.h"
#include "core/text.h"
#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "payroll/returns/walked_rows.h"
#include "payroll/rules/calendar.h"
#include "payroll/rules/expression_functions.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/occasional_payments.h"
#include "payroll/rules/periods.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/titles.h"
#include "payroll/rules/vocabulary.h"
#include "rows/zantovar.h"
#include "store/database.h"
#include "store/transaction.h"

namespace zan::master {
namespace {

// The kind of employment for which `takeGrossPayment` applies the daily cap.
constexpr QStringView filmExtras = u"07";
const Date firstOfT1042E{2010, 8, 1};

// Both ends count: the 3rd to the 5th is three days, and a single day is one.
int days(const Zanalk& contractor)
{
    return contractor.alk44 - contractor.alk43 + 1;
}

QString amountText(const Number& amount)
{
    return amount.toString();
}

/// A new item of the period, numbered as a new item of the monthly entry is.
Zanber newPeriodItem(const Rulebook& rules, const Zanalk& contractor, Date today)
{
    Zanber item = rules.db().newRow<Zanber>();
    item.ber11 = contractor.alk11;
    item.ber12 = item.ber10 = monthText(contractor.alk43.month());
    item.ber43 = contractor.alk43;
    item.ber44 = contractor.alk44;
    // The year is noted only when it differs from today's: working on 2009 in 2010 gives "09".
    if (rules.ev() != today.year())
        item.ber13 = zeroPadded(rules.ev() % 100, 2);
    return item;
}

// Overwrites the payment fields of a new or an existing item alike. A `title` of 0 asks for the
// first simplified title.
void fill(const Rulebook& rules, const Zanalk& contractor, Zanber& item, const Number& amount, int title, int basis)
{
    item.ber14 = amount;
    item.ber24 = false;
    item.ber27 = title > 0 ? title : firstSimplifiedTitle(rules.titles());
    item.ber29 = days(contractor);
    item.ber46 = contractor.alk46;
    item.ber49 = basis;
}

QString closedMonth(const QString& consequence)
{
    return "A munkaviszony kezdete szerinti tárgyhó már le van zárva,\n" + consequence;
}

QString emptyKind(const QString& consequence)
{
    return "A foglalkoztatás jellege nincs kitöltve,\n" + consequence;
}

} // namespace

// Looks only at the first digit, so "9112" proposes the minimum wage. An empty code falls to the
// guaranteed minimum.
int proposedExemptBasis(const QString& feor)
{
    const QString code = feor.trimmed();
    return code.startsWith('8') || code.startsWith('9') ? ExemptBasis::MinimumWage : ExemptBasis::GuaranteedMinimum;
}

// Rounds to hundreds: a minimum wage of 149000 gives 17880, and so 17900.
Number filmExtraDailyCap(const Zanparm& par)
{
    return round(par.par_minber * 12 / 100, -2);
}

// Returns 0 when no title has this tax type, so the caller may end up with an item without a
// title.
int firstSimplifiedTitle(const Titles& titles)
{
    for (const Berjogcm& title : titles.all()) {
        if (title.jog13 == TaxType::SimplifiedEmployment)
            return title.jog10;
    }
    return 0;
}

// Searches only the items booked to the month in which the period starts, and returns the first
// whose dates overlap it. Without a start date there is no month to search, hence the early exit.
// With `sameKind`, an overlapping item of another kind is passed over.
std::optional<Zanber> periodItem(const Database& db, const Zanalk& contractor, bool sameKind)
{
    if (contractor.alk43.isEmpty())
        return {};
    const std::vector<Zanber> items = db.from<Zanber>()
                                          .where(&Zanber::ber11, contractor.alk11)
                                          .where(&Zanber::ber12, monthText(contractor.alk43.month()))
                                          .all();
    for (const Zanber& item : items) {
        if (ido_atfedes(item.ber43, item.ber44, contractor.alk43, contractor.alk44)
            && (!sameKind || item.ber46 == contractor.alk46))
            return item;
    }
    return {};
}

// A refusal comes back as an empty item with its reason; the third member is set only when the
// film cap is exceeded. The closed month is tested first, before anything about the payment
// itself.
GrossPayment takeGrossPayment(const Rulebook& rules, const Zanalk& contractor, const Number& amount, int basis,
                              Date today)
{
    static const QString noItem = "bértétel nem vehető fel!";
    const int month = contractor.alk43.month();
    if (rules.calendar().isClosed(month))
        return {{}, closedMonth(noItem)};
    if (contractor.alk46.trimmed().isEmpty())
        return {{}, emptyKind(noItem)};
    if (contractor.alk46 == filmExtras) {
        const Number cap = filmExtraDailyCap(rules.parameters(month));
        // The cap is daily but the amount is for the whole period. At 17900 and three days, 53700
        // passes and 53701 is refused.
        if (amount > cap * days(contractor))
            return {
                {},
                "A filmipari statiszták napi keresete nem haladhatja meg a hónap első napján érvényes minimálbér 12 "
                "százalékának száz forintra kerekített összegét, azaz "
                    + amountText(cap).rightJustified(5) + " forintot!",
                true};
    }
    std::optional<Zanber> item = periodItem(rules.db(), contractor);
    // An item without an amount does not block the payment: it is reused and filled in below. Only
    // a positive amount counts as already taken.
    if (item && item->ber14 > 0)
        return {{}, "Bértétel " + amountText(item->ber14) + " Ft összeggel erre az időszakra már felvéve!"};
    if (!item)
        item = newPeriodItem(rules, contractor, today);
    fill(rules, contractor, *item, amount, 0, basis);
    return {item, "Új bértétel " + item->ber12 + " hóra ezzel az összeggel felvéve"};
}

// The title is set in any case, but without a positive tax type the rate, allowance and tax keep
// their former values.
void chooseTitle(const Rulebook& rules, Zanber& item, int title)
{
    item.ber27 = title;
    const int taxType = rules.titles().title(title).jog13;
    if (taxType <= 0)
        return;
    // The parameters are those of the month in which the period ends, or starts if no end is
    // given.
    const int month = item.ber44.isEmpty() ? item.ber43.month() : item.ber44.month();
    const Zanparm& par = rules.parameters(month);
    item.ber21 = taxType == TaxType::SmallAmount;
    switch (taxType) {
    case TaxType::Aggregated: item.ber28 = par.par_kifad; break;
    case TaxType::SmallAmount: item.ber28 = par.par_kisfa; break;
    case TaxType::Dividend: item.ber28 = par.par_oszta; break;
    case TaxType::Securities: item.ber28 = par.par_ertpa; break;
    case TaxType::RealEstate: item.ber28 = par.par_ingat; break;
    default: item.ber28 = 0;
    }
    // Relies on the numeric order of the tax types: all those below `Aggregated` are treated as
    // tax free.
    item.ber19 = taxType < TaxType::Aggregated ? TaxAllowance::TaxFree : TaxAllowance::None;
    // Comes last, so that the calculation receives the item with its new rate and allowance.
    item.ber20 = megb_szja(rules, par, month, item);
}

// Falls back to the previous year's form while the new one is not yet shipped: for 2011 it looks
// for "11T1042E", then "10T1042E". Empty when neither is there.
QString simplifiedFormCode(const Installation& installation, int ev)
{
    for (const int year : {ev, ev - 1}) {
        const QString code = QString::number(year).right(2) + "T1042E";
        if (!installation.shippedFile("reports/" + code + "_mezodef.dbf").isEmpty())
            return code;
    }
    return {};
}

// The start of employment decides: 31 July 2010 turns "10T1042E" into "10T1041E", 1 August leaves
// it. An empty code stays empty.
QString simplifiedFormCode(const QString& shippedCode, Date start)
{
    QString code = shippedCode;
    if (start < firstOfT1042E)
        code.replace("42E", "41E");
    return code;
}

// Looks for a person whose whole name occurs in the employer's name, ignoring case. Sorting by
// `zan11` fixes which one wins when several match.
QString employerTaxIdWithin(const Database& db, const QString& fnev)
{
    const QString employer = fnev.trimmed().toUpper();
    const auto persons =
        db.from<Zantovar>().only(&Zantovar::zan11, &Zantovar::zan12, &Zantovar::zan138).orderBy(&Zantovar::zan11).all();
    for (const Zantovar& person : persons) {
        const QString name = person.zan12.trimmed().toUpper();
        // Every string contains the empty one, so a person without a name would match any
        // employer.
        if (!name.isEmpty() && employer.contains(name))
            return person.zan138;
    }
    return {};
}

// An empty result means that the export must not go on; the user has then either been told why or
// has declined. Otherwise the item is in the database, which `confirmReport` depends on when it
// reloads it.
std::optional<PreparedReport> prepareReport(const Rulebook& rules, Prompter& prompter, const Zanalk& contractor,
                                            const Number& gross, int title, int basis, Date today,
                                            const Zanber* pending)
{
    static const QString noReport = "bejelentés nem adható fel!";
    if (contractor.alk43.isEmpty() || contractor.alk44.isEmpty()) {
        prompter.warn("A foglalkoztatás kezdete/vége nincs kitöltve,\n" + noReport);
        return {};
    }
    if (contractor.alk46.trimmed().isEmpty()) {
        prompter.warn(emptyKind(noReport));
        return {};
    }
    PreparedReport report;
    std::optional<Zanber> found; // the stored item that `pending` changes
    // Asks for the same kind, so an overlapping item of another kind does not stand for this
    // registration.
    if (std::optional<Zanber> item = periodItem(rules.db(), contractor, true)) {
        // Already reported, so the only thing left to send is a cancellation, and only if the user
        // agrees.
        if (item->ber45) {
            if (!prompter.confirm("Egyszerűsített jogviszony " + amountText(item->ber14)
                                  + " Ft összeggel erre az időszakra már feladva!\nFeladjuk a törlését?"))
                return {};
            report.cancellation = true;
            prompter.notice("Egyszerűsített jogviszony törölve!\nTörlés feladás folyamatban...");
        } else {
            prompter.notice("Új egyszerűsített jogviszony feladás folyamatban...");
        }
        // `pending` is used only if it is an edit of this very item. The stored version is kept
        // beside it, because the update below needs both.
        if (pending && pending->isStored() && pending->recno == item->recno)
            found = *item;
        report.item = found ? *pending : *item;
    } else {
        // A registration must not bring a new payment into a closed month.
        if (rules.calendar().isClosed(contractor.alk43.month())) {
            prompter.warn(closedMonth(noReport));
            return {};
        }
        report.item = newPeriodItem(rules, contractor, today);
        fill(rules, contractor, report.item, gross, title, basis);
        prompter.notice("Új egyszerűsített jogviszony felvétel és feladás folyamatban...");
    }
    try {
        // A new item is inserted and an edited one updated; a stored item without pending edits
        // needs no write.
        if (!report.item.isStored())
            rules.db().insert(report.item);
        else if (found)
            rules.db().update(*found, report.item);
    } catch (const Error&) {
        prompter.warn("Sikertelen a bértétel mentése, feladás nem folytatható");
        return {};
    }
    return report;
}

// The values set in the scope are there for the form's definition to refer to by name. The row
// lists point to the caller's contractor and report, one row each, so both must outlive the call.
returns::AbevExport exportReport(Company& company, const Clock& clock, Prompter& prompter,
                                 const returns::ExportDesk& desk, const QString& formCode, const Zanalk& contractor,
                                 const PreparedReport& report)
{
    const Date start = contractor.alk43;
    CompanyScope scope(company, clock, start.month());
    scope.set("bejelleg", report.bejelleg())
        .set("zan138", employerTaxIdWithin(company.db(), company.employer().fnev))
        .set("hovege", Date(start.year(), start.month(), daysInMonth(start.year(), start.month())))
        .set("nSorsz", Value())
        .set("nDataSess", Value())
        .set("lcRec", Value());
    const returns::RowList person("zanalk", std::vector<const Row*>{&contractor});
    const returns::RowList item("zanber", std::vector<const Row*>{&report.item});
    return returns::abev_export({company, scope, prompter, desk}, "reports\\" + formCode + "_mezodef",
                                {&person, &item});
}

QString reportConfirmation(const PreparedReport& report)
{
    return "Sikeres az egyszerűsített jogviszony " + QString(report.cancellation ? "törlésének" : "bejelentésének")
           + " feladása?";
}

void confirmReport(Database& db, Zanalk& contractor, const PreparedReport& report)
{
    Transaction transaction(db);
    Zanber stored = report.item;
    // The item may have changed or gone since it was exported. If it is gone, the exception leaves
    // the transaction uncommitted.
    if (!db.reload(stored))
        throw Error("A bértétel időközben törlődött, a bejelentés nem jelölhető meg.");
    // Undoes the registration on both sides at once: the contractor loses period and kind, and the
    // item is removed. With `alk43` empty, `periodItem` finds nothing for this contractor until a
    // new period is entered.
    if (report.cancellation) {
        contractor.alk43 = contractor.alk44 = Date();
        contractor.alk46.clear();
        db.save(contractor);
        db.remove(stored);
    } else {
        // Marks a copy, since `update` takes the row both before and after the change.
        Zanber marked = stored;
        marked.ber45 = true;
        db.update(stored, marked);
    }
    transaction.commit();
}

} // namespace zan::master
