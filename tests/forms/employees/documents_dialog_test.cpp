/*
 * Checks the dialog that F9 opens on the employee form, from which certificates, contracts,
 * notices and tax declarations are printed. Steps for the dialog are registered first and run
 * while F9 holds the test; afterwards the PDFs are read back as text by layout name. The dialog
 * writes in two ways, and the tests keep them apart: the contract's term and the workplace go to
 * the database at once, while the daily hours wait in the form's buffer for its next save. Some
 * tests skip the dialog and pass the document data straight to printing, to cover many layouts and
 * years.
 */
#include "forms/employees/employee_form.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "kit/printing.h"
#include "payroll/employees/employee_documents.h"
#include "payroll/rules/rulebook.h"
#include "rows/alkalmazo.h"
#include "rows/zanpot.h"
#include "store/database.h"
#include "support/books.h"
#include "support/pdf_text.h"

#include <QDir>
#include <QDirIterator>

namespace zan::test {
namespace {

class EmployeeDocuments : public testing::Test {
protected:
    EmployeeDocuments()
    {
        Zantovar employee = workspace.data.plainEmployee("Május Mária");
        employee.zan43 = {2020, 1, 1};
        employee.zan115 = {2025, 5, 10};
        db.insert(employee);
        // Copied after the insert, so that it carries the recno by which stored() finds the row.
        // It is not refreshed later: it keeps the state from before the dialog.
        person = employee;
    }
    ~EmployeeDocuments() override
    {
        // The PDFs themselves, to be looked at, when pictures are asked for.
        const QString folder = qEnvironmentVariable("ZANTOVAR_PICTURES");
        // Runs while workspace still exists, so its folder can still be read. With no folder asked
        // for, the loop ends before its first round.
        for (QDirIterator pdfs(workspace.pdfFolder(), {"*.pdf"}); !folder.isEmpty() && pdfs.hasNext();) {
            const QFileInfo pdf = pdfs.nextFileInfo();
            // QFile::copy does not overwrite, so a picture from an earlier run has to go first.
            QFile::remove(folder + "/" + pdf.fileName());
            QFile::copy(pdf.filePath(), folder + "/" + pdf.fileName());
        }
    }
    // Reads the database each time, unlike person and the form's buffer, and so shows what has
    // really been stored.
    Zantovar stored() { return *db.from<Zantovar>().whereRecno(person.recno).first(); }
    QString printed(const QString& layout)
    {
        const QString path = workspace.pdfFolder() + "/" + layout + ".pdf";
        // A document that was not printed gives an empty text, so a check for its words fails
        // plainly and a test can also ask for its absence.
        return QFileInfo::exists(path) ? pdfText(path) : QString();
    }

