/*
 * Tests the parameter form: its pay calculator, the yearly rates, the tax bands and the working
 * calendar. Most tests go through the fixture, whose open helper sets the form pointer that the
 * other helpers use. Data that the form loads when it opens is therefore changed in the database
 * beforehand. As in the other master forms, cmdEdit starts or abandons editing and cmdAdd saves,
 * after which the stored rows are read back. Expected amounts follow from the 2025 rates unless a
 * test changes the rates or the year.
 */
#include "core/safe_file.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "kit/calculator.h"
#include "kit/racs.h"
#include "payroll/master/calendar_editing.h"
#include "payroll/rules/open_months.h"
#include "rows/adotabla.h"
#include "rows/berjogcm.h"
#include "rows/zanparm.h"
#include "support/pdf_text.h"

#include <QHeaderView>
#include <QTableView>

namespace zan::test {
namespace {

class ParameterForm : public testing::Test {
protected:
    Database& db() { return workspace.db(); }
    // Has to run before any helper that uses form. Page 0 has the calculator, 1 the rates and 2
    // the calendar.
    void open(int page = 0)
    {
        form = &workspace.open("zanparm");
        control<Pages>(*form, "pages").setCurrent(page);
    }
    // Drops the no-break spaces that group the digits, so amounts compare as plain numbers.
    QString amount(const QString& name) { return shown(*form, name).remove(u'\u00a0'); }

    /// The text of the PDF that the layout has made.
    QString printed(const QString& layout)
    {
        const QDir folder(workspace.pdfFolder());
        const QString path = folder.filePath(layout + ".pdf");
        // When the variable names a folder, the PDF is also copied there for viewing. QFile::copy
        // does not overwrite, so a copy that is already there stays as it was.
        if (const QString pictures = qEnvironmentVariable("ZANTOVAR_PICTURES"); !pictures.isEmpty())
            QFile::copy(path, pictures + '/' + layout + ".pdf");
        return pdfText(path);
    }

    // Replaces the stored bands before the form loads them, and leaves the form in editing. The
    // four numbers are the lower limit, the upper limit, the rate and the tax due on everything
    // below the band.
    void editBands(const std::vector<std::array<int, 4>>& bands)
    {
        db().eraseAll(db().from<Adotabla>());
        for (const auto& [from, to, rate, taxBelow] : bands) {
            Adotabla band;
            band.tbl11 = from;
            band.tbl12 = to;
            band.tbl13 = rate;
            band.tbl14 = taxBelow;
            db().insert(band);
        }
        open();
        click(*form, "cmdEdit");
    }
    // Saves first, then gives each stored band as one line in the same order of fields, such as 1
    // 5000000 17 0.
    QStringList savedBands()
    {
        click(*form, "cmdAdd");
        QStringList bands;
        for (const Adotabla& b : db().from<Adotabla>().all())
            bands << QStringList{b.tbl11.toString(), b.tbl12.toString(), b.tbl13.toString(), b.tbl14.toString()}.join(
                ' ');
        return bands;
    }
    void typeIn(const QString& grid, int row, int column, const QString& text)
    {
        // A failed ASSERT_TRUE returns from this helper and not from the test; it is the reason
        // the function has to be void.
        ASSERT_TRUE(control<Racs>(*form, grid).goTo(row, column));
        keys(*form, text);
    }

