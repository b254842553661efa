#include "forms/employees/employee_form.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "kit/printing.h"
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
        person = employee;
    }
    ~EmployeeDocuments() override
    {
        // The PDFs themselves, to be looked at, when pictures are asked for.
        const QString folder = qEnvironmentVariable("ZANTOVAR_PICTURES");
        for (QDirIterator pdfs(workspace.pdfFolder(), {"*.pdf"}); !folder.isEmpty() && pdfs.hasNext();) {
            const QFileInfo pdf = pdfs.nextFileInfo();
            QFile::remove(folder + "/" + pdf.fileName());
            QFile::copy(pdf.filePath(), folder + "/" + pdf.fileName());
        }
    }
    Zantovar stored() { return *db.from<Zantovar>().whereRecno(person.recno).first(); }
    QString printed(const QString& layout)
    {
        const QString path = workspace.pdfFolder() + "/" + layout + ".pdf";
        return QFileInfo::exists(path) ? pdfText(path) : QString();
    }

    TestWorkspace workspace;
    Database& db = workspace.db();
    Zantovar person;
};

TEST_F(EmployeeDocuments, TheCardAndTheMonthsAttendanceSheetOfThePerson)
{
    auto& form = workspace.open<employees::EmployeeForm>("zantovar");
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

TEST_F(EmployeeDocuments, CancelPrintsNothing)
{
    auto& form = workspace.open<employees::EmployeeForm>("zantovar");
    inNextDialog([](QWidget& dialog) {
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
    row.zan53 = Number::scaled(75, 1);
    row.zan116 = 1'250'000;
    db.save(row);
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
        EXPECT_TRUE(widgetNamed(dialog, "pnlSzerzodes").isVisible());
        EXPECT_EQ(control(dialog, "vege").text(), "1600") << "7.5 hours from eight";
        EXPECT_EQ(control(dialog, "thelycim").text(), "Szeged Fő utca 1.");
        choose(dialog, "cboMszNyelv", "német");
        click(dialog, "idohat");
        type(dialog, "eddig", "2025.12.31\n");
        EXPECT_EQ(stored().zan75, Date(2025, 12, 31)) << "stored on leaving the box";
        click(dialog, "thely");
        EXPECT_FALSE(stored().zan74);
        EXPECT_EQ(control(dialog, "thelycim").text(), "") << "a changing workplace has no address";
        type(dialog, "fonokneve", "kiss anna");
        type(dialog, "cegyeb", "{zan12} marad");
        EXPECT_EQ(control(dialog, "fonokneve").text(), "Kiss Anna");
        EXPECT_TRUE(workspace.user.said("Ez a név nem szerepel a ZANTOVAR-ban"));
        picture(dialog, "zanvalaszt-szerzodes");
        click(dialog, "cmdOk");
    });
    press(form, Qt::Key_F9);
    const QString text = printed("muszerz_német");
    for (const char* words : {"ARBEITSVERTRAG", "2025.12.31-ig", "befristet bis 2025.12.31", "Kiss Anna", "1250000Ft",
                              "1 250 000", "{zan12} marad", "Minta Bt."})
        EXPECT_TRUE(text.contains(words)) << words << "\n" << text.toStdString();
    const Zantovar after = stored();
    EXPECT_EQ(after.zan12, person.zan12);
    EXPECT_FALSE(form.buffer().isDirty()) << "the dialog's own stores leave no pending change";
}

TEST_F(EmployeeDocuments, TheDailyHoursWaitForTheFormsSaveWhileTheWorkplaceIsStoredAlone)
{
    auto& form = workspace.open<employees::EmployeeForm>("zantovar");
    inNextDialog([](QWidget& dialog) {
        click(dialog, "chkIgazol");
        type(dialog, "txtZan53", "6,5");
        type(dialog, "szünet", "30");
        press(dialog, Qt::Key_Escape);
    });
    press(form, Qt::Key_F9);
    EXPECT_TRUE(form.buffer().isDirty());
    EXPECT_EQ(stored().zan53, 8) << "only in the form's pending changes";

    const bool permanent = person.zan74;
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
        for (const char* box : {"chkIgazol", "chkGdpr", "chkEmma", "chkEkhojov"})
            click(dialog, box);
        EXPECT_TRUE(widgetNamed(dialog, "mkeng").isVisible()) << "the notice from 2008";
        type(dialog, "mkeng", "ENG-123");
        type(dialog, "txtZan53", "6,5");
        picture(dialog, "zanvalaszt-tajekoztatas");
        click(dialog, "cmdOk");
    });
    press(form, Qt::Key_F9);
    EXPECT_TRUE(printed("tajekoz2").contains("napi 6,5 óra")) << "the notice prints the hours just typed";
    EXPECT_TRUE(form.buffer().isDirty()) << "they wait in the form's changes";
    EXPECT_EQ(stored().zan53, 8);
    EXPECT_TRUE(workspace.user.said("Nincsenek listázható ekho-s kifizetési adatok"));
    EXPECT_TRUE(printed("tajekoz2").contains("ENG-123"));
    EXPECT_TRUE(printed("tajekoz2").contains("ÁTVÉTELI ELISMERVÉNY"));
    EXPECT_TRUE(printed("migazol").contains("Május Mária"));
    EXPECT_TRUE(printed("mugdpr").contains("2016/679"));
}

TEST_F(EmployeeDocuments, TheEkhoCertificateOnceEveryItemIsOnAPayslip)
{
    Ledger ledger(db);
    ledger.addTitle(96, "EKHO-s díj", 10);
    for (int month : {2, 3})
        ledger.addPayment(person.zan11, month, 96, 150'000, [](Zanber& b) {
            b.ber15 = 15'000;
            b.ber20 = 22'500;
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
    const auto pages = [this](const QString& layout, bool summaryOnly) {
        employees::DocumentChoice choice;
        const employees::ContractTerms terms = employees::startingTerms(db, person, workspace.company().employer());
        const Rulebook rules(workspace.company());
        workspace.printing().run(layout, employees::documentData(rules, person, choice, terms),
                                 {.summaryOnly = summaryOnly});
        return pdfPages(workspace.pdfFolder() + "/" + layout + ".pdf").size();
    };
    for (const char* layout : {"muszerz", "muszerz_angol"}) {
        const auto one = pages(layout, true);
        EXPECT_EQ(pages(layout, false), 2 * one) << layout;
    }
}

} // namespace
} // namespace zan::test
