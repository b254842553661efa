/*
 * Drives an editable grid with mouse and key events in a shown window, then checks the rows behind
 * it. The columns are entry fields bound to one row set, which holds the current row and carries
 * out sorting, adding and deleting. The order on screen and the order of the returned table can
 * differ, so the tests read both. Rules and handlers are set before open(), which waits until the
 * window can take keys.
 */
#include "core/clock.h"
#include "gui_support/gestures.h"
#include "kit/racs.h"
#include "kit/table_rows.h"
#include "support/scripted_prompter.h"

#include <QHeaderView>

namespace zan::test {
namespace {

// The names test Hungarian order: Cs is a letter of its own after C, so Cukor comes before Csaba,
// and Olga before Ödön. Two rows share the pay 900 to show how ties are ordered.
DataTable people()
{
    return {{{"nev", FieldType::Text, 20, 0, "Név"},
             {"ber", FieldType::Number, 9, 0, "Bér"},
             {"tag", FieldType::Logical, 1, 0, "Tag?"}},
            {{"Csaba", 900, false}, {"Ödön", 10'000, true}, {"Cukor", 80, false}, {"Olga", 900, false}}};
}

class Grid : public testing::Test {
protected:
    Grid()
    {
        grid.columns(name, pay, window.field(rows.column("tag")).ungated());
        window.body().fill(grid).row(window.textField("after"));
    }

    void open()
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QTableView& view() { return child<QTableView>(window, "grid"); }
    QStringList names() { return columnTexts(window, "grid", 0); }

    void clickCell(int row, int column)
    {
        QTest::mouseClick(view().viewport(), Qt::LeftButton, {},
                          view().visualRect(view().model()->index(row, column)).center());
    }
    void clickHeading(int column, Qt::KeyboardModifiers held = {})
    {
        QHeaderView& header = *view().horizontalHeader();
        // The point lies 12 pixels inside the section, away from its left border, where a press
        // could start a resize.
        QTest::mouseClick(header.viewport(), Qt::LeftButton, held, {header.sectionViewportPosition(column) + 12, 8});
    }
    void clickDeletionBar(int row)
    {
        QHeaderView& bar = *view().verticalHeader();
        QTest::mouseClick(bar.viewport(), Qt::LeftButton, {}, {6, bar.sectionViewportPosition(row) + 8});
    }

    struct EditingWindow : Window {
        using Window::Window;
        bool beginEditing() override { return true; }
    };

    ScriptedPrompter user;
    FixedClock clock{Date(2025, 3, 15)};
    EditingWindow window{{user, clock}, "proba", "Próba"};
    TableRows& rows = window.make<TableRows>(people());
    Racs& grid = window.racs("grid", rows);
    Input& name = window.field(rows.column("nev")).ungated();
    Input& pay = window.field(rows.column("ber")).ungated();
};

TEST_F(Grid, HeadingsOrderInHungarianAndTheCurrentRowStaysCurrent)
{
    grid.readOnly();
    open();
    clickCell(1, 0);
    clickHeading(0);
    EXPECT_EQ(names(), QStringList({"Cukor", "Csaba", "Olga", "Ödön"}));
    EXPECT_EQ(rows.get("nev"), Value("Ödön"));
    clickHeading(0);
    EXPECT_EQ(names(), QStringList({"Ödön", "Olga", "Csaba", "Cukor"}));
    // Shift orders by pay from the highest down. Csaba and Olga tie at 900 and stand in table
    // order, not in that of the last sort. Control then restores the table order, where Ödön is
    // row 1.
    clickHeading(1, Qt::ShiftModifier);
    EXPECT_EQ(names(), QStringList({"Ödön", "Csaba", "Olga", "Cukor"}));
    clickHeading(1, Qt::ControlModifier);
    EXPECT_EQ(names(), QStringList({"Csaba", "Ödön", "Cukor", "Olga"}));
    EXPECT_EQ(rows.current(), 1);
}

TEST_F(Grid, TypingGoesIntoTheRowItWasBegunIn)
{
    open();
    // Enter goes to the next cell and, after the last column, to the next row: Béla, 1200 and a
    // ticked tag fill row 0, and Zoé begins row 1.
    keys(window, "Béla\n1200\n \nZoé");
    press(window, Qt::Key_Down);
    keys(window, "Ada");
    clickHeading(0);
    // The m replaces Ada and does not extend it. The table keeps its own order, so the value is
    // found at row 2 although the grid now shows that row elsewhere.
    keys(window, "m"); // the cell is still open on the row that has moved
    clickCell(0, 1);
    picture(window, "grid");

    const DataTable table = rows.table();
    EXPECT_EQ(table.rows[0], (std::vector<Value>{"Béla", 1200, true}));
    EXPECT_EQ(table.at(1, "nev"), Value("Zoé"));
    EXPECT_EQ(table.at(2, "nev"), Value("m"));
    EXPECT_EQ(table.at(3, "nev"), Value("Olga"));
}

TEST_F(Grid, ARefusedCellCannotBeLeft)
{
    pay.range(0, 20'000);
    grid.adding().deleting();
    open();
    clickCell(0, 1);
    keys(window, "99999\n");
    press(window, Qt::Key_Down);
    press(window, Qt::Key_Insert);
    clickCell(2, 0);
    clickHeading(0);
    clickDeletionBar(3);
    click(window, "after");
    // Seven attempts to leave give seven notices: Enter, Down, Insert, another cell, a heading,
    // the deletion bar and the next field. The refused text stays in the field but does not reach
    // the table.
    EXPECT_EQ(user.notices.size(), 7);
    EXPECT_EQ(focusedName(window), "ber");
    EXPECT_EQ(shown(window, "ber"), "99999");
    EXPECT_EQ(rows.current(), 0);
    EXPECT_EQ(rows.table().rows, people().rows);
}

TEST_F(Grid, RowsAreAddedDeletedAndBroughtBack)
{
    QList<int> counts;
    name.required();
    grid.adding().deleting([this] { return user.confirm("Törli?"); });
    rows.onCountChange([&] { counts << rows.liveCount(); });
    open();

    press(window, Qt::Key_Insert);
    keys(window, "Új\n5\n");
    user.willAnswer(Answer::No).willAnswer(Answer::Yes).willAnswer(Answer::Yes);
    clickDeletionBar(0);
    clickDeletionBar(0);
    clickDeletionBar(1);
    picture(window, "grid_deleted");
    clickDeletionBar(0);
    // Answering No changes nothing, and bringing a row back asks nothing, so four clicks use three
    // answers. Deleted rows keep their place in the grid, which lets row 0 be clicked again, but
    // table() omits them and returns Csaba, Cukor, Olga, Új.
    EXPECT_EQ(counts, QList<int>({5, 4, 3, 4}));
    EXPECT_EQ(rows.table().at(3, "nev"), Value("Új"));
    EXPECT_EQ(rows.table().at(1, "nev"), Value("Cukor"));
}

TEST_F(Grid, ARowAddedByMistakeCanBeDeletedThoughItsCellIsRequired)
{
    name.required();
    grid.adding().deleting();
    open();
    press(window, Qt::Key_Insert);
    press(window, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(rows.table().rows, people().rows);
    EXPECT_TRUE(user.texts.isEmpty());
}

TEST_F(Grid, ACellThatRefusesEntryIsPassedOverInEveryRow)
{
    name.admitIf([this] { return rows.current() != 1; });
    open();
    // Three Enters pass name, pay and tag in row 0. The name in row 1 refuses entry, so the 7
    // lands in its pay.
    keys(window, "\n\n\n7\n");
    EXPECT_EQ(rows.table().at(1, "ber"), Value(7));
}

TEST_F(Grid, TypingGoesOnInARowThatItsChangeHasMoved)
{
    pay.onChange([this] { rows.sortBy(rows.column("ber").get); });
    open();
    clickCell(0, 1);
    // Entering 50000 moves Csaba from the first row shown to the last, and the space still ticks
    // the same record's tag because the entry follows it.
    keys(window, "50000\n ");
    EXPECT_EQ(rows.table().rows[0], (std::vector<Value>{"Csaba", 50'000, true}));
}

TEST_F(Grid, ALongListScrollsToItsCurrentRowAndEnterChooses)
{
    DataTable many = people();
    for (int i = 0; i < 10'000; ++i)
        many.rows.push_back({QString("Név %1").arg(i), i, false});
    rows.setTable(many);
    rows.moveTo(9'000);
    QString chosen;
    grid.readOnly().onChoose([&] { chosen = rows.get("nev").text(); });
    open();
    const auto currentIsInView = [&] {
        return view().viewport()->rect().contains(view().visualRect(view().model()->index(rows.current(), 0)));
    };
    EXPECT_TRUE(currentIsInView());
    press(window, Qt::Key_End);
    keys(window, "\n");
    EXPECT_EQ(chosen, "Név 9999");
    EXPECT_TRUE(currentIsInView());

    // With no rows there is no cell to stop at, so Tab has to go straight on to the next field.
    rows.setTable({many.fields});
    keys(window, "\t");
    EXPECT_EQ(focusedName(window), "after");
}

} // namespace
} // namespace zan::test
