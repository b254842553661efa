/*
 * Shows the year's payroll calendar as a grid with one row for each month and one column for each
 * day. Holidays are typed into two cells of a row and checked before they change the month. A rest
 * day is moved by two double clicks on day headings, with m_fromfield holding the first choice in
 * between. Colours and status texts are worked out from the row data when the grid asks for them,
 * so they need no separate update.
 */
#include "forms/master/calendar_page.h"

#include "core/format.h"
#include "kit/printing.h"
#include "payroll/rules/open_months.h"

namespace zan::master {
namespace {

using namespace std::chrono_literals;

constexpr int longestMonth = 31;
// Must equal the number of columns that the constructor adds ahead of day 1; dayOf() and
// goToToday() both count with it.
constexpr int columnsBeforeDays = 4;
constexpr int cellCharacters = 2;
const QString pageStatus = "Számfejtési naptár";

const QColor noSuchDayGround(0xc8, 0xcc, 0xd2);
const QColor cursorGround(0xa9, 0xcb, 0xf0);
const QColor movingDayGround(0xff, 0xe0, 0x8a);

/// 0 for a column that is not a day's.
int dayOf(int column)
{
    // Columns count from 0: column 4 gives day 1 and column 34 gives day 31. The closed-month
    // column, 35, would give 32 and so becomes 0.
    const int day = column - columnsBeforeDays + 1;
    return day >= 1 && day <= longestMonth ? day : 0;
}

class MarkCell : public TextInput {
public:
    using TextInput::TextInput;
    Qt::Alignment alignment() const override { return Qt::AlignHCenter; }
};

} // namespace

CalendarPage::CalendarPage(Workspace& workspace, DataForm& form, Panel& page)
    : m_workspace(workspace), m_form(form), m_rows(form.rows<Bernap>()), m_grid(form.racs("naptar", m_rows))
{
    const auto mark = [this](ColumnRef column, const QString& heading, const QString& tip = {}) -> Input& {
        Input& cell = m_form.make<MarkCell>(m_rows.column(column)).readOnly().width(cellCharacters);
        return cell.label(heading).tip(tip).status(tip);
    };
    m_grid.columns(mark(&Bernap::honap, "Hó", "Hónap száma"),
                   mark(&Bernap::ho_00, "Mnap", "Munkanapok száma e hónapban"), holidayCell(HolidaySlot::First),
                   holidayCell(HolidaySlot::Second));
    for (int day = 1; day <= longestMonth; ++day)
        m_grid.addColumn(mark(dayColumn(day), QString::number(day)));
    m_grid.addColumn(form.igenem(&Bernap::hozar).label("#").tip("Lezárt hónap").width(cellCharacters));

    m_grid.fixedOrder().fitted().lines(12).status(pageStatus);
    m_grid.colourCells([this](int row, int column) { return coloursOf(row, column); });
    m_grid.cellStatus([this](int row, int column) { return statusOf(row, column); });
    // A heading belongs to no month, so the current row supplies it and there has to be one.
    m_grid.onHeadingDoubleClick([this](int column) {
        if (dayOf(column) > 0 && m_rows.hasRow())
            dblclickonheader(dayOf(column));
    });

    page.fill(m_grid).onRightClick([this] { goToToday(); });
    page.row(". munkanap     S szombat     V vasárnap     Ü fizetett ünnep     # lezárt hónap", gap,
             form.button("cmdMa", "Ma!", [this] { goToToday(); }).icon("go-jump-today"));
}

Input& CalendarPage::holidayCell(HolidaySlot slot)
{
    const bool first = slot == HolidaySlot::First;
    Input& cell = m_form.numberField(first ? &Bernap::ho_02 : &Bernap::ho_03, "@Z 99").width(cellCharacters);
    cell.label(first ? "Ü1" : "Ü2");
    cell.status(first ? "Az 1. fizetett ünnep napszáma a hónapban" : "A 2. fizetett ünnep napszáma a hónapban");
    // The second cell opens once either holiday is set. Testing ho_03 as well keeps a lone second
    // holiday within reach, so that it can be cleared.
    cell.admitIf([this, first] { return first || m_rows->ho_02 > 0 || m_rows->ho_03 > 0; });
    cell.onEnter([this, &cell] { cell.tip(formatLongDate(monthOf(m_rows.current()).day(cell.integer()))); });
    cell.onLeave([&cell] { cell.tip({}); });
    return cell.check([this, &cell, slot] { return takeHoliday(cell, slot); });
}

Verdict CalendarPage::takeHoliday(Input& cell, HolidaySlot slot)
{
    const Month month = monthOf(m_rows.current());
    // In a closed month an unchanged value still passes, otherwise the cursor could not leave the
    // cell.
    if (m_rows->hozar && cell.value() != cell.oldValue()) {
        cell.setValue(cell.oldValue());
        return Refusal{closedMonthText};
    }
    if (const Verdict refusal = checkHoliday(m_rows.row(), month, slot, cell.integer())) {
        m_form.prompter().notice(refusal->text, 5s);
        cell.setValue(0);
        // The reason has already been shown for five seconds, so the refusal itself carries no
        // text.
        return Refusal{};
    }
    // The old day goes along with the new one, because the cell already holds the new value.
    setHoliday(m_rows.edit(), month, slot, cell.oldValue().number().toInt(), cell.integer());
    return {};
}

void CalendarPage::dblclickonheader(int day)
{
    // The exchange clears the pending choice before anything is checked, so a refused move has to
    // start again with picking the rest day. The source keeps its own row, since the current month
    // may have changed between the two clicks.
    if (const std::optional<Cell> source = std::exchange(m_fromfield, std::nullopt)) {
        // A closed month keeps the days that its payroll was computed by.
        if (m_rows.at(source->row).hozar || m_rows.row().hozar)
            return m_form.prompter().inform(closedMonthText);
        const bool moved = moveRestDay(m_form.buffer().edit(m_rows.at(source->row)), source->day, m_rows.edit(), day);
        // Outside an edit the move is settled at once; during one it waits with the other changes.
        if (moved && !m_form.isEditing())
            m_form.storeOrDiscard();
    } else if (isRestDay(m_rows.row(), day)) {
        m_fromfield = Cell{m_rows.current(), day};
        m_form.prompter().notice("A hétvégi nap áthelyezéséhez kattintson duplát a célnapra !", 2s);
    }
}

CellColours CalendarPage::coloursOf(int row, int column) const
{
    CellColours colours;
    const Bernap& month = m_rows.at(row);
    const int day = dayOf(column);
    if (day > 0 && dayMark(month, day) == DayMark::Holiday)
        colours.text = Qt::red;
    // The order decides which ground wins: the day being moved, then a day that the month lacks,
    // then the cursor. February 30 thus stays grey even under the cursor.
    if (m_fromfield && m_fromfield->row == row && m_fromfield->day == day)
        colours.ground = movingDayGround;
    else if (day > 0 && dayMark(month, day) == DayMark::NoSuchDay)
        colours.ground = noSuchDayGround;
    else if (row == m_rows.current() && column == m_grid.currentColumn())
        colours.ground = cursorGround;
    return colours;
}

QString CalendarPage::statusOf(int row, int column) const
{
    // Columns without a day, and days that the month lacks, give an empty date and fall through to
    // the column's own status text. Day columns have none, so April 31 shows the page's general
    // text.
    if (const Date date = monthOf(row).day(dayOf(column)); !date.isEmpty())
        return describeDay(date);
    const QString own = m_grid.inputs()[column]->widget()->statusTip();
    return own.isEmpty() ? pageStatus : own;
}

void CalendarPage::goToToday()
{
    const Date today = m_workspace.clock().today();
    // Relies on the rows running from January without gaps, as monthOf() does. March 15 is row 2,
    // column 18; the count guards against a calendar with fewer months.
    if (today.year() == m_workspace.company().ev() && today.month() <= m_rows.count())
        m_grid.goTo(today.month() - 1, columnsBeforeDays + today.day() - 1);
}

void CalendarPage::print()
{
    m_workspace.printing().run("bernap", {"bernap", m_rows.all()});
}

} // namespace zan::master
