/*
 * Shows the days that attendanceOf() gives for the entry in one grid, where hours and shift are
 * typed straight in. Missing hours only raise a notice, and closing first commits what is still
 * being typed.
 */
#include "forms/entry/attendance_sheet.h"

#include "core/format.h"
#include "payroll/entry/attendance.h"

namespace zan::entry {

AttendanceSheet::AttendanceSheet(const WindowContext& context, const EntryContext& entry)
    : DataForm(context, entry.db(), "bertel",
               QString("%1 %2. havi jelenléti íve").arg(entry.employee->zan12, entry.month().text())),
      m_days(rows<Bertel>([days = attendanceOf(entry)] { return days; }))
{
    setHelpTopic("zanber");
    setPreferredSize(400, 600);
    picbtns().browsingOnly();
    picbtns().cmdPrint.hidden();

    const auto number = [](const Bertel& day) { return QString::number(day.tel16.day()) + '.'; };
    const auto weekday = [](const Bertel& day) { return dayName(day.tel16.dayOfWeek()); };
    Input& worked = numberField(hours(), "99.99").label("Ledolg.óra").ungated();
    worked.check([&worked] { return worked.value().isNull() ? Refusal{"Nincs kitöltve"} : Verdict(); }, Told::Notice);
    Input& shift = field(&Bertel::tel17).label("Műszak").ungated();
    shift.check([this] { return checkShift(m_days.row()); }, Told::Notice);

    Racs& grid = racs("days", m_days).fixedOrder();
    body().fill(grid.columns(field(m_days.computed("day", number)).label("Nap").width(4),
                             field(m_days.computed("weekday", weekday)).width(10).wide(), worked, shift));
}

Binding AttendanceSheet::hours()
{
    // A stored 0 is shown blank until the day is in m_filled. Typing 0 puts it there, so the 0
    // stays visible and the check for missing hours is satisfied. A stored 8 is shown as it is.
    const auto shown = [this](const Bertel& day) {
        return day.tel14.isZero() && !m_filled.contains(day.recno) ? Value() : Value(day.tel14);
    };
    return m_days.computed("tel14", shown, [this](Bertel& day, const Value& typed) {
        day.tel14 = typed.number();
        m_filled.insert(day.recno);
    });
}

bool AttendanceSheet::mayClose()
{
    // If the commit fails, the window stays open and the base class is not asked.
    return (!hasTyping() || commitTyping()) && DataForm::mayClose();
}

} // namespace zan::entry
