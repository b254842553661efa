/*
 * Drives the dialog that the contractor form opens with its print button, and checks the printed
 * PDFs, the rows left in the database and the messages shown. The fixture stores one casual worker
 * with one wage item for 10 to 12 March 2025, and each test opens the form on that data or on data
 * it adds. A handler given to inNextDialog operates the dialog, so it has to be set before the
 * click that opens it. Typed values end in a tab, because leaving a field is what triggers its
 * checks. How the dialog is left matters too: Esc, cmdExit, cmdPrint and the export differ in what
 * they store.
 */
#include "core/code_page.h"
#include "core/safe_file.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "payroll/employees/employee_documents.h"
#include "rows/zanber.h"
#include "support/field_definitions.h"
#include "support/pdf_text.h"

#include <QAbstractItemView>
#include <QTemporaryDir>

#include <QDir>

namespace zan::test {
namespace {

constexpr int simplifiedTitle = 33;

// Gives each test its own workspace with a stored contractor and one item tied to it by alk11. The
// tests rely on these exact values: the three-day period, the 45 000 amount, the two ticked
// weekdays and the occupation 9310.
class ContractorDocumentsForm : public testing::Test {
protected:
    ContractorDocumentsForm()
    {
        worker.alk12 = "Alkalmi Aladár";
        worker.alk28 = "60";
        worker.alk46 = "06";
        worker.alk51 = "9310";
        worker.alk43 = {2025, 3, 10};
        worker.alk44 = {2025, 3, 12};
        // These are two ticked weekdays, which the contract prints as hétfő, kedd (Monday,
        // Tuesday), although the period itself covers three days. The difference lets a test tell
        // the tick count, 2, from the day count, 3.
        worker.alk54 = worker.alk55 = true;
        db.save(worker);
        Zanber item = db.newRow<Zanber>();
        // The item must carry the worker's alk11, since the tests and the dialog find a person's
        // items by ber11. Its dates repeat the worker's period, which is why the same amount typed
        // again for that period counts as already recorded.
        item.ber11 = worker.alk11;
        item.ber10 = item.ber12 = "03";
        item.ber14 = 45'000;
        item.ber27 = simplifiedTitle;
        item.ber43 = worker.alk43;
        item.ber44 = worker.alk44;
        item.ber46 = "06";
        item.ber49 = 1;
        db.insert(item);
    }
    // Returns an empty text when the layout has made no PDF, so that a missing document fails the
    // contains checks of the caller. A check that a text is absent would pass on it, and therefore
    // needs a positive check beside it.
    QString printed(const QString& layout)
    {
        const QString path = workspace.pdfFolder() + "/" + layout + ".pdf";
        return QFileInfo::exists(path) ? pdfText(path) : QString();
    }

