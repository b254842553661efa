/*
 * Each test opens its own TestWorkspace, seeds the rows it needs and works the master forms by
 * clicks and typed text. The outcome is then judged by the messages the user got, the rows stored
 * in the database and the text of the printed PDF. A typed value ends in a newline, which makes
 * the form take it and check it before the next step.
 */
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "rows/feladas.h"
#include "rows/zanalk.h"
#include "rows/zanatut.h"
#include "support/pdf_text.h"

namespace zan::test {
namespace {

TEST(PayeeForm, APayeeHasAValidAccountAndEitherADeductionKindOrAnObligation)
{
    TestWorkspace workspace;
    Window& form = workspace.open("zanatucim");
    click(form, "cmdAdd");
    keys(form, "V001\nVégrehajtó Iroda\n");
    type(form, "atu15", "11773016-11111019\n");
    // With the weights 9, 7, 3, 1 of Hungarian account numbers the second group sums to 41, no
    // multiple of ten, so the focus stays. The 11111018 typed next sums to 40 and is taken.
    EXPECT_EQ(focusedName(form), "atu15");
    type(form, "atu15", "11773016-11111018\n");
    choose(form, "atu32", "rehab");
    choose(form, "optAtu31", "Negyedéves");
    EXPECT_FALSE(control(form, "atu35").isWanted());
    choose(form, "atu17", "letiltás");
    // The kind chosen just before makes atu35 wanted again and drops the quarterly choice, hence
    // the empty atu31 below. The decimal comma is read as 2.5.
    type(form, "atu35", "2,5\n");
    picture(form, "zanatucim");
    click(form, "cmdAdd");

    const Zanatut payee = workspace.db().from<Zanatut>().where(&Zanatut::atu11, "V001").first().value();
    EXPECT_EQ(payee.atu32, 1);
    EXPECT_EQ(payee.atu31, "");
    EXPECT_EQ(payee.atu35, 2.5_n);
    click(form, "cmdPrint");
    EXPECT_TRUE(pdfText(workspace.pdfFolder() + "/zanatut.pdf").contains("Végrehajtó Iroda"));
}

TEST(MasterForms, AnAccountThatFailsTheCheckIsRefusedWhereItIsTyped)
{
    TestWorkspace workspace;
    workspace.db().append("zanatut", {{{"atu11"}, {"atu12"}}, {{"V001", "Végrehajtó Iroda"}}});
    workspace.data.addContractor();
    // The contractor's box takes digits alone; the payee's takes any text.
    const struct {
        const char* form;
        QString field, typed, message;
    } cases[] = {
        {"zanatucim", "atu15", "11773016-11111112", "A bankszámla szám érvénytelen (hiba a 9-16. jegyben) !"},
        {"zanatucim", "atu15", "ABCDEFGH-IJKLMNOP", "A bankszámla szám érvénytelen (hiba az 1-8. jegyben) !"},
        {"zanatucim", "atu15", "11773016", "A bankszámla szám érvénytelen (hibás hossz) !"},
        {"zanalk", "alk33", "1177301611111112", "A bankszámla szám érvénytelen (hiba a 9-16. jegyben) !"},
        {"zanalk", "alk33", "2177301611111111", "A bankszámla szám érvénytelen (hiba az 1-8. jegyben) !"},
        {"zanalk", "alk33", "11773016", "A bankszámla szám érvénytelen (hibás hossz) !"},
    };
    for (const auto& [name, field, typed, message] : cases) {
        SCOPED_TRACE((field + " " + typed).toStdString());
        Window& form = workspace.open(name);
        click(form, "cmdEdit");
        type(form, field, typed + '\n');
        EXPECT_EQ(workspace.user.lastText(), message);
        EXPECT_EQ(focusedName(form), field);
        // Queued before close(), which asks whether to save. Even after this Yes the refused
        // number must not reach the row, as the two checks after the loop show.
        workspace.user.willAnswer(Answer::Yes); // to save what was typed on closing
        form.close();
    }
    EXPECT_EQ(workspace.db().from<Zanatut>().where(&Zanatut::atu11, "V001").first()->atu15, "");
    EXPECT_EQ(workspace.db().from<Zanalk>().first()->alk33, "");
}

TEST(PayeeForm, TheTransferCardRunsToTheLastLiabilityAndIsRegisteredOnce)
{
    TestWorkspace workspace;
    // Amounts stand in January and September alone, so the card runs to 202509 and its total is
    // 100 + 23 = 123.
    workspace.db().append("zanatut", {{{"atu12"}, {"jan30"}, {"sep30"}}, {{"Pénztár", 100, 23}}});
    Window& form = workspace.open("zanatucim");
    click(form, "chkAtutkart");
    // The same print is asked for twice: the first run registers the document, the second finds it
    // and reports so, which leaves a single Feladas row.
    for (const char* ending : {"feladásra előkészítve", "már korábban feladva"}) {
        click(form, "cmdPrint");
        EXPECT_TRUE(workspace.user.texts.last().startsWith("202509 hónapig Átutalási karton\n("));
        EXPECT_TRUE(workspace.user.texts.last().endsWith(ending));
    }
    const std::vector<Feladas> documents = workspace.db().from<Feladas>().all();
    ASSERT_EQ(documents.size(), 1U);
    const QString text = pdfText(documents.front().pdf_fajl);
    EXPECT_TRUE(text.contains("123") && !text.contains("NAV"));
}

} // namespace
} // namespace zan::test
