/*
 * Follows the wage cards from the menu to the PDF and to the window's layout. The fixture pays and
 * closes twelve months and computes each expected yearly gross through the card code itself. The
 * first test then looks for those sums in the text of the printed file. The second measures the
 * window and its grid after a run at two widths of the main window.
 */
#include "app/running_program.h"
#include "core/format.h"
#include "gui_support/gestures.h"
#include "kit/printing.h"
#include "payroll/company/company_folders.h"
#include "payroll/install/sample_company.h"
#include "payroll/lists/wage_card.h"
#include "payroll/rules/rulebook.h"
#include "support/month_end.h"
#include "support/pdf_text.h"

#include <QDir>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QTableView>

namespace zan::test {
namespace {

/// The sample company after a year of payroll, through the menu and the real windows.
class CardsOfAPaidYear : public RunningProgram {
protected:
    CardsOfAPaidYear()
    {
        install::addSamplePersons(data.db(), 2025, 40);
        for (int month = 1; month <= 12; ++month) {
            runMonth(data.company(), month);
            closeMonth(data.db(), month);
        }
        const Rulebook rules(data.company());
        const lists::CardCatalogue catalogue(rules);
        for (const Zantovar& employee : data.db().from<Zantovar>().all()) {
            // An employee whose zan44 lies before 31 December gets no expected sum; one with an
            // empty zan44 or with 31 December itself stays in.
            if (!employee.zan44.isEmpty() && employee.zan44 < Date(2025, 12, 31))
                continue;
            const lists::Card card = lists::collectCard(rules, catalogue, lists::cardPerson(employee), {1, 12});
            // A card without this row adds nothing to the map, so that person is not looked for in
            // the print.
            if (const lists::CardRow* gross = lists::cardRow(card, "bruttó bér"))
                grossOf[employee.zan12.trimmed()] = round(gross->osszesen);
        }
        // The fixture lets go of its own data before startAs lets the program open it.
        data.close();
    }

    std::map<QString, Number> grossOf;
};

TEST_F(CardsOfAPaidYear, EverybodysCardIsPrintedWithTheYearsGrossWage)
{
    startAs(adminPassword);
    app->printing().setPrinter(Printing::builtInPdfPrinter());
    app->printing().setPreview(false);
    app->printing().setPdfNaming(PdfNaming::WithDateTime);
    bar("berkart")->trigger();
    auto& form = dynamic_cast<Window&>(*app->mainWindow().workArea().activeWindow());
    click(form, "chkPreview");
    choose(form, "optMind", "Mindenki");
    click(form, "cmdRun");
    click(form, "cmdKarton");

    const QDir folder(pdfFolderOf(app->company()));
    const QStringList pdfs = folder.entryList({"berkart_*.pdf"});
    ASSERT_EQ(pdfs.size(), 1) << user.lastText().toStdString();
    const QString cards = pdfText(folder.filePath(pdfs.front()));
    // Without this lower bound an empty map would let the loop below pass with nothing checked.
    ASSERT_GT(grossOf.size(), 20u);
    for (const auto& [name, gross] : grossOf) {
        const qsizetype start = cards.indexOf(name + " bérkartonja");
        ASSERT_GE(start, 0) << name.toStdString();
        // The person's own part runs from this heading to the next one. " bérkartonja" has 12
        // characters, so for a name of 8 the search goes on 20 characters after the start and
        // skips the heading just found. After the last card indexOf gives -1, the length turns
        // negative and mid takes the rest of the text.
        const QString own = cards.mid(start, cards.indexOf(" bérkartonja", start + name.size() + 12) - start);
        // The sum must stand on the same line as its label with white space on both sides, so 500
        // is not found inside 1500.
        const QRegularExpression line("bruttó bér[^\\n]*\\s" + formatPlain(gross) + "\\s");
        EXPECT_TRUE(own.contains(line)) << name.toStdString() << " " << gross;
    }
}

TEST_F(CardsOfAPaidYear, ARunWidensTheWindowUntilTheTotalsAreInSightAsFarAsTheScreenAllows)
{
    startAs(adminPassword);
    // The smallest screen that the program is made for, and a larger one.
    for (const int screenWidth : {1366, 1920}) {
        // A maximised window would not keep the size asked for, so it goes back to normal first.
        app->mainWindow().showNormal();
        app->mainWindow().resize(screenWidth, 700);
        bar("berkart")->trigger();
        auto& form = dynamic_cast<Window&>(*app->mainWindow().workArea().activeWindow());
        QMdiSubWindow& frame = *form.frame();
        constexpr int narrowed = 1000; // as the user left it
        frame.resize(narrowed, frame.height());
        click(form, "cmdRun");
        // Pending layout and resize events must be done before any geometry is read.
        QCoreApplication::processEvents();
        picture(app->mainWindow(), QString("berkart_%1").arg(screenWidth));

        const QString on = QString("on a screen %1 wide").arg(screenWidth);
        const QWidget& area = *frame.parentWidget();
        EXPECT_GT(frame.width(), narrowed) << on.toStdString();
        // The frame's geometry is in its parent's coordinates, so the area is taken as a rectangle
        // starting at 0, 0.
        EXPECT_TRUE(QRect({}, area.size()).contains(frame.geometry())) << on.toStdString();
        // Every column, the totals last, stands whole in the grid, and the grid whole in the frame, which scrolls
        // nothing sideways.
        auto& view = dynamic_cast<QTableView&>(widgetNamed(form, "Racs2"));
        const int totals = view.model()->columnCount() - 1;
        EXPECT_EQ(view.model()->headerData(totals, Qt::Horizontal).toString(), "Összesen");
        EXPECT_EQ(view.horizontalHeader()->sectionViewportPosition(0), 0) << on.toStdString();
        // With the first column at position 0, the right edge of the last one within the viewport
        // means that all columns between them are in sight too.
        EXPECT_LE(view.horizontalHeader()->sectionViewportPosition(totals) + view.columnWidth(totals),
                  view.viewport()->width())
            << on.toStdString();
        // The visible region is in the form's coordinates, so the grid is mapped into them; a part
        // cut off by the frame would fall outside.
        const QRect grid(view.mapTo(&form, QPoint(0, 0)), view.size());
        EXPECT_TRUE(form.visibleRegion().boundingRect().contains(grid)) << on.toStdString();
        leave(form);
    }
}

} // namespace
} // namespace zan::test
