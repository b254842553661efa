/*
 * Drives the program through its real windows and checks what comes out of it: the text of printed
 * PDFs, the import files for the official forms, the arguments a form program was started with,
 * and rows in the database. The fixture fills the company and sets up a stub form program, then
 * closes the database so that the program under test can open it. Each test first calls
 * startTheProgram, works the windows by gestures, and then reads the results from disk, so an
 * action has to be finished before its result is asked for.
 */
#include "app/running_program.h"
#include "core/code_page.h"
#include "core/safe_file.h"
#include "gui_support/gestures.h"
#include "kit/printing.h"
#include "payroll/company/company_folders.h"
#include "payroll/install/sample_company.h"
#include "payroll/install/starting_codes.h"
#include "rows/alkalmazo.h"
#include "rows/zanber.h"
#include "rows/zantovar.h"
#include "support/field_definitions.h"
#include "support/outside_program.h"
#include "support/pdf_text.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

namespace zan::test {
namespace {

/// The sample company with a simplified-employment worker and a commissioned contractor, the registration forms'
/// field definitions and a form program that writes down what it was given.
class DocumentsRoad : public RunningProgram {
protected:
    // The order matters: rows and definitions need the open database and installation, so closing
    // comes last. The members keep copies of the rows as they were before the program ran; the
    // tests use them for keys and names.
    DocumentsRoad()
    {
        install::addSamplePersons(data.db(), 2025, 20);
        worker = data.addContractor("Zentai Zoltán");
        worker.alk28 = "60";
        // Comes back on the printed contract as "FEOR: 9310".
        worker.alk51 = "9310";
        data.db().save(worker);

        Zanalk commissioned = data.addContractor("Megbízott Márta");
        // Lower case, with a title and a hyphen: the export is expected to drop the title and give
        // HORVÁTH-KISS as the family name and PÉTER PÁL as the given names.
        commissioned.alk12 = "dr. horváth-kiss péter pál";
        commissioned.alk28 = "41";
        data.db().save(commissioned);
        Zanber item = data.db().newRow<Zanber>();
        item.ber11 = commissioned.alk11;
        item.ber10 = item.ber12 = "02";
        item.ber13 = "2500000101";
        item.ber14 = 200'000;
        item.ber27 = install::title::commissionFee;
        // The start date that the export gives as "6=20250303".
        item.ber43 = {2025, 3, 3};
        data.db().insert(item);
        commission = item;
        // An employee whose zan44 is empty, the first in name order. The result is dereferenced
        // unchecked, so the sample persons must include at least one.
        employee = *data.db().from<Zantovar>().where(&Zantovar::zan44, Date()).orderBy(&Zantovar::zan12).first();

        // The number of an entry becomes the key of its line in the import file: the entry 4 for
        // zanber.ber14 with 45000 in the row gives "4=45000".
        writeDefinition(data.installation(), "25T1042E",
                        {{"A", 1, "bejelleg"},
                         {"A", 2, "alk43"},
                         {"A", 3, "alk44"},
                         {"A", 4, "zanber.ber14"},
                         {"A", 5, "zanber.ber27"}});
        // Number 4 is left out on purpose of no check: the tests look up lines by key, not by
        // position.
        writeDefinition(data.installation(), "25T1041",
                        {{"A", 1, "csaladnev"},
                         {"A", 2, "utonev"},
                         {"A", 3, "jogcim"},
                         {"A", 5, "jelleg"},
                         {"A", 6, "zan43"},
                         {"A", 7, "zan44"}});
        record = abev.path() + "/record.txt";
        const QString stub = abev.path() + "/abevjava_start";
        // The stub writes each argument on a line of its own and appends, so the record grows with
        // every start and its line count tells how many arguments have been given so far.
        writeFile(stub, QString("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + record + "'\n").toUtf8());
        QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The path is taken while the database is open, for the sqlite helper to use later.
        database = data.db().path();
        data.close();
    }

    /// Logged in, printing to PDF files, and with the form program's folder set.
    void startTheProgram()
    {
        // The login has to come first, because the employer's row set below belongs to the company
        // it opens.
        startAs(adminPassword);
        app->printing().setPrinter(Printing::builtInPdfPrinter());
        app->printing().setPreview(false);
        // The file names then begin with the layout's name and an underscore, which is the pattern
        // that printed looks for.
        app->printing().setPdfNaming(PdfNaming::WithDateTime);
        Alkalmazo employer = app->company().employer();
        employer.abev_dir = abev.path();
        app->company().setEmployer(employer);
    }
    /// The text of the one PDF that a layout printed.
    QString printed(const QString& layout)
    {
        // No file and several files both give an empty string, so a layout printed twice fails the
        // text checks just as one never printed does.
        const QStringList files = QDir(pdfFolderOf(app->company())).entryList({layout + "_*.pdf"});
        return files.size() == 1 ? pdfText(pdfFolderOf(app->company()) + "/" + files[0]) : QString();
    }
    /// The lines of the newest import file of a form.
    QStringList exported(const QString& code)
    {
        // Subfolders are searched too. The form's code leads the pattern, so "25T1041" does not
        // pick up files of "25T1042E".
        QString newest;
        for (QDirIterator files(abev.path(), {code + "*.imp"}, QDir::Files, QDirIterator::Subdirectories);
             files.hasNext();) {
            const QFileInfo file = files.nextFileInfo();
            if (newest.isEmpty() || file.lastModified() >= QFileInfo(newest).lastModified())
                newest = file.filePath();
        }
        // The import files are in code page 1250 with Windows line ends. Without a file the list
        // is empty and the checks for lines fail.
        return newest.isEmpty() ? QStringList() : decode(readFile(newest), CodePage::Cp1250).split("\r\n");
    }
    /// What the form program was given, waiting for it to have written as many lines.
    QStringList startsOfTheFormProgram(int lines)
    {
        (void)QTest::qWaitFor([&] { return QString::fromUtf8(readFile(record)).count('\n') >= lines; }, 10'000);
        // A wait that runs out is not reported here; the caller sees it as too few lines. The
        // record does not exist until the stub has run once.
        return QFileInfo::exists(record) ? QString::fromUtf8(readFile(record)).split('\n', Qt::SkipEmptyParts)
                                         : QStringList();
    }
    // Asks through a separate process, so it sees only what the program has committed. Columns
    // come back joined by a bar, as in "33|3|1|1".
    QString sqlite(const QString& query) { return outputOf("sqlite3", {database, query}).trimmed(); }

    QTemporaryDir abev;
    QString record;
    QString database;
    Zanalk worker;
    Zanber commission;
    Zantovar employee;
};

// Follows one short job from data entry to registration and three printed papers. The job runs
// from 5 to 7 May, both days counted, which gives the three days seen in the contract and in the
// row.
TEST_F(DocumentsRoad, ASimplifiedWorkerIsRegisteredAndHisContractIncomeListAndSheetPrint)
{
    startTheProgram();
    app->state().cAzon = worker.alk11;
    Window& contractors = open("zanalk");
    // These steps are handed over before the click on cmdPrint further down that brings up their
    // dialog.
    inNextDialog([this](QWidget& dialog) {
        type(dialog, "txtAlk43", "2025.05.05\t");
        type(dialog, "txtAlk44", "2025.05.07\t");
        choose(dialog, "cboAlk46", "06 Alkalmi munka");
        type(dialog, "txtAlk53", "8\t");
        type(dialog, "txtAlk61", "3300\t");
        // The place and the work are typed in lower case; the contract is expected to show them as
        // "Eger" and "Szüret".
        type(dialog, "txtAlk62", "eger\t");
        type(dialog, "txtAlk67", "szüret\t");
        type(dialog, "txtMber14", "45000\t");
        EXPECT_EQ(user.lastText(), "Új bértétel 05 hóra ezzel az összeggel felvéve");
        // Entering the box and leaving it by Tab, without choosing anything, is enough to update
        // the pay item just added.
        click(dialog, "cboBer27");
        press(dialog, Qt::Key_Tab);
        EXPECT_EQ(user.lastText(), "A bértétel frissítve!");

        // The answer is queued first, since the question comes up while the click is being
        // handled.
        user.willAnswer(Answer::Yes);
        click(dialog, "cmdAbev");
        EXPECT_EQ(user.lastText(), "Sikeres az egyszerűsített jogviszony bejelentésének feladása?");
        click(dialog, "chkSzerz");
        click(dialog, "chkJovlista");
        type(dialog, "txtDatig", "2025.12.31\t");
        click(dialog, "cmdPrint");
    });
    click(contractors, "cmdPrint");
    // The sheet's months follow the period stored before the dialog opens.
    inNextDialog([](QWidget& dialog) {
        EXPECT_EQ(control(dialog, "spBer12").integer(), 5);
        click(dialog, "chkJeliv");
        click(dialog, "cmdPrint");
    });
    click(contractors, "cmdPrint");
    leave(contractors);

    const QStringList lines = exported("25T1042E");
    // The keys are those of the fixture's definition: 2 and 3 are the dates without dots, 4 the
    // amount, and 5 the ber27 that the row holds as well.
    for (const char* line : {"1=U", "2=20250505", "3=20250507", "4=45000", "5=33"})
        EXPECT_TRUE(lines.contains(line)) << line << "\n" << lines.join("\n").toStdString();
    // The form program is a process of its own and may write after the click has returned, hence
    // the wait.
    const QStringList given = startsOfTheFormProgram(1);
    ASSERT_EQ(given.size(), 1);
    EXPECT_TRUE(given[0].startsWith("cmd:file.import ") && given[0].endsWith(".imp")) << given[0].toStdString();
    EXPECT_EQ(sqlite("select ber27, ber29, ber45, ber49 from zanber where ber11 = '" + worker.alk11 + "'"), "33|3|1|1");

    const QString contract = printed("emuszerz");
    for (const char* words : {"Zentai Zoltán", "06 Alkalmi munka", "2025. május 5.", "2025. május 7.", "(3 nap)",
                              "Szüret (FEOR: 9310)", "3300 Eger", "bruttó 45 000 Ft"})
        EXPECT_TRUE(contract.contains(words)) << words << "\n" << contract.toStdString();
    const QString income = printed("zanalkjov2");
    // 52 182 is three times 17 394, in step with the three days of the job.
    for (const char* figure : {"45 000", "8 700", "17 394", "52 182"})
        EXPECT_TRUE(income.contains(figure)) << figure << "\n" << income.toStdString();
    const QString sheet = printed("jelefhavi");
    // The sheet has to reach the 7th and stop there: an "8." anywhere in its text fails the check.
    EXPECT_TRUE(sheet.contains("Zentai Zoltán") && sheet.contains("7.") && !sheet.contains("8."))
        << sheet.toStdString();
}

// The same steps run twice. The first run sends the start of the commission, marked U; once the
// row has an end date, the second sends its end, marked V.
TEST_F(DocumentsRoad, TheMonthlyEntryRegistersACommissionThenItsEnd)
{
    startTheProgram();
    // The commissioned contractor comes first in name order.
    const auto registerIt = [this] {
        Window& form = open("zanber");
        choose(form, "optÁllandó", "Megbízott");
        // A failure here leaves only the lambda; the test goes on and the checks after the call
        // fail in turn.
        ASSERT_TRUE(isPressable(form, "cmdAbev"));
        user.willAnswer(Answer::Yes);
        click(form, "cmdAbev");
        leave(form);
    };
    registerIt();
    QStringList lines = exported("25T1041");
    for (const char* line : {"1=HORVÁTH-KISS", "2=PÉTER PÁL", "3=1115", "5=U", "6=20250303"})
        EXPECT_TRUE(lines.contains(line)) << line << "\n" << lines.join("\n").toStdString();
    EXPECT_EQ(sqlite("select ber45 from zanber where ber11 = '" + commission.ber11 + "'"), "1");

    // Written from outside while the window is closed, so that reopening it has to read the end
    // date from the database.
    sqlite("update zanber set ber44 = '2025-05-31' where ber11 = '" + commission.ber11 + "'");
    registerIt();
    lines = exported("25T1041");
    EXPECT_TRUE(lines.contains("5=V") && lines.contains("7=20250531")) << lines.join("\n").toStdString();
    EXPECT_TRUE(user.said("Sikeres a megbízási jogviszony lezárásának feladása?"));
    // The record keeps earlier starts, so two lines mean one argument from each of the two
    // registrations.
    EXPECT_EQ(startsOfTheFormProgram(2).size(), 2);
}

// Language and person are set before the window opens, and the papers are ticked in the dialog
// that F9 brings up.
TEST_F(DocumentsRoad, AnEmployeesGermanContractAndFamilyDeclarationPrint)
{
    startTheProgram();
    Alkalmazo employer = app->company().employer();
    employer.nyelv = "német";
    app->company().setEmployer(employer);
    app->state().cAzon = employee.zan11;

    Window& employees = open("zantovar");
    inNextDialog([](QWidget& dialog) {
        click(dialog, "chkSzerz");
        choose(dialog, "cboMszNyelv", "német");
        for (const char* box : {"chkNyilat", "chkKitutmut", "chkKetlapos"})
            click(dialog, box);
        click(dialog, "cmdOk");
    });
    press(employees, Qt::Key_F9);
    leave(employees);

    const QString name = employee.zan12.trimmed();
    const QString contract = printed("muszerz_német");
    EXPECT_TRUE(contract.contains(name) && contract.contains("Arbeitsvertrag")) << contract.toStdString();
    // Read page by page instead of through printed, because the order of the pages is checked.
    const QStringList files = QDir(pdfFolderOf(app->company())).entryList({"nyilat2025_*.pdf"});
    ASSERT_EQ(files.size(), 1);
    const QStringList family = pdfPages(pdfFolderOf(app->company()) + "/" + files[0]);
    // Two copies of one page each and eight pages of guide make ten. The test stops on any other
    // count, as pages are indexed below.
    ASSERT_EQ(family.size(), 10) << "two copies and the guide of eight pages";
    EXPECT_TRUE(family[0].contains(name) && family[0].contains("1. példány"));
    EXPECT_TRUE(family[1].contains(name) && family[1].contains("2. példány"));
    EXPECT_TRUE(family[2].contains("Kitöltési útmutató"));
}

} // namespace
} // namespace zan::test
