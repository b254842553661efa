/*
 * Keeps employees, contractors and deduction rows in memory, joined by the person's key, so that
 * finding a person or a deduction needs no query. The constructor fills the vectors and the hashes
 * over them, which refer to entries by index. link then maps a caller's list of persons onto those
 * indices and records the change stamp that isCurrent compares with the database's.
 */
#include "payroll/posting/recipient_rows.h"

#include "payroll/posting/cursors.h"

#include "rows/zanalk.h"
#include "rows/zanlevon.h"
#include "rows/zantovar.h"
#include "store/database.h"
#include "store/query.h"

namespace zan::posting {

namespace {

RecipientRows::Person& personOf(std::vector<RecipientRows::Person>& persons, QHash<QString, int>& byKey,
                                const QString& key)
{
    if (const auto found = byKey.constFind(key); found != byKey.cend())
        return persons[std::size_t(*found)];
    // The size before the append is the new person's index, so the insert comes first. The
    // returned reference holds only until a later append moves the vector, which is why indices
    // are stored.
    byKey.insert(key, int(persons.size()));
    return persons.emplace_back();
}

} // namespace

RecipientRows::RecipientRows(const std::vector<Zantovar>& employees, const std::vector<Zanalk>& contractors,
                             const std::vector<Zanlevon>& deductions, bool hasMonths)
    : m_hasMonths(hasMonths)
{
    static const Number Zanlevon::*const deducted[12] = {
        &Zanlevon::jan30, &Zanlevon::feb30, &Zanlevon::mar30, &Zanlevon::apr30, &Zanlevon::may30, &Zanlevon::jun30,
        &Zanlevon::jul30, &Zanlevon::aug30, &Zanlevon::sep30, &Zanlevon::oct30, &Zanlevon::nov30, &Zanlevon::dec30};
    m_persons.reserve(employees.size() + contractors.size());
    m_personByKey.reserve(qsizetype(employees.size() + contractors.size()));
    for (const Zantovar& employee : employees) {
        Person& person = personOf(m_persons, m_personByKey, employee.zan11);
        person.employee = employee.recno;
        person.employeeAccount = employee.zan33;
    }
    // A contractor whose key an employee already has fills the other half of the same Person.
    for (const Zanalk& contractor : contractors) {
        Person& person = personOf(m_persons, m_personByKey, contractor.alk11);
        person.contractor = contractor.recno;
        person.contractorAccount = contractor.alk33;
    }
    m_deductions.reserve(deductions.size());
    m_byRecno.reserve(qsizetype(deductions.size()));
    for (const Zanlevon& row : deductions) {
        Deduction& deduction = m_deductions.emplace_back();
        deduction.recno = row.recno;
        deduction.kind = row.lev11;
        deduction.lev18 = row.lev18;
        deduction.lev19 = row.lev19;
        deduction.lev21 = row.lev21;
        if (hasMonths)
            for (int month = 0; month < 12; ++month)
                deduction.deducted[month] = row.*deducted[month];
        const int index = int(m_deductions.size()) - 1;
        m_byRecno.insert(row.recno, index);
        // A key found in neither table still gets a Person here, so the vector may outgrow its
        // reserve.
        personOf(m_persons, m_personByKey, row.zan11).deductions.push_back(index);
    }
}

RecipientRows RecipientRows::read(const Database& db)
{
    // The presence of jan30 stands for all twelve month columns.
    return {db.from<Zantovar>().only(&Zantovar::zan11, &Zantovar::zan33).all(),
            db.from<Zanalk>().only(&Zanalk::alk11, &Zanalk::alk33).all(), db.from<Zanlevon>().all(),
            db.has("zanlevon", "jan30")};
}

bool RecipientRows::isCurrent(const Database& db) const
{
    return m_linkedAt && *m_linkedAt == db.changeStamp();
}

void RecipientRows::link(const std::vector<posting::Person>& persons, std::optional<qint64> changeStamp)
{
    // Only the stamp and the mapping are renewed; the rows stay as they were read.
    m_linkedAt = changeStamp;
    m_linked.clear();
    m_linked.reserve(persons.size());
    for (const posting::Person& person : persons)
        m_linked.push_back(m_personByKey.value(person.key, -1));
}

const RecipientRows::Person* RecipientRows::person(int index, const QString& key) const
{
    // A position inside the linked list decides alone: where its entry is -1 the result is null
    // and the key is not tried. The index must therefore belong to the list last given to link; a
    // negative one selects the lookup by key.
    const int found = index >= 0 && std::size_t(index) < m_linked.size() ? m_linked[std::size_t(index)]
                                                                         : m_personByKey.value(key, -1);
    return found < 0 ? nullptr : &m_persons[std::size_t(found)];
}

const RecipientRows::Deduction* RecipientRows::deduction(qint64 recno) const
{
    const auto found = m_byRecno.constFind(recno);
    return found == m_byRecno.cend() ? nullptr : &m_deductions[std::size_t(*found)];
}

} // namespace zan::posting
