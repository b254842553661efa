/*
 * Checks the form "berrogz", in which the totals of a month are typed by hand for an employee or a
 * contractor. Each test builds its own workspace, works the form through clicks and keys, and
 * counts or reads the stored rows with a query. The common thread is when a row comes into being:
 * on saving, and not on opening or editing. The last test follows the labels, which depend on the
 * year the workspace is made for.
 */
#include "core/format.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "payroll/rules/open_months.h"
#include "rows/beralk.h"
#include "rows/berall.h"
#include "rows/bernap.h"

namespace zan::test {
namespace {

TEST(TotalsForm, MakesAnEmployeesRowOnlyWhenItIsSaved)
{
    TestWorkspace workspace;
    const Zantovar anna = workspace.data.addEmployee("Alma Anna");
    Zantovar gone = workspace.data.plainEmployee("Abai Régi");
    // Left before the year shown, so the list must leave this employee out; the row is inserted by
    // hand because the date has to be set first.
    gone.zan44 = {2024, 12, 31};
    workspace.db().insert(gone);
    // A query and not a result: each exists(), first() or count() below looks at the table as it
    // is at that moment.
    const auto totals = workspace.db().from<Berall>();

    Window& form = workspace.open("berrogz");
    EXPECT_EQ(columnTexts(form, "Racs1", 1), QStringList{"Alma Anna"});
    EXPECT_EQ(shown(form, "ho_13"), "");
    click(form, "cmdEdit");
    // The second click leaves the editing again, and no empty row may remain from it.
    click(form, "cmdEdit");
    EXPECT_FALSE(totals.exists());

    type(form, "spBer12", "5\n");
    click(form, "cmdEdit");
    EXPECT_FALSE(control(form, "spBer12").takesInput());
    // The keys go to whichever box has the focus: editing starts in ho_13, and Enter moves on to
    // ho_14, which gets the 7.
    keys(form, "123456\n7\n");
    picture(form, "berrogz");
    click(form, "cmdAdd");
    const Berall stored = totals.first().value();
    EXPECT_EQ(stored.all11 + stored.ho_00, anna.zan11 + "05");
    EXPECT_EQ(stored.ho_13, 123'456);
    EXPECT_EQ(stored.ho_14, 7);
    EXPECT_FALSE(isPressable(form, "cmdDelete"));
    EXPECT_EQ(workspace.ho(), 5);

    type(form, "spBer12", "6\n");
    click(form, "cmdEdit");
    // Plays a payroll run that stores the same month while the form is still editing a row it
    // believes to be new. Saving must end with two rows, months "05" and "06", and not with a
    // second "06".
    Berall computedMeanwhile = unstoredCopy(stored);
    computedMeanwhile.ho_00 = "06";
    workspace.db().insert(computedMeanwhile);
    click(form, "cmdAdd");
    EXPECT_EQ(totals.count(), 2);
    click(form, "cmdEdit");
}

TEST(TotalsForm, StoresNoTotalsOfAClosedMonth)
{
    TestWorkspace workspace;
    workspace.data.addEmployee("Alma Anna");
    Database& db = workspace.db();
    db.setAll(db.from<Bernap>().where(&Bernap::honap, "05"), &Bernap::hozar, true);

    Window& form = workspace.open("berrogz");
    type(form, "spBer12", "5\n");
    click(form, "cmdEdit");
    keys(form, "123456\n");
    // Editing is let through even though the month is closed; the refusal comes on saving, and
    // nothing is written.
    click(form, "cmdAdd");
    EXPECT_EQ(workspace.user.lastText(), closedMonthText);
    EXPECT_FALSE(db.from<Berall>().exists());
}

TEST(TotalsForm, AContractorHasOnlyOccasionalTotals)
{
    TestWorkspace workspace;
    workspace.data.addEmployee();
    const Zanalk contractor = workspace.data.addContractor();
    const auto totals = workspace.db().from<Beralk>();

    Window& form = workspace.open("berrogz");
    // From here the form works on the contractors' table, Beralk, and the monthly option is
    // locked.
    choose(form, "optÁllandó", "Megbízott");
    EXPECT_FALSE(control(form, "optHavi").takesInput());
    EXPECT_FALSE(isPressable(form, "cmdDelete"));
    click(form, "cmdEdit");
    EXPECT_EQ(control(form, "ho_19").labelText(), "Forrásadós jövedelmek");
    type(form, "ho_19", "80000\n");
    click(form, "cmdAdd");
    picture(form, "berrogz_contractor");
    EXPECT_EQ(totals.first().value().all11, contractor.alk11);
    EXPECT_EQ(totals.first().value().ho_19, 80'000);

    workspace.user.willAnswer(Answer::Yes);
    click(form, "cmdDelete");
    EXPECT_FALSE(totals.exists());
    form.close();
    // Closing the form leaves the contractor chosen in the shared state, for whichever form opens
    // next.
    EXPECT_EQ(workspace.state().cAzon, contractor.alk11);
}

TEST(TotalsForm, LabelsFollowTheYear)
{
    // The years stand on both sides of a change: ho_17 is renamed between 2013 and 2014, ho_24
    // between 2021 and 2022. A label taken from the wrong side fails with its year in the message.
    const std::tuple<int, const char*, QString> cases[] = {
        {2013, "ho_17", "Adókedvezmény nyugdíjpénztári bef.után"},
        {2013, "ho_15", "Adójóváírási kedvezmény"},
        {2014, "ho_17", "Pénzbeli eg.bizt.járulék családi járulékkedv."},
        {2014, "ho_21", "Term. eg.bizt.járulék családi járulékkedvezm."},
        {2021, "ho_24", "Adóalap korrigált (TB-járulékkal növ.)"},
        {2022, "ho_24", "Adóalap csökkentés 25 év alattinak"},
    };
    for (const auto& [year, column, label] : cases) {
        TestWorkspace workspace(year);
        workspace.data.addEmployee();
        Window& form = workspace.open("berrogz");
        click(form, "cmdEdit");
        EXPECT_EQ(control(form, column).labelText(), label) << year;
        click(form, "cmdEdit");
    }
}

} // namespace
} // namespace zan::test
