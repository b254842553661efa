/*
 * Chooses the persons who get a K32 sheet and gathers what the sheet and its import file read. The
 * selection judges one person from his summary of the year. The cursors and the rows are built
 * from a list of persons, one after the other, so their order follows that list.
 */
#include "payroll/contributions/k32.h"

#include "payroll/returns/certificate_cursors.h"
#include "payroll/rules/rulebook.h"

namespace zan::contributions {

bool isK32Selected(PersonKind kind, const SheetPerson& person, const returns::Jarlap& summary,
                   const QString& employerName)
{
    const QString name = person.name.trimmed().toUpper();
    // The empty name is tested first because any text contains the empty one, and such a person
    // would pass for the owner.
    if (!name.isEmpty() && employerName.toUpper().contains(name))
        return false;
    const bool hasBase = summary.halmeug > 0 || summary.halmjov > 0;
    if (kind == PersonKind::Contractor)
        return hasBase;
    return hasBase || person.pensioner || person.hasReturnRows;
}

K32Cursors k32Cursors(const Rulebook& rules, PersonKind kind, const std::vector<SheetPerson>& persons,
                      const SheetCursor& sheets)
{
    std::vector<QString> ids;
    for (const SheetPerson& person : persons)
        ids.push_back(person.azon);
    K32Cursors cursors;
    const std::vector<returns::CertificateRows> rows = returns::certificateRows(rules, ids);
    // Rows and ids are paired by position, so certificateRows() has to answer in the order of ids;
    // both calls gather into the same two tables, person after person.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<returns::Jarlap>& sheet = sheets.linesOf(ids[i]);
        returns::mv_tavido(rules, cursors.mv, rows[i], sheet);
        returns::bizt_ido(rules, cursors.bizt, rows[i], kind, sheet);
    }
    return cursors;
}

K32Rows k32Rows(const Database& db, PersonKind kind, const std::vector<SheetPerson>& persons, const FundKinds& funds)
{
    K32Rows rows;
    if (kind != PersonKind::Employee)
        return rows;
    // The return table may be absent from the store; the list of returns then stays empty.
    const bool hasReturns = db.has<Adobev>();
    for (const SheetPerson& person : persons) {
        for (Berlist& payslip : db.from<Berlist>().where(&Berlist::blt11, person.azon).all())
            rows.payslips.push_back(std::move(payslip));
        if (funds.privateFund != 0) {
            for (Zanlevon& fund : db.from<Zanlevon>()
                                      .where(&Zanlevon::zan11, person.azon)
                                      .where(&Zanlevon::lev11, funds.privateFund)
                                      .all())
                rows.funds.push_back(std::move(fund));
        }
        if (hasReturns) {
            for (Adobev& returned : db.from<Adobev>().where(&Adobev::zan11, person.azon).all())
                rows.returns.push_back(std::move(returned));
        }
    }
    return rows;
}

} // namespace zan::contributions
