/*
 * Collects, for one person or a list of them, the rows of four tables that the certificates need,
 * from the tax year's database and, where the rulebook knows one, from that of the year before. A
 * Reader runs the queries, the columnsOf overloads cut a row down to the columns kept, and share
 * hands the results out through a hash from person key to result slot. Both public functions end
 * in read and differ there only in whether the queries are narrowed to one person.
 */
#include "payroll/returns/certificate_rows.h"

#include "payroll/rules/rulebook.h"
#include "rows/beralk.h"
#include "rows/berlist.h"
#include "rows/zantavol.h"

#include <QHash>

namespace zan::returns {
namespace {

/// One query a table, each narrowed to a person where one is given.
struct Reader {
    const Database& db;
    // Null to read the rows of all persons; otherwise it points into the caller's list of ids,
    // which has to outlive the reader.
    const QString* person;

    template <class R, class T>
    std::vector<R> rowsOf(Query<R> query, T R::*key) const
    {
        if (person)
            query.where(key, *person);
        return query.all();
    }

    std::vector<Zantovar> employees() const
    {
        return rowsOf(db.from<Zantovar>().only(&Zantovar::zan11, &Zantovar::zan43, &Zantovar::zan44, &Zantovar::zan65,
                                               &Zantovar::zan66, &Zantovar::zan125),
                      &Zantovar::zan11);
    }
    std::vector<Berlist> payslips() const
    {
        return rowsOf(db.from<Berlist>().only(&Berlist::blt11, &Berlist::blt00, &Berlist::blt24, &Berlist::blt25,
                                              &Berlist::blt35, &Berlist::blt36, &Berlist::blt46),
                      &Berlist::blt11);
    }
    std::vector<Zantavol> absences() const
    {
        return rowsOf(db.from<Zantavol>().only(&Zantavol::zan11, &Zantavol::zan65, &Zantavol::zan66, &Zantavol::zan67),
                      &Zantavol::zan11);
    }
    std::vector<Beralk> occasional() const
    {
        return rowsOf(db.from<Beralk>().only(&Beralk::all11, &Beralk::ho_00, &Beralk::ho_25, &Beralk::ho_26),
                      &Beralk::all11);
    }
};

CertificatePayslip columnsOf(const Berlist& row)
{
    // Filled by position, so the order must stay that of the fields of CertificatePayslip: blt24
    // and blt25 are both numbers, and a swap would still compile.
    return {row.blt00, row.blt24, row.blt25, row.blt35, row.blt36, row.blt46};
}

CertificateAbsence columnsOf(const Zantavol& row)
{
    return {row.zan65, row.zan66, row.zan67};
}

CertificateOccasional columnsOf(const Beralk& row)
{
    return {row.ho_00, row.ho_25, row.ho_26};
}

/// Puts the columns of each row with its person, keeping the stored order.
template <class R, class T, class C>
void share(const std::vector<R>& rows, T R::*key, const QHash<QString, CertificateRows*>& persons,
           std::vector<C> CertificateRows::*into)
{
    for (const R& row : rows) {
        // The hash gives null for a person who was not asked for, which is how the surplus rows of
        // an unnarrowed query are dropped.
        if (CertificateRows* person = persons.value(row.*key))
            (person->*into).push_back(columnsOf(row));
    }
}

std::vector<CertificateRows> read(const Rulebook& rules, const std::vector<QString>& personIds, bool onePerson)
{
    // Given its full size at once and not grown afterwards, since the hash keeps pointers to the
    // elements.
    std::vector<CertificateRows> found(personIds.size());
    QHash<QString, CertificateRows*> persons;
    for (std::size_t i = 0; i < personIds.size(); ++i) {
        found[i].azon = personIds[i];
        // The ids should be distinct: for one listed twice the later pointer replaces the earlier,
        // and only the last slot receives rows.
        persons.insert(personIds[i], &found[i]);
    }
    // The front of the list is taken only for a single person, so an empty list is allowed
    // otherwise.
    const Reader thisYear{rules.db(), onePerson ? &personIds.front() : nullptr};
    for (Zantovar& employee : thisYear.employees()) {
        if (CertificateRows* person = persons.value(employee.zan11))
            person->employee = std::move(employee);
    }
    share(thisYear.payslips(), &Berlist::blt11, persons, &CertificateRows::payslips);
    share(thisYear.absences(), &Zantavol::zan11, persons, &CertificateRows::absences);
    share(thisYear.occasional(), &Beralk::all11, persons, &CertificateRows::occasional);

    const Rulebook* previous = rules.previousYear();
    if (!previous)
        return found;
    const Reader lastYear{previous->db(), thisYear.person};
    const bool hasAbsences = previous->db().has<Zantavol>();
    // The two flags describe the database and not the person, so they are set even for someone
    // without a row last year.
    for (CertificateRows& person : found) {
        person.hasLastYear = true;
        person.hasLastYearsAbsences = hasAbsences;
    }
    share(lastYear.payslips(), &Berlist::blt11, persons, &CertificateRows::lastYearsPayslips);
    share(lastYear.absences(), &Zantavol::zan11, persons, &CertificateRows::lastYearsAbsences);
    share(lastYear.occasional(), &Beralk::all11, persons, &CertificateRows::lastYearsOccasional);
    return found;
}

} // namespace

CertificateRows certificateRows(const Rulebook& rules, const QString& personId)
{
    // The result has one element for each id, here exactly one, so front() exists and can be moved
    // out of the temporary.
    return std::move(read(rules, {personId}, true).front());
}

std::vector<CertificateRows> certificateRows(const Rulebook& rules, const std::vector<QString>& personIds)
{
    return read(rules, personIds, false);
}

} // namespace zan::returns
