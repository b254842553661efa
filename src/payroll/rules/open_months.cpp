/*
 * Decides which month a row of payroll data belongs to and keeps closed months from being changed.
 * The closed flags are in the calendar table, and a posting month on an item or payslip takes
 * precedence over its subject month. guardClosedMonths registers checks with the database that
 * throw when a written row falls into a closed month; they share one cache of the flags, valid for
 * a single transaction. The other functions answer the same questions for callers that want to ask
 * beforehand, and read the calendar afresh.
 */
#include "payroll/rules/open_months.h"

#include "core/date.h"
#include "core/error.h"
#include "payroll/rules/month_names.h"
#include "rows/beralk.h"
#include "rows/berall.h"
#include "rows/berlist.h"
#include "rows/bernap.h"
#include "rows/bertel.h"
#include "rows/zanber.h"
#include "rows/zanszab.h"
#include "rows/zantavol.h"
#include "store/database.h"

#include <array>

namespace zan {
namespace {

/// The calendar's flags, read once in a transaction, which holds other users' writes back.
class ClosedMonths {
public:
    // A text that gives no month from 1 to 12, such as the empty one of a row without a month,
    // counts as open, so the write goes through.
    bool isClosed(const Database& db, const QString& month)
    {
        const int number = monthNumber(month);
        if (number < 1 || number > 12)
            return false;
        const qint64 transaction = db.transactionNumber();
        // Outside a transaction nothing holds other users back, so a remembered flag could be out
        // of date and the calendar is asked each time.
        if (transaction == 0)
            return isMonthClosed(db, monthText(number));
        // A new transaction number makes the flags of the previous one void. They are cleared
        // first, since the query returns just the closed months and a reopened one would otherwise
        // stay set.
        if (transaction != m_readIn) {
            m_closed.fill(false);
            for (const Value& closed : db.from<Bernap>().where(&Bernap::hozar, true).values(&Bernap::honap)) {
                if (const int closedNumber = monthNumber(closed.text()); closedNumber >= 1 && closedNumber <= 12)
                    m_closed[closedNumber] = true;
            }
            m_readIn = transaction;
        }
        return m_closed[number];
    }

