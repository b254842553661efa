/*
 * Checks the "zanjov" window, which lists income by month for a chosen group and prints either
 * that list or an earnings certificate. The fixture stores a staying employee, a leaver and a
 * contractor, and each test opens the window on that data and changes the choices. Printed output
 * is read back through printed(), which consumes the PDF, so every print is judged on its own
 * file.
 */
#include "core/month.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "rows/beralk.h"
#include "rows/berall.h"
#include "rows/berlist.h"
#include "support/pdf_text.h"

#include <QFile>
#include <QFileInfo>

namespace zan::test {
namespace {

// Anna has pay slips for January to March, Béla one for January, and Miklós a single contractor's
// fee for July. The sums expected in the tests follow from these rows.
class IncomeListWindow : public testing::Test {
protected:
    IncomeListWindow()
    {
        anna.zan43 = {2020, 1, 1};
        db.save(anna);
        bela.zan43 = {2020, 1, 1};
        // Only Béla gets this date, which moves him from the default group to "Főállású kilépett".
        bela.zan44 = {2025, 2, 28};
        db.save(bela);
        for (int month = 1; month <= 3; ++month)
            paySlip(anna.zan11, month, 400'000);
        paySlip(bela.zan11, 1, 300'000);
        Beralk fee = db.newRow<Beralk>();
        fee.all11 = miklos.alk11;
        fee.ho_00 = "07";
        fee.ho_28 = fee.ho_13 = fee.ho_24 = fee.ho_25 = 150'000;
        // 15% of the 150,000 fee.
        fee.ho_23 = 22'500;
        db.insert(fee);
    }

    // Writes two rows for a month, a pay slip and a monthly total. The window's month grid depends
    // on the pay slip while "Mindenki" looks at the totals, so a test can delete one kind and keep
    // the other.
    void paySlip(const QString& id, int month, int gross)
    {
        Berlist payslip = db.newRow<Berlist>();
        payslip.blt11 = id;
        payslip.blt00 = payslip.blt10 = Month(2025, month).text();
        payslip.blt16 = payslip.blt18 = gross;
        // Multiplying before dividing keeps the integer result exact: 400,000 gives 60,000 here
        // and 74,000 below. With a 32-bit int, a gross above about 11.6 million would overflow in
        // the product with 185.
        payslip.blt19 = gross * 15 / 100;
        payslip.blt192 = gross * 185 / 1000;
        db.insert(payslip);
        Berall totals = db.newRow<Berall>();
        totals.all11 = id;
        totals.ho_00 = payslip.blt00;
        totals.ho_13 = gross;
        db.insert(totals);
    }

    // Returns the text of the PDF printed under this layout, or an empty string if none was made,
    // which is how a test sees that printing was refused.
    QString printed(const QString& layout)
    {
        const QString file = workspace.pdfFolder() + "/" + layout + ".pdf";
        if (!QFileInfo::exists(file))
            return {};
        // Keeps a copy for viewing when the variable names a folder. QFile::copy does not
        // overwrite, so a file already there under that name stays.
        if (const QString folder = qEnvironmentVariable("ZANTOVAR_PICTURES"); !folder.isEmpty())
            QFile::copy(file, folder + "/" + layout + ".pdf");
        const QString text = pdfText(file);
        // The same layout may be printed again in one test. Without the removal, a print that
        // produced nothing would pass on the previous file.
        QFile::remove(file);
        return text;
    }

    // Members are initialised in this order, so the workspace must come first: the database
    // reference and the three people are taken from it. The constructor body then completes and
    // saves their data.
    TestWorkspace workspace;
    Database& db = workspace.db();
    Zantovar anna = workspace.data.addEmployee("Arany Anna");
    Zantovar bela = workspace.data.addEmployee("Bodor Béla");
    Zanalk miklos = workspace.data.addContractor("Megbízott Miklós");
};

TEST_F(IncomeListWindow, ShowsTheMonthsOfTheCurrentPersonAndPrintsTheGroup)
{
    Window& form = workspace.open("zanjov");
    picture(form, "zanjov");
    EXPECT_EQ(columnTexts(form, "Racs1", 1), QStringList{"Arany Anna"}) << "Béla left before the year's end";
    EXPECT_EQ(columnTexts(form, "Racs2", 0), (QStringList{"2025.01.", "2025.02.", "2025.03.", "Összesen", "átlag"}));
    // The last row is the average of three equal months: 18.5% of 400,000 is 74,000, and 400,000 −
    // 60,000 − 74,000 leaves 266,000.
    EXPECT_EQ(columnTexts(form, "Racs2", 7).last(), "74\u00a0000") << "T.bizt.járulék";
    EXPECT_EQ(columnTexts(form, "Racs2", 9).last(), "266\u00a0000");

    choose(form, "optEgyedi", "Mindenki");
    click(form, "cmdPrint");
    const QString list = printed("zanjov");
    EXPECT_TRUE(list.contains("Arany Anna"));
    EXPECT_FALSE(list.contains("Bodor Béla"));

    choose(form, "optKik", "Főállású kilépett");
    EXPECT_EQ(columnTexts(form, "Racs1", 1), QStringList{"Bodor Béla"});
    click(form, "cmdPrint");
    const QString left = printed("zanjov");
    EXPECT_TRUE(left.contains("Bodor Béla"));
    EXPECT_FALSE(left.contains("Arany Anna")) << "only the chosen group, though Anna was collected before";

    // Checked before switching to contractors, so that the locked spinners below are shown to come
    // from that choice.
    EXPECT_TRUE(control<Input>(form, "spBer1").takesInput());
    choose(form, "optKik", "Megbízott");
    EXPECT_EQ(columnTexts(form, "Racs3", 1), QStringList{"Megbízott Miklós"});
    EXPECT_EQ(columnTexts(form, "Racs2", 0).first(), "2025.07.") << "a contractor's whole year";
    for (const char* spinner : {"spBer1", "spBer12"})
        EXPECT_FALSE(control<Input>(form, spinner).takesInput()) << spinner << " is not a contractor's";
}

TEST_F(IncomeListWindow, CertificateNeedsAReasonAndPrintsItAsTyped)
{
    Window& form = workspace.open("zanjov");
    EXPECT_FALSE(widgetNamed(form, "cbOkerkim").isVisible());
    choose(form, "optKimut", "Kereseti kimutatás");
    EXPECT_TRUE(widgetNamed(form, "cbOkerkim").isVisible());
    for (const char* spinner : {"spBer1", "spBer12"})
        EXPECT_FALSE(control<Input>(form, spinner).takesInput()) << spinner << " is not the certificate's";
    picture(form, "zanjov-kimutatas");
    // Asked on 15 March: September to February.
    EXPECT_EQ(columnTexts(form, "Racs2", 0), (QStringList{"2024.09.", "2024.10.", "2024.11.", "2024.12.", "2025.01.",
                                                          "2025.02.", "Összesen", "átlag"}));

    // With no reason given, the print must stop at the message and leave no PDF behind.
    choose(form, "optEgyedi", "Mindenki");
    click(form, "cmdPrint");
    EXPECT_EQ(workspace.user.lastText(), "Kérem a kiadás okát beállítani!");
    EXPECT_TRUE(printed("zankim").isEmpty());

    // The braces show that the reason is printed literally, not evaluated as an expression.
    type(form, "cbOkerkim", "Bankhitelhez {1+1} kérte");
    click(form, "cmdPrint");
    const QString detailed = printed("zankim");
    EXPECT_TRUE(detailed.contains("Bankhitelhez {1+1} kérte"));
    EXPECT_TRUE(detailed.contains("2024.12."));
    // January and February at 400,000 each. March has a pay slip too but lies outside the six
    // months.
    EXPECT_TRUE(detailed.contains("800 000"));

    // The second print has the box switched, which drops the month rows but must keep the same
    // total.
    click(form, "chkKerkim");
    click(form, "cmdPrint");
    const QString simple = printed("zankim");
    EXPECT_FALSE(simple.contains("2025.01.")) << "the totals alone";
    EXPECT_TRUE(simple.contains("800 000"));
}

TEST_F(IncomeListWindow, ALeaversCertificateEndsWithTheMonthHeLeftIn)
{
    Window& form = workspace.open("zanjov");
    choose(form, "optKik", "Főállású kilépett");
    choose(form, "optKimut", "Kereseti kimutatás");
    // Béla left on 28 February; asked on 15 March, his six months end with February.
    EXPECT_EQ(columnTexts(form, "Racs2", 0), (QStringList{"2024.09.", "2024.10.", "2024.11.", "2024.12.", "2025.01.",
                                                          "2025.02.", "Összesen", "átlag"}));
    type(form, "cbOkerkim", "Jelen igazolást a dolgozó saját kérésére állítottuk ki.");
    click(form, "cmdPrint");
    const QString certificate = printed("zankim");
    EXPECT_TRUE(certificate.contains("Bodor Béla"));
    EXPECT_TRUE(certificate.contains("2024.09.")) << certificate.toStdString();
    // Béla's only pay slip, January's, falls inside the six months and so makes up the whole
    // total.
    EXPECT_TRUE(certificate.contains("300 000"));
}

TEST_F(IncomeListWindow, NothingToPrintForAGroupWithoutIncome)
{
    // Removes Anna's pay slips but leaves her monthly totals, so the two sources disagree: her
    // grid is empty, while "Mindenki" still enables the print button. The missing rows then show
    // only on printing, as a message.
    db.eraseAll(db.from<Berlist>().where(&Berlist::blt11, anna.zan11));
    Window& form = workspace.open("zanjov");
    EXPECT_TRUE(columnTexts(form, "Racs2", 0).isEmpty());
    EXPECT_FALSE(isPressable(form, "cmdPrint")) << "nobody collected has rows";
    choose(form, "optEgyedi", "Mindenki");
    EXPECT_TRUE(isPressable(form, "cmdPrint")) << "Mindenki looks at the monthly totals";
    click(form, "cmdPrint");
    EXPECT_EQ(workspace.user.lastText(), "Nincsenek listázható adatok!");
}

} // namespace
} // namespace zan::test
