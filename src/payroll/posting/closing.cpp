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

namespace {

/// A closed month takes no new entries: its payslips and items keep their marks as they are.
bool isClosed(const Collection& c, const QString& month)
{
    const int number = month.toInt();
    return number >= 1 && number <= 12 && c.held.calendar.at(number - 1).hozar;
}

/// Runs a write of the run before its store, counting what it adds to the change stamp as the run's own.
template <class Write>
void writeOwn(Collection& c, const Write& write)
{
    const Database& db = c.rules.db();
    const qint64 before = db.changeStamp();
    write();
    c.ownChanges += db.changeStamp() - before;
}

} // namespace

void storePayslip(Collection& c, const Berlist& asRead, const PayslipChange& change)
{
    if (isClosed(c, asRead.blt10))
        return;
    Berlist row = change.appliedTo(asRead);
    writeOwn(c, [&] { c.rules.db().save(asRead, row); });
}

void leavePerson(Collection& c, const QString& person)
{
    // A filtered run holds the month's stored rows anyway, and adds to them in one store.
    if (!c.returns || c.personFilter)
        return;
    // The item scan and the contractors' rows add to the person's rows after the payslip scan, and may delete some
    // of them: those stay in hand for the store, as if never written.
    if (c.withItems.contains(person) || c.held.contractor(person))
        return;
    writeOwn(c, [&] { c.returns->storePerson(c.rules.db(), person); });
}

qint64 storeRun(Collection& c)
{
    Database& db = c.rules.db();
    Transaction transaction(db);
    // Nobody else writes from here to the commit.
    const qint64 found = db.changeStamp() - c.ownChanges;
    if (c.returns)
        c.returns->store(db);
    // A filtered run leaves the calendar's sums of the month alone.
    if (!c.personFilter)
        for (auto& [month, row] : c.writes.calendar)
            db.save(row);
    for (Zanber& item : c.writes.items)
        if (!isClosed(c, item.ber10))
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
