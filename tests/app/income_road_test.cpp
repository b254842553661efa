/*
 * Prints income certificates for everybody in a company that has a whole year of payroll behind
 * it. The fixture computes and closes the twelve months directly in the database, notes who should
 * get a certificate, and closes the company so that the program can open it. The test then works
 * the real window and looks for those names in the PDF.
 */
#include "app/running_program.h"
#include "gui_support/gestures.h"
#include "kit/printing.h"
#include "payroll/company/company_folders.h"
#include "payroll/install/sample_company.h"
#include "payroll/rules/persons.h"
#include "rows/berlist.h"
#include "support/month_end.h"
#include "support/pdf_text.h"

#include <QDir>

namespace zan::test {
namespace {

/// The sample company after a year of payroll, through the menu and the real windows.
class PaidYear : public RunningProgram {
protected:
    PaidYear()
    {
        install::addSamplePersons(data.db(), 2025, 40);
        // Each month is closed before the next is run.
        for (int month = 1; month <= 12; ++month) {
            runMonth(data.company(), month);
            closeMonth(data.db(), month);
        }
        // Asked on 15 March, a certificate covers January and February of the year.
        const QSet<QString> paid = personIdsIn(
            data.db().from<Berlist>().where(&Berlist::blt00, Is::AtMost, "02").where(&Berlist::blt16, Is::Greater, 0),
            &Berlist::blt11);
        for (const Zantovar& employee : data.db().from<Zantovar>().all()) {
            // Expected are those still employed at the end of the year who also had pay in January
            // or February; a leaving date of 31 December still counts.
            if ((employee.zan44.isEmpty() || employee.zan44 >= Date(2025, 12, 31)) && paid.contains(employee.zan11))
                active << employee.zan12.trimmed();
        }
        data.close();
    }

    QStringList pdfs() const { return QDir(pdfFolderOf(app->company())).entryList({"zankim_*.pdf"}); }

    QStringList active;
};

// Without a reason the form only asks for one and prints nothing; with it, one file holds all the
// certificates.
TEST_F(PaidYear, EverybodysCertificateWantsAReasonOfIssue)
{
    startAs(adminPassword);
    app->printing().setPrinter(Printing::builtInPdfPrinter());
    app->printing().setPreview(false);
    app->printing().setPdfNaming(PdfNaming::WithDateTime);
    Window& form = open("zanjov");
    choose(form, "optKimut", "Kereseti kimutatás");
    choose(form, "optEgyedi", "Mindenki");

    click(form, "cmdPrint");
    EXPECT_EQ(user.lastText(), "Kérem a kiadás okát beállítani!");
    EXPECT_TRUE(pdfs().isEmpty());

    type(form, "cbOkerkim", "Jelen igazolást a dolgozó saját kérésére állítottuk ki.");
    click(form, "cmdPrint");
    ASSERT_EQ(pdfs().size(), 1) << user.lastText().toStdString();
    const QString certificates = pdfText(QDir(pdfFolderOf(app->company())).filePath(pdfs().front()));
    // With nobody expected, the loop below would pass without checking anything.
    ASSERT_FALSE(active.isEmpty());
    for (const QString& name : active)
        EXPECT_TRUE(certificates.contains(name)) << name.toStdString();
    EXPECT_TRUE(certificates.contains("Jelen igazolást a dolgozó saját kérésére állítottuk ki."));
}

} // namespace
} // namespace zan::test
