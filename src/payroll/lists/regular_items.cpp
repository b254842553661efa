/*
 * Carries regular payments from one month into the next within a single transaction. It clears the
 * month's processed automatic items, notes what is left, then copies those of the previous month
 * that have no counterpart.
 */
#include "payroll/lists/regular_items.h"

#include "payroll/rules/month_names.h"
#include "payroll/rules/open_months.h"
#include "rows/zanber.h"
#include "store/database.h"

#include <set>
#include <tuple>

namespace zan::lists {
namespace {

Query<Zanber> regularPayments(const Database& db, const QString& month)
{
    return db.from<Zanber>().where(&Zanber::ber12, month).where(&Zanber::ber23, true).where(&Zanber::ber18, false);
}

std::tuple<QString, int, QString> identityOf(const Zanber& item)
{
    return {item.ber11, item.ber27, item.ber13};
}

} // namespace

void rollRegularItemsForward(Database& db, int month)
{
    const QString current = monthText(month);
    Transaction transaction(db);
    if (month == 1 || month < firstOpenMonth(db) || isMonthClosed(db, current))
        return;

    db.removeAll(regularPayments(db, current)
                     .where(&Zanber::ber10, current)
                     .where(&Zanber::ber24, true)
                     .where(&Zanber::ber17, true));
    // A multiset, because a person may have several items of the same identity.
    std::multiset<std::tuple<QString, int, QString>> left;
    for (const Zanber& item : regularPayments(db, current).all())
        left.insert(identityOf(item));

    const QString previous = monthText(month - 1);
    for (Zanber& item : regularPayments(db, previous).where(&Zanber::ber10, previous).all()) {
        // Extracting uses up the match, so one remaining item holds back one copy: two equal items
        // last month and one left now give one new copy.
        if (left.extract(identityOf(item)))
            continue;
        item.recno = {};
        item.ber10 = item.ber12 = current;
        item.ber24 = true;
        // The copy starts unprocessed, so a later roll leaves it in place until ber17 is set.
        item.ber17 = false;
        db.insert(item);
    }
    transaction.commit();
}

} // namespace zan::lists