    // The order of the members matters: they are initialised as declared, and both db and worker
    // are built from workspace.
    TestWorkspace workspace;
    Database& db = workspace.db();
    Zanalk worker = workspace.data.addContractor();
};

TEST_F(ContractorDocumentsForm, TheCardTheIncomeListAndTheSheetArePrintedAsChosen)
{
    Window& form = workspace.open("zanalk");
    inNextDialog([this](QWidget& dialog) {
        picture(dialog, "zanalkval");
        EXPECT_EQ(control(dialog, "spBer12").integer(), 3) << "today's month, within the period";
        click(dialog, "chkKarton");
        click(dialog, "chkJovlista");
        type(dialog, "txtDatig", "2025.12.31\t");
        click(dialog, "chkJeliv");
        click(dialog, "cmdPrint");
    });
    // This click runs the dialog, and the handler above has pressed its print button by the time
    // the PDFs are read below.
    click(form, "cmdPrint");

    EXPECT_TRUE(printed("zanalk").contains("Alkalmi Aladár"));
    const QString income = printed("zanalkjov2");
    // The period from 10 to 12 March has three days, and 52 182 is three times 17 394, so the list
    // must hold both the daily figure and its total.
    for (const char* figure : {"45 000", "8 700", "17 394", "52 182"})
        EXPECT_TRUE(income.contains(figure)) << figure << "\n" << income.toStdString();
    const QString sheet = printed("jelefhavi");
    // The first and last day of the period must be on the sheet and the day after it must not. The
    // two positive checks keep the negative one from passing on an empty text.
    EXPECT_TRUE(sheet.contains("10.") && sheet.contains("12.") && !sheet.contains("13."));
    EXPECT_EQ(workspace.state().ho, 3);
    picturesOfReports(workspace.pdfFolder());
}

// Covers two ways of getting no document: leaving the dialog, and asking for a list whose range
// holds no item.
TEST_F(ContractorDocumentsForm, EscapeChoosesNothingAndAnEmptyListIsTold)
{
    Window& form = workspace.open("zanalk");
    inNextDialog([](QWidget& dialog) { press(dialog, Qt::Key_Escape); });
    click(form, "cmdPrint");
    // The folder is still empty here because nothing has been printed before in this workspace.
    EXPECT_TRUE(QDir(workspace.pdfFolder()).isEmpty());

    // Moves the end of the item from 12 to 20 March, past the workspace's today, 15 March. The
    // dialog is opened anew afterwards and so meets the changed row.
    db.setAll(db.from<Zanber>(), &Zanber::ber44, Date(2025, 3, 20));
    inNextDialog([](QWidget& dialog) {
        click(dialog, "chkJovlista"); // the period ends after today, so beyond the range that the dialog proposes
        click(dialog, "cmdPrint");
    });
    click(form, "cmdPrint");
    // The message says that there is no simplified employment income to list.
    EXPECT_EQ(workspace.user.lastText(), "Nincsenek listázható egyszerűsített foglalkoztatási jövedelmi adatok");
}

// Follows a changed period from the typed dates through the derived weekday ticks to the stored
// row. The print button stores the period even though no document is ticked.
TEST_F(ContractorDocumentsForm, ThePeriodIsRecordedByKeysWithItsLimitsAndStoredByThePrintButton)
{
    Window& form = workspace.open("zanalk");
    inNextDialog([this](QWidget& dialog) {
        EXPECT_EQ(control(dialog, "spAlk52").integer(), 2) << "the ticked weekdays";
        type(dialog, "txtAlk43", "2025.06.13\t");
        // From 13 to 20 June is eight days, over the limit of five that the message names, so the
        // focus stays in the field. The 16th, typed next, makes it four days and is accepted.
        type(dialog, "txtAlk44", "2025.06.20\t");
        EXPECT_EQ(workspace.user.lastText(), "A munkaviszony hossza nem lehet több 5 napnál !");
        EXPECT_EQ(focusedName(dialog), "txtAlk44");
        type(dialog, "txtAlk44", "2025.06.16\t");
        // 13 June 2025 is a Friday, so the four days are Friday, Saturday, Sunday and Monday. The
        // ticks follow the dates: Tuesday, ticked by the fixture, must be cleared again.
        for (const char* day : {"chkAlk5xP", "chkAlk5xSzo", "chkAlk5xV", "chkAlk5xH"})
            EXPECT_TRUE(control(dialog, day).isOn()) << day;
        for (const char* day : {"chkAlk5xK", "chkAlk5xSze", "chkAlk5xCs"})
            EXPECT_FALSE(control(dialog, day).isOn()) << day;
        EXPECT_EQ(control(dialog, "spAlk52").integer(), 4);
        type(dialog, "txtAlk62", "szeged\t");
        EXPECT_EQ(control(dialog, "txtAlk62").text(), "Szeged");
        type(dialog, "txtAlk67", "szőlőszedés\t");
        EXPECT_EQ(control(dialog, "txtAlk67").text(), "Szőlőszedés");
        // The 3 is the day count of the March item already stored. The June period has no item yet
        // and adds nothing to the grid or the total.
        EXPECT_EQ(columnTexts(dialog, "grdNapok", 1), QStringList{"3"});
        EXPECT_EQ(shown(dialog, "txtOsszes"), "3");
        click(dialog, "cmdPrint");
    });
    click(form, "cmdPrint");

    // Read back from the database, because worker still holds the values that the fixture gave it.
    const Zanalk stored = *db.from<Zanalk>().where(&Zanalk::alk11, worker.alk11).first();
    EXPECT_EQ(stored.alk43, Date(2025, 6, 13));
    EXPECT_EQ(stored.alk44, Date(2025, 6, 16));
    EXPECT_EQ(stored.alk52, 4);
    EXPECT_TRUE(stored.alk59 && !stored.alk55);
    EXPECT_EQ(stored.alk62, "Szeged");
    EXPECT_EQ(stored.alk67, "Szőlőszedés");
    EXPECT_EQ(stored.alk12, worker.alk12) << "no other column is touched";
}

// The contract box refuses to stay ticked while data is missing, and names one missing thing at a
// time. The job description is asked for before the gross payment.
TEST_F(ContractorDocumentsForm, TheContractWantsItsDataAndEscStoresNothing)
{
    makeFolder(workspace.data.installation().folder() + "/reports");
    writeFile(workspace.data.installation().folder() + "/reports/emuszerz.rpt", "text | Munkaszerződés\n");
    Window& form = workspace.open("zanalk");
    inNextDialog([this](QWidget& dialog) {
        EXPECT_EQ(shown(dialog, "txtEfogl"), "Alkalmi munka");
        // This date differs from the stored 10 March, so the check after Esc can tell whether the
        // typed period was dropped.
        type(dialog, "txtAlk43", "2025.03.11\t");
        click(dialog, "chkSzerz");
        EXPECT_EQ(workspace.user.lastText(), "Hiányzik a munkakör leírása!");
        EXPECT_FALSE(control(dialog, "chkSzerz").isOn());
        // With the job description and the daily hours filled in, the next tick gets as far as the
        // missing gross payment.
        type(dialog, "txtAlk67", "szüret\t");
        type(dialog, "txtAlk53", "8\t");
        click(dialog, "chkSzerz");
        EXPECT_EQ(workspace.user.lastText(), "Hiányzik a bruttó kifizetés összege!");
        press(dialog, Qt::Key_Escape);
    });
    click(form, "cmdPrint");
    const Zanalk stored = *db.from<Zanalk>().where(&Zanalk::alk11, worker.alk11).first();
    EXPECT_EQ(stored.alk43, worker.alk43) << "Esc stores nothing";
}

// Takes a new item from the typed amount through its title to the export file, then checks that
// the item is marked as registered. The attempts before it show what is refused: a title without
// an amount, and an amount already recorded for the period.
TEST_F(ContractorDocumentsForm, AGrossPaymentAndATitleMakeThePeriodsItemWhichTheExportRegisters)
{
    // Each entry pairs a field number with the source of its value. The export writes one
    // number=value line for each, so field 2, alk43, becomes 2=20250317 and field 3, ber14,
    // becomes 3=30000.
    writeDefinition(workspace.data.installation(), "25T1042E",
                    {{"A", 1, "bejelleg"}, {"A", 2, "alk43"}, {"A", 3, "zanber.ber14"}, {"A", 4, "zanber.ber27"}});
    QTemporaryDir abev;
    // The export is read back from the import folder under abev_dir, so both the folder and the
    // employer's setting are in place before the form opens.
    makeFolder(abev.path() + "/import");
    Alkalmazo employer = workspace.company().employer();
    employer.abev_dir = abev.path();
    workspace.company().setEmployer(employer);
    // Runs the query again at each call, so it sees the items added in the dialog.
    const auto items = [this] { return db.from<Zanber>().where(&Zanber::ber11, worker.alk11).all(); };
    Zanber february = db.newRow<Zanber>();
    february.ber11 = worker.alk11;
    february.ber10 = february.ber12 = "02";
    february.ber43 = {2025, 2, 3};
    february.ber44 = {2025, 2, 4};
    // The export is expected to set this same flag on the new item, so the February one starts out
    // as already registered.
    february.ber45 = true;
    db.insert(february);

    Window& form = workspace.open("zanalk");
    inNextDialog([&](QWidget& dialog) {
        EXPECT_EQ(widgetNamed(dialog, "cmdAbev").toolTip(), "25T1042E adatexport ABEV-nek");
        click(dialog, "cboBer27");
        EXPECT_EQ(workspace.user.lastText(), "Új bértétel csak a bruttó kifizetés összegének kitöltésével vehető fel");
        // The fixture's item has this amount for the period still shown, 10 to 12 March, so no
        // second one is made.
        type(dialog, "txtMber14", "45000\t");
        EXPECT_EQ(workspace.user.lastText(), "Bértétel 45000 Ft összeggel erre az időszakra már felvéve!");
        EXPECT_EQ(focusedName(dialog), "cmdAbev") << "no item is current: on to the export";

        // A period without an item has to be typed before the amount. Leaving the amount field
        // then adds the item at once, for month 03.
        type(dialog, "txtAlk43", "2025.03.17\t");
        type(dialog, "txtAlk44", "2025.03.19\t");
        type(dialog, "txtMber14", "30000\t");
        EXPECT_EQ(workspace.user.lastText(), "Új bértétel 03 hóra ezzel az összeggel felvéve");
        EXPECT_EQ(control(dialog, "optBer49").integer(), 1) << "FEOR 9310";
        EXPECT_EQ(control(dialog, "cboBer27").integer(), simplifiedTitle);
        click(dialog, "cboBer27");
        press(dialog, Qt::Key_Tab);
        EXPECT_EQ(workspace.user.lastText(), "A bértétel frissítve!");
        // The three are February's, the fixture's and the new one.
        EXPECT_EQ(items().size(), 3u);
        // February has the two days 3 and 4. March has 10 to 12 and 17 to 19, which makes 3 + 3 =
        // 6.
        EXPECT_EQ(columnTexts(dialog, "grdNapok", 1), (QStringList{"2", "6"}));
        EXPECT_EQ(child<QAbstractItemView>(dialog, "grdNapok").currentIndex().row(), 1)
            << "the grid shows its last month";
        picture(dialog, "zanalkval_registration");

        // The answer has to be queued before the click, because the export asks during it whether
        // the registration was sent successfully.
        workspace.user.willAnswer(Answer::Yes);
        click(dialog, "cmdAbev");
        EXPECT_EQ(workspace.user.lastText(), "Sikeres az egyszerűsített jogviszony bejelentésének feladása?");
        EXPECT_EQ(control(dialog, "cboBer27").integer(), simplifiedTitle) << "the reported item stays current";
        EXPECT_TRUE(isPressable(dialog, "cmdJogcim"));
        // Esc drops a typed period that has not been stored, but here the export has stored it
        // already, as the last check of the test shows.
        press(dialog, Qt::Key_Escape);
    });
    click(form, "cmdPrint");

    const QStringList exported = decode(readFile(abev.path() + "/import/25T1042E.imp"), CodePage::Cp1250).split("\r\n");
    // The list compares whole lines, so 3=30000 would not be satisfied by a longer number that
    // begins the same way.
    for (const char* line : {"1=U", "2=20250317", "3=30000", "4=33"})
        EXPECT_TRUE(exported.contains(line)) << line << "\n" << exported.join("\n").toStdString();
    const std::vector<Zanber> stored = items();
    ASSERT_EQ(stored.size(), 3u);
    // Looks the new item up by its starting day, so the check does not depend on the order in
    // which the rows come back.
    const Zanber& added = *std::ranges::find(stored, Date(2025, 3, 17), &Zanber::ber43);
    EXPECT_TRUE(added.ber45);
    EXPECT_EQ(added.ber14, 30'000);
    EXPECT_EQ(added.ber29, 3);
    EXPECT_EQ(added.ber49, 1);
    EXPECT_EQ(db.from<Zanalk>().where(&Zanalk::alk11, worker.alk11).first()->alk43, Date(2025, 3, 17))
        << "the export stores the period";
}

// Leaves by cmdExit after an item was written, and expects the typed period in the contractor's
// row as well. The item and the contractor must agree on the dates.
TEST_F(ContractorDocumentsForm, AnItemWrittenByTheTitleIsStoredWithItsPeriodAndKilepesKeepsBoth)
{
    Window& form = workspace.open("zanalk");
    inNextDialog([this](QWidget& dialog) {
        type(dialog, "txtAlk43", "2025.03.17\t");
        type(dialog, "txtAlk44", "2025.03.19\t");
        type(dialog, "txtMber14", "30000\t");
        click(dialog, "cboBer27");
        press(dialog, Qt::Key_Tab);
        EXPECT_EQ(workspace.user.lastText(), "A bértétel frissítve!");
        click(dialog, "cmdExit");
    });
    click(form, "cmdPrint");

    const Zanalk stored = *db.from<Zanalk>().where(&Zanalk::alk11, worker.alk11).first();
    EXPECT_EQ(stored.alk43, Date(2025, 3, 17));
    EXPECT_EQ(stored.alk44, Date(2025, 3, 19));
    EXPECT_TRUE(stored.alk54 && stored.alk56 && !stored.alk57) << "Monday to Wednesday";
    const std::vector<Zanber> items = db.from<Zanber>().where(&Zanber::ber11, worker.alk11).all();
    ASSERT_EQ(items.size(), 2u);
    // The fixture's item comes first and the added one second.
    EXPECT_EQ(items[1].ber43, stored.alk43);
    EXPECT_EQ(items[1].ber44, stored.alk44);
    EXPECT_EQ(items[1].ber14, 30'000);

    // The form's own save after it notices no other user's change.
    click(form, "cmdEdit");
    type(form, "alk12", "Alkalmi Aladárné\t");
    click(form, "cmdAdd");
    EXPECT_EQ(db.from<Zanalk>().where(&Zanalk::alk11, worker.alk11).first()->alk12, "Alkalmi Aladárné")
        << workspace.user.lastText().toStdString();
}

// The basis is proposed from the occupation, 2 for 2511 and 1 for 9310, until an item exists. From
// then on the item's own value is shown, and a changed occupation no longer moves it.
TEST_F(ContractorDocumentsForm, TheProposedExemptBasisFollowsTheOccupationTypedInTheDialog)
{
    Window& form = workspace.open("zanalk");
    inNextDialog([this](QWidget& dialog) {
        type(dialog, "txtAlk51", "2511\t");
        type(dialog, "txtAlk43", "2025.03.17\t");
        type(dialog, "txtAlk44", "2025.03.19\t");
        EXPECT_EQ(control(dialog, "optBer49").integer(), 2) << "not an occupation of 8 or 9";
        type(dialog, "txtMber14", "30000\t");
        EXPECT_EQ(workspace.user.lastText(), "Új bértétel 03 hóra ezzel az összeggel felvéve");
        EXPECT_EQ(control(dialog, "optBer49").integer(), 2);
        type(dialog, "txtAlk51", "9310\t");
        EXPECT_EQ(control(dialog, "optBer49").integer(), 2) << "the new item keeps its basis";
        press(dialog, Qt::Key_Escape);
    });
    click(form, "cmdPrint");
}

TEST_F(ContractorDocumentsForm, TheContractOfTheSimplifiedEmploymentPrintsItsPeriodAndPay)
{
    Window& form = workspace.open("zanalk");
    inNextDialog([this](QWidget& dialog) {
        // control throws an Error for a name that the dialog does not have, so the expected
        // exception proves that the box was not made for this contractor.
        for (const char* other : {"chkKtgnyil", "chkEkhonyil"})
            EXPECT_THROW(control(dialog, other), Error) << other << ": only for the other contractors";
        type(dialog, "txtAlk67", "szőlőszedés\t");
        type(dialog, "txtAlk53", "8\t");
        type(dialog, "txtAlk61", "3300\t");
        type(dialog, "txtAlk62", "eger\t");
        // This is the amount and period of the fixture's item. The contract needs the amount
        // typed, as its box refuses the tick without it.
        type(dialog, "txtMber14", "45000\t");
        click(dialog, "chkSzerz");
        EXPECT_TRUE(control(dialog, "chkSzerz").isOn()) << workspace.user.lastText().toStdString();
        click(dialog, "cmdPrint");
    });
    click(form, "cmdPrint");
    const QString contract = printed("emuszerz");
    // The expected words join several inputs: 3300 and eger become one address with a capital
    // letter, the period gives three days, and the weekdays are the two ticked by the fixture.
    for (const char* words :
         {"MUNKASZERZŐDÉS", "Alkalmi Aladár", "06 Alkalmi munka", "2025. március 10.", "2025. március 12.", "(3 nap)",
          "Szőlőszedés (FEOR: 9310)", "napi 8 óra, hétfő, kedd", "3300 Eger", "bruttó 45 000 Ft"})
        EXPECT_TRUE(contract.contains(words)) << words << "\n" << contract.toStdString();
}

TEST_F(ContractorDocumentsForm, AnotherContractorsDeclarationsPrintTwoCopiesAndTheGuide)
{
    const Zanalk other = workspace.data.addContractor("Ekhós Edit");
    // The form opens on the person named in the state, so this has to be set before it is opened.
    workspace.state().cAzon = other.alk11;
    Window& form = workspace.open("zanalk");
    inNextDialog([&](QWidget& dialog) {
        EXPECT_THROW(control(dialog, "chkSzerz"), Error) << "no contract but of simplified employment";
        // findChild gives a null pointer for a missing box where control would throw. The expected
        // presence comes from the rule itself, so the test holds whichever way the rule decides
        // for this person.
        EXPECT_EQ(dialog.findChild<QWidget*>("chkAm25nyil") != nullptr,
                  employees::mayDeclareUnder25(other.alk11, 2025));
        picture(dialog, "zanalkval_declarations");
        click(dialog, "chkKtgnyil");
        click(dialog, "chkEkhonyil");
        click(dialog, "cmdPrint");
    });
    click(form, "cmdPrint");
    const QStringList costs = pdfPages(workspace.pdfFolder() + "/ktgnyilat2025.pdf");
    // The pages are indexed below, so a wrong count has to end the test here. The two copies take
    // the first two pages and the guide starts on the third.
    ASSERT_EQ(costs.size(), 5);
    EXPECT_TRUE(costs[0].contains("Ekhós Edit") && costs[0].contains("1. példány"));
    EXPECT_TRUE(costs[1].contains("2. példány"));
    EXPECT_TRUE(costs[2].contains("Kitöltési útmutató"));
    EXPECT_EQ(pdfPages(workspace.pdfFolder() + "/ekhonyil2025.pdf").size(), 3);
}

} // namespace
} // namespace zan::test
