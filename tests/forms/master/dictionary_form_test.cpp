/*
 * Exercises the dictionary form, in which Zankod rows are the dictionaries and Zankodszo rows
 * their numbered items, joined by kod1. The tests cover adding, deleting, editing within the
 * limits of each dictionary, printing and exporting. The helpers read the rows afresh from the
 * database, so their results can be compared with what the form shows.
 */
#include "files/dbase.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "kit/printing.h"
#include "kit/racs.h"
#include "rows/zankod.h"
#include "rows/zankodszo.h"
#include "rows/zantovar.h"
#include "support/pdf_text.h"

namespace zan::test {
namespace {

class DictionaryFormTest : public testing::Test {
protected:
    // Finds the grid row by the dictionary's name, because the first column shows kod3 and not the
    // code.
    Window& openOn(const QString& code)
    {
        Window& form = workspace.open("zankod");
        const int row = int(columnTexts(form, "dictionaries", 0).indexOf(dictionary(code).kod3));
        control<Racs>(form, "dictionaries").goTo(row, 0);
        return form;
    }
    // The key is the dictionary's code and an item number, as in ZAN49; 2. Opened this way, the
    // form lists that one item.
    Window& openOnItem(const QString& key) { return workspace.open("zankod", {.key = key}); }

    Zankod dictionary(const QString& code) { return db.from<Zankod>().where(&Zankod::kod1, code).first().value(); }
    Query<Zankodszo> items(const QString& code) { return db.from<Zankodszo>().where(&Zankodszo::kod1, code); }
    Zankodszo item(const QString& code, int number)
    {
        return items(code).where(&Zankodszo::kod2, number).first().value();
    }

