#include "payroll/master/contractors.h"

#include "payroll/rules/identifiers.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/vocabulary.h"

namespace zan::master {
namespace {

constexpr int pensionReformYear = 2012;
constexpr int pensionsRecalculatedFrom = 2008;
constexpr int reachedRetirementAge = 9;

} // namespace

bool isInSimplifiedEmployment(const Zanalk& contractor)
{
    return contractor.alk28.startsWith("60");
}

Verdict checkNewIdentifier(const Database& db, const Zanalk& contractor)
{
    const auto taken = [](const QString& by) {
        return Refusal{"Ezzel az azonosítóval már fel van véve " + by + "\nkérem az azonosítót módosítani", "alk11"};
    };
    if (const std::optional<Zanalk> other = findContractor(db, contractor.alk11);
        other && other->recno != contractor.recno)
        return taken(other->alk12);
    if (const std::optional<Zantovar> employee = findEmployee(db, contractor.alk11))
        return taken("a főállásúaknál " + employee->zan12);
    return {};
}

Verdict checkRelationshipEnd(const Zanalk& contractor)
{
    if (!contractor.alk44.isEmpty() && contractor.alk44 < contractor.alk43)
        return Refusal{"A jogviszony vége nem lehet a kezdete előtt !", "alk44"};
    return {};
}

Verdict checkContractor(const Database& db, const Zanalk& contractor)
{
    if (findEmployee(db, contractor.alk11))
        return Refusal{"A főállásúaknál már van ilyen személyi azonosító, kérem módosítsa!", "alk11"};
    if (!contractor.alk37.isEmpty() && !isValidTaj(contractor.alk37))
        return Refusal{"Kérem a TB azonosítót javítani!", "alk37"};
    return {};
}

bool hasOwnPeriod(const Database& db, const Zanalk& contractor)
{
    return !contractor.alk11.isEmpty()
           && (contractor.alk28.startsWith("41")
               || db.from<Zantovar>().where(&Zantovar::zan11, contractor.alk11).exists());
}

bool offersTaxMethod(int year, int method)
{
    return method == 1 || method == 3 || method == 4 || (method == 7 && year == pensionReformYear);
}

bool offersPensionerStatus(int year, const Zanalk& contractor, int status, int lastStatus)
{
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
    return before ? followEditedId(buffer.db(), PersonKind::Contractor, before->alk11, contractor.alk11) : Verdict();
}

} // namespace zan::master
