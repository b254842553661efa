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
    EXPECT_EQ(workspace.db().from<Zantovar>().count(), workspace.data.db().from<Zantovar>().count());
    EXPECT_FALSE(workspace.db().from<Zanalk>().exists());
    EXPECT_EQ(service.size(), 1U);
    EXPECT_EQ(parameters.size(), 1U);
}

TEST(YearOpeningForm, NeedsTheCompanyAloneAndSharesItAgainWhenCancelled)
{
    TestWorkspace workspace;
    auto other = std::make_unique<CompanyLock>(workspace.company().folder(), Access::Shared);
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
