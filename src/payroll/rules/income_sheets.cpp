/*
 * Builds the key of an income sheet and finds a person's sheet by it.
 */
#include "payroll/rules/income_sheets.h"

#include "store/database.h"

namespace zan {

QString sheetKey(int ev, IncomeSheet kind)
{
    // 2008 and Exit give "20082".
    return QString::number(ev) + QString::number(static_cast<int>(kind));
}

std::optional<Adolap> findSheet(const Database& db, const QString& personId, int ev, IncomeSheet kind)
{
    return db.from<Adolap>().where(&Adolap::zan11, personId).where(&Adolap::adj00, sheetKey(ev, kind)).first();
}

} // namespace zan
