/*
 * Plays a payroll year through the real windows: an employee and a bonus are entered, the month is
 * run, the payslip is read back from its PDF, February is closed and the next year opened. The
 * steps of Road build on one another through the program's database, so their order is fixed. Each
 * step that opens a form also leaves it, so that the next begins with no window open. A second
 * test checks the editing keys away from a text field.
 */
#include "app/running_program.h"
#include "gui_support/gestures.h"
#include "kit/printing.h"
#include "kit/racs.h"
#include "payroll/rules/open_months.h"
#include "rows/berlist.h"
#include "support/pdf_text.h"

#include <QDirIterator>

namespace zan::test {
namespace {

/// A new user's way from an empty installation to the next year, through the menu and the real windows.
class Road : public RunningProgram {
protected:
    void enterAnEmployee()
    {
        Window& form = open("zantovar");
        // F2 starts a new record here and, pressed again after the last field, saves it.
        press(form, Qt::Key_F2);
        // Each \n confirms a field and moves on. The name is typed in small letters, and the form
        // stores it as Kiss Péter.
        keys(form, "kiss péter\n1950312\n");
        type(form, "zan13", "eger\n");
        type(form, "zan43", "2025.02.01\n");
        choose(form, "zan46", "munkaviszony");
        type(form, "zan116", "400000\n");
        choose(form, "zan134", "havibér");
        choose(form, "zan133", "alapbér");
        choose(form, "zan132", "havi jövedelem");
        press(form, Qt::Key_F2);
        leave(form);
    }

    void recordABonus()
    {
        Window& form = open("zanber");
        press(form, Qt::Key_F2);
        choose(form, "cboBer27", "jutalom");
        type(form, "ber14", "100000\n");
        press(form, Qt::Key_F2);
        leave(form);
    }

    void runTheMonth()
    {
        Window& form = open("zanhofel");
        type(form, "Spinner1", "0\n");
        // Old notices are dropped, so that the one awaited can only come from this run.
        user.notices.clear();
        click(form, "szemafor");
        EXPECT_TRUE(QTest::qWaitFor([&] { return user.notices.contains("Kész !"); }));
        leave(form);
    }

    QString savedPayslip()
    {
        app->printing().setPrinter(Printing::builtInPdfPrinter());
        Window& form = open("zanber1");
        choose(form, "optMenu", "Egyéni");
        click(form, "chkPreview");
        click(form, "chkPDF");
        type(form, "cboNyilat", "A munkáltató a befizetési kötelezettségeit teljesítette");
        user.willAnswer(Answer::No); // It is not for the wage posting.
        press(form, Qt::Key_F9);
        leave(form);
        // The file is found by the employee's name and by 202502, the year and month of the
        // payslip.
        return QDirIterator(app->company().folder(), {"*Kiss_Péter_202502.pdf"}, QDir::Files,
                            QDirIterator::Subdirectories)
            .next();
    }

    void closeFebruary()
    {
        constexpr int calendarPage = 2;
        constexpr int closedColumn = 35;
        Window& form = open("zanparm");
        control<Pages>(form, "pages").setCurrent(calendarPage);
        click(form, "cmdEdit");
        // Rows count from 0, so row 1 is February; the space then sets its mark.
        control<Racs>(form, "naptar").goTo(1, closedColumn);
        keys(form, " ");
        press(form, Qt::Key_F2);
        leave(form);
    }

    void openTheNextYear()
    {
        // The answer and the dialog's click are both prepared before the bar asks for them.
        user.willAnswer(Answer::Yes);
        inNextDialog([](QWidget& form) { click(form, "cmdOk"); });
        bar("beropen")->trigger();
        QCoreApplication::processEvents();
    }
};

TEST_F(Road, LeadsFromAnEmptyInstallationToAPayslipAndTheNextYear)
{
    // The path is kept because app->db() will belong to the new year when the old one is counted
    // at the end.
    const QString closedYear = data.db().path();
    data.close();
    startAs(adminPassword);
    enterAnEmployee();
    recordABonus();
    runTheMonth();

    // 400,000 and the bonus of 100,000, less 15 % tax and 18.5 % contribution.
    const QString payslip = pdfText(savedPayslip());
    for (const char* text : {"Kiss Péter", "500 000", "75 000", "92 500", "332 500"})
        EXPECT_TRUE(payslip.contains(text)) << text << " is not in\n" << payslip.toStdString();

    closeFebruary();
    EXPECT_TRUE(isMonthClosed(app->db(), "02"));
    EXPECT_TRUE(QFile::exists(backUp()));

    openTheNextYear();
    EXPECT_EQ(app->company().ev(), 2026);
    // The employee is carried over into the new year, while the month's pay records stay behind in
    // the old database.
    EXPECT_EQ(app->db().from<Zantovar>().first().value().zan12, "Kiss Péter");
    EXPECT_FALSE(app->db().from<Berlist>().exists());
    EXPECT_EQ(Database(closedYear).from<Berlist>().count(), 1);
}

TEST_F(Road, TheEditingKeysDoNothingOutsideATextField)
{
    startAs(adminPassword);
    Window& form = open("zanparm");
    child(form, "cmdEdit").setFocus();
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_C, Qt::Key_X, Qt::Key_V, Qt::Key_Z})
        pressKey(key, Qt::ControlModifier);
    // With the focus on a button, the shortcuts must find no field to work on and must leave the
    // focus where it was.
    EXPECT_EQ(focusedName(form), "cmdEdit");
}

} // namespace
} // namespace zan::test