    TestWorkspace workspace;
    Database& db = workspace.db();
};

TEST_F(DictionaryFormTest, AnItemIsAddedUnderANumberStillFreeDeletedAndBroughtBack)
{
    const int counter = dictionary("ZAN48").kod2;
    // The next number is one above the item count, which is what the form would give if nobody
    // else added an item.
    const int number = int(items("ZAN48").count()) + 1;
    Window& form = openOn("ZAN48");
    click(form, "cmdAdd");
    keys(form, "Raktár");
    // Another user takes the number while the form is still editing, so the save has to move on to
    // number + 1.
    db.append("zankodszo", {{{"kod1"}, {"kod2"}, {"kod3"}}, {{"ZAN48", number, "Másé"}}});
    click(form, "cmdAdd");
    EXPECT_EQ(item("ZAN48", number + 1).kod3, "Raktár");
    EXPECT_EQ(dictionary("ZAN48").kod2, counter + 1);

    workspace.user.willAnswer(Answer::Yes);
    click(form, "cmdDelete");
    // The original number - 1 items and the other user's one remain.
    EXPECT_EQ(items("ZAN48").count(), number);
    EXPECT_EQ(dictionary("ZAN48").kod2, counter);

    // The first click starts a new item with the deleted text already in it, and the second stores
    // it.
    click(form, "cmdAdd");
    click(form, "cmdAdd");
    EXPECT_EQ(item("ZAN48", number + 1).kod3, "Raktár");
}

// Answering No returns to the text, and answering Yes gives up the new item.
TEST_F(DictionaryFormTest, AnEmptyTextIsRefusedAndYesDropsTheNewItem)
{
    const qint64 count = items("ZAN48").count();
    Window& form = openOn("ZAN48");
    click(form, "cmdAdd");
    workspace.user.willAnswer(Answer::No);
    click(form, "cmdAdd");
    EXPECT_EQ(focusedName(form), "kod3");
    workspace.user.willAnswer(Answer::Yes);
    keys(form, "\n");
    // Lets the queued events run, so that the form has left editing before it is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.isEditing());
    EXPECT_EQ(columnTexts(form, "items", 0).size(), count);
}

TEST_F(DictionaryFormTest, AJobInUseKeepsItsTextAndItsWageAndPassesOnItsFeor)
{
    workspace.data.addEmployee("Ács Pál", 400'000);
    // Gives the employee job 2, which makes that item one in use: its text is skipped and it
    // cannot be deleted.
    db.setAll(db.from<Zantovar>(), &Zantovar::zan49, 2);
    Window& form = openOnItem("ZAN49; 2");
    EXPECT_EQ(columnTexts(form, "items", 0), QStringList{"2"});
    EXPECT_FALSE(isPressable(form, "cmdAdd") || isPressable(form, "cmdDelete"));

    click(form, "cmdEdit");
    EXPECT_EQ(focusedName(form), "txtFeor");
    keys(form, "9876\n450000\nb\n");
    picture(form, "zankod");
    // Agrees to pass the new occupation code on to the employees who have this job.
    workspace.user.willAnswer(Answer::Yes);
    click(form, "cmdAdd");
    EXPECT_EQ(item("ZAN49", 2).kod41, "450000");
    EXPECT_EQ(shown(form, "txtFoglEu"), "B");
    EXPECT_EQ(db.from<Zantovar>().first()->zan51, "9876");

    click(form, "cmdEdit");
    type(form, "txtBer", "12\n");
    click(form, "cmdAdd");
    // The letter is packed behind the wage: 12 and B are stored as 12B, whereas the six digits of
    // 450000 stood alone in kod41.
    EXPECT_EQ(item("ZAN49", 2).kod41, "12B");
}

// kod42 holds txtStat followed by txtAlkmin. An empty first part is written as x, giving x110,
// while 25 and the 21 picked from the list give 2521.
TEST_F(DictionaryFormTest, AnEmploymentQualityPacksItsTwoCodes)
{
    Window& form = openOnItem("ZAN46; 2");
    click(form, "cmdEdit");
    type(form, "txtAlkmin", "110\n");
    type(form, "txtStat", "\t");
    click(form, "cmdAdd");
    EXPECT_EQ(item("ZAN46", 2).kod42, "x110");

    click(form, "cmdEdit");
    inNextDialog([](QWidget& list) {
        keys(list, "egyéni");
        picture(list, "kodlista");
        keys(list, "\n");
    });
    click(form, "cmd_txtAlkmin");
    type(form, "txtStat", "25\n");
    click(form, "cmdAdd");
    EXPECT_EQ(item("ZAN46", 2).kod42, "2521");
}

TEST_F(DictionaryFormTest, OfAFixedDictionaryAtMostTheAttributesChange)
{
    EXPECT_FALSE(isPressable(openOnItem("ZAN132; 2"), "cmdEdit"));

    Window& form = openOn("ZAN134");
    // Rows count from zero, so row 3 is item 4.
    control<Racs>(form, "items").goTo(3, 1);
    EXPECT_FALSE(isPressable(form, "cmdAdd") || isPressable(form, "cmdDelete"));
    click(form, "cmdEdit");
    keys(form, "15");
    click(form, "cmdAdd");
    EXPECT_EQ(item("ZAN134", 4).kod41, "15");
}

TEST_F(DictionaryFormTest, PrintsAndExportsTheListedDictionaries)
{
    Window& form = openOnItem("ZAN134; 2");
    click(form, "chkPreview");
    click(form, "cmdPrint");
    const QString text = pdfText(workspace.pdfFolder() + "/zankod.pdf");
    // Item 4 is printed although the form was opened on item 2: the whole dictionary is listed,
    // and no other one.
    EXPECT_TRUE(text.contains(item("ZAN134", 4).kod3));
    EXPECT_FALSE(text.contains("ZAN49"));

    const QString folder = workspace.installation().folder();
    // The files are asked for in this order, first the one for the dictionaries and then the one
    // for their items.
    pickNext(folder + "/fej.dbf");
    pickNext(folder + "/elemek.dbf");
    rightClick(form, "cmdPrint");
    EXPECT_EQ(readDbase(folder + "/fej.dbf").rows.size(), 1U);
    EXPECT_EQ(std::ssize(readDbase(folder + "/elemek.dbf").rows), items("ZAN134").count());
}

} // namespace
} // namespace zan::test
