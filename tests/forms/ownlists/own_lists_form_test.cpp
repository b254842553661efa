/*
 * The tests drive the form that defines, shows, prints and passes on the users' own lists. A list
 * is a Zanlst row: one or two tables, the terms of the printed line, the link between the tables,
 * an order field and a condition. Some tests insert such rows ready-made with listOfNames and
 * withDeductionsBeneath and look at the view, the PDF layouts and the exported files. The others
 * build a list in the form, by mouse or by keys, and compare the stored row. Questions and dialogs
 * need their answers queued before the click or key that raises them.
 */
#include "core/safe_file.h"
#include "files/dbase.h"
#include "forms/ownlists/own_lists_form.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "payroll/company/program.h"
#include "payroll/company/registry.h"
#include "payroll/ownlists/line_terms.h"
#include "rows/zanlevon.h"
#include "rows/zanlst.h"
#include "support/pdf_text.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>

namespace zan::test {
namespace {

using namespace ownlists;

/// Clicks, or double-clicks, the first line of the list that begins with the text.
void clickLine(QWidget& form, const QString& list, const QString& text, bool twice = false)
{
    auto& lines = child<QListWidget>(form, list);
    const QList<QListWidgetItem*> found = lines.findItems(text, Qt::MatchStartsWith);
    // Inside a helper a failed ASSERT leaves only the helper. The test itself runs on and is
    // reported as failed.
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    // The line is scrolled into view first, since the click goes to a point of the viewport and a
    // line outside it would be missed.
    lines.scrollToItem(found.front());
    const QPoint point = lines.visualItemRect(found.front()).center();
    QTest::mouseClick(lines.viewport(), Qt::LeftButton, {}, point);
    if (twice)
        QTest::mouseDClick(lines.viewport(), Qt::LeftButton, {}, point);
}

/// What the label beside the list names once the mouse is over the first line that begins with the text.
QString hovered(QWidget& form, const QString& list, const QString& label, const QString& text)
{
    auto& lines = child<QListWidget>(form, list);
    const QList<QListWidgetItem*> found = lines.findItems(text, Qt::MatchStartsWith);
    if (found.isEmpty())
        return "no line " + text;
    // The signal is sent directly instead of moving the mouse, so the label is tested without
    // depending on the pointer's place.
    Q_EMIT lines.itemEntered(found.front());
    return child<QLabel>(form, label).text();
}

/// Walks the focused list by arrows to the line of the caption (a code may stand beside it).
void arrowTo(QWidget& form, const QString& caption)
{
    auto* lines = qobject_cast<QListWidget*>(form.focusWidget());
    ASSERT_TRUE(lines) << focusedName(form).toStdString();
    // The caption is the text before the first double blank, and it must match in full. clickLine
    // is content with a line that begins with the text, so the two can reach different lines for
    // the same words.
    const auto reached = [&] { return lines->currentItem()->text().section("  ", 0, 0) == caption; };
    // Starting from the top lets Down alone reach each line, and the count of lines bounds the
    // walk if the caption is missing.
    press(form, Qt::Key_Home);
    for (int step = 0; step < lines->count() && !reached(); ++step)
        press(form, Qt::Key_Down);
    ASSERT_TRUE(reached()) << caption.toStdString();
}

/// Tabs on to the control of the name.
void tabTo(QWidget& form, const QString& name)
{
    pressUntil(form, Qt::Key_Tab, name);
}

// Makes a one-column list of employees' names, ordered by name, which is not stored until the
// caller inserts it. The condition goes into lst29, which selects the rows, while lst30 holds the
// words shown to the user and does not follow the condition given.
Zanlst listOfNames(const QString& name, const QString& condition)
{
    Zanlst list;
    list.lst13 = name;
    list.lst12 = 40;
    list.lst16 = "Személy neve";
    list.lst18 = "zantovar";
    list.lst19 = "ZAN12";
    list.lst27 = fieldTerm("ZANTOVAR.ZAN12", "40", 0, "");
    list.lst29 = condition;
    list.lst30 =
        condition.isEmpty() ? "Leválogatási szempont nincs megadva" : "Személy neve egyenlő fix paraméter(Kis) ";
    return list;
}

/// Each person's deductions, by their monthly amounts, on lines beneath his own.
Zanlst withDeductionsBeneath(Zanlst list)
{
    // The two tables are joined by the person's ZAN11 on both sides. lst23 marks many rows of the
    // second table to one of the first, as the choice "1:N" does in the form.
    list.lst20 = "ZANTOVAR.ZAN11";
    list.lst21 = "zanlevon";
    list.lst22 = "ZANLEVON.ZAN11";
    list.lst23 = true;
    list.lst17 = "Havi összeg";
    // The second table has a heading and line terms of its own in lst17 and lst28, beside lst16
    // and lst27 of the first.
    list.lst28 = fieldTerm("ZANLEVON.LEV15", "11", 0, "");
    return list;
}

TEST(OwnListsForm, ShowsTheRowsOfEachDefinitionPrintsThemAndWritesTheTransferFile)
{
    TestWorkspace workspace;
    // The three names try out the condition: it compares beginnings, so "Kis" finds Kis Anna and
    // Kiss Béla but not Akis Éva, which merely contains the letters.
    for (const char* name : {"Kiss Béla", "Akis Éva", "Kis Anna"})
        workspace.data.addEmployee(name);
    Database& db = workspace.db();
    db.insert(listOfNames("Kis nevűek", "ZANTOVAR.ZAN12=\"Kis\""));
    db.insert(listOfNames("Mindenki", ""));
    // The condition calls a command that the form must refuse to run. It names it in lblHiba and
    // shows no rows.
    db.insert(listOfNames("Hibás", "zan12 = \"a\" .OR. ZAP()"));
    Zanlst unbuilt = listOfNames("Üres", "");
    // A definition without line terms has nothing to show, so it is left out of the list of lists
    // checked below.
    unbuilt.lst27.clear();
    db.insert(unbuilt);

    Window& form = workspace.open("zangelis");
    // The lists come by name and not in the order of insertion, so the faulty one is the current
    // one when the form opens.
    EXPECT_EQ(columnTexts(form, "Racs1", 0), QStringList({"Hibás", "Kis nevűek", "Mindenki"}));
    EXPECT_TRUE(child<QLabel>(form, "lblHiba").text().contains("ZAP"));
    EXPECT_TRUE(columnTexts(form, "Racs2", 0).isEmpty());
    click(form, "cmdNext");
    picture(form, "zangelis");
    // Lines are padded with blanks to the width of their column, hence the trimming before the
    // comparison.
    EXPECT_EQ(columnTexts(form, "Racs2", 0).replaceInStrings(QRegularExpression(" +$"), ""),
              QStringList({"Kis Anna", "Kiss Béla"}));
    click(form, "cmdPrint");
    EXPECT_TRUE(pdfText(workspace.pdfFolder() + "/zangelis.pdf").contains("Kiss Béla"));
    EXPECT_FALSE(pdfText(workspace.pdfFolder() + "/zangelis.pdf").contains("Akis"));

    const QList<QRadioButton*> modes = child<QWidget>(form, "optOrient").findChildren<QRadioButton*>();
    ASSERT_EQ(modes.size(), 4);
    EXPECT_EQ(modes[0]->toolTip(), "Álló helyzetű grafikus nyomtatás");
    EXPECT_EQ(modes[2]->toolTip(), "Karakteres (DOS) nyomtatás");
    choose(form, "optOrient", "Export");
    // In export mode the button writes the transfer file instead of starting an edit. With no list
    // marked it exports the current one.
    click(form, "cmdEdit");
    EXPECT_FALSE(form.isEditing());
    EXPECT_EQ(workspace.user.lastText(), "Kis nevűek lista export kész!");
    child<QWidget>(form, "Racs1").setFocus();
    // Insert marks the current list and steps down, so two presses mark "Kis nevűek" and
    // "Mindenki".
    press(form, Qt::Key_Insert);
    press(form, Qt::Key_Insert);
    click(form, "cmdEdit");
    // The second mark was on the last row, so the bar went up again.
    EXPECT_EQ(workspace.user.lastText(), "2 db lista export kész!");
    picture(form, "zangelis-export");
    const DataTable transferred = readDbase(workspace.installation().resolve("zanlst.inp"));
    ASSERT_EQ(transferred.rows.size(), 2u);
    EXPECT_EQ(transferred.at(1, "lst13"), Value("Mindenki"));
    // The stored row compared need not be "Mindenki" itself, since listOfNames writes the same
    // lst27 into each list here and only "Üres" had it emptied.
    EXPECT_EQ(transferred.at(1, "lst27").text(), db.from<Zanlst>().first()->lst27);
}

TEST(OwnListsForm, EachKindOfListPrintsOnItsOwnLayout)
{
    TestWorkspace workspace;
    Database& db = workspace.db();
    for (const auto& [name, deductions] : {std::pair("Kiss Béla", 2), std::pair("Nagy Anna", 1)}) {
        const Zantovar person = workspace.data.addEmployee(name);
        for (int deduction = 1; deduction <= deductions; ++deduction) {
            Zanlevon row = db.newRow<Zanlevon>();
            row.zan11 = person.zan11;
            // Kiss Béla gets deductions of 1500 and 2500, Nagy Anna one of 1500. The 2500 is
            // looked for below as "2 500", with its thousands set apart.
            row.lev15 = 1000 * deduction + 500;
            db.insert(row);
        }
    }
    db.insert(withDeductionsBeneath(listOfNames("Levonások", "")));
    Zanlst initials = listOfNames("Kezdőbetűk", "");
    // Grouping by the first letter of the name sends this list to a layout of its own,
    // zangelisql1.
    initials.lst31 = "LEFT(ZANTOVAR.ZAN12,1)";
    db.insert(initials);
    db.insert(listOfNames("Nevek", ""));

    Window& form = workspace.open("zangelis");
    const auto print = [&](const QString& list, const QString& mode) {
        const int row = columnTexts(form, "Racs1", 0).indexOf(list);
        ASSERT_GE(row, 0) << list.toStdString();
        // The steps are counted from the first list, which is why each print ends with cmdTop.
        // Without it the next call would start from the list printed last.
        for (int step = 0; step < row; ++step)
            click(form, "cmdNext");
        choose(form, "optOrient", mode);
        click(form, "cmdPrint");
        click(form, "cmdTop");
    };
    print("Levonások", "Álló");
    print("Levonások", "Fekvő");
    print("Nevek", "Fekvő");
    print("Kezdőbetűk", "Álló");
    // The layout follows from the tables and the orientation: two tables give zangelis2 upright
    // and zangelis2f across, and one table across gives zangelisf.
    for (const char* layout : {"zangelis2", "zangelis2f", "zangelisf"}) {
        const QString text = pdfText(workspace.pdfFolder() + "/" + layout + ".pdf");
        EXPECT_TRUE(text.contains("Nagy Anna")) << layout;
        if (QString(layout).startsWith("zangelis2")) {
            EXPECT_TRUE(text.contains("2 500")) << text.toStdString();
        }
    }
    const QString summarised = pdfText(workspace.pdfFolder() + "/zangelisql1.pdf");
    EXPECT_LT(summarised.indexOf("Kiss Béla"), summarised.indexOf("Nagy Anna")) << summarised.toStdString();
}

TEST(OwnListsForm, TheDataViewLinesItsColumnsUpUnderTheirHeadingsAsThePrintDoes)
{
    TestWorkspace workspace;
    Database& db = workspace.db();
    // Names and wages of different lengths are needed here. With lines of equal text the columns
    // would agree in any font.
    for (const auto& [name, pay] : {std::pair("Kis Anna", 300'000), std::pair("Nagyváradi Mihály", 1'250'000)}) {
        const Zantovar person = workspace.data.addEmployee(name, pay);
        Zanlevon row = db.newRow<Zanlevon>();
        row.zan11 = person.zan11;
        row.lev15 = 1'500;
        db.insert(row);
    }
    // The name in 25 characters, a blank, the wage in 11; the deductions beneath.
    Zanlst wages = listOfNames("Bérek", "");
    // The heading is padded by hand to the same columns: 12 letters and 14 blanks bring "Alapbér"
    // to position 26, counted from zero.
    wages.lst16 = "Személy neve              Alapbér    ";
    wages.lst27 = joinTerms({fieldTerm("ZANTOVAR.ZAN12", "25", 0, ""), fieldTerm("ZANTOVAR.ZAN116", "11", 0, "")});
    db.insert(withDeductionsBeneath(wages));
    Window& form = workspace.open("zangelis");
    picture(form, "zangelis-oszlopok");

    auto& view = dynamic_cast<QTableView&>(widgetNamed(form, "Racs2"));
    const QStringList lines = columnTexts(form, "Racs2", 0);
    ASSERT_EQ(lines.size(), 2);
    const QString heading = view.model()->headerData(0, Qt::Horizontal).toString();
    const QFontMetrics headingFont(view.horizontalHeader()->font());
    constexpr int wageColumn = 26;
    // The width of the heading's first 26 characters in pixels is where the wage column starts.
    // The lines are measured against it in their own font.
    const int wageStart = headingFont.horizontalAdvance(heading.left(wageColumn));
    for (int row = 0; row < lines.size(); ++row) {
        const QString& line = lines[row];
        // Position 25 is the blank between the columns, and 26 is still blank because 1 250 000
        // fills only 9 of the 11 places. The measured part therefore ends in blanks on both lines.
        ASSERT_TRUE(line.at(wageColumn - 1).isSpace() && line.at(wageColumn).isSpace()) << line.toStdString();
        // The font given by the model may set only some properties, so the rest are filled in from
        // the view's font to get the one in use.
        const QFont font = view.model()->index(row, 0).data(Qt::FontRole).value<QFont>().resolve(view.font());
        EXPECT_EQ(QFontMetrics(font).horizontalAdvance(line.left(wageColumn)), wageStart) << line.toStdString();
    }
    EXPECT_TRUE(QFontInfo(dynamic_cast<QTableView&>(widgetNamed(form, "Racs3")).font()).fixedPitch());
}

TEST(OwnListsForm, PrintsToAListFileOfTheUserAndCopiesTheListToTheOtherCompanies)
{
    TestWorkspace workspace;
    for (const char* name : {"Kiss Béla", "Akis Éva", "Kis Anna"})
        workspace.data.addEmployee(name);
    Database& db = workspace.db();
    // A company of the same year without own lists.
    Alkalmazo employer = unstoredCopy(workspace.data.company().employer());
    employer.dir = "data\\2025\\b";
    Registry(workspace.installation()).db().insert(employer);
    makeFolder(workspace.installation().resolve(employer.dir));
    const QString other = workspace.installation().companyDatabasePath(employer.dir);
    // The database is copied before the list is inserted. The other company thus starts without
    // own lists, and the one found there at the end can come only from cmdRun.
    db.copyTo(other);
    db.insert(listOfNames("Kis nevűek", "ZANTOVAR.ZAN12=\"Kis\""));
    Window& form = workspace.open("zangelis");

    choose(form, "optOrient", "File");
    QString viewed;
    // The handler is set up before the click, since the viewer opens while cmdPrint is still at
    // work. It reads the text and then closes the viewer with Escape, so that the click can
    // finish.
    inNextDialog([&](QWidget& viewer) {
        viewed = child<QPlainTextEdit>(viewer, "edtText").toPlainText();
        press(viewer, Qt::Key_Escape);
    });
    workspace.user.willChoose(2); // "Nem, kilép"
    click(form, "cmdPrint");
    const QString path = QDir(workFolder(workspace.installation())).filePath("zangelis.txt");
    // The text file belongs to the user's work folder and must not land inside the installation.
    EXPECT_FALSE(path.startsWith(workspace.installation().resolve("")));
    EXPECT_TRUE(decodeText(readFile(path)).contains("Kiss Béla"));
    EXPECT_TRUE(viewed.contains("Kis Anna"));
    EXPECT_FALSE(viewed.contains("Akis"));

    QString summary;
    inNextDialog([&](QWidget& viewer) {
        summary = child<QPlainTextEdit>(viewer, "edtText").toPlainText();
        press(viewer, Qt::Key_Escape);
    });
    workspace.user.willAnswer(Answer::Yes);
    click(form, "cmdRun");
    EXPECT_TRUE(workspace.user.said("data\\2025\\b beszúrás OK!"));
    EXPECT_TRUE(summary.startsWith("Kis nevűek lista az alábbi könyvtárakba beszúrva:"));
    EXPECT_TRUE(summary.contains("data\\2025\\b\n"));
    // The other company's database is opened afresh by its path, so the check sees what was really
    // written there.
    const auto copied = Database(other).from<Zanlst>().all();
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].lst29, "ZANTOVAR.ZAN12=\"Kis\"");
    EXPECT_EQ(columnTexts(form, "Racs1", 0), QStringList({"Kis nevűek"}));
}

TEST(OwnListsForm, ANewListIsBuiltFromTwoTablesAndAConditionByClicks)
{
    TestWorkspace workspace;
    for (const char* name : {"Kiss Béla", "Akis Éva"})
        workspace.data.addEmployee(name);
    Window& form = workspace.open("zangelis");
    click(form, "cmdAdd");
    ASSERT_TRUE(form.isEditing());
    keys(form, "Levonások\n");
    EXPECT_EQ(hovered(form, "lstDbfiles", "lblTabla", "Szótárak"), "ZANKOD");
    clickLine(form, "lstDbfiles", "Főállású munkavállalók");
    clickLine(form, "lstDbfiles", "Szótárak");
    // These two tables are not linked by themselves, and without a link field marked the box
    // refuses the tick with a message and a beep.
    click(form, "chkRel");
    EXPECT_EQ(workspace.user.lastText(), "Kérem kijelölni az első tábla kapcsolómezőjét");
    EXPECT_EQ(workspace.user.beeps, 1);
    EXPECT_FALSE(child<QCheckBox>(form, "chkRel").isChecked());
    // A click on a chosen table drops it, which makes room for the deductions. With them the link
    // is found at once and the box ticks itself.
    clickLine(form, "lstDbfiles", "Szótárak");
    clickLine(form, "lstDbfiles", "Levonások, letiltások");
    EXPECT_TRUE(child<QCheckBox>(form, "chkRel").isChecked());
    // Two tables are chosen already, so a third click on another one must leave it unselected.
    clickLine(form, "lstDbfiles", "Szótárak");
    EXPECT_FALSE(child<QListWidget>(form, "lstDbfiles").findItems("Szótárak", Qt::MatchExactly).front()->isSelected());
    // With many deductions to a person, their fields go to the second line, lst28, and not to the
    // line of the employee.
    choose(form, "optReltip", "1:N");
    clickLine(form, "lstSource", "Személy neve", true);
    clickLine(form, "lstSource", "Alapbér", true); // the first that begins so
    clickLine(form, "lstSource2", "Havi összeg", true);
    auto& second = child<QListWidget>(form, "lstSource2");
    // The question mark selects all lines of the list, and cmdAddField then moves them together,
    // which leaves the source empty.
    QTest::keyClick(&second, Qt::Key_Question, Qt::ShiftModifier);
    EXPECT_EQ(second.selectedItems().size(), second.count());
    click(form, "cmdAddField");
    EXPECT_EQ(second.count(), 0);
    // Takes all chosen fields back to their sources, so the three fields wanted have to be picked
    // again below.
    click(form, "cmdRemoveAll");
    EXPECT_GT(second.count(), 20);
    EXPECT_EQ(child<QListWidget>(form, "lstSelected").count(), 0);
    clickLine(form, "lstSource", "Személy neve", true);
    clickLine(form, "lstSource", "Alapbér", true); // the first that begins so
    clickLine(form, "lstSource2", "Havi összeg", true);
    auto& chosen = child<QListWidget>(form, "lstSelected");
    EXPECT_EQ(hovered(form, "lstSource", "lblMezo1", "Személyi azonosító"), "ZANTOVAR.ZAN11");
    EXPECT_EQ(hovered(form, "lstSource2", "lblMezo2", "Személyi azonosító"), "ZANLEVON.ZAN11");
    EXPECT_EQ(hovered(form, "lstSelected", "lblValasztott", "Havi összeg"), "ZANLEVON.LEV15");
    // A right click on a chosen field makes it the order field. The menu key and Shift+F10 do the
    // same for the current line, and the last choice, ZAN133, is what gets stored.
    QTest::mouseClick(chosen.viewport(), Qt::RightButton, {}, chosen.visualItemRect(chosen.item(1)).center());
    EXPECT_EQ(workspace.user.lastText(), "Rendezési mező: ZAN133"); // the title of the base pay
    chosen.setCurrentRow(0);
    QTest::keyClick(&chosen, Qt::Key_Menu);
    EXPECT_EQ(workspace.user.lastText(), "Rendezési mező: ZAN12");
    chosen.setCurrentRow(1);
    QTest::keyClick(&chosen, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(workspace.user.lastText(), "Rendezési mező: ZAN133");
    picture(form, "zangelis-mezok");
    click(form, "cmdOK");
    EXPECT_EQ(hovered(form, "lstFields", "lblMezokif", "Személy neve"), "ZANTOVAR.ZAN12");
    clickLine(form, "lstFields", "Személy neve", true);
    EXPECT_EQ(hovered(form, "lstLogic", "lblLogkif", "egyenlő"), "=");
    clickLine(form, "lstLogic", "egyenlő", true);
    // Queued before the double click, because choosing "fix paraméter" asks for the value at once.
    workspace.user.willType(Value("K"));
    clickLine(form, "lstFields", "fix paraméter", true);
    picture(form, "zangelis-feltetel");
    // The label shows the condition in words. A right click on it gives the expression that will
    // be stored.
    rightClick(form, "edtFiltpart");
    EXPECT_EQ(workspace.user.lastText(), "ZANTOVAR.ZAN12=\"K\"");
    // Back to the fields and "Kész" again: the part begun stays, and so do the lists it enabled.
    click(form, "cmdReturn");
    click(form, "cmdOK");
    EXPECT_EQ(child<QLabel>(form, "edtFiltpart").text(), "Személy neve egyenlő fix paraméter(K) ");
    // After a complete comparison another field would make no sense, so only the list of
    // connecting words stays open.
    EXPECT_FALSE(child<QListWidget>(form, "lstFields").isEnabled());
    EXPECT_TRUE(child<QListWidget>(form, "lstLogmore").isEnabled());
    // A part still under way blocks the save. cmdOKFeltetel closes it, and the same button then
    // stores the list.
    click(form, "cmdAdd");
    EXPECT_TRUE(workspace.user.said("a feltételdefiniálás nincs befejezve"));
    click(form, "cmdOKFeltetel");
    click(form, "cmdAdd");
    ASSERT_FALSE(form.isEditing());

    const std::optional<Zanlst> stored = workspace.db().from<Zanlst>().first();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->lst13, "Levonások");
    EXPECT_EQ(stored->lst18, "zantovar");
    EXPECT_EQ(stored->lst21, "zanlevon");
    EXPECT_EQ(stored->lst20, "ZANTOVAR.ZAN11");
    EXPECT_EQ(stored->lst22, "ZANLEVON.ZAN11");
    EXPECT_TRUE(stored->lst23);
    // Name and base pay form the line of the first table, while the deduction stands alone in
    // lst28.
    EXPECT_EQ(lineTerms(stored->lst27).size(), 2);
    EXPECT_EQ(termField(stored->lst28), "ZANLEVON.LEV15");
    EXPECT_EQ(stored->lst29, "ZANTOVAR.ZAN12=\"K\"");
    EXPECT_EQ(stored->lst19, "ZAN133");
    EXPECT_EQ(stored->lst30, "Személy neve egyenlő fix paraméter(K) ");
    // "K" is compared with the beginning of the name, so Kiss Béla is shown and Akis Éva is not.
    EXPECT_EQ(columnTexts(form, "Racs2", 0).size(), 1);
    picture(form, "zangelis-uj");
}

TEST(OwnListsForm, ANewListIsBuiltByKeysAsByTheMouse)
{
    TestWorkspace workspace;
    for (const char* name : {"Kiss Béla", "Akis Éva"})
        workspace.data.addEmployee(name);
    Window& form = workspace.open("zangelis");
    // F2 stands for cmdAdd: it starts the new list here and saves it at the end.
    press(form, Qt::Key_F2);
    ASSERT_TRUE(form.isEditing());
    keys(form, "Kis nevűek\n");
    tabTo(form, "lstDbfiles");
    auto& tables = child<QListWidget>(form, "lstDbfiles");
    auto& fields = child<QListWidget>(form, "lstSource");
    // Typing finds the table without choosing the tables it passes on the way.
    keys(form, "Főá");
    ASSERT_EQ(tables.currentItem()->text(), "Főállású munkavállalók adatai");
    EXPECT_TRUE(tables.selectedItems().isEmpty());
    EXPECT_EQ(child<QLabel>(form, "lblTabla").text(), "ZANTOVAR");
    // Space and Enter take and drop the table as a click does, and the fields follow.
    press(form, Qt::Key_Space);
    EXPECT_EQ(tables.selectedItems().size(), 1);
    EXPECT_GT(fields.count(), 20);
    press(form, Qt::Key_Return);
    EXPECT_TRUE(tables.selectedItems().isEmpty());
    EXPECT_EQ(fields.count(), 0);
    press(form, Qt::Key_Return);
    EXPECT_GT(fields.count(), 20);

    // Enter moves a field to the chosen ones, and back, as a double click does.
    tabTo(form, "lstSource");
    arrowTo(form, "Személy neve");
    EXPECT_EQ(child<QLabel>(form, "lblMezo1").text(), "ZANTOVAR.ZAN12");
    press(form, Qt::Key_Return);
    arrowTo(form, "Alapbér");
    press(form, Qt::Key_Return);
    tabTo(form, "lstSelected");
    arrowTo(form, "Alapbér");
    press(form, Qt::Key_Return);
    // A field sent back goes to the end of its source and not to its former place.
    EXPECT_EQ(fields.item(fields.count() - 1)->text(), "Alapbér");
    EXPECT_EQ(child<QListWidget>(form, "lstSelected").count(), 1);
    // The condition is reached through "Kész" alone, so that it offers the field just chosen, after the others.
    press(form, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_FALSE(child<QListWidget>(form, "lstFields").isVisible());
    tabTo(form, "cmdOK");
    press(form, Qt::Key_Space);
    EXPECT_EQ(focusedName(form), "lstFields"); // the page reached takes the focus
    tabTo(form, "lstFields");
    auto& operands = child<QListWidget>(form, "lstFields");
    EXPECT_EQ(operands.item(operands.count() - 1)->text(), "Személy neve");
    EXPECT_EQ(operands.findItems("Rendszerdátum", Qt::MatchExactly).size(), 0);
    // Each page takes the focus back where it was left: "Vissza" on "Kész", "Kész" on "Vissza".
    tabTo(form, "cmdReturn");
    press(form, Qt::Key_Space);
    EXPECT_EQ(focusedName(form), "cmdOK");
    press(form, Qt::Key_Space);
    EXPECT_EQ(focusedName(form), "cmdReturn");
    // Going backwards from "Vissza" reaches the operands, since the focus came back to the button
    // and not to the list.
    pressUntil(form, Qt::Key_Backtab, "lstFields");

    // Each list of the condition takes its line by Enter.
    arrowTo(form, "Személy neve");
    press(form, Qt::Key_Return);
    tabTo(form, "lstLogic");
    press(form, Qt::Key_Home); // "egyenlő"
    press(form, Qt::Key_Return);
    tabTo(form, "lstFields");
    arrowTo(form, "fix paraméter");
    workspace.user.willType(Value("Kis"));
    press(form, Qt::Key_Return);
    EXPECT_EQ(child<QLabel>(form, "edtFiltpart").text(), "Személy neve egyenlő fix paraméter(Kis) ");
    tabTo(form, "lstLogmore");
    // This closing word puts the comparison in parentheses, as the stored lst29 shows:
    // (ZANTOVAR.ZAN12="Kis").
    arrowTo(form, "kiértékelése");
    press(form, Qt::Key_Return);
    EXPECT_EQ(child<QLabel>(form, "edtFiltpart").text(), "Személy neve egyenlő fix paraméter(Kis) kiértékelése ");
    tabTo(form, "cmdOKFeltetel");
    press(form, Qt::Key_Space);
    press(form, Qt::Key_F2);
    ASSERT_FALSE(form.isEditing()) << workspace.user.lastText().toStdString();

    const std::optional<Zanlst> stored = workspace.db().from<Zanlst>().first();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->lst18, "zantovar");
    EXPECT_EQ(termField(stored->lst27), "ZANTOVAR.ZAN12");
    EXPECT_EQ(stored->lst29, "(ZANTOVAR.ZAN12=\"Kis\")");
    EXPECT_EQ(columnTexts(form, "Racs2", 0).replaceInStrings(QRegularExpression(" +$"), ""),
              QStringList({"Kiss Béla"}));
}

TEST(OwnListsForm, TablesAndFieldsAreOrderedAndLinkedByKeys)
{
    TestWorkspace workspace;
    Window& form = workspace.open("zangelis");
    press(form, Qt::Key_F2);
    keys(form, "Levonások\n");
    tabTo(form, "lstDbfiles");
    auto& tables = child<QListWidget>(form, "lstDbfiles");
    // Gives the row of the line with exactly this caption, or -1 if there is none.
    const auto rowOf = [](const QListWidget& list, const QString& caption) {
        const QList<QListWidgetItem*> found = list.findItems(caption, Qt::MatchExactly);
        return found.isEmpty() ? -1 : list.row(found.front());
    };
    arrowTo(form, "Főállású munkavállalók adatai");
    press(form, Qt::Key_Space);
    arrowTo(form, "Levonások, letiltások adatai");
    press(form, Qt::Key_Space);
    EXPECT_TRUE(child<QCheckBox>(form, "chkRel").isChecked()); // the employees are the parent

    // Alt+Up carries the deductions above the employees, chosen still, as dragging does; the next choice makes them
    // the first table, the child, whose link fields the user marks.
    for (int step = 0;
         step < 20 && rowOf(tables, "Levonások, letiltások adatai") > rowOf(tables, "Főállású munkavállalók adatai");
         ++step)
        press(form, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(rowOf(tables, "Levonások, letiltások adatai") + 1, rowOf(tables, "Főállású munkavállalók adatai"));
    EXPECT_EQ(tables.currentItem()->text(), "Levonások, letiltások adatai");
    EXPECT_EQ(tables.selectedItems().size(), 2);
    // Down and up again must end in the same order, which shows that the two moves undo each
    // other.
    press(form, Qt::Key_Down, Qt::AltModifier);
    press(form, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(rowOf(tables, "Levonások, letiltások adatai") + 1, rowOf(tables, "Főállású munkavállalók adatai"));
    // Dropping and choosing the table again makes the form read the new order. The deductions are
    // now the first table, and the link found before no longer holds.
    press(form, Qt::Key_Space);
    press(form, Qt::Key_Space);
    EXPECT_EQ(tables.selectedItems().size(), 2);
    EXPECT_FALSE(child<QCheckBox>(form, "chkRel").isChecked());
    tabTo(form, "lstSource");
    arrowTo(form, "Havi összeg");
    EXPECT_EQ(child<QLabel>(form, "lblMezo1").text(), "ZANLEVON.LEV15");
    press(form, Qt::Key_Return);
    // Leaving the current line on the person's identifier marks it as the link field of the first
    // table. The same is done in lstSource2 before chkRel is ticked, and without both the tick
    // would be refused.
    arrowTo(form, "Személyi azonosító");
    tabTo(form, "lstSource2");
    for (const char* field : {"Személy neve", "Alapbér"}) {
        arrowTo(form, field);
        press(form, Qt::Key_Return);
    }
    arrowTo(form, "Személyi azonosító");
    pressUntil(form, Qt::Key_Backtab, "chkRel");
    press(form, Qt::Key_Space);
    EXPECT_TRUE(child<QCheckBox>(form, "chkRel").isChecked());

    // The base pay goes to the front of the line, and the name becomes the order field by the menu key.
    tabTo(form, "lstSelected");
    arrowTo(form, "Alapbér");
    // The fields were chosen as monthly amount, name, base pay, so two moves bring the last to the
    // front. The third must change nothing.
    press(form, Qt::Key_Up, Qt::AltModifier);
    press(form, Qt::Key_Up, Qt::AltModifier);
    press(form, Qt::Key_Up, Qt::AltModifier); // at the top already
    arrowTo(form, "Személy neve");
    press(form, Qt::Key_Menu);
    // The name is a field of the second table here, so the message and lst19 carry the table's
    // name too. For a field of the first table the field name stands alone.
    EXPECT_EQ(workspace.user.lastText(), "Rendezési mező: ZANTOVAR.ZAN12");
    picture(form, "zangelis-billentyuk");
    checkTabOrder(form, "zangelis-2");

    // The condition offers the second table's chosen fields last, in the order of the line.
    tabTo(form, "cmdOK");
    press(form, Qt::Key_Space);
    auto& operands = child<QListWidget>(form, "lstFields");
    // There must be enough operands for the two looked up from the end below.
    ASSERT_GT(operands.count(), 3);
    EXPECT_EQ(operands.item(operands.count() - 2)->text(), "Alapbér");
    EXPECT_EQ(operands.item(operands.count() - 1)->text(), "Személy neve");
    checkTabOrder(form, "zangelis-3");
    tabTo(form, "cmdOKFeltetel");
    press(form, Qt::Key_Space);
    press(form, Qt::Key_F2);
    ASSERT_FALSE(form.isEditing()) << workspace.user.lastText().toStdString();

    const std::optional<Zanlst> stored = workspace.db().from<Zanlst>().first();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->lst18, "zanlevon");
    EXPECT_EQ(stored->lst21, "zantovar");
    EXPECT_EQ(stored->lst20, "ZANLEVON.ZAN11");
    EXPECT_EQ(stored->lst22, "ZANTOVAR.ZAN11");
    // "1:N" was not chosen, so the fields of both tables share one line and all three terms are in
    // lst27.
    EXPECT_FALSE(stored->lst23);
    EXPECT_EQ(stored->lst19, "ZANTOVAR.ZAN12");
    QStringList fields;
    for (const QString& term : lineTerms(stored->lst27))
        fields << termField(term);
    // The order is the one made by Alt+Up. The exact caption "Alapbér" is ZAN116, while the mouse
    // test, taking the first line that begins so, got ZAN133.
    EXPECT_EQ(fields, QStringList({"ZANTOVAR.ZAN116", "ZANLEVON.LEV15", "ZANTOVAR.ZAN12"}));
}

} // namespace
} // namespace zan::test
