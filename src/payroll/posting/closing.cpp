#include "core/format.h"
#include "core/text.h"
#include "payroll/posting/phases.h"
#include "payroll/returns/person_returns.h"
#include "payroll/rules/rulebook.h"
#include "store/database.h"
#include "store/query.h"
#include "store/transaction.h"

namespace zan::posting {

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

qint64 storeRun(Collection& c)
{
    Database& db = c.rules.db();
    Transaction transaction(db);
    // Nobody else writes from here to the commit.
    const qint64 found = db.changeStamp();
    if (c.returns)
        c.returns->store(db);
    // A closed month takes no new entries: its payslips and items keep their marks as they are.
    const auto closed = [&c](const QString& month) {
        const int number = month.toInt();
        return number >= 1 && number <= 12 && c.held.calendar.at(number - 1).hozar;
    };
    for (const PayslipChange& change : c.writes.payslips) {
        if (closed(change.asRead.blt10))
            continue;
        Berlist row = change.asRead;
        row.blt45 = row.blt45 || change.posted;
        row.blt26 = change.blt26.value_or(row.blt26);
        row.blt30 = change.blt30.value_or(row.blt30);
        row.blt38 = change.blt38.value_or(row.blt38);
        db.save(change.asRead, row);
    }
    // A filtered run leaves the calendar's sums of the month alone.
    if (!c.personFilter)
        for (auto& [month, row] : c.writes.calendar)
            db.save(row);
    for (Zanber& item : c.writes.items)
        if (!closed(item.ber10))
            db.save(item);
    for (Berlist& payslip : c.writes.newPayslips)
        db.insert(payslip);
    for (Berall& bases : c.writes.bases)
        db.save(bases);
    for (Zantavol& absence : c.writes.absences)
        db.insert(absence);
    for (Zanatut& payee : c.writes.payees)
        db.save(payee);
    transaction.commit();
    return found;
}

} // namespace zan::posting