    // Builds the calendar from the database at each call, so it shows stored values and not those
    // of the grid.
    Bernap month(int number) { return Calendar(db(), 2025).month(number); }
    // The header tells the day but not the month, so the month's row is made current first. Day 1
    // is in column 4, hence 3 + day, and the click lands in the middle of that section.
    void doubleClickDay(int month, int day)
    {
        control<Racs>(*form, "naptar").goTo(month - 1, 0);
        QHeaderView* header = child<QTableView>(*form, "naptar").horizontalHeader();
        const QPoint at(header->sectionViewportPosition(3 + day) + header->sectionSize(3 + day) / 2, 8);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    TestWorkspace workspace;
    ScriptedPrompter& user = workspace.user;
    Window* form = nullptr;
};

// Gross to net, net to gross and the yearly view have to agree with each other.
TEST_F(ParameterForm, CalculatesBothWaysAndForAYear)
{
    open();
    keys(*form, "290800\n");
    // 15 % tax and an 18.5 % contribution leave 66.5 %: 290 800 × 0.665 = 193 382. The employer's
    // cost adds 13 %, which gives 328 604.
    EXPECT_EQ(amount("netto"), "193382");
    EXPECT_EQ(amount("osszberktg"), "328604");
    picture(*form, "zanparm1");
    EXPECT_LE(form->height(), 640);

    type(*form, "txtTol", "100000\n300000\n5000\n");
    choose(*form, "optAdó", "Éves adó");
    // Twelve times 290 800. The upper limit of the range is multiplied likewise, from 300 000 to 3
    // 600 000, while the step becomes 50 000.
    EXPECT_EQ(amount("brutto"), "3489600");
    EXPECT_EQ(amount("txtIg") + ' ' + amount("txtStep") + ' ' + amount("chkHavi"), "3600000 50000 Éves");
    choose(*form, "optAdó", "Havi");

    // The way back: 199 500 / 0.665 = 300 000.
    type(*form, "netto", "199500\n");
    EXPECT_EQ(amount("brutto"), "300000");
    type(*form, "netto", "0\n");
    EXPECT_EQ(amount("szja"), "0");
    // The right click puts the minimum wage back, as the net amount of 290 800 shows.
    rightClick(*form, "brutto");
    EXPECT_EQ(amount("netto"), "193382");
    // The gross amount found from a net one is entered again, and must lead back to the same net
    // amount.
    type(*form, "netto", "193382\n");
    type(*form, "brutto", amount("brutto") + '\n');
    EXPECT_EQ(amount("netto"), "193382");
}

TEST_F(ParameterForm, TakesAllowancesTheTitleAndThePocketCalculator)
{
    // With this date the allowance offered is the one valid from July, as the question's text
    // confirms.
    workspace.today = FixedClock(Date(2025, 6, 1));
    db().setAll(db().from<Berjogcm>().where(&Berjogcm::jog10, 25), &Berjogcm::jog24, true);
    const auto& titleForm = workspace.stub("berjogcm");
    open();
    click(*form, "chkPar_csk");
    user.willAnswer(Answer::Yes);
    type(*form, "txtPar_gyer", "1\n");
    EXPECT_EQ(user.lastText(), "2025.07.01-től      15000?");
    EXPECT_EQ(focusedName(*form), "txtPar_gyk");
    type(*form, "brutto", "300000\n");
    // 300 000 × 0.665 = 199 500, and the allowance of 15 000 for one child is added to it.
    EXPECT_EQ(amount("netto"), "214500");

    // The title form is a stub that records how it was opened, so its caption and filter can be
    // checked without showing it.
    click(*form, "cmdJogcim");
    ASSERT_EQ(titleForm.size(), 1u);
    EXPECT_EQ(titleForm[0].title + ';' + titleForm[0].filter, "Alapbér jogcím beállításai;jog10= 2");
    choose(*form, "cboJogcim", "kiegészítő tevékenység");
    EXPECT_EQ(control(*form, "szocado").labelText(), "Eü.szolg.járulék:");

    type(*form, "netto", "0\n");
    // The pocket calculator hands over its result, and the gross field takes it when it receives
    // the focus.
    Calculator::takeOver(123'000, *form);
    control(*form, "brutto").focus();
    EXPECT_EQ(amount("brutto"), "123000");
}

TEST_F(ParameterForm, ListsTheGrossPayTable)
{
    open();
    click(*form, "cmdPrint");
    // Without a range there is nothing to list, and the form says so instead of opening the
    // dialog.
    EXPECT_EQ(user.takeTexts(), QStringList{"Hiányos paraméterezés: nincs mit listázni !"});

    type(*form, "txtTol", "100000\n300000\n50000\n");
    const QTemporaryDir folder;
    inNextDialog([&](QWidget& dialog) {
        EXPECT_TRUE(dialog.windowTitle().startsWith("2025. évi részletes havi bér- és adótábla"));
        choose(dialog, "cboTipus", "TXT - szövegfájl tagolt");
        type(dialog, "txtFile", folder.filePath("tabla"));
        click(dialog, "cmdOk");
    });
    click(*form, "cmdPrint");
    EXPECT_EQ(user.lastText(), "Export kész !");
    EXPECT_TRUE(readFile(folder.filePath("tabla.txt"))
                    .endsWith("300000,45000,0,45000,0,0,0,55500,199500,300000,39000,0,339000\r\n"));

    // Esc in the export dialog does not cancel the listing: the table is printed as a PDF instead.
    inNextDialog([](QWidget& dialog) { press(dialog, Qt::Key_Escape); });
    click(*form, "cmdPrint");
    EXPECT_TRUE(printed("adotabla2").contains("300 000 45 000 0 45 000 55 500 199 500 39 000 0 339 000"));

    // The form is closed before the rate changes, so that the next open loads it. With 16 the
    // other layout, adotabla, is printed.
    form->close();
    db().setAll(db().from<Zanparm>(), &Zanparm::par_adojov, 16);
    open();
    type(*form, "txtTol", "300000\n300000\n1\n");
    inNextDialog([](QWidget& dialog) { press(dialog, Qt::Key_Escape); });
    click(*form, "cmdPrint");
    EXPECT_TRUE(printed("adotabla").contains("Nyug.bizt."));
}

TEST_F(ParameterForm, SavedRatesCountAtOnceAndAreMarkedOnTheSheet)
{
    // The stored row starts in March, and opening the form must bring it back to 1 January.
    db().setAll(db().from<Zanparm>(), &Zanparm::par_modat, Date(2025, 3, 1));
    open(1);
    EXPECT_EQ(db().from<Zanparm>().all().front().par_modat, Date(2025, 1, 1));
    picture(*form, "zanparm2");
    EXPECT_EQ(widgetNamed(*form, "cmdRun").toolTip(), "Frissítés az adatkönyvtárakban is");

    click(*form, "cmdEdit");
    EXPECT_FALSE(isPressable(*form, "cmdRun"));
    type(*form, "txtPar_nyug3", "30\n");
    // The second press abandons the edit, so the typed 30 gives way to the stored 18,5.
    click(*form, "cmdEdit");
    EXPECT_EQ(shown(*form, "txtPar_nyug3"), "18,5");

    click(*form, "cmdEdit");
    type(*form, "txtPar_minber", "300000\n");
    type(*form, "txtPar_nyug3", "20\n");
    // The calculator does not accept the focus while the rates are being edited, and a message
    // tells to finish that first.
    EXPECT_FALSE(control(*form, "brutto").focus());
    EXPECT_TRUE(user.said("azután kérhet új kalkulációt"));
    click(*form, "cmdAdd");
    click(*form, "cmdPrint");
    const QString sheet = printed("zanparm");
    EXPECT_TRUE(sheet.contains("minimálbér (Ft/hó): 290800 -> 300000")) << sheet.toStdString();
    // One arrow for each changed rate: the minimum wage and the contribution.
    EXPECT_EQ(sheet.count("->"), 2);

    user.willAnswer(Answer::No);
    click(*form, "cmdRun");
    EXPECT_EQ(user.lastText(), "Minden cégnél módosítsuk az adóévi paramétereket?");
    type(*form, "brutto", "100000\n");
    // The saved 20 % is already in use: 100 000 - 15 000 - 20 000 = 65 000.
    EXPECT_EQ(amount("netto"), "65000");
    EXPECT_FALSE(isPressable(*form, "cmdRun"));
}

TEST(ParameterFormOf2011, TheMinimumBaseGoesWithTheLoadedValidityRow)
{
    TestWorkspace workspace(2011);
    // A copy without the identity of the stored row is needed, as it is inserted as a second
    // validity row beside the first.
    Zanparm later = unstoredCopy(workspace.db().from<Zanparm>().all().front());
    later.par_modat = Date(2011, 12, 1);
    workspace.db().insert(later);
    auto& form = workspace.open("zanparm");
    keys(form, "100000\n");
    // The minimum base is twice the minimum wage, which both validity rows share.
    EXPECT_EQ(control(form, "minjaralap").number(), 2 * later.par_minber);
    picture(form, "zanparm2011");

    control<Pages>(form, "pages").setCurrent(1);
    click(form, "cmdEnd");
    EXPECT_EQ(shown(form, "txtPar_modat"), "2011.12.01");
    click(form, "cmdEdit");
    click(form, "cmdAdd");
    EXPECT_FALSE(control(form, "chkBejel").isWanted());
    EXPECT_TRUE(control(form, "chkBejel").isOn());
}

TEST(ParameterFormOf2020, TheCalculatorChargesTheContributionsOfTheLoadedValidityRow)
{
    TestWorkspace workspace(2020);
    auto& form = workspace.open("zanparm");
    // Gives pension, health, combined contribution and net pay in one line, so that a single
    // comparison covers all four.
    const auto contributions = [&form] {
        type(form, "brutto", "300000\n");
        QStringList amounts;
        for (const char* name : {"nyug", "eugy", "mvjar", "netto"})
            amounts << control(form, name).number().toString();
        return amounts.join(' ');
    };
    // The January row splits the contribution into 10 % and 8.5 %, 30 000 + 25 500 = 55 500. From
    // July it is one amount of 55 500. The net pay is 199 500 both times, so the separate fields
    // are what tells the rows apart.
    EXPECT_EQ(contributions(), "30000 25500 0 199500") << "the base pay's title, flagged for July";

    control<Pages>(form, "pages").setCurrent(1);
    click(form, "cmdEnd");
    EXPECT_EQ(shown(form, "txtPar_modat"), "2020.07.01");
    click(form, "cmdEdit");
    click(form, "cmdAdd");
    control<Pages>(form, "pages").setCurrent(0);
    EXPECT_EQ(contributions(), "0 0 55500 199500");
}

TEST_F(ParameterForm, BandsStayContiguous)
{
    editBands({{1, 1'900'000, 18, 0}, {1'900'001, 8'000'000, 32, 342'000}});
    // Raising the first band's top to 8 000 000 would swallow the second band, so it is refused.
    keys(*form, "8000000\n");
    EXPECT_EQ(user.lastText(), "Ellentmondó sávhatárok miatt először a következő sávot kell módosítani!");
    type(*form, "tbl12", "5000000\n17\n");
    // The second band is current now and starts at 5 000 001, so a top of 5 lies below its own
    // start.
    type(*form, "tbl12", "5\n");
    EXPECT_EQ(user.lastText(), "A felső összeghatár nagyobb legyen, mint az alsó !");
    // A top equal to the lower limit asks whether to delete the band. No keeps it with its old
    // top, 8 000 000.
    user.willAnswer(Answer::No);
    type(*form, "tbl12", "5000001\n");
    press(*form, Qt::Key_Down);
    keys(*form, "9999999\n40");
    press(*form, Qt::Key_Down);
    // The tax below each band is computed anew: 5 000 000 × 17 % = 850 000, and 3 000 000 × 32 %
    // more makes 1 810 000.
    EXPECT_EQ(savedBands(), (QStringList{"1 5000000 17 0", "5000001 8000000 32 850000", "8000001 9999999 40 1810000"}));
}

TEST_F(ParameterForm, ADeletedBandLeavesNoGap)
{
    editBands({{1, 1'000, 10, 0}, {1'001, 2'000, 20, 100}, {2'001, 3'000, 30, 300}, {3'001, 4'000, 40, 600}});
    // One answer for each of the three bands deleted in this test.
    user.willAnswer(Answer::Yes).willAnswer(Answer::Yes).willAnswer(Answer::Yes);
    // Setting the top of a band to its own lower limit deletes it. The next band then starts at
    // 1001, and the tax below the last one becomes 100 + 2000 × 30 % = 700.
    typeIn("Racs1", 1, 1, "1001\n");
    EXPECT_EQ(savedBands(), (QStringList{"1 1000 10 0", "1001 3000 30 100", "3001 4000 40 700"}));

    click(*form, "cmdEdit");
    // Deleting the first band makes the next one start at 1 with no tax below it, so the last has
    // 3000 × 30 % = 900.
    typeIn("Racs1", 0, 1, "1\n");
    typeIn("Racs1", 1, 1, "");
    press(*form, Qt::Key_Down);
    // The band just begun starts at 4001, so this top deletes it again.
    keys(*form, "4001\n");
    EXPECT_EQ(savedBands(), (QStringList{"1 3000 30 0", "3001 4000 40 900"}));
}

TEST_F(ParameterForm, HolidaysAndTheClosedMarkAreEdited)
{
    open(2);
    // The calendar opens on today, 15 March: row 2 counted from zero, and the column of day 15.
    EXPECT_EQ(control<Racs>(*form, "naptar").rows().current(), 2);
    EXPECT_EQ(control<Racs>(*form, "naptar").currentColumn(), 3 + 15);
    EXPECT_FALSE(isPressable(*form, "cmdNext"));
    picture(*form, "zanparm3");
    EXPECT_EQ(master::describeDay({2025, 1, 1}), "2025. január 1.    Az év 1. napja.    Még hátra van 364 nap.");
    const Bernap april = month(4); // Good Friday and Easter Monday: the 18th and the 21st

    click(*form, "cmdEdit");
    control<Racs>(*form, "naptar").goTo(1, 3);
    // February has no holiday yet, and the cell for a second one does not take the focus.
    EXPECT_NE(focusedName(*form), "ho_03");
    // The three refused entries for April are a day that is already a holiday, a 31st that April
    // lacks, and the 5th, a Saturday.
    typeIn("naptar", 3, 2, "21\n");
    keys(*form, "31\n5\n");
    EXPECT_EQ(user.notices, (QStringList{"Ez a nap már fizetett ünnep!", "Nem létező vagy érvénytelen nap!",
                                         "Szombatra vagy vasárnapra nem eshet fizetett ünnep!"}));
    // An empty entry removes Good Friday, and the 21st moves up into the first holiday field.
    keys(*form, "\n");
    typeIn("naptar", 1, 2, "3\n4\n");
    // A space in the column after the 31 days sets the closed mark of January.
    typeIn("naptar", 0, 35, " ");
    picture(*form, "zanparm3_edit");
    click(*form, "cmdAdd");

    EXPECT_EQ((std::array<Number, 4>{month(4).ho_00, month(4).ho_01, month(4).ho_02, month(4).ho_03}),
              (std::array<Number, 4>{april.ho_00 + 1, 1, 21, 0}));
    EXPECT_EQ(month(4).nap_18 + month(4).nap_21 + month(2).nap_03 + month(2).nap_04, ".ÜÜÜ");
    // February 2025 has 20 weekdays, and the two new holidays leave 18.
    EXPECT_EQ(month(2).ho_00, 18);
    EXPECT_EQ(month(2).ho_01, 2);
    EXPECT_TRUE(month(1).hozar);
    click(*form, "cmdPrint");
    EXPECT_TRUE(printed("bernap").contains("02 18 2 S V Ü Ü . . . S V"));
}

// A rest day is moved by two double clicks, first on the rest day and then on the working day that
// takes it over. The result is stored without entering the edit mode.
TEST_F(ParameterForm, ARestDayIsMovedAndSavedAtOnceOrNotAtAll)
{
    open(2);
    const Number working = month(4).ho_00;
    // The second click falls on a Saturday, which is no working day to move to, and the click on 6
    // May after it changes nothing either.
    doubleClickDay(4, 6);
    doubleClickDay(4, 5);
    doubleClickDay(5, 6);
    EXPECT_EQ(month(4).nap_06 + month(5).nap_06, "V.");
    doubleClickDay(4, 6);
    doubleClickDay(5, 6);
    EXPECT_EQ(month(4).nap_06 + month(5).nap_06, ".V");
    EXPECT_EQ(month(4).ho_00, working + 1);
    EXPECT_EQ(month(5).ho_00, munka_napok(month(5)));

    doubleClickDay(4, 13);
    // April is saved by someone else between the two clicks. The move touches both months, so it
    // must fail for May as well, and the grid must go on showing the stored days.
    Bernap byAnotherUser = month(4);
    byAnotherUser.hozar = true;
    db().save(byAnotherUser);
    doubleClickDay(5, 7);
    EXPECT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(month(4).nap_13 + month(5).nap_07, "V.");
    EXPECT_EQ(columnTexts(*form, "naptar", 3 + 7)[4], ".");
    EXPECT_EQ(columnTexts(*form, "naptar", 1)[3], (working + 1).toString());
}

TEST_F(ParameterForm, AClosedMonthKeepsItsDays)
{
    Bernap closed = month(4);
    closed.hozar = true;
    db().save(closed);
    // Taken after the closing and before the form opens, so that the final comparison covers all
    // values of both months.
    const Bernap april = month(4), may = month(5);
    open(2);

    doubleClickDay(4, 6); // a Sunday of the closed month onto a working day of an open one
    doubleClickDay(5, 6);
    EXPECT_EQ(user.lastText(), closedMonthText);
    doubleClickDay(5, 4); // and a Sunday of an open month onto the closed one
    doubleClickDay(4, 7);
    EXPECT_EQ(user.lastText(), closedMonthText);

    click(*form, "cmdEdit");
    // Both moves left the same text, so it is cleared to prove that the typed holiday is refused
    // with a message of its own.
    user.texts.clear();
    typeIn("naptar", 3, 2, "22\n");
    EXPECT_EQ(user.lastText(), closedMonthText);
    click(*form, "cmdAdd");
    EXPECT_TRUE(sameValues(month(4), april));
    EXPECT_TRUE(sameValues(month(5), may));
}

} // namespace
} // namespace zan::test
