#pragma once

#include "forms/workspace.h"
#include "kit/data_form.h"
#include "payroll/master/calendar_editing.h"

namespace zan::master {

/// The payroll calendar: paid holidays, moved rest days and closed months.
class CalendarPage {
public:
    CalendarPage(Workspace& workspace, DataForm& form, Panel& page);

    /// Only in the present year.
    void goToToday();
    void print();

private:
    struct Cell {
        int row;
        int day;
    };

    Month monthOf(int row) const { return {m_workspace.company().ev(), row + 1}; }
    Input& holidayCell(HolidaySlot slot);
    Verdict takeHoliday(Input& cell, HolidaySlot slot);
    /// The first call picks a rest day, the second the working day that it changes places with.
    void dblclickonheader(int day);
    CellColours coloursOf(int row, int column) const;
    QString statusOf(int row, int column) const;

    Workspace& m_workspace;
    DataForm& m_form;
    Rows<Bernap>& m_rows;
    Racs& m_grid;
    /// The rest day that waits for its new place.
    std::optional<Cell> m_fromfield;
};

} // namespace zan::master