    /// A month may be closed or reopened in this very transaction.
    void forget() { m_readIn = 0; }

private:
    // Indexed by month number from 1 to 12; slot 0 stays unused.
    std::array<bool, 13> m_closed{};
    // The transaction in which the flags were read. 0 means not read, and cannot match, because
    // isClosed handles transaction 0 before comparing.
    qint64 m_readIn = 0;
};

QString postedOr(const QString& posting, const QString& own)
{
    return posting.trimmed().isEmpty() ? own : posting;
}

/// The latest month that the person's payslips and items of the subject month are posted to; the month itself when
/// none.
QString latestPosting(const Database& db, const QString& personId, const QString& month)
{
    // Months are compared as text, which works as long as they have two digits. For subject month
    // "03", postings of "05", blank and "04" give "05", while a lone "02" leaves "03".
    QString latest = month;
    const auto later = [&latest](const Value& posting) {
        if (!posting.text().trimmed().isEmpty() && posting.text() > latest)
            latest = posting.text();
    };
    for (const Value& posting :
         db.from<Berlist>().where(&Berlist::blt11, personId).where(&Berlist::blt00, month).values(&Berlist::blt10))
        later(posting);
    for (const Value& posting :
         db.from<Zanber>().where(&Zanber::ber11, personId).where(&Zanber::ber12, month).values(&Zanber::ber10))
        later(posting);
    return latest;
}

// The cast is unchecked, so R has to be the row's real type; guardClosedMonths ensures that by
// registering each instance for the matching table.
template <class R>
QString monthOfTotalsRow(const Database& db, const Row& row)
{
    const auto& totals = static_cast<const R&>(row);
    return latestPosting(db, totals.all11, totals.ho_00);
}

} // namespace

int firstOpenMonth(const Database& db)
{
    int firstOpen = 0;
    const auto closed = db.from<Bernap>().where(&Bernap::hozar, true).orderBy(&Bernap::honap).values(&Bernap::honap);
    for (const Value& month : closed) {
        // Follows the unbroken run that starts at the first closed month. With 1, 2, 3 and 5
        // closed, the value goes 2, 3, 4, and then 5 differs from 4 and ends the loop with 4. With
        // nothing closed it stays 0 and is raised to 1.
        const int number = monthNumber(month.text());
        if (firstOpen != 0 && number != firstOpen)
            break;
        firstOpen = number + 1;
    }
    return std::max(firstOpen, 1);
}

bool isMonthClosed(const Database& db, const QString& month)
{
    return db.from<Bernap>().where(&Bernap::honap, month).where(&Bernap::hozar, true).exists();
}

int proposedMonth(int ev, const Date& today)
{
    if (today.year() != ev)
        return today.year() > ev ? 12 : 1;
    return std::max(today.month() - 1, 1);
}

// Types are told apart by the address of their RowType, and each cast is valid only behind its own
// comparison. A new kind of monthly data needs a branch here as well as a place in the list in
// guardClosedMonths, or it is not guarded.
QString monthOfRow(const Row& row)
{
    const RowType& type = row.type();
    if (&type == &Zanber::rowType()) {
        const auto& item = static_cast<const Zanber&>(row);
        return postedOr(item.ber10, item.ber12);
    }
    if (&type == &Berlist::rowType()) {
        const auto& payslip = static_cast<const Berlist&>(row);
        return postedOr(payslip.blt10, payslip.blt00);
    }
    if (&type == &Zantavol::rowType()) {
        // A key such as "2023051" yields "05"; a key of any other length yields no month.
        const QString& key = static_cast<const Zantavol&>(row).zan64; // year, month, sequence digit
        return key.size() == 7 ? key.mid(4, 2) : QString();
    }
    if (&type == &Zanszab::rowType()) {
        const Date& start = static_cast<const Zanszab&>(row).zan65;
        // An absence that runs over several months belongs to the one it starts in.
        return start.isEmpty() ? QString() : monthText(start.month());
    }
    if (&type == &Bertel::rowType())
        return static_cast<const Bertel&>(row).tel12;
    return {};
}

bool areTotalsInClosedMonth(const Database& db, const QString& personId, const QString& month)
{
    return isMonthClosed(db, latestPosting(db, personId, month));
}

bool isInClosedMonth(const Database& db, const Row& row)
{
    const QString month = monthOfRow(row);
    return !month.isEmpty() && isMonthClosed(db, month);
}

void guardClosedMonths(Database& db)
{
    // The checks stay with the database after this function returns, so they own the cache
    // jointly.
    auto closed = std::make_shared<ClosedMonths>();
    const auto refuseClosed = [&db, closed](const Row& row) {
        if (closed->isClosed(db, monthOfRow(row)))
            throw Error(ErrorKind::Refused, closedMonthText);
    };
    for (const RowType* type :
         {&Zanber::rowType(), &Berlist::rowType(), &Zantavol::rowType(), &Zanszab::rowType(), &Bertel::rowType()})
        db.checkWrites(*type, refuseClosed);
    const auto refuseClosedTotals = [&db, closed](const QString& month) {
        if (closed->isClosed(db, month))
            throw Error(ErrorKind::Refused, closedMonthText);
    };
    // Totals have no posting month of their own, so their check looks through the person's
    // payslips and items on each write.
    db.checkWrites(Berall::rowType(), [&db, refuseClosedTotals](const Row& row) {
        refuseClosedTotals(monthOfTotalsRow<Berall>(db, row));
    });
    db.checkWrites(Beralk::rowType(), [&db, refuseClosedTotals](const Row& row) {
        refuseClosedTotals(monthOfTotalsRow<Beralk>(db, row));
    });
    // Writes to the calendar are not refused here; they drop the cached flags, so that the next
    // check in the same transaction sees a month just closed or reopened.
    db.checkWrites(Bernap::rowType(), [closed](const Row&) { closed->forget(); });
}

} // namespace zan
