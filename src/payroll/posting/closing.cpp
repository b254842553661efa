#include "core/format.h"
#include "core/text.h"
#include "payroll/posting/phases.h"
#include "payroll/returns/person_returns.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "rows/adebev.h"
#include "rows/adjbev.h"
#include "rows/adjbev2.h"
#include "rows/adobev.h"
#include "rows/adsbev.h"
#include "rows/adsbev2.h"
#include "store/database.h"
#include "store/query.h"
#include "store/transaction.h"

namespace zan::posting {

namespace {

/// The month's rows of the persons whom an unfiltered run over the month did not meet go.
template <class R>
void dropUnmet(Database& db, const QString& month, const QSet<QString>& met)
{
    if (!db.has<R>())
        return;
    for (R& row : db.from<R>().where(&R::adt10, month).all())
        if (!met.contains(row.zan11))
            db.erase(row);
}

} // namespace

void noteMissingRows(Collection& c)
{
    for (const auto& [text, total] : c.missingRows)
        c.notices << QStringLiteral("Nincs összesítő sora: %1, összesen %2").arg(trim(text), formatForints(total));
    if (c.missedCodes)
        for (const returns::MissedCodes::Entry& entry : c.missedCodes->entries())
            c.notices << QStringLiteral("A(z) %1 táblában nincs %2 mező, %3 nem került bevallásba")
                             .arg(returns::nameOf(entry.table), entry.code, formatForints(entry.total));
}

void closeCursors(Collection& c)
{
    const Date bookdate = c.rules.month(c.range.last).lastDay();
    for (PostingLine& line : c.postings().lines())
        line.bookdate = bookdate;
}

void storeRun(Collection& c)
{
    Database& db = c.rules.db();
    Transaction transaction(db);
    if (c.returns) {
        c.returns->store(db);
        if (!c.personFilter) {
            const QString month = monthText(c.range.first);
            dropUnmet<Adobev>(db, month, c.rebuilt);
            dropUnmet<Adjbev>(db, month, c.rebuilt);
            dropUnmet<Adjbev2>(db, month, c.rebuilt);
            dropUnmet<Adsbev>(db, month, c.rebuilt);
            dropUnmet<Adsbev2>(db, month, c.rebuilt);
            dropUnmet<Adebev>(db, month, c.rebuilt);
        }
    }
    for (Berlist& payslip : c.writes.payslips)
        db.save(payslip);
    // A filtered run leaves the calendar's sums of the month alone.
    if (!c.personFilter)
        for (auto& [month, row] : c.writes.calendar)
            db.save(row);
    for (Zanber& item : c.writes.items)
        db.save(item);
    for (Berlist& payslip : c.writes.newPayslips)
        db.insert(payslip);
    for (Berall& bases : c.writes.bases)
        db.save(bases);
    for (Zanatut& payee : c.writes.payees)
        db.save(payee);
    transaction.commit();
}

} // namespace zan::posting
