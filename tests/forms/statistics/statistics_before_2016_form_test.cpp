/*
 * Checks the "zankul10" statistics form on a 2015 company with one worker who was paid in March
 * only. March shows his figures, April shows zeros and cannot be printed, and the annual page
 * moves the shared month to 12 and prints. The rows are inserted before the form is opened.
 */
#include "core/month.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "kit/panel.h"
#include "kit/window.h"
#include "rows/adjbev.h"
#include "rows/berlist.h"
#include "store/database.h"
#include "support/pdf_text.h"

#include <QFileInfo>

namespace zan::statistics {
namespace {

TEST(StatisticsBefore2016Form, AMonthWithoutPayslipsShowsZerosAndTheYearPrintsThreeTimes)
{
    test::TestWorkspace workspace(2015);
    Database& db = workspace.db();
    Zantovar worker = workspace.data.plainEmployee("Fizikai Ferenc");
    worker.zan24 = true;
    db.insert(worker);
    Berlist payslip = db.newRow<Berlist>();
    payslip.blt11 = worker.zan11;
    payslip.blt00 = payslip.blt10 = "03";
    payslip.blt16 = 300'000;
    db.insert(payslip);
    // Belongs to the payslip above through zan11 and the month "03", and covers March from its
    // first to its last day.
    Adjbev r = db.newRow<Adjbev>();
    r.zan11 = worker.zan11;
    r.adt10 = "03";
    r.adj164a = 40;
    r.adj164b = Month(2015, 3).firstDay();
    r.adj164c = Month(2015, 3).lastDay();
    db.insert(r);
    workspace.state().ho = 3;

    Window& form = workspace.open("zankul10");
    form.show();
    EXPECT_EQ(test::shown(form, "l01"), "1");
    // 300,000 shown in thousands.
    EXPECT_EQ(test::shown(form, "b01"), "300");
    EXPECT_EQ(test::shown(form, "sl01"), "1,000");
    EXPECT_TRUE(test::isPressable(form, "cmdprint"));
    test::picture(form, "zankul10");

    test::type(form, "spBer12", "4\n");
    EXPECT_EQ(test::shown(form, "l01"), "0");
    // Without payslips there is nothing to print, so the button is blocked.
    EXPECT_FALSE(test::isPressable(form, "cmdprint"));

    test::control<Pages>(form, "pages").setCurrent(1);
    EXPECT_EQ(workspace.state().ho, 12);
    // The annual table keeps its eight rows even with a single worker.
    EXPECT_EQ(test::columnTexts(form, "evistat", 1).size(), 8);
    test::picture(form, "zankul10-year");
    // Turns the preview off, as no steps are queued for a preview window.
    test::click(form, "chkPreview");
    test::click(form, "cmdprinte");
    // The last of the three prints: the statistical headcounts, without row 07.
    const QString text = test::pdfText(workspace.pdfFolder() + "/zankul10e.pdf");
    EXPECT_TRUE(text.contains("statisztikai")) << text.toStdString();
    EXPECT_FALSE(text.contains("Állományba nem tartozó"));
    test::picturesOfReports(workspace.pdfFolder());
}

} // namespace
} // namespace zan::statistics
