/*
 * Chooses between the payslip's blt27 and the cumulative row's ho_01 as a month's entered unpaid
 * days, and copies a changed blt27 of pending computed payslips into ho_01.
 */
#include "payroll/rules/unpaid_days.h"

#include "payroll/rules/persons.h"
#include "store/edit_buffer.h"

namespace zan {

Number enteredUnpaidDays(const Berlist& payslip, const Berall& totals)
{
    return isComputed(payslip) && totals.isStored() ? totals.ho_01 : payslip.blt27;
}

void keepEnteredUnpaidDays(EditBuffer& buffer)
{
    for (const Row* row : buffer.pendingRows(Berlist::rowType())) {
        const auto& payslip = static_cast<const Berlist&>(*row);
        const Berlist* original = buffer.original(payslip);
        // A payslip without an original counts as changed, so its figure is copied too.
        if (payslip.deleted || !isComputed(payslip) || (original && original->blt27 == payslip.blt27))
            continue;
        const auto totals =
            buffer.db().from<Berall>().where(&Berall::all11, payslip.blt11).where(&Berall::ho_00, payslip.blt00);
        for (Berall* month : buffer.rows(totals))
            month->ho_01 = payslip.blt27;
    }
}

} // namespace zan
