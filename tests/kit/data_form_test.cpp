/*
 * Exercises DataForm through a small form of persons whose allowances follow the current person.
 * The tests act by keys, clicks and dialogs, then compare what the form shows, its row sets and
 * what the database holds. The fixture adds three employees before it shows the form, and several
 * tests rely on Ács Pál being the first and therefore the current row. The buttons have two roles:
 * while browsing, cmdAdd and cmdEdit start an edit; during an edit, cmdAdd saves and cmdEdit
 * cancels.
 */
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "kit/calculator.h"
#include "kit/data_form.h"
#include "kit/edit_windows.h"
#include "rows/berjogcm.h"
#include "rows/zankodszo.h"
#include "rows/zanpot.h"
#include "rows/zantovar.h"

namespace zan::test {
namespace {

/// Persons with their allowances.
class PersonForm : public DataForm {
public:
    explicit PersonForm(Workspace& workspace) : DataForm(workspace.windowContext(), workspace.db(), "proba", "Próba")
    {
        // The find test needs zan116 to stay out of this listing.
        persons.listing(&Zantovar::zan11, &Zantovar::zan12);
        // A new allowance takes over the key of the current person; without it the query of
        // `allowances` would not find the row again.
        allowances.following(persons).onNew([this](Zanpot& row) { row.zan11 = persons->zan11; });
        picbtns().searchBy({&Zantovar::zan12});

        auto [list, details] = body().split(1, 2);
        list.fill(racs("persons", persons).columns(field(&Zantovar::zan12)).readOnly());
        details.row(field(&Zantovar::zan11), field(&Zantovar::zan12).required());
        details.row(field(&Zantovar::zan116), szotar(&Zantovar::zan134));
        details.fill(
            racs("allowances", allowances).columns(field(&Zanpot::pot12), szojog(&Zanpot::pot11)).adding().deleting());
    }

