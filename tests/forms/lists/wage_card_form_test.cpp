/*
 * Drives the wage card form "berkart" and checks its grids, its button states and its printed
 * cards. The fixture records two employees with equal payslips for January to March; a test adds
 * what it needs, opens the form, collects the cards with "cmdRun" and prints them with
 * "cmdKarton". The card stands in the grid "Racs2", with row texts in column 0, months in columns
 * 1 to 12 and totals in column 13, and tests find a row by its text. Expected sums follow from the
 * fixture's wages, so changing those changes the figures in many tests.
 */
#include "core/code_page.h"
#include "core/format.h"
#include "core/safe_file.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "kit/racs.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/payslip_slots.h"
#include "rows/berall.h"
#include "rows/berlist.h"
#include "rows/zanalk.h"
#include "rows/zanber.h"
#include "support/pdf_text.h"

#include <QDir>
#include <QTableView>

namespace zan::test {
namespace {

class WageCardWindow : public testing::Test {
protected:
    // Gives each person three payslips of the full wage, so the yearly gross is 900,000 for Ada
    // and 1,200,000 for Béla.
    WageCardWindow()
    {
        ada = workspace.data.addEmployee("Ács Ada", 300'000);
        bela = workspace.data.addEmployee("Bozsik Béla", 400'000);
        for (const Zantovar* person : {&ada, &bela}) {
            for (int month = 1; month <= 3; ++month)
                payslip(*person, month, person->zan116);
        }
    }

    // Adds a new row on each call and does not look for an earlier payslip of that month.
    void payslip(const Zantovar& person, int month, const Number& gross)
    {
        Berlist p = db.newRow<Berlist>();
        p.blt11 = person.zan11;
        // Payroll month and posting month are the same here; the title card test needs a payslip
        // where they differ.
        p.blt00 = p.blt10 = monthText(month);
        appendSlot(p, SlotGroup::WageItems, 99, gross);
        p.blt12 = p.blt16 = p.blt18 = gross;
        // Net pay is 66.5 % of the gross: 300,000 gives 199,500. Multiplying first keeps the rate
        // in whole numbers.
        p.blt23 = gross * 665 / 1000;
        db.insert(p);
    }

    /// The card printed in the language that the employer speaks.
    QString cardOfAnEmployerIn(const QString& language)
    {
        // The employer's language is stored before the form opens, and the same language is then
        // chosen on the form. The layout's file name ends in it, as in "berkart_német". No run is
        // needed first, since "cmdKarton" prints without one.
        Alkalmazo employer = workspace.company().employer();
        employer.nyelv = language;
        workspace.company().setEmployer(employer);
        Window& form = workspace.open("berkart");
        click(form, "chkPreview");
        choose(form, "cboNyelv", language);
        click(form, "cmdKarton");
        return printed("berkart_" + language);
    }

    QString printedFile(const QString& layout)
    {
        // There is no underscore after the layout here, so "berkart" also matches the files of its
        // language variants. If nothing matches, the expectation reports what the folder holds and
        // the caller gets an empty name.
        const auto files = QDir(workspace.pdfFolder()).entryInfoList({layout + "*.pdf"});
        if (const QString folder = qEnvironmentVariable("ZANTOVAR_PICTURES"); !folder.isEmpty() && !files.isEmpty())
            QFile::copy(files[0].filePath(), folder + "/" + layout + ".pdf");
        EXPECT_FALSE(files.isEmpty()) << QDir(workspace.pdfFolder()).entryList().join('|').toStdString();
        return files.isEmpty() ? QString() : files[0].filePath();
    }

    QString printed(const QString& layout)
    {
        const QString file = printedFile(layout);
        return file.isEmpty() ? QString() : pdfText(file);
    }

    // Declared first because db refers to it and the constructor adds the employees through it.
    TestWorkspace workspace;
    Database& db = workspace.db();
    // Both are copies of the stored rows: a test that changes one has to save it before the form
    // reads it.
    Zantovar ada;
    Zantovar bela;
};

TEST_F(WageCardWindow, CollectsEverybodyAndPrintsTheirCards)
{
    Window& form = workspace.open("berkart");
    EXPECT_TRUE(isPressable(form, "cmdRun"));
    click(form, "chkPreview");
    choose(form, "optMind", "Mindenki");
    click(form, "cmdRun");
    picture(form, "berkart");

    const QStringList texts = columnTexts(form, "Racs2", 0);
    EXPECT_TRUE(texts.contains("bruttó jövedelem")) << texts.join('|').toStdString();
    click(form, "cmdKarton");
    const QString text = printed("berkart");
    EXPECT_TRUE(text.contains("Ács Ada bérkartonja")) << text.toStdString();
    EXPECT_TRUE(text.contains("Bozsik Béla bérkartonja"));
    // Their yearly gross wages.
    EXPECT_TRUE(text.contains(QRegularExpression("bruttó bér.*900000"))) << text.toStdString();
    // Béla's 3 x 400,000. The dot in the pattern does not match a line break, so the label and its
    // sum must stand on one line.
    EXPECT_TRUE(text.contains(QRegularExpression("bruttó bér.*1200000")));
}

TEST_F(WageCardWindow, APersonsCardIsTheSameCollectedAloneAndWithEverybody)
{
    // One person's card is made from her whole record, everybody's from the few columns that the list reads: both
    // must see what of the record shapes a card, here a pensioner with her pension and her leave quotas.
    ada.zan125 = true;
    ada.zan126 = 20;
    ada.zan124 = 5;
    ada.zan127 = 15;
    db.save(ada);
    Berall pension = db.newRow<Berall>();
    pension.all11 = ada.zan11;
    pension.ho_00 = "02";
    pension.ho_10 = 150'000;
    db.insert(pension);

    // Returns the whole card as one text per column. The form is closed at the end, so the second
    // call starts from a newly opened one and takes over nothing collected by the first.
    const auto cardOfAda = [this](const QString& whom) {
        Window& form = workspace.open("berkart");
        choose(form, "optMind", whom);
        click(form, "cmdRun");
        QStringList card;
        const int columns = dynamic_cast<QTableView&>(widgetNamed(form, "Racs2")).model()->columnCount();
        for (int column = 0; column < columns; ++column)
            card << columnTexts(form, "Racs2", column).join('|');
        form.close();
        return card;
    };
    const QStringList alone = cardOfAda("Egyedi");
    // Stops here if the grid has no columns, since alone[0] is read next.
    ASSERT_FALSE(alone.isEmpty());
    // Two cards that both lacked these rows would be equal too, so their presence is checked
    // first. Splitting the column makes each text match a whole row label and not a part of one.
    for (const QString text : {"nyugdíj", "fiz. szabadság/keret/maradék", "betegszabadság/keret"})
        EXPECT_TRUE(alone[0].split('|').contains(text)) << text.toStdString() << alone[0].toStdString();
    // Ada's card is the one shown after a run for everybody, because her name comes first.
    EXPECT_EQ(cardOfAda("Mindenki"), alone);
}

TEST_F(WageCardWindow, ManyCardsPrintEachWithItsOwnRowsAndTheNumberOfPages)
{
    // So many cards that their pages are counted first and then go into the file one by one. They are recorded
    // against the order of their names, in which they print.
    constexpr int others = 70;
    // Counting down from 70 records the last name first. The two-digit number makes the order of
    // the names the order of the numbers, 02 before 10.
    for (int n = others; n >= 1; --n) {
        const Zantovar person =
            workspace.data.addEmployee(QString("Dolgozó %1").arg(n, 2, 10, QChar('0')), Number(100'000 + n * 1'000));
        // One payslip each, so the yearly gross equals the wage, and the wage differs from person
        // to person: number 7 has 107,000. A row printed on somebody else's page would show.
        payslip(person, 2, person.zan116);
    }
    Window& form = workspace.open("berkart");
    click(form, "chkPreview");
    choose(form, "optMind", "Mindenki");
    click(form, "cmdRun");
    click(form, "cmdKarton");
    const QStringList pages = pdfPages(printedFile("berkart"));
    // 70 people and the fixture's two make 72 pages, one for each card.
    ASSERT_EQ(pages.size(), others + 2);
    int found = 0;
    for (int page = 0; page < pages.size(); ++page) {
        const QString& text = pages[page];
        EXPECT_TRUE(text.contains(QString("%1/%2. oldal").arg(page + 1).arg(pages.size()))) << text.toStdString();
        EXPECT_EQ(text.count("bérkartonja"), 1);
        const QRegularExpression name("Dolgozó (\\d\\d) bérkartonja");
        if (const QRegularExpressionMatch match = name.match(text); match.hasMatch()) {
            ++found;
            const int n = match.captured(1).toInt();
            // Pages count from 0 and the first two belong to Ada and Béla, so "Dolgozó 01" is at
            // index 2.
            EXPECT_EQ(n, page - 1) << "after Ács Ada and Bozsik Béla";
            // The line breaks tie the amount to the end of the gross wage row, where the total
            // stands.
            EXPECT_TRUE(text.contains(QRegularExpression(QString("\nbruttó bér .* %1\n").arg(100000 + n * 1000))))
                << text.toStdString();
        }
    }
    // Without this count the checks inside the branch could be skipped unnoticed if no name
    // matched.
    EXPECT_EQ(found, others);
}

TEST_F(WageCardWindow, ARunFitsTheCardsColumnsAndWidensTheWindowForThem)
{
    Window& form = workspace.open("berkart");
    const int before = form.width();
    click(form, "cmdRun");
    auto& view = dynamic_cast<QTableView&>(widgetNamed(form, "Racs2"));
    const QFontMetrics metrics = view.fontMetrics();
    // Measured in the view's own font, so the check holds whatever font the machine uses.
    EXPECT_GT(view.columnWidth(0), metrics.horizontalAdvance("fiz. szabadság/keret/maradék")) << "the texts are cut";
    EXPECT_GT(view.columnWidth(13), metrics.horizontalAdvance("Összesen"));
    int needed = 0;
    for (int column = 0; column < view.model()->columnCount(); ++column)
        needed += view.columnWidth(column);
    // The widths together must fit the view, otherwise the totals column would need scrolling.
    EXPECT_LE(needed, view.width()) << "every column is in sight";
    EXPECT_GE(form.width(), before);
}

TEST_F(WageCardWindow, TheTotalsStandRightAndGroupedAsTheMonthsDoAndTheLeaveRowsKeepTheirDaysAndQuotas)
{
    // Ada may take 20 + 5 days of leave and 15 of sick leave; she took 4 in February and 2 in March.
    ada.zan126 = 20;
    ada.zan124 = 5;
    ada.zan127 = 15;
    db.save(ada);
    // The member pointer selects which kind of days is set. The payslip of that month must exist
    // already, because the query result is dereferenced unchecked.
    const auto takes = [this](const QString& month, Number Berlist::*days, int count) {
        Berlist p = *db.from<Berlist>().where(&Berlist::blt11, ada.zan11).where(&Berlist::blt00, month).first();
        p.*days = count;
        db.save(p);
    };
    takes("02", &Berlist::blt32, 4);
    takes("03", &Berlist::blt33, 2);
    Window& form = workspace.open("berkart");
    click(form, "cmdRun");

    const QStringList texts = columnTexts(form, "Racs2", 0);
    const QStringList totals = columnTexts(form, "Racs2", 13);
    // Looks the row up by its text in column 0 and takes the total at the same index. A missing
    // row gives "no row", which shows up in the failure message instead of an index out of range.
    const auto totalOf = [&](const QString& text) {
        const qsizetype row = texts.indexOf(text);
        return row < 0 ? QString("no row") : totals[row];
    };
    const QString space(groupSeparator);
    const struct {
        const char* row;
        QString total;
    } cases[] = {
        {"bruttó bér", "900" + space + "000"},         // 3 x 300 000
        {"kifizetés", "598" + space + "500"},          // 3 x 199 500
        {"fiz. szabadság/keret/maradék", "4/ 25/ 21"}, // 4 taken of 25, 21 left
        {"betegszabadság/keret", "2/ 15"},             // 2 taken of 15
    };
    for (const auto& each : cases)
        EXPECT_EQ(totalOf(each.row), each.total) << each.row;

    const QAbstractItemModel& model = *dynamic_cast<QTableView&>(widgetNamed(form, "Racs2")).model();
    // Header and cells are tested for the right alignment bit alone, as the value may carry a
    // vertical flag as well.
    EXPECT_TRUE(model.headerData(13, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_TRUE(model.index(row, 13).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight)
            << texts[row].toStdString();
}

TEST_F(WageCardWindow, TheMonthColumnsShowTheWidestAmountOfTheCardWhole)
{
    // Béla earns seven digits in March, and the card's totals carry its marker besides.
    payslip(bela, 3, 1'520'000);
    const auto expectWhole = [](QTableView& view, const QString& who) {
        // Qt's item views keep the focus frame margin plus one pixel free on either side of a
        // text; a column just as wide as its text would cut it.
        const int margins = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
        for (int column = 1; column <= 12; ++column) {
            int widest = 0;
            QString text;
            for (int row = 0; row < view.model()->rowCount(); ++row) {
                const QString shown = view.model()->index(row, column).data().toString();
                // Keeps the widest text along with its width, so that a failure names the amount
                // that did not fit.
                if (const int width = view.fontMetrics().horizontalAdvance(shown); width > widest) {
                    widest = width;
                    text = shown;
                }
            }
            EXPECT_GE(view.columnWidth(column), widest + margins)
                << who.toStdString() << ", column " << column << ": " << text.toStdString();
        }
    };
    Window& form = workspace.open("berkart");
    choose(form, "optMind", "Mindenki");
    click(form, "cmdRun");
    auto& view = dynamic_cast<QTableView&>(widgetNamed(form, "Racs2"));
    expectWhole(view, "Ács Ada");
    // Moves the list of people from Ada to Béla, which brings his card into "Racs2".
    click(form, "Racs1");
    press(form, Qt::Key_Down);
    const QString march = columnTexts(form, "Racs2", 3).join('|');
    // Makes sure that Béla's card is really shown before its columns are measured.
    ASSERT_TRUE(march.contains(formatNumber(1'520'000))) << march.toStdString();
    expectWhole(view, "Bozsik Béla");
    picture(form, "berkart_hetjegyu");
}

TEST_F(WageCardWindow, TheEndSpinnerSetsBothMonthsAndARunForOneRebuildsAfterAChange)
{
    Window& form = workspace.open("berkart");
    click(form, "cmdRun");
    const QStringList before = columnTexts(form, "Racs2", 13);
    // The April payslip must not show up yet: while the months are unchanged, a run for one person
    // keeps the card already collected.
    payslip(ada, 4, 300'000);
    click(form, "cmdRun");
    EXPECT_EQ(columnTexts(form, "Racs2", 13), before) << "collected again without a spinner change";
    // Typing the last month sets the first month as well, so a range is entered with its end
    // first.
    type(form, "spFelho", "2\n");
    EXPECT_EQ(control(form, "spElho").integer(), 2);
    type(form, "spElho", "1\n");
    // The months have changed since the last run, so the card is collected anew and its totals
    // differ.
    click(form, "cmdRun");
    EXPECT_NE(columnTexts(form, "Racs2", 13), before);

    type(form, "spFelho", "12\n");
    click(form, "spFelho");
    press(form, Qt::Key_Up);
    EXPECT_EQ(control(form, "spFelho").integer(), 1) << "one step up from December wraps";
}

// The fixture has employees only, so switching to contractors empties the list.
TEST_F(WageCardWindow, AnEmptyListDisablesTheRunAndThePrint)
{
    Window& form = workspace.open("berkart");
    choose(form, "optKik", "Megbízott");
    EXPECT_FALSE(isPressable(form, "cmdRun"));
    EXPECT_FALSE(isPressable(form, "cmdKarton"));
    EXPECT_FALSE(isPressable(form, "cmdAtlag"));
}

TEST_F(WageCardWindow, OnTheCharacterPrinterTheCardsGoIntoKartonLstAndACancelPrintsTheLayout)
{
    Window& form = workspace.open("berkart");
    click(form, "chkPreview");
    rightClick(form, "chkPreview");
    EXPECT_EQ(shown(form, "lblPreview"), "Nyomtatás: DOS");
    // Queued before the print that asks for it.
    workspace.user.willChoose(2);
    // Handlers are set from the outside in: the one for the viewer must be waiting before "cmdOk"
    // is clicked, because that click opens the viewer.
    inNextDialog([](QWidget& dialog) {
        inNextDialog([](QWidget& viewer) { press(viewer, Qt::Key_Escape); });
        click(dialog, "cmdOk");
    });
    click(form, "cmdKarton");
    const QString list = decodeText(readFile(workspace.company().folder() + "/karton.lst"));
    EXPECT_TRUE(list.contains("ÁCS ADA BÉRKARTONJA")) << list.toStdString();
    // The character list prints labels in capitals and amounts without grouping, with the three
    // months side by side.
    EXPECT_TRUE(list.contains(QRegularExpression("BRUTTÓ BÉR +300000 +300000 +300000")));
    EXPECT_FALSE(list.contains("BOZSIK"));

    EXPECT_TRUE(control(form, "chkPreview").isOn()); // switching to characters ticked it
    click(form, "chkPreview");
    // Cancelling the dialog switches back to the layout: the label changes and the same click
    // still prints the PDF.
    inNextDialog([](QWidget& dialog) { click(dialog, "cmdCancel"); });
    click(form, "cmdKarton");
    EXPECT_EQ(shown(form, "lblPreview"), "Nyomtatási kép:");
    const QString text = printed("berkart");
    EXPECT_TRUE(text.contains("Ács Ada bérkartonja"));
    EXPECT_TRUE(text.contains("bruttó bér"));
}

TEST_F(WageCardWindow, TheLayoutGetsTheCardsOwnRangeAndAStruckRowStaysOut)
{
    Window& form = workspace.open("berkart");
    click(form, "chkPreview");
    // The end comes first because it overwrites the start; in the reverse order the range would be
    // March alone.
    type(form, "spFelho", "3\n");
    type(form, "spElho", "2\n");
    workspace.state().ho = 7; // another form's month changes nothing here
    click(form, "cmdRun");
    const QStringList texts = columnTexts(form, "Racs2", 0);
    const int gross = int(texts.indexOf("bruttó bér"));
    // indexOf gives -1 for a missing text, which must not reach the grid as a row number.
    ASSERT_GE(gross, 0);
    auto& grid = control<Racs>(form, "Racs2");
    grid.goTo(gross, 0);
    // The struck row is left out of the print, while the gross income row next to it in the check
    // stays.
    grid.toggleDeleted(gross);
    click(form, "cmdKarton");
    const QString text = printed("berkart");
    EXPECT_TRUE(text.contains("Időszak: 2025. 2. hó – 3. hó")) << text.toStdString();
    EXPECT_TRUE(text.contains("bruttó jövedelem"));
    EXPECT_FALSE(text.contains("bruttó bér"));
}

TEST_F(WageCardWindow, TheTitleCardListsOnlyThoseWhoHaveTheRow)
{
    Berlist late = db.newRow<Berlist>();
    late.blt11 = bela.zan11;
    late.blt00 = "04";
    // Posted a month later than its payroll month. Béla's card thereby gets the posting month row,
    // which Ada, whose payslips have equal months, does not have.
    late.blt10 = "05";
    late.blt16 = 1;
    db.insert(late);
    Window& form = workspace.open("berkart");
    click(form, "chkPreview");
    choose(form, "optMind", "Mindenki");
    click(form, "cmdRun");
    choose(form, "cboJogcim", "feladási hónap");
    click(form, "cmdJogPrint");
    const QString text = printed("berjogkart");
    EXPECT_TRUE(text.contains("Bozsik Béla"));
    EXPECT_FALSE(text.contains("Ács Ada")) << text.toStdString();
}

TEST_F(WageCardWindow, AContractorWithOnlyMonthlyItemsIsNotListed)
{
    // A monthly item of a small amount is paid outside the payroll run too.
    struct Paid {
        const char* name;
        bool monthly;
        bool smallAmount;
    };
    // One contractor for each case: not monthly, monthly, and monthly with a small amount. The
    // middle one alone is left out of the list.
    for (const Paid& paid :
         {Paid{"Eseti Edit", false, false}, Paid{"Havi Henrik", true, false}, Paid{"Kis Kornél", true, true}}) {
        Zanber item = db.newRow<Zanber>();
        item.ber11 = workspace.data.addContractor(paid.name).alk11;
        item.ber10 = item.ber12 = "02";
        item.ber14 = 50'000;
        item.ber18 = paid.monthly;
        item.ber21 = paid.smallAmount;
        db.insert(item);
    }
    Window& form = workspace.open("berkart");
    choose(form, "optKik", "Megbízott");
    EXPECT_EQ(columnTexts(form, "Racs3", 1), (QStringList{"Eseti Edit", "Kis Kornél"}));
    EXPECT_TRUE(isPressable(form, "cmdRun"));
    // The average stays disabled for contractors even when the list has people and the run is
    // possible.
    EXPECT_FALSE(isPressable(form, "cmdAtlag"));
}

// In German the row texts are translated too, "Bruttolohn" for the gross wage, unlike on the
// English card.
TEST_F(WageCardWindow, AGermanEmployerPrintsTheGermanCard)
{
    const QString text = cardOfAnEmployerIn("német");
    EXPECT_TRUE(text.contains("Lohnkarte: Ács Ada")) << text.toStdString();
    EXPECT_TRUE(text.contains("Bruttolohn"));
    EXPECT_TRUE(text.contains("Insgesamt"));
    EXPECT_TRUE(text.contains("Steuerjahr: 2025"));
    EXPECT_TRUE(text.contains("Seite 1 von 1"));
    EXPECT_FALSE(text.contains("Adóév") || text.contains("oldal"));
}

TEST_F(WageCardWindow, AnEnglishEmployerPrintsTheEnglishCardWithTheHungarianRowTexts)
{
    const QString text = cardOfAnEmployerIn("angol");
    EXPECT_TRUE(text.contains("bruttó bér")) << text.toStdString();
    EXPECT_TRUE(text.contains("Wage card: Ács Ada"));
    EXPECT_TRUE(text.contains("Tax year: 2025"));
    EXPECT_TRUE(text.contains("Page 1 of 1"));
    EXPECT_FALSE(text.contains("Adóév") || text.contains("oldal"));
}

TEST_F(WageCardWindow, ThePersonLastCurrentIsPickedUp)
{
    // Has to be set before the form opens. Otherwise the form starts with Ada, and January would
    // show 300 thousand instead of Béla's 400.
    workspace.state().cAzon = bela.zan11;
    Window& form = workspace.open("berkart");
    click(form, "cmdRun");
    const QString january = columnTexts(form, "Racs2", 1).join('|');
    EXPECT_TRUE(january.contains("400")) << january.toStdString();
    EXPECT_FALSE(january.contains("300"));
}

} // namespace
} // namespace zan::test
