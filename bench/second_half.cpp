// A large company's month through the windows of the posting, the transfers and the wage cards.

#include "second_half.h"
#include "measuring.h"
#include "transfers.h"

#include "core/error.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "payroll/rules/open_months.h"
#include "rows/adobev.h"
#include "rows/berlist.h"
#include "support/month_end.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace zan::test {
namespace {

constexpr int persons = 10'000;

/// The month's posting and its return rows, the tax and contributions into the bank's file, and the month close
/// with its posting file.
void postAndClose(TestWorkspace& workspace)
{
    Window& posting = workspace.open("berkonyv");
    click(posting, "chkPreview");
    type(posting, "spBer12", "3\n");
    workspace.user.willAnswer(Answer::Yes);
    click(posting, "cmdRun");
    if (workspace.db().from<Adobev>().count() == 0)
        throw Error("The posting wrote no return rows: " + workspace.user.lastText());
    control<Control>(posting, "Racs1").focus();
    for (int row = 0; row < 60 && !isPressable(posting, "cmdAtuossz"); ++row)
        press(posting, Qt::Key_Down);
    if (!isPressable(posting, "cmdAtuossz"))
        throw Error("No summary row is transferred");
    workspace.user.willChoose(2); // every row with an amount to transfer
    rightClick(posting, "cmdAtuossz");
    workspace.user.willAnswer(Answer::Yes);
    click(posting, "close");
    if (!isMonthClosed(workspace.db(), "03") || !QFileInfo::exists(workspace.company().folder() + "/zan2book.dbf"))
        throw Error("The month was not closed: " + workspace.user.lastText());
}

/// The employees' transfers of one deduction title into the bank's group transfer file.
void transfer(TestWorkspace& workspace, const QString& title)
{
    const QStringList before = QDir(workspace.installation().folder()).entryList({"*.121"}, QDir::Files);
    Window& form = workspace.open("zanatut");
    click(form, "chkPreview");
    type(form, "spBer12", "03");
    click(form, "chkLev11");
    choose(form, "cboLev11", title);
    inNextDialog([](QWidget& review) { press(review, Qt::Key_End, Qt::ControlModifier); });
    inNextDialog([](QWidget& viewer) { press(viewer, Qt::Key_Escape); });
    click(form, "export");
    form.close();
    if (QDir(workspace.installation().folder()).entryList({"*.121"}, QDir::Files).size() != before.size() + 1)
        throw Error("No bank file of " + title + ": " + workspace.user.lastText());
}

/// Everybody's wage card of the first quarter, collected, printed and its averages written back.
void wageCards(TestWorkspace& workspace)
{
    Window& form = workspace.open("berkart");
    click(form, "chkPreview");
    choose(form, "optMind", "Mindenki");
    type(form, "spFelho", "3\n");
    type(form, "spElho", "1\n");
    click(form, "cmdRun");
    click(form, "cmdKarton");
    if (!QFileInfo::exists(workspace.pdfFolder() + "/berkart.pdf"))
        throw Error("The wage cards were not printed: " + workspace.user.lastText());
    click(form, "chkAtlag");
    workspace.user.willAnswer(Answer::No); // not into next year's records
    click(form, "cmdAtlag");
    if (workspace.user.lastText() != "Kész!")
        throw Error("The averages were not written: " + workspace.user.lastText());
    form.close();
}

} // namespace

void measureSecondHalf(const std::function<void(const char*, double)>& print)
{
    TestWorkspace workspace;
    payMarchOfSampleFirm(workspace.company(), persons);

    // Each step's peak starts from what the steps before it left held; the highest is the section's.
    double peak = 0;
    const auto step = [&](const char* name, const std::function<void()>& work) {
        double time = 0;
        double from = 0;
        const double held = processPeakMegabytes([&] {
            from = statusMegabytes("VmRSS");
            time = milliseconds(work);
        });
        std::fprintf(stderr, "  %s: %.0f ms, the process from %.0f MB up to %.0f MB\n", name, time, from, held);
        peak = std::max(peak, held);
        workspace.releaseClosedWindows();
    };
    std::fprintf(stderr, "  over %d persons with March paid the process holds %.0f MB\n", persons,
                 statusMegabytes("VmRSS"));
    step("the posting, its transfers and the month close", [&] { postAndClose(workspace); });
    step("the net pay and the garnishments to the bank", [&] {
        transfer(workspace, "átutalás bankszámlára");
        transfer(workspace, "letiltás");
    });
    step("the wage cards", [&] { wageCards(workspace); });
    print("peak_second_half_mb", peak);
}

} // namespace zan::test