    // These initialisers run before the constructor's body, which already uses both row sets.
    Rows<Zantovar>& persons =
        rows<Zantovar>([this] { return db().from<Zantovar>().orderBy(&Zantovar::zan12, Order::Hungarian); });
    // The lambda reads persons when it runs, so the query follows whichever person is current
    // then.
    Rows<Zanpot>& allowances =
        rows<Zanpot>([this] { return db().from<Zanpot>().where(&Zanpot::zan11, persons->zan11); });
};

class DataFormTest : public testing::Test {
protected:
    DataFormTest()
    {
        // The names are not added in alphabetical order, so the order seen in the tests comes from
        // the query.
        workspace.data.addEmployee("Zala Éva", 300'000);
        workspace.data.addEmployee("Ács Pál", 400'000);
        workspace.data.addEmployee("Csete Ödön", 500'000);
        form.show();
        // An ASSERT cannot be used in a constructor, as it returns from the function.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    Zantovar stored(const QString& name) { return db.from<Zantovar>().where(&Zantovar::zan12, name).first().value(); }

    TestWorkspace workspace;
    // Both this reference and the form depend on workspace and must be declared after it.
    Database& db = workspace.db();
    PersonForm form{workspace};
};

TEST_F(DataFormTest, SearchingAndArrowsMoveTheListAndFieldsTakeNoInputWhileBrowsing)
{
    // Hungarian order puts Á beside A; by plain character codes Ács Pál would come last.
    EXPECT_EQ(columnTexts(form, "persons", 0), (QStringList{"Ács Pál", "Csete Ödön", "Zala Éva"}));
    keys(form, "cs");
    EXPECT_EQ(form.persons->zan116, 500'000);
    press(form, Qt::Key_Down);
    EXPECT_EQ(form.persons->zan12, "Zala Éva");
    EXPECT_FALSE(control(form, "zan116").takesInput());
    // Zala Éva is the last row, so there is no next one to go to.
    EXPECT_FALSE(isPressable(form, "cmdNext"));
    picture(form, "kit-data-form");
}

TEST_F(DataFormTest, ARowAndItsChildRowsAreSavedOrCancelledTogether)
{
    // The first pass cancels and the second saves. Cancelling restores 400 000 and drops the
    // allowance, so both passes start alike, and the second leaves the one allowance that is
    // deleted below.
    for (const bool keep : {false, true}) {
        press(form, Qt::Key_F4);
        type(form, "zan116", "450000\n");
        doubleClick(form, "allowances");
        keys(form, "1200");
        click(form, keep ? "cmdAdd" : "cmdEdit");

        EXPECT_FALSE(form.isEditing());
        EXPECT_EQ(stored("Ács Pál").zan116, keep ? 450'000 : 400'000);
        EXPECT_EQ(db.from<Zanpot>().sum(&Zanpot::pot12), keep ? 1200 : 0);
        EXPECT_EQ(form.allowances.count(), keep ? 1 : 0);
    }

    control<Racs>(form, "allowances").focus();
    press(form, Qt::Key_Delete, Qt::ControlModifier);
    click(form, "cmdNext");
    EXPECT_FALSE(db.from<Zanpot>().exists());
}

TEST_F(DataFormTest, ARefusedValueKeepsTheFocusAndANewRowIsCurrentOnceSaved)
{
    click(form, "cmdAdd");
    keys(form, "9850101\n");
    EXPECT_EQ(focusedName(form), "zan11");
    EXPECT_TRUE(shown(form, "zan11").startsWith("9-850101"));

    type(form, "zan11", "1850101");
    // This press is a save, which is refused because the required zan12 is still empty; the focus
    // moves there.
    click(form, "cmdAdd");
    EXPECT_EQ(focusedName(form), "zan12");
    keys(form, "Bán Imre");
    press(form, Qt::Key_F2);
    EXPECT_EQ(stored("Bán Imre").zan11, "1850101");
    // Positions count from 0: Ács Pál, Bán Imre, Csete Ödön.
    EXPECT_EQ(form.persons.current(), 1);
}

TEST_F(DataFormTest, ClosingAsksAboutAnEditAndAnotherUsersChangeIsTold)
{
    click(form, "cmdEdit");
    type(form, "zan116", "1");
    // Another save changes a different field of the same row while the form's edit is still open.
    Zantovar theirs = stored("Ács Pál");
    theirs.zan53 = 6;
    db.save(theirs);

    workspace.user.willAnswer(Answer::Yes);
    press(form, Qt::Key_Escape);
    EXPECT_TRUE(workspace.user.texts.last().contains("másik felhasználó"));
    // The first attempt to save only tells of the other change and keeps the form open; the second
    // goes through.
    ASSERT_TRUE(form.isOpen());

    workspace.user.willAnswer(Answer::Yes);
    press(form, Qt::Key_Escape);
    EXPECT_FALSE(form.isOpen());
    // Both changes survive: 1 from this form and 6 from the other save, so the form's older zan53
    // was not written back.
    EXPECT_EQ(stored("Ács Pál").zan116, 1);
    EXPECT_EQ(stored("Ács Pál").zan53, 6);
}

TEST_F(DataFormTest, ADictionaryWithAGapShowsAndStoresItemsByNumber)
{
    const auto items = [&] { return db.from<Zankodszo>().where(&Zankodszo::kod1, "ZAN134"); };
    // With item 3 gone, item 4 stands one place earlier, so storing the place instead of the
    // number would give a wrong value.
    db.removeAll(items().where(&Zankodszo::kod2, 3));
    click(form, "cmdEdit");
    choose(form, "zan134", items().where(&Zankodszo::kod2, 4).first()->kod3);
    click(form, "cmdAdd");
    EXPECT_EQ(stored("Ács Pál").zan134, 4);
    EXPECT_EQ(shown(form, "zan134"), items().where(&Zankodszo::kod2, 4).first()->kod3);
}

TEST_F(DataFormTest, AFilteredTitleListOffersOnlyTitlesWithTheSameCharges)
{
    const auto addTitle = [&](int code, const char* name, bool jog22, bool jog31) {
        Berjogcm title;
        title.jog10 = code;
        title.jog11 = name;
        title.jog13 = 2;
        title.jog22 = jog22;
        title.jog31 = jog31;
        db.insert(title);
    };
    // The titles present so far would upset the count of lines below.
    db.eraseAll(db.from<Berjogcm>());
    addTitle(1, "nincs", false, false);
    addTitle(2, "eltérő", true, true);
    addTitle(3, "jelenlegi", true, false);
    addTitle(4, "egyező", true, false);
    int code = 3;
    DataForm titles(workspace.windowContext(), db, "jogcim", "Jogcím");
    titles.rows<Berjogcm>();
    titles.body().row(titles.szojogszurt(variable("code", code)));
    titles.show();

    // Title 2 differs from the current title 3 in jog31 alone, which is enough to leave it out;
    // title 4 agrees in both flags.
    EXPECT_THROW(choose(titles, "code", "eltérő"), Error);
    EXPECT_EQ(child<QComboBox>(titles, "code").count(), 3);
    choose(titles, "code", "egyező");
    EXPECT_EQ(code, 4);
}

TEST_F(DataFormTest, TheFindDialogFiltersOnColumnsThatTheListDoesNotRead)
{
    inNextDialog([](QWidget& dialog) {
        choose(dialog, "cboField1", "(zan116)");
        choose(dialog, "cboTest1", "legalább");
        // At least 400 000 lets through Ács Pál and Csete Ödön; the second condition, `öd` in the
        // name, leaves Csete Ödön and shows that case does not count.
        type(dialog, "txtValue1", "400 000");
        choose(dialog, "cboField2", "(zan12)");
        choose(dialog, "cboTest2", "tartalmazza");
        picture(dialog, "kit-find");
        type(dialog, "txtValue2", "öd\n");
    });
    click(form, "cmdFind");
    EXPECT_EQ(columnTexts(form, "persons", 0), QStringList{"Csete Ödön"});
    click(form, "cmdAll");

    // Lifting the filter has kept Csete Ödön current, so that is the row deleted.
    workspace.user.willAnswer(Answer::Yes);
    click(form, "cmdDelete");
    EXPECT_EQ(columnTexts(form, "persons", 0), (QStringList{"Ács Pál", "Zala Éva"}));
}

TEST_F(DataFormTest, TheRecordEditorChangesOnlyWhatItMay)
{
    Zantovar row = stored("Ács Pál");
    inNextDialog([](QWidget& editor) {
        EXPECT_FALSE(control(editor, "zan12").takesInput());
        type(editor, "zan116", "7");
        picture(editor, "kit-record");
        press(editor, Qt::Key_Escape);
    });
    // The predicate admits zan116 alone. Esc ends the editor, yet the 7 is kept and the call gives
    // true.
    EXPECT_TRUE(editRecord(form.context(), db, "Rekord", row, [](ColumnRef c) { return c == &Zantovar::zan116; }));
    EXPECT_EQ(row.zan116, 7);
}

TEST_F(DataFormTest, TheCalculatorIsExact)
{
    Calculator calculator(form.context());
    calculator.show();
    type(calculator, "txtDisplay", "163860*17,5%\n");
    picture(calculator, "kit-calculator");
    // 17,5% counts as 0,175, and 163 860 × 0,175 is 28 675,5 with no rounding error.
    EXPECT_EQ(shown(calculator, "txtDisplay"), "28675,5");
}

} // namespace
} // namespace zan::test
