/*
 * Prints payslips that gain one line at a time and checks that each still fits on one page with
 * its title and signature. everFuller builds the growing rows, payslipReport turns them into
 * report data, and the zanber1 layout prints them into one PDF. As many pages as payslips means
 * that none ran over.
 */
#include "gui_support/test_workspace.h"
#include "kit/printing.h"
#include "payroll/lists/payslip_report.h"
#include "payroll/lists/payslip_selection.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"
#include "rows/berall.h"
#include "support/pdf_text.h"

#include <gtest/gtest.h>

namespace zan::test {
namespace {

/// The same payslip again and again, with one more slot in use each time.
std::vector<lists::Payslip> everFuller(const Zantovar& person)
{
    Berlist row;
    row.blt11 = person.zan11;
    row.blt00 = row.blt10 = "01";
    row.blt192 = row.blt23 = 5'000;
    std::vector<lists::Payslip> payslips;
    for (const SlotGroup group : allSlotGroups) {
        while (hasFreeSlot(row, group)) {
            appendSlot(row, group, 3, 1'234'567);
            // The copy is taken after appendSlot and the row is not reset between groups, so the
            // last payslip has all groups full at once.
            payslips.push_back({person, row});
        }
    }
    return payslips;
}

void fillEveryTotal(Database& db, const Zantovar& person)
{
    Berall totals;
    for (int column = 0; column < Berall::rowType().columnCount(); ++column) {
        if (totals.get(column).isNumber())
            totals.set(column, 9);
    }
    // Set after the loop, which would overwrite a key held in a number column.
    totals.all11 = person.zan11;
    totals.ho_00 = "01";
    db.insert(totals);
}

TEST(PayslipPage, HoweverManyLinesItHasAPayslipIsSignedOnItsOnlyPage)
{
    TestWorkspace workspace;
    workspace.company().setSwitches({.tiremo = true}); // The longest signature.
    const Zantovar plain = workspace.data.addEmployee();
    const Zantovar busy = workspace.data.addEmployee();
    fillEveryTotal(workspace.db(), busy);
    const Rulebook rules(workspace.company());

    // The year is tried both without and with the row from fillEveryTotal.
    for (const auto& [person, withYear] : {std::pair{plain, false}, {plain, true}, {busy, true}}) {
        const auto payslips = everFuller(person);
        const ReportData data = lists::payslipReport(rules, payslips, {1, withYear, withYear ? "Teljesítette" : ""});
        const QStringList pages = pdfPages(workspace.printing().run("zanber1", data).pdfFile);
        EXPECT_EQ(pages.size(), std::ssize(payslips));
        EXPECT_EQ(pages.filter("Egyéni bérfizetési jegyzék").filter("Bérjegyzéket átvette").size(), pages.size());
    }
}

} // namespace
} // namespace zan::test
