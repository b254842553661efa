/*
 * Opens the next year with the "beropen" form and checks the state of the company afterwards: its
 * year, its month, its tables and its lock. Answers and dialog steps are queued before openForm,
 * and the forms that the opening calls in turn are stubbed, so only their calls are counted. The
 * year has changed by the time runWaitingSteps returns.
 */
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "rows/zanalk.h"

namespace zan::test {
namespace {

TEST(YearOpeningForm, OpensTheYearGoesOnInItAndAsksForTheServiceAndTheParameters)
{
    TestWorkspace workspace(2025, Content::Sample);
    const auto& service = workspace.stub("addzip");
    const auto& parameters = workspace.stub("zanparm");
    workspace.user.willAnswer(Answer::Yes);
    inNextDialog([](QWidget& form) {
        choose(form, "optAlkalmi", "Üres állomány");
        picture(form, "beropen");
        click(form, "cmdOk");
    });
    workspace.openForm("beropen");
    workspace.runWaitingSteps();

    EXPECT_EQ(workspace.user.texts.first(), "A december havi zárás még nem történt meg,\n"
                                            "és ez a program még nincs adaptálva az új évi változások kezelésére,\n"
                                            "mégis meg akarja nyitni az új évet ?");
    EXPECT_EQ(workspace.company().ev(), 2026);
    // The employees must come over in full, while Zanalk starts empty because "Üres állomány" was
    // chosen for it.
    EXPECT_EQ(workspace.db().from<Zantovar>().count(), workspace.data.db().from<Zantovar>().count());
    EXPECT_FALSE(workspace.db().from<Zanalk>().exists());
    EXPECT_EQ(service.size(), 1U);
    EXPECT_EQ(parameters.size(), 1U);
}

TEST(YearOpeningForm, AYearOpenedInDecemberTellsWhatToSetInABoxAndItsWindowsStartInJanuary)
{
    TestWorkspace workspace(2026, Content::Sample);
    workspace.today.set(Date(2026, 12, 30));
    // On 30 December the month is still 11; after the opening it must be 1, although today has not
    // changed.
    EXPECT_EQ(workspace.ho(), 11);
    workspace.stub("addzip");
    workspace.stub("zanparm");
    workspace.user.willAnswer(Answer::Yes);
    inNextDialog([](QWidget& form) { click(form, "cmdOk"); });
    workspace.openForm("beropen");

    // Read before runWaitingSteps, which may add messages and so make the reference invalid.
    const Message& reminder = workspace.user.messages.back();
    EXPECT_TRUE(reminder.text.startsWith("Nyitás kész !\n")) << reminder.text.toStdString();
    EXPECT_TRUE(reminder.text.contains("a minimálbér: 322\u00a0800 Ft/hó"));
    EXPECT_EQ(reminder.icon, Icon::Information);
    EXPECT_FALSE(workspace.user.notices.join('\n').contains("Nyitás kész")) << "a notice would pass unread";
    workspace.runWaitingSteps();
    EXPECT_EQ(workspace.company().ev(), 2027);
    EXPECT_EQ(workspace.ho(), 1);
}

TEST(YearOpeningForm, NeedsTheCompanyAloneAndSharesItAgainWhenCancelled)
{
    TestWorkspace workspace;
    auto other = std::make_unique<CompanyLock>(workspace.company().folder(), Access::Shared);
    // No answer and no steps are queued: the refusal must come before the December question and
    // before the form.
    workspace.openForm("beropen");
    EXPECT_TRUE(workspace.user.texts.last().contains("kizárólagos használatra"));

    other.reset();
    workspace.user.willAnswer(Answer::Yes);
    inNextDialog([](QWidget& form) { press(form, Qt::Key_Escape); });
    workspace.openForm("beropen");
    EXPECT_EQ(workspace.company().lock().access(), Access::Shared);
}

} // namespace
} // namespace zan::test
