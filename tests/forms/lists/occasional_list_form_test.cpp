/*
 * Prints lists of occasional payments through the form "zanber2" and checks them against amounts
 * worked out by hand. Each form test first stores payment rows with pay(), then opens the form,
 * sets its filters and prints, and after that reads the totals from the form's controls, the text
 * from the PDF files, or the rows from the database. One test calls the roll-forward rule
 * directly, without a window. Rows have to be stored and edited before the print that should see
 * them, and the fixture's workspace holds the database, the PDF folder and the simulated user that
 * all the steps share.
 */
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "payroll/lists/regular_items.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/vocabulary.h"
#include "rows/beralk.h"
#include "rows/berjogcm.h"
#include "rows/bernap.h"
#include "rows/deviza.h"
#include "support/pdf_text.h"

#include <QDir>

namespace zan::test {
namespace {

namespace title = install::title;

class OccasionalList : public testing::Test {
protected:
    explicit OccasionalList(int year = 2025, Content content = Content::Installed) : workspace(year, content) {}

    // Inserts the row at once and returns a copy, so a test that needs other fields set changes
    // the copy and saves it again.
    Zanber pay(const QString& id, const QString& month, int jog10, int amount, bool regular = false)
    {
        Zanber item = db.newRow<Zanber>();
        item.ber11 = id;
        // Payroll month and posting month start out equal; a test that needs them apart changes
        // ber10 afterwards.
        item.ber10 = item.ber12 = month;
        // Gives a ten-digit number as long as jog10 stays below 90: title 40 yields "0100000050".
        item.ber13 = "01000000" + QString::number(10 + jog10);
        item.ber27 = jog10;
        item.ber14 = amount;
        item.ber28 = 15;
        item.ber23 = regular;
        db.insert(item);
        return item;
    }

    /// It opens on February.
    Window& open()
    {
        Window& form = workspace.open("zanber2");
        click(form, "chkPreview");
        return form;
    }

    // The posting question is expected only if the table "feladas" exists and optHo stands at 1;
    // otherwise forPosting is ignored. The answer has to be queued before the click, because the
    // question comes up while the click is still running.
    void print(Window& form, Answer forPosting = Answer::No)
    {
        if (db.table("feladas") && control(form, "optHo").integer() == 1)
            workspace.user.willAnswer(forPosting);
        click(form, "print");
    }

    QString printed(const QString& layout)
    {
        // The underscore keeps "zanber2" from matching the files of "zanber2e". Without a match
        // the result is an empty text, which a test can use to show that a layout was not printed.
        const auto files = QDir(workspace.pdfFolder()).entryInfoList({layout + "_*"});
        if (const QString folder = qEnvironmentVariable("ZANTOVAR_PICTURES"); !folder.isEmpty() && !files.isEmpty())
            QFile::copy(files[0].filePath(), folder + "/" + layout + ".pdf");
        return files.isEmpty() ? QString() : pdfText(files[0].filePath());
    }

