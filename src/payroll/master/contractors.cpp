/*
 * Holds the rules for a contractor's master data: what an entry sets in other fields, what blocks
 * a save, which choices are offered, and what happens to payments on deletion. The checks return a
 * Verdict that is empty on success or a Refusal, often naming the field at fault. Ownership of
 * payments turns on findEmployee: where an employee has the same identifier, the items are treated
 * as the employee's and stay.
 */
#include "payroll/master/contractors.h"

#include "payroll/rules/open_months.h"

#include "core/identifiers.h"
#include "core/text.h"
#include "payroll/employees/checks.h"
#include "payroll/rules/ages.h"
#include "payroll/rules/deductions.h"
#include "payroll/rules/dictionaries.h"
#include "payroll/rules/open_months.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/vocabulary.h"
#include "rows/beralk.h"

namespace zan::master {
namespace {

constexpr int pensionReformYear = 2012;
constexpr int pensionsRecalculatedFrom = 2008;
constexpr int reachedRetirementAge = 9;
const QString casualWork = "06";

} // namespace

bool isInSimplifiedEmployment(const Zanalk& contractor)
{
    // Only the first two characters count, so longer codes that begin with 60 qualify too.
    return contractor.alk28.startsWith("60");
}

void pensionerTicked(Zanalk& contractor, Date today)
{
    // Works in one direction: clearing alk22 leaves an alk29 set earlier as it is.
    if (contractor.alk22 && nyugjog_2009(contractor.alk11, today))
        contractor.alk29 = reachedRetirementAge;
}

void feorChosen(Zanalk& contractor)
{
    const bool elementaryOccupation = contractor.alk51.startsWith('9');
    // The flag is only ever switched on here. Choosing "9223" sets it, and changing to a code that
    // starts with 4 does not take it back.
    contractor.alk25 |= elementaryOccupation;
}

void defaultEmploymentKind(Zanalk& contractor)
{
    if (isInSimplifiedEmployment(contractor) && isBlank(contractor.alk46))
        contractor.alk46 = casualWork;
}

Verdict checkNewIdentifier(const Database& db, const Zanalk& contractor)
{
    const auto taken = [](const QString& by) {
        return Refusal{"Ezzel az azonosítóval már fel van véve " + by + "\nkérem az azonosítót módosítani", "alk11"};
    };
    // The search can find the very row being checked, so a match with the same recno is not a
    // clash.
    if (const std::optional<Zanalk> other = findContractor(db, contractor.alk11);
        other && other->recno != contractor.recno)
        return taken(other->alk12);
    if (const std::optional<Zantovar> employee = findEmployee(db, contractor.alk11))
        return taken("a főállásúaknál " + employee->zan12);
    return {};
}

Verdict checkRelationshipEnd(const Zanalk& contractor)
{
    // An empty end date passes, and so does an end on the same day as the start.
    if (!contractor.alk44.isEmpty() && contractor.alk44 < contractor.alk43)
        return Refusal{"A jogviszony vége nem lehet a kezdete előtt !", "alk44"};
    return {};
}

Verdict checkContractor(const Database& db, const Zanalk& contractor)
{
    if (findEmployee(db, contractor.alk11))
        return Refusal{"A főállásúaknál már van ilyen személyi azonosító, kérem módosítsa!", "alk11"};
    // An empty TAJ number is accepted; only one that was entered is validated.
    if (!contractor.alk37.isEmpty() && !isValidTaj(contractor.alk37))
        return Refusal{"Kérem a TB azonosítót javítani!", "alk37"};
    return employees::checkTaxId(contractor.alk38, "alk38");
}

bool hasOwnPeriod(const Database& db, const Zanalk& contractor)
{
    return !contractor.alk11.isEmpty()
           && (contractor.alk28.startsWith("41")
               || db.from<Zantovar>().where(&Zantovar::zan11, contractor.alk11).exists());
}

int pensionFundKind(const Database& db)
{
    const Dictionaries dictionaries(db);
    for (const Zankodszo& kind : dictionaries.items(Dictionary::DeductionKind)) {
        // The first matching item in dictionary order wins if several qualify.
        if (isPrivatePensionFund(dictionaries, kind.kod2))
            return kind.kod2;
    }
    return 0;
}

bool offersTaxMethod(int year, int method)
{
    return method == 1 || method == 3 || method == 4 || (method == 7 && year == pensionReformYear);
}

bool offersPensionerStatus(int year, const Zanalk& contractor, int status, int lastStatus)
{
    // Take lastStatus 10 and alk22 set, with alk24 in 2007: 2012 offers only 10, 2013 only 9, and
    // other years every status. With alk24 in 2008 or later nothing is held back, and noItem stays
    // available in each year. Without alk22, everything below 10 is offered.
    if (!contractor.alk22)
        return status < lastStatus;
    if (contractor.alk24.year() >= pensionsRecalculatedFrom || status == noItem)
        return true;
    return year == pensionReformYear       ? status == lastStatus
           : year == pensionReformYear + 1 ? status == reachedRetirementAge
                                           : true;
}

Verdict followIdentifier(EditBuffer& buffer, const Zanalk& contractor)
{
    const Zanalk* before = buffer.original(contractor);
    // A row with no original is new, so no other rows can be following an older identifier.
    return before ? followEditedId(buffer.db(), PersonKind::Contractor, before->alk11, contractor.alk11) : Verdict();
}

bool losesPaymentsIfDeleted(const Database& db, const Zanalk& contractor)
{
    return !findEmployee(db, contractor.alk11) && db.from<Zanber>().where(&Zanber::ber11, contractor.alk11).exists();
}

bool paidInAClosedMonth(const Database& db, const QString& personId)
{
    const std::vector<Zanber> paid = db.from<Zanber>().where(&Zanber::ber11, personId).all();
    return std::ranges::any_of(paid, [&db](const Zanber& item) { return isInClosedMonth(db, item); });
}

void removePayments(Database& db, const QString& personId)
{
    // Closed months are not checked here. moveToEmployees and removePaymentsOfDeleted both call
    // paidInAClosedMonth first, and a new caller must do the same.
    db.removeAll(db.from<Zanber>().where(&Zanber::ber11, personId));
    db.removeAll(db.from<Beralk>().where(&Beralk::all11, personId));
}

Verdict removePaymentsOfDeleted(EditBuffer& buffer)
{
    Database& db = buffer.db();
    // A refusal can come after payments of earlier rows in this loop were removed, so the caller's
    // transaction must be abandoned on a Refusal to bring them back.
    for (const Row* row : buffer.pendingRows(Zanalk::rowType())) {
        const auto& contractor = static_cast<const Zanalk&>(*row);
        if (!contractor.deleted || findEmployee(db, contractor.alk11))
            continue;
        // A closed month keeps what was paid in it, and so the payee.
        if (paidInAClosedMonth(db, contractor.alk11))
            return Refusal{closedMonthText};
        removePayments(db, contractor.alk11);
    }
    return {};
}

} // namespace zan::master
