/*
 * Gives the payslip tests a workspace for 2025 whose January payroll is computed before the form
 * opens. Employees have to be added before openAfterPayroll, since the batch runs there. The other
 * helpers then drive the form, name its PDFs and read the payslips back for comparison.
 */
#pragma once

#include "core/format.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "payroll/lists/payslip_selection.h"
#include "payroll/run/batch.h"
#include "support/pdf_text.h"

#include <QComboBox>

namespace zan::test {

/// The payslip form over a computed January.
class PayslipFixture : public testing::Test {
protected:
    explicit PayslipFixture(Content content = Content::Installed) : workspace(2025, content) {}

    Window& openAfterPayroll()
    {
        run::Batch batch(workspace.company(), {Month(2025, 1), Month(2025, 1)}, workspace.user, workspace.today);
        for (batch.startMonthEnd(); !batch.atEnd();)
            batch.step();
        // Drops the texts the batch left, so that a later lastText() finds what the form said.
        workspace.user.takeTexts();
        workspace.state().ho = 1;
        return workspace.open("zanber1");
    }

    static void askForPayslips(Window& form)
    {
        choose(form, "optMenu", "Egyéni");
        child<QComboBox>(form, "cboNyilat").setCurrentIndex(1);
    }

    std::vector<lists::Payslip> payslips() { return lists::selectPayslips(workspace.db(), {1}); }
    QString pdf(const QString& name) const { return workspace.pdfFolder() + '/' + name + ".pdf"; }
    // Expected PDF texts have plain spaces between the digit groups, as in 266 000 Ft.
    static QString forints(const Number& amount) { return formatForints(amount).replace(groupSeparator, u' '); }

    /// For a look at the pages, like picture().
    void keep(const QString& name) const
    {
        // QFile::copy does not overwrite, so an older copy in that folder stays.
        if (const QString folder = qEnvironmentVariable("ZANTOVAR_PICTURES"); !folder.isEmpty())
            QFile::copy(pdf(name), folder + '/' + name + ".pdf");
    }

    TestWorkspace workspace;
};

} // namespace zan::test