    TestWorkspace workspace;
    Database& db = workspace.db();
    Zantovar person;
};

TEST_F(EmployeeDocuments, TheCardAndTheMonthsAttendanceSheetOfThePerson)
{
    auto& form = workspace.open<employees::EmployeeForm>("zantovar");
    // Has to come before F9: the dialog is modal, and the key press returns only when it has been
    // closed.
    inNextDialog([this](QWidget& dialog) {
        EXPECT_EQ(workspace.state().ho, 5) << "a pay change in May moves the month merely by opening";
        EXPECT_EQ(control(dialog, "txtDatum").date(), Date(2025, 5, 10));
        picture(dialog, "zanvalaszt");
        click(dialog, "chkKarton");
        click(dialog, "chkJeliv");
        click(dialog, "cmdOk");
    });
    press(form, Qt::Key_F9);
    EXPECT_TRUE(printed("zantovar").contains("Május Mária"));
    const QString sheet = printed("jelhavia");
    EXPECT_TRUE(sheet.contains("2025. Május") && sheet.contains("31.")) << sheet.left(300).toStdString();
}

TEST_F(EmployeeDocuments, ALeaversCertificateIsDatedOnTheExitWhileTheSheetStillOffersTheMonthsBefore)
{
    Zantovar leaver = stored();
    leaver.zan44 = {2025, 6, 5};
    db.save(leaver);
    auto& form = workspace.open<employees::EmployeeForm>("zantovar");
    inNextDialog([this](QWidget& dialog) {
        EXPECT_EQ(control(dialog, "txtDatum").date(), Date(2025, 6, 5)) << "not the pay change of May";
        EXPECT_EQ(workspace.state().ho, 5) << "the sheet's months begin with the pay change";
        click(dialog, "chkIgazol");
        click(dialog, "cmdOk");
    });
    press(form, Qt::Key_F9);
    const QString certificate = printed("migazol");
    EXPECT_TRUE(certificate.contains("Kelt: Budapest, 2025. június 5.")) << certificate.toStdString();
}

TEST_F(EmployeeDocuments, CancelPrintsNothing)
{
    auto& form = workspace.open<employees::EmployeeForm>("zantovar");
    inNextDialog([](QWidget& dialog) {
        // A document is ticked before Escape, so the empty folder proves that leaving the dialog
        // this way drops the choice.
        click(dialog, "chkKarton");
        press(dialog, Qt::Key_Escape);
    });
    press(form, Qt::Key_F9);
    EXPECT_TRUE(QDir(workspace.pdfFolder()).isEmpty());
}

TEST_F(EmployeeDocuments, TheGermanContractPrintsTheLowerPanelsTermsAndStoresOnlyTermAndWorkplace)
{
    Alkalmazo employer = workspace.company().employer();
    employer.nyelv = "német";
    employer.fnev = "Minta Bt.";
    employer.hely = "Szeged";
    employer.cim = "Fő utca 1.";
    workspace.company().setEmployer(employer);
    Zantovar row = stored();
    // 75 with one decimal is 7.5 hours. From eight o'clock that alone would end at 15:30; the 1600
    // expected below has half an hour on top of it.
    row.zan53 = Number::scaled(75, 1);
    row.zan116 = 1'250'000;
    db.save(row);
    // Gives the employee an allowance, so that the contract is printed from a person who has more
    // than the base pay.
    Zanpot allowance = db.newRow<Zanpot>();
    allowance.zan11 = person.zan11;
    allowance.pot11 = 20;
    allowance.pot12 = 1'250'000;
    db.insert(allowance);

    auto& form = workspace.open<employees::EmployeeForm>("zantovar");
    inNextDialog([this](QWidget& dialog) {
        EXPECT_FALSE(widgetNamed(dialog, "pnlSzerzodes").isVisible()) << "the short form";
        EXPECT_FALSE(widgetNamed(dialog, "cboMszNyelv").isVisible());
        click(dialog, "chkSzerz");
        // The tick on the contract unfolds the lower panel; until then its boxes are hidden, so it
        // must come before the steps that type into them.
        EXPECT_TRUE(widgetNamed(dialog, "pnlSzerzodes").isVisible());
        EXPECT_EQ(control(dialog, "vege").text(), "1600") << "7.5 hours from eight";
        EXPECT_EQ(control(dialog, "thelycim").text(), "Szeged Fő utca 1.");
        choose(dialog, "cboMszNyelv", "német");
        click(dialog, "idohat");
        // The tab at the end leaves the box, and that is what triggers the store; the next line
        // checks it while the dialog is still open and OK has not been pressed.
        type(dialog, "eddig", "2025.12.31\t");
        EXPECT_EQ(stored().zan75, Date(2025, 12, 31)) << "stored on leaving the box";
        // One click turns zan74 off in the database at once and empties the address that the
        // employer's seat had filled in.
        click(dialog, "thely");
        EXPECT_FALSE(stored().zan74);
        EXPECT_EQ(control(dialog, "thelycim").text(), "") << "a changing workplace has no address";
        // The name is put into capitals and looked up on leaving the box. An unknown one brings
        // only a message: it stays in the box and is printed in the contract.
        type(dialog, "fonokneve", "kiss anna");
        // Looks like a field of a layout on purpose: text typed by the user must be printed as it
        // stands, braces included, and not be filled in from the employee's row.
        type(dialog, "cegyeb", "{zan12} marad");
        EXPECT_EQ(control(dialog, "fonokneve").text(), "Kiss Anna");
        EXPECT_TRUE(workspace.user.said("Ez a név nem szerepel a ZANTOVAR-ban"));
        ASSERT_TRUE(dialog.isVisible()) << "still open: Enter in a box would have started the print";
        picture(dialog, "zanvalaszt-szerzodes");
        click(dialog, "cmdOk");
    });
    press(form, Qt::Key_F9);
    const QString text = printed("muszerz_német");
    // The words mix German text, typed terms, the employer and the amounts in two formats, so one
    // missing part is named by the failing check.
    for (const char* words : {"ARBEITSVERTRAG", "2025.12.31-ig", "befristet bis 2025.12.31", "Kiss Anna", "1250000Ft",
                              "1 250 000", "{zan12} marad", "Minta Bt."})
        EXPECT_TRUE(text.contains(words)) << words << "\n" << text.toStdString();
    const Zantovar after = stored();
    // Of the terms typed, only the two checked inside the dialog belong in the row; the name must
    // be the one the employee had before.
    EXPECT_EQ(after.zan12, person.zan12);
    EXPECT_FALSE(form.buffer().isDirty()) << "the dialog's own stores leave no pending change";
}

TEST_F(EmployeeDocuments, TheDailyHoursWaitForTheFormsSaveWhileTheWorkplaceIsStoredAlone)
{
    auto& form = workspace.open<employees::EmployeeForm>("zantovar");
    inNextDialog([](QWidget& dialog) {
        click(dialog, "chkIgazol");
        // Typed with a decimal comma, it becomes 6.5. Escape does not take it back: the value has
        // already passed to the form's buffer, which is why that is dirty afterwards.
        type(dialog, "txtZan53", "6,5");
        type(dialog, "szünet", "30");
        press(dialog, Qt::Key_Escape);
    });
    press(form, Qt::Key_F9);
    EXPECT_TRUE(form.buffer().isDirty());
    EXPECT_EQ(stored().zan53, 8) << "only in the form's pending changes";

    // Taken from the copy made in the constructor, since the click below turns the value round:
    // whichever it was, the opposite is expected.
    const bool permanent = person.zan74;
    // The same key a second time: the form first saves what is pending and only then opens the
    // dialog, so the hours are in the database when these steps run.
    inNextDialog([this, permanent](QWidget& dialog) {
        EXPECT_EQ(stored().zan53, Number::scaled(65, 1)) << "the form's next action has saved them, with its checks";
        click(dialog, "chkIgazol");
        click(dialog, "thely");
        EXPECT_EQ(stored().zan74, !permanent) << "stored at once";
        press(dialog, Qt::Key_Escape);
    });
    press(form, Qt::Key_F9);
    EXPECT_FALSE(form.buffer().isDirty());
    EXPECT_EQ(stored().zan74, !permanent) << "Cancel keeps what the dialog stored";
    EXPECT_EQ(form.person().zan74, !permanent) << "and the list shows it";
    EXPECT_TRUE(workspace.user.texts.isEmpty()) << workspace.user.texts.join("|").toStdString();
}

TEST_F(EmployeeDocuments, TheNoticesAndTheEkhoCertificatesMessage)
{
    auto& form = workspace.open<employees::EmployeeForm>("zantovar");
    inNextDialog([](QWidget& dialog) {
        // Four documents in one go. The last has no payments to show, so it ends in a message, and
        // the other three must be printed all the same.
        for (const char* box : {"chkIgazol", "chkGdpr", "chkEmma", "chkEkhojov"})
            click(dialog, box);
        EXPECT_TRUE(widgetNamed(dialog, "mkeng").isVisible()) << "the notice from 2008";
        type(dialog, "mkeng", "ENG-123");
        type(dialog, "txtZan53", "6,5");
        picture(dialog, "zanvalaszt-tajekoztatas");
        click(dialog, "cmdOk");
    });
    press(form, Qt::Key_F9);
    // The database still holds 8 at this point, so the 6,5 can have come only from the value
    // handed over by the dialog.
    EXPECT_TRUE(printed("tajekoz2").contains("napi 6,5 óra")) << "the notice prints the hours just typed";
    EXPECT_TRUE(form.buffer().isDirty()) << "they wait in the form's changes";
    EXPECT_EQ(stored().zan53, 8);
    EXPECT_TRUE(workspace.user.said("Nincsenek listázható ekho-s kifizetési adatok"));
    EXPECT_TRUE(printed("tajekoz2").contains("ENG-123"));
    EXPECT_TRUE(printed("tajekoz2").contains("ÁTVÉTELI ELISMERVÉNY"));
    EXPECT_TRUE(printed("migazol").contains("Május Mária"));
    EXPECT_TRUE(printed("mugdpr").contains("2016/679"));

    // The notice without the receipt, which prints where no layout with the receipt is installed.
    employees::DocumentChoice choice;
    // Given here directly in place of the dialog's date box; it is the date the notice must bear
    // after "Kelt".
    choice.datum = {2025, 3, 15};
    workspace.printing().run(
        "tajekoz", employees::documentData(Rulebook(workspace.company()), person, choice,
                                           employees::startingTerms(db, person, workspace.company().employer())));
    const QString notice = printed("tajekoz");
    EXPECT_TRUE(notice.contains("Kelt: Budapest, 2025. március 15.")) << notice.toStdString();
    EXPECT_FALSE(notice.contains("ÁTVÉTELI ELISMERVÉNY"));
}

TEST_F(EmployeeDocuments, TheEkhoCertificateOnceEveryItemIsOnAPayslip)
{
    Ledger ledger(db);
    ledger.addTitle(96, "EKHO-s díj", 10);
    // Two equal payments, so the certificate has to add up: 2 x 150,000 is 300,000 and 2 x 22,500
    // is 45,000; taking off these and 2 x 15,000 leaves 225,000.
    for (int month : {2, 3})
        ledger.addPayment(person.zan11, month, 96, 150'000, [](Zanber& b) {
            b.ber15 = 15'000;
            b.ber20 = 22'500;
            // Marks the item as being on a payslip, which the certificate requires of every item.
            b.ber17 = true;
        });
    auto& form = workspace.open<employees::EmployeeForm>("zantovar");
    inNextDialog([](QWidget& dialog) {
        click(dialog, "chkEkhojov");
        click(dialog, "cmdOk");
    });
    press(form, Qt::Key_F9);
    const QString text = printed("zanekhojov2");
    for (const char* words : {"Május Mária", "EKHO-s díj", "300 000 Ft", "45 000 Ft", "225 000 Ft"})
        EXPECT_TRUE(text.contains(words)) << words << "\n" << text.toStdString();
}

TEST_F(EmployeeDocuments, TheContractPrintsASecondCopyUnlessOnlyTheSummaryIsAsked)
{
    // Prints the layout and counts its pages at once, because the next run of the same layout
    // writes to the same file name.
    const auto pages = [this](const QString& layout, bool summaryOnly) {
        employees::DocumentChoice choice;
        const employees::ContractTerms terms = employees::startingTerms(db, person, workspace.company().employer());
        const Rulebook rules(workspace.company());
        workspace.printing().run(layout, employees::documentData(rules, person, choice, terms),
                                 {.summaryOnly = summaryOnly});
        return pdfPages(workspace.pdfFolder() + "/" + layout + ".pdf").size();
    };
    for (const char* layout : {"muszerz", "muszerz_angol"}) {
        // The length of a single copy is measured and not written down, so the test holds when a
        // layout grows by a page; only the doubling is fixed.
        const auto one = pages(layout, true);
        EXPECT_EQ(pages(layout, false), 2 * one) << layout;
    }
}

TEST_F(EmployeeDocuments, EveryYearsDeclarationsPrintTheirPagesAndSayWhoseRenderingTheyAre)
{
    using employees::Document;
    const employees::ContractTerms terms = employees::startingTerms(db, person, workspace.company().employer());
    const Rulebook rules(workspace.company());
    // Returns the text of each page and not just their number, so that callers can also look for
    // words on a given page. The page count is passed in, as it decides with the guide option how
    // much is printed.
    const auto pages = [&](const QString& layout, bool guide, int pageCount) {
        workspace.printing().run(layout, employees::documentData(rules, person, {}, terms),
                                 {.summaryOnly = !guide, .pageCount = pageCount});
        return pdfPages(workspace.pdfFolder() + "/" + layout + ".pdf");
    };
    // The first year of each: the family, costs, personal allowance, EKHO and foreign person's ones every year.
    const std::pair<Document, int> firsts[] = {
        {Document::Nyilat, 2011},   {Document::Gy4nyil, 2020},  {Document::Anya30ny, 2023},
        {Document::Am25nyil, 2022}, {Document::Ktgnyil, 2011},  {Document::Potnyil, 2011},
        {Document::Szjael, 2015},   {Document::Ekhonyil, 2011}, {Document::Bejelent, 2011},
    };
    // Nine documents over fifteen years. Each layout must be absent before its first year as well
    // as present from it on, so a layout installed for too early a year fails too.
    for (const auto& [document, first] : firsts)
        for (int ev = 2011; ev <= 2025; ++ev) {
            const QString layout = employees::declarationLayout(document, ev);
            // Fatal on a mismatch, because printing a layout that does not exist could tell
            // nothing more.
            ASSERT_EQ(workspace.printing().layoutExists(layout), ev >= first) << layout.toStdString();
            if (ev < first)
                continue;
            // The foreign person's declaration is checked three times a year: in Hungarian alone
            // and with each of the two translations.
            QStringList variants{layout};
            if (document == Document::Bejelent)
                variants << layout + "_német" << layout + "_angol";
            for (const QString& variant : variants) {
                // The underscore stands only before a language here; the flag matters to
                // declarationPages, which counts a translated form differently.
                const bool language = variant.contains('_');
                ASSERT_EQ(pages(variant, false, 1).size(), 1) << variant.toStdString() << ": the form alone";
                // The whole print last, so that its file is the one left to be looked at.
                const int both = employees::declarationPages(document, ev, true, true, language);
                const QStringList printed = pages(variant, true, both);
                ASSERT_EQ(printed.size(), both) << variant.toStdString();
                EXPECT_TRUE(printed.first().contains(QString("NAV %1. évi").arg(ev))) << variant.toStdString();
                // Even with two copies of the form, the heading of the guide may appear on one
                // page only.
                EXPECT_EQ(printed.filter("Kitöltési útmutató").size(), 1) << variant.toStdString();
                if (language) { // the translation under the Hungarian, in every year
                    EXPECT_TRUE(printed.first().contains(variant.endsWith("angol") ? "I declare" : "Ich erkläre"))
                        << variant.toStdString();
                }
            }
        }

    // The two options one at a time.
    struct Case {
        Document document;
        int ev;
        bool guide, twoCopies;
    };
    // The guide alone, the second copy alone and neither; the loop above has already covered both
    // together.
    for (const Case& c : {Case{Document::Nyilat, 2023, true, false}, Case{Document::Szjael, 2025, false, true},
                          Case{Document::Ktgnyil, 2021, false, false}, Case{Document::Nyilat, 2025, false, true}}) {
        const int count = employees::declarationPages(c.document, c.ev, c.guide, c.twoCopies, false);
        const QStringList printed = pages(employees::declarationLayout(c.document, c.ev), c.guide, count);
        EXPECT_EQ(printed.size(), count);
        // The copies are numbered only when there are two of them, so a single print must not bear
        // the mark of the first.
        EXPECT_EQ(printed.first().contains("1. példány"), c.twoCopies);
        EXPECT_EQ(printed.join("").contains("Kitöltési útmutató"), c.guide);
    }
    const QString german = pages("bejelent2025_német", false, 1).first();
    EXPECT_TRUE(german.contains("75%") && german.contains("Steuerjahr in Ungarn")) << german.toStdString();
    const QString family = pages("nyilat2025", false, 1).first();
    EXPECT_TRUE(family.contains("Május Mária") && family.contains("2025. július 1-jétől 100 000 Ft"))
        << family.toStdString();
}

TEST_F(EmployeeDocuments, TheYearsDeclarationsLightUpAndPrintWithTheOptionsAndTheLanguageChosen)
{
    Alkalmazo employer = workspace.company().employer();
    employer.nyelv = "német";
    workspace.company().setEmployer(employer);
    auto& form = workspace.open<employees::EmployeeForm>("zantovar");
    inNextDialog([this](QWidget& dialog) {
        for (const char* box : {"chkBejelent", "chkNyilat", "chkGy4nyil", "chkKtgnyil", "chkPotnyil", "chkSzjael",
                                "chkEkhonyil", "chkKitutmut", "chkKetlapos"})
            EXPECT_TRUE(control(dialog, box).isAllowed()) << box;
        // The expected value comes from the rule itself, so the check is that the dialog follows
        // it for this person, not what the rule answers.
        EXPECT_EQ(control(dialog, "chk25nyil").isAllowed(), employees::mayDeclareUnder25(person.zan11, 2025));
        EXPECT_FALSE(control(dialog, "chk30nyil").isAllowed()) << "a man's identifier";
        picture(dialog, "zanvalaszt-nyilatkozatok");
        // The last two boxes are not documents but options, and they apply to all three
        // declarations ticked before them.
        for (const char* box : {"chkBejelent", "chkNyilat", "chkSzjael", "chkKitutmut", "chkKetlapos"})
            click(dialog, box);
        choose(dialog, "cboBejNyelv", "német");
        click(dialog, "cmdOk");
    });
    press(form, Qt::Key_F9);
    // Reads the files by layout name and year, after F9 has returned and so after everything has
    // been printed.
    const auto pages = [this](const char* layout) { return pdfPages(workspace.pdfFolder() + "/" + layout + ".pdf"); };
    EXPECT_EQ(pages("nyilat2025").size(), 10);
    EXPECT_EQ(pages("enyilat2025").size(), 6);
    const QStringList foreign = pages("bejelent2025_német");
    // The second copy was ticked for this one too, yet a translated declaration ignores it: one
    // page of form and one of guide make 2.
    ASSERT_EQ(foreign.size(), 2) << "one copy and the guide with a language";
    EXPECT_TRUE(foreign[0].contains("Május Mária") && foreign[0].contains("Ich erkläre"));
}

} // namespace
} // namespace zan::test
