/*
 * Recomputes the totals of stored payslips from their parts and reports the first that differs.
 * addsUp fetches what the payslip alone does not tell, then goes through a table of named
 * identities. allPayslipsAddUp applies it to one payslip after another and stops at the first
 * failure.
 */
#include "support/payslip_identities.h"

#include "payroll/company/company.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/vocabulary.h"
#include "rows/beralk.h"

namespace zan::test {
namespace {

/// Part of the gross income under one tax method, though the employer does not pay it.
Number otherSourceIncome(const Database& db, const Zantovar& employee, const Berlist& p)
{
    // Matched by the payslip's person and month. No such row, another tax method or a negative
    // ho_09 all give zero.
    const auto row = db.from<Beralk>().where(&Beralk::all11, p.blt11).where(&Beralk::ho_00, p.blt00).first();
    return row && employee.zan132 == TaxMethod::MonthlyWithCredit ? max(row->ho_09, 0) : 0;
}

} // namespace

testing::AssertionResult addsUp(const Company& company, const Berlist& p)
{
    const Zantovar employee = findEmployee(company.db(), p.blt11).value();
    // With 500,000 in blt16 and 100,000 from the other source, 400,000 remains, which must equal
    // blt14 plus the allowances.
    const Number paidIncome = p.blt16 - otherSourceIncome(company.db(), employee, p);
    // From 2010 blt193 is a part of blt194.
    const Number contributions = p.blt192 + p.blt194 + (company.ev() < 2010 ? p.blt193 : 0)
                                 + (employee.zan123 ? p.blt188 : 0) - p.blt192k - p.blt193k - p.blt194k - p.blt195k;

    // The order runs from the parts to the net pay, so the failure reported is the earliest broken
    // step. Net pay may lie in blt23 or blt199, hence their sum is compared. The last identity
    // forbids both at once: with 200,000 in blt199 and 5,000 in blt23 it reports 5,000, not 0.
    const struct {
        const char* what;
        Number stored;
        Number expected;
    } identities[] = {
        {"gross wage", p.blt14, slotTotal(p, SlotGroup::WageItems)},
        {"gross income", paidIncome, p.blt14 + slotTotal(p, SlotGroup::Allowances)},
        {"total deductions", p.blt21, slotTotal(p, SlotGroup::Deductions) + p.blt19 + p.blt186 + contributions},
        {"net pay", p.blt23 + p.blt199, paidIncome - p.blt21 + slotTotal(p, SlotGroup::TaxFree)},
        {"cash beside a transfer", p.blt199.isZero() ? 0 : p.blt23, 0},
    };
    for (const auto& [what, stored, expected] : identities) {
        // Compared without any tolerance, so a difference in rounding fails as well.
        if (stored != expected) {
            return testing::AssertionFailure() << employee.zan12.toStdString() << ", month " << p.blt00.toStdString()
                                               << ": " << what << " is " << stored << ", not " << expected;
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult allPayslipsAddUp(const Company& company)
{
    // A company without payslips passes, so a test should make sure that the run stored some.
    for (const Berlist& payslip : company.db().from<Berlist>().all()) {
        if (auto result = addsUp(company, payslip); !result)
            return result;
    }
    return testing::AssertionSuccess();
}

} // namespace zan::test
