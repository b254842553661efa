/*
 * Reads the payslip settings from the first Zanparm row and writes five of its fields back.
 */
#include "payroll/lists/payslip_settings.h"

#include "store/database.h"

namespace zan::lists {

Zanparm loadPayslipSettings(const Database& db)
{
    return db.from<Zanparm>().first().value_or(Zanparm());
}

void storePayslipSettings(Database& db, const Zanparm& settings)
{
    Transaction transaction(db);
    // Read again inside the transaction, so that fields not copied below keep their stored values.
    // Without a stored row nothing is written.
    Zanparm row = loadPayslipSettings(db);
    if (!row.isStored())
        return;
    row.par_berj = settings.par_berj;
    row.par_bero1 = settings.par_bero1;
    row.par_bero2 = settings.par_bero2;
    row.par_modnum = settings.par_modnum;
    row.par_modeng = settings.par_modeng;
    db.save(row);
    transaction.commit();
}

} // namespace zan::lists
