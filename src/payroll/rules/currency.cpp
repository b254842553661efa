/*
 * Looks up a currency's sign and its exchange rate, one query for each, with a default when no row
 * matches.
 */
#include "payroll/rules/currency.h"

#include "rows/arfolyam.h"
#include "rows/deviza.h"
#include "store/database.h"

namespace zan {

QString devjel(const Database& db, const QString& currency)
{
    const auto row = db.from<Deviza>().where(&Deviza::devizanem, currency).first();
    return row ? row->devizajel : QString();
}

Number devarfo(const Database& db, const QString& currency, std::optional<Date> date)
{
    auto rates = db.from<Arfolyam>().where(&Arfolyam::devizanem, currency);
    if (date)
        rates.where(&Arfolyam::arfo_datum, Is::AtMost, *date);
    // Newest first, so the first row is the rate in force on the date.
    const auto latest = rates.orderBy(&Arfolyam::arfo_datum, Order::Descending).first();
    return latest ? latest->arfolyam : 1;
}

} // namespace zan
