#include "payroll/rules/open_months.h"

#include "core/date.h"
#include "payroll/rules/month_names.h"
#include "rows/bernap.h"
#include "store/database.h"

namespace zan {

int firstOpenMonth(const Database& db)
{
    int firstOpen = 0;
    const auto closed = db.from<Bernap>().where(&Bernap::hozar, true).orderBy(&Bernap::honap).values(&Bernap::honap);
    for (const Value& month : closed) {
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
    return today.year() > ev ? 12 : std::max(today.month() - 1, 1);
}

} // namespace zan