    // Must stay the first member: db and miklos are initialized from it, in the order of
    // declaration.
    TestWorkspace workspace;
    Database& db = workspace.db();
    const QString miklos = workspace.data.addContractor().alk11;
};

TEST_F(OccasionalList, SettlesTotalsAndPrintsTheMonth)
{
    pay(miklos, "02", title::commissionFee, 200'000);
    Zanber rent = pay(workspace.data.addEmployee().zan11, "02", title::rent, 100'000);
    // Moves the rent to the transfers: 100,000 less 15,000 tax gives the 85,000 in "atutalos", and
    // the cash summary keeps 218,000 - 85,000 = 133,000.
    rent.ber25 = true;
    db.save(rent);
    Window& form = open();
    print(form);
    picture(form, "zanber2");

    // 15 % tax on both; 18.5 % contribution and 13 % social tax on the fee.
    const std::pair<const char*, int> totals[] = {{"bruttos", 300'000}, {"szjossz", 45'000},   {"majars", 37'000},
                                                  {"tsbizos", 26'000},  {"tb_alapo", 200'000}, {"kifizos", 218'000},
                                                  {"atutalos", 85'000}};
    for (const auto& [name, amount] : totals)
        EXPECT_EQ(control(form, name).number(), amount) << name;
    const QString list = printed("zanber2");
    EXPECT_TRUE(list.contains("218 000"));
    EXPECT_LT(list.indexOf("Megbízott Miklós"), list.indexOf("Teszt Elek"));
    EXPECT_TRUE(printed("cimletossz").contains("Összesen: 133 000 Ft"));

    // Leaves the employee's rent alone, so the gross falls from 300,000 to 100,000.
    choose(form, "optKik", "Főállásúak");
    print(form);
    EXPECT_EQ(control(form, "bruttos").number(), 100'000);
    // The tab leaves the field, so that the new month is taken over before the print; May has no
    // payments.
    type(form, "spBer12", "5\t");
    print(form);
    EXPECT_TRUE(workspace.user.lastText().startsWith("Nincsenek listázható adatok !\n"));
}

TEST_F(OccasionalList, TheTitleFilterNarrowsTheListButNotTheStoredMonth)
{
    pay(miklos, "02", title::commissionFee, 200'000);
    pay(miklos, "02", title::rent, 100'000);
    Window& form = open();
    click(form, "chkBer27");
    choose(form, "cboBer27", "ingatlan bérleti díja");
    print(form);

    EXPECT_EQ(control(form, "bruttos").number(), 100'000);
    EXPECT_EQ(control(form, "tb_alapo").number(), 0);
    // The stored tax still covers both payments, 30,000 + 15,000, although the form totals just
    // the rent.
    EXPECT_EQ(db.from<Beralk>().sum(&Beralk::ho_23), 45'000);
    EXPECT_FALSE(printed("zanber2").contains("megbízási díj"));
}

TEST_F(OccasionalList, OnlyAPayrollMonthPrintRollsForwardAndOnlyAPostingPrintIsRegistered)
{
    // A regular January item is what a February print may carry over.
    pay(miklos, "01", title::rent, 100'000, true);
    Window& form = open();
    choose(form, "optHo", "feladási");
    print(form);
    EXPECT_TRUE(itemsOf(db, miklos, 2).empty());

    choose(form, "optHo", "számfejtési");
    choose(form, "optMenu", "Egyéni jegyzék");
    print(form);
    // The second print finds the February item already there and must not add another.
    print(form);
    ASSERT_EQ(itemsOf(db, miklos, 2).size(), 1u);
    EXPECT_TRUE(printed("zanber2e").contains("Eseti kifizetések egyéni jegyzéke"));
    EXPECT_FALSE(workspace.user.said("feladásra előkészítve"));

    print(form, Answer::Yes);
    EXPECT_TRUE(workspace.user.said("feladásra előkészítve"));
    // This print queues No again, yet the form reports the posting registered by the print before
    // it.
    print(form);
    EXPECT_TRUE(workspace.user.said("már korábban feladva"));
}

// Works on the database alone: two regular items and one that is not regular go through repeated
// roll-forwards.
TEST_F(OccasionalList, RollingForwardNeverDoublesAPaymentNorEntersAClosedMonth)
{
    pay(miklos, "01", title::rent, 100'000, true);
    pay(miklos, "01", title::commissionFee, 200'000, true);
    pay(miklos, "01", title::dividend, 1);
    lists::rollRegularItemsForward(db, 2);
    Zanber edited = itemsOf(db, miklos, 2).at(0);
    edited.ber14 = 250'000;
    edited.ber24 = false;
    edited.ber17 = true;
    db.save(edited);
    // The edited item must still count as the one carried over, though its amount and flags have
    // changed. The sum shows it: 250,000 + 100,000 = 350,000. A doubled fee would add 200,000, and
    // the dividend, which is not regular, would add 1.
    lists::rollRegularItemsForward(db, 2);
    EXPECT_EQ(db.from<Zanber>().where(&Zanber::ber12, "02").sum(&Zanber::ber14), 350'000);

    // Marks the months closed, after which nothing may be entered for March.
    db.setAll(db.from<Bernap>(), &Bernap::hozar, true);
    lists::rollRegularItemsForward(db, 3);
    EXPECT_TRUE(itemsOf(db, miklos, 3).empty());
}

TEST_F(OccasionalList, CurrencyAndWorkDayNarrowTheRowsButNotTheTotals)
{
    if (!db.has<Deviza>())
        db.createTable(Deviza::rowType().table());
    // The table and these columns are created only where the database lacks them, and before the
    // first row that fills them is saved.
    for (const ColumnRef column : {ColumnRef(&Zanber::ber32), ColumnRef(&Zanber::ber34)}) {
        if (!db.has(column))
            db.addColumn("zanber", db.column(column));
    }
    Deviza euro;
    euro.devizanem = "EUR";
    db.insert(euro);
    pay(miklos, "02", title::commissionFee, 200'000);
    const auto work = [this](int amount, int day, const QString& currency) {
        Zanber item = pay(miklos, "02", title::simplifiedEmployment, amount);
        item.ber32 = currency;
        item.ber34 = currency.isEmpty() ? 0 : 125;
        item.ber43 = item.ber44 = Date(2025, 2, day);
        db.save(item);
    };
    work(50'000, 3, "EUR");
    work(70'000, 20, "");

    // The fee bears 15 % tax, 18.5 % contribution and 13 % social tax; simplified employment none of them.
    Window& form = open();
    choose(form, "cboDeviza", "EUR");
    print(form);
    const QString list = printed("zanber2");
    EXPECT_TRUE(list.contains("EUR-ban") && list.contains("125,00") && !list.contains("200 000")
                && !list.contains("70 000"))
        << list.toStdString();
    EXPECT_EQ(printed("cimletossz"), "");
    // The totals take in all three payments, 200,000 + 50,000 + 70,000, though the list shows one.
    // Paid out is 320,000 - 30,000 - 37,000 = 253,000.
    const std::pair<const char*, int> everything[] = {{"bruttos", 320'000},  {"szjossz", 30'000},
                                                      {"majars", 37'000},    {"tsbizos", 26'000},
                                                      {"tb_alapo", 200'000}, {"kifizos", 253'000}};
    for (const auto& [name, amount] : everything)
        EXPECT_EQ(control(form, name).number(), amount) << name;

    choose(form, "cboDeviza", "");
    choose(form, "optKik", "Megbízottak");
    click(form, "chkBer27");
    choose(form, "cboBer27", "egyszerűsített foglalkoztatás");
    picture(form, "zanber2_day");
    print(form);
    EXPECT_TRUE(workspace.user.lastText().startsWith("Nincsenek listázható adatok !"));
    // With the day given the list finds its row. The title filter still narrows the totals but the
    // day does not, hence 50,000 + 70,000 = 120,000.
    type(form, "txtDatum", "20250203\t");
    print(form);
    const QString ofTheDay = printed("zanber2");
    EXPECT_TRUE(ofTheDay.contains("2025.02.03. napra") && ofTheDay.contains("50 000") && !ofTheDay.contains("70 000"))
        << ofTheDay.toStdString();
    for (const char* name : {"bruttos", "kifizos"})
        EXPECT_EQ(control(form, name).number(), 120'000) << name;
    EXPECT_TRUE(printed("cimletossz").contains("Összesen: 120 000 Ft"));
}

TEST_F(OccasionalList, AGroupByPostingMonthListsAndTotalsTheItemsPostedInTheMonth)
{
    pay(miklos, "02", title::commissionFee, 200'000);
    Zanber later = pay(miklos, "02", title::rent, 100'000);
    // Only the posting month moves to March; ber12 stays in February, so a list by payroll month
    // would still include the rent.
    later.ber10 = "03";
    db.save(later);
    Window& form = open();
    choose(form, "optHo", "feladási");
    choose(form, "optKik", "Megbízottak");
    print(form);
    const QString list = printed("zanber2");
    EXPECT_TRUE(list.contains("200 000"));
    EXPECT_FALSE(list.contains("100 000")) << list.toStdString();
    EXPECT_EQ(control(form, "bruttos").number(), 200'000);
}

// Runs the same fixture in the year 2010 on a workspace with empty content, so tests add the
// titles they choose from.
class SmallAmountList : public OccasionalList {
protected:
    SmallAmountList() : OccasionalList(2010, Content::Empty) {}
};

TEST_F(SmallAmountList, IsPrintedWithoutSettling)
{
    Zanber item = pay(miklos, "02", title::rent, 10'000);
    item.ber21 = true;
    item.ber20 = 4'000;
    db.save(item);
    Window& form = open();
    click(form, "chkKis");
    print(form);
    // Gross, deduction and remainder: 10,000 - 4,000 = 6,000. No Beralk row may appear, as this
    // list does not settle the month.
    EXPECT_TRUE(printed("zanber3").contains("10 000 4 000 6 000"));
    EXPECT_TRUE(printed("cimletossz").contains("Forrásadó: 4 000"));
    EXPECT_FALSE(db.from<Beralk>().exists());
}

TEST_F(SmallAmountList, TheTitleFilterNarrowsTheRowsAsTheTotals)
{
    for (const auto& [jog10, name, amount] :
         {std::tuple(40, "kis összegű díj", 10'000), std::tuple(41, "kis összegű bérleti díj", 7'000)}) {
        Berjogcm title = db.newRow<Berjogcm>();
        title.jog10 = jog10;
        title.jog11 = name;
        title.jog13 = TaxType::SmallAmount;
        db.insert(title);
        Zanber item = pay(miklos, "02", jog10, amount);
        item.ber21 = true;
        db.save(item);
    }
    Window& form = open();
    click(form, "chkKis");
    click(form, "chkBer27");
    choose(form, "cboBer27", "kis összegű díj");
    print(form);
    EXPECT_FALSE(printed("zanber3").contains("7 000"));
    // Unfiltered, the two payments would make 17,000.
    EXPECT_EQ(control(form, "bruttos").number(), 10'000);
}

} // namespace
} // namespace zan::test
