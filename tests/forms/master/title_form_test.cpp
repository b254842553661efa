/*
 * The tests work the wage title form on its own and beside the parameter form. They cover how a
 * new or copied title gets its code, and which contribution rate each box shows for the year, the
 * half-year and the month in process. Rows are also written straight into the database while the
 * form is open, to stand for what someone else does meanwhile. Results are read back through
 * lastTitle, from the box captions and from the user's messages.
 */
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "kit/printing.h"
#include "rows/berjogcm.h"
#include "rows/zanparm.h"
#include "support/pdf_text.h"

namespace zan::test {
namespace {

Berjogcm lastTitle(const Database& db)
{
    // The title with the highest code counts as the last one. On an empty table value() throws,
    // which fails the test.
    return db.from<Berjogcm>().orderBy(&Berjogcm::jog10, Order::Descending).first().value();
}

void addTitle(Database& db, int code)
{
    db.append("berjogcm", {{{"jog10"}, {"jog11"}}, {{code, "másé"}}});
}

TEST(TitleForm, ANewTitleTakesItsCodeAtTheSaveAndSimplifiedEmploymentBearsNoEmployersCharge)
{
    TestWorkspace workspace;
    // Read before the form opens, so that it is the code a new title would get if nobody else
    // stored one.
    const int code = lastTitle(workspace.db()).jog10 + 1;
    Window& form = workspace.open("berjogcm");
    picture(form, "berjogcm");
    click(form, "cmdAdd");
    keys(form, "idénymunka\n");
    for (const char* box : {"jog14", "jog17", "jog22", "jog34"})
        click(form, box);
    // Choosing this after the clicks clears jog22 but leaves jog34 on, though both boxes were
    // ticked above.
    choose(form, "jog13", "egysz");
    // Another title takes the code while this one is still being typed. If the highest was 50, the
    // other gets 51 and the save must move on to 52.
    addTitle(workspace.db(), code);
    click(form, "cmdAdd");

    const Berjogcm title = lastTitle(workspace.db());
    EXPECT_EQ(title.jog10, code + 1);
    EXPECT_EQ(title.jog11, "idénymunka");
    EXPECT_EQ(title.jog18, 100);
    EXPECT_FALSE(title.jog14.isEmpty());
    EXPECT_TRUE(title.jog34 && !title.jog22);

    click(form, "cmdPrint");
    EXPECT_TRUE(pdfText(workspace.pdfFolder() + "/berjogcm.pdf").contains("idénymunka"));
}

TEST(TitleForm, ACopyIsStoredAtOnceButNeverAsCode99)
{
    TestWorkspace workspace;
    // With 97 taken the copy gets 98. The next code would be 99, so both buttons are refused in
    // the loop below.
    addTitle(workspace.db(), 97);
    Window& form = workspace.open("berjogcm", {.filter = "jog10= 2"});
    EXPECT_EQ(columnTexts(form, "titles", 1), QStringList{"alapbér"});
    workspace.user.willAnswer(Answer::Yes);
    click(form, "cmdCopy");
    keys(form, "elvetett név");
    // The second button gives up the typed name only. The copy was stored by cmdCopy already and
    // keeps the name it was copied with.
    click(form, "cmdEdit");
    EXPECT_EQ(lastTitle(workspace.db()).jog11, "alapbér");

    for (const char* button : {"cmdCopy", "cmdAdd"}) {
        click(form, button);
        EXPECT_TRUE(workspace.user.takeTexts().last().startsWith("Több jogcím nem vehető fel"));
    }
    EXPECT_EQ(lastTitle(workspace.db()).jog10, 98);
}

TEST(TitleForm, TheBoxesShowTheYearsRates)
{
    const struct {
        int year;
        const char* box;
        const char* rate;
    } cases[] = {{2011, "jog22", "24,0%"}, {2011, "jog61", " 1,0%"}, {2015, "jog22", "27,0%"},
                 {2015, "jog31", " 3,0%"}, {2025, "jog22", "13,0%"}, {2025, "jog34", "18,5%"}};
    for (const auto& [year, box, rate] : cases) {
        // The year is fixed when the workspace is made, so each case needs a new one.
        TestWorkspace workspace(year);
        EXPECT_EQ(shown(workspace.open("berjogcm"), box), rate) << year << box;
    }
}

TEST(TitleForm, TheBoxesOf2020ShowWhatTheHalfYearCharges)
{
    TestWorkspace workspace(2020);
    Window& form = workspace.open("berjogcm", {.filter = "jog10= 2"});
    const auto captions = [&form] {
        QStringList shownRates;
        for (const char* box : {"jog32", "jog31", "jog52", "jog62", "jog34"})
            shownRates << shown(form, box);
        return shownRates.join('|');
    };
    ASSERT_TRUE(control(form, "jog34").isOn());
    // Until July the four parts are shown one by one, and 10 + 3 + 4 + 1.5 gives the 18.5 that
    // jog34 shows alone from July.
    EXPECT_EQ(captions(), "10,0%| 3,0%| 4,0%| 1,5%|Nem") << "the four contributions until July";
    picture(form, "berjogcm2020");
    choose(form, "optFelev", "7.hótól");
    EXPECT_EQ(captions(), "Nem|Nem|Nem|Nem|18,5%");

    choose(form, "optFelev", "1.hótól");
    click(form, "cmdEdit");
    // Switching jog34 off takes its four parts with it, while the click on jog32 below brings back
    // that one part alone.
    click(form, "jog34");
    EXPECT_EQ(captions(), "Nem|Nem|Nem|Nem|Nem");
    click(form, "jog32");
    EXPECT_EQ(captions(), "10,0%|Nem|Nem|Nem|Nem");
    // Gives the edit up, so the window opened below finds the title with jog34 on as stored.
    click(form, "cmdEdit");

    // A clerk who is not shown the choice sees what the month in process charges.
    workspace.state().ho = 9;
    Window& later = workspace.open("berjogcm", {.filter = "jog10= 2"});
    EXPECT_EQ(shown(later, "jog34"), "18,5%");
    EXPECT_EQ(shown(later, "jog32"), "Nem");
}

TEST(TitleForm, TheBoxesFollowRatesChangedInAnotherWindow)
{
    TestWorkspace workspace;
    Window& form = workspace.open("berjogcm");
    Window& parameters = workspace.open("zanparm");
    click(parameters, "cmdEdit");
    type(parameters, "txtPar_tb1", "12\n");
    click(parameters, "cmdAdd");
    form.activateWindow();
    // The activation has to be delivered before the caption is read, because the form takes up the
    // new rate when it becomes active again.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(form, "jog22"), "12,0%");
}

TEST(TitleForm, APreferentialRateMustStayBelowTheGeneralOne)
{
    TestWorkspace workspace;
    workspace.db().setAll(workspace.db().from<Berjogcm>(), &Berjogcm::jog13, 7);
    workspace.db().setAll(workspace.db().from<Zanparm>(), &Zanparm::par_termk, 15);
    Window& form = workspace.open("berjogcm");
    click(form, "cmdEdit");
    // The rate equals the general one set above, the edge of the rule: 15 is not below 15, so it
    // is refused and the box goes back to 0.
    type(form, "jog43", "15\n");
    EXPECT_EQ(workspace.user.texts.last(),
              "Ezt csak akkor kell megadni, ha 15%-nál kisebb használható a rendelet szerint");
    EXPECT_EQ(control(form, "jog43").number(), 0);
}

} // namespace
} // namespace zan::test
