/*
 * Makes a contractor out of an employee, either in his place or beside him. Both ways start from
 * the same copy of the personal data: a transfer adds the contractor and removes the employee in
 * one buffer, while a further relationship leaves the employee alone and reuses a deleted
 * contractor row if there is one.
 */
#include "payroll/employees/contractor_rows.h"

#include "payroll/master/dictionary_items.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/rulebook.h"
#include "store/edit_buffer.h"

namespace zan::employees {
namespace {

constexpr int usualCostPercent = 10;

Query<Zanalk> everContractor(const Database& db, const QString& personId)
{
    // Deleted rows are included, so an identifier that a contractor once had still counts as his
    // and his row can be recalled.
    return db.from<Zanalk>().withDeleted().where(&Zanalk::alk11, personId);
}

Zanalk contractorFrom(const Database& db, const Zantovar& employee)
{
    auto contractor = db.newRow<Zanalk>();
    contractor.alk11 = employee.zan11;
    contractor.alk12 = employee.zan12;
    contractor.alk13 = employee.zan13;
    contractor.alk14 = employee.zan21;
    contractor.alk17 = employee.zan15;
    contractor.alk18 = employee.zan16;
    contractor.alk20 = employee.zan14;
    contractor.alk22 = employee.zan125;
    contractor.alk23 = employee.zan128;
    contractor.alk24 = employee.zan129;
    contractor.alk25 = employee.zan24;
    contractor.alk35 = employee.zan135;
    contractor.alk37 = employee.zan137;
    contractor.alk38 = employee.zan138;
    // This column is missing from some years' databases, so it is copied only where it exists.
    if (db.has(&Zantovar::zan139))
        contractor.alk29 = employee.zan139;
    return contractor;
}

} // namespace

bool isContractorsId(const Database& db, const QString& personId)
{
    return everContractor(db, personId).exists();
}

Verdict transferToContractors(const Rulebook& rules, const Zantovar& employee, const QString& contractorId)
{
    EditBuffer buffer(rules.db());
    Zanalk& contractor = buffer.add(contractorFrom(rules.db(), employee));
    // Replaces the employee's identifier, which the copy brought along, with the one chosen for
    // the contractor.
    contractor.alk11 = contractorId;
    contractor.alk28 = master::qualityCode(rules.dictionaries().item(Dictionary::EmploymentQuality, employee.zan46));
    contractor.alk30 = usualCostPercent;
    contractor.alk51 = employee.zan51;
    buffer.remove(employee);
    // The new row and the removal are saved together, so the person is not left in both places or
    // in neither by two separate saves.
    return buffer.save();
}

Verdict ensureFurtherRelationship(Database& db, const Zantovar& employee)
{
    if (findContractor(db, employee.zan11))
        return {};
    // A recalled row comes back with the data it had when deleted; the employee's present data are
    // not copied into it.
    if (std::optional<Zanalk> deleted = everContractor(db, employee.zan11).first()) {
        db.recall(*deleted);
        return {};
    }
    EditBuffer buffer(db);
    Zanalk& contractor = buffer.add(contractorFrom(db, employee));
    contractor.alk43 = employee.zan43;
    contractor.alk44 = employee.zan44;
    return buffer.save();
}

} // namespace zan::employees
