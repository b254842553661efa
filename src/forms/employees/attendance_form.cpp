/*
 * Builds the window for the attendance sheets and prints them. A week and a month are kept in
 * step: changing one in its spinner moves the other, and entering a spinner also selects the sheet
 * it belongs to. Printing loads the employees, keeps those employed in the chosen month who pass
 * the filter, and then runs either the weekly layout or one of the monthly ones.
 */
#include "forms/employees/attendance_form.h"

#include "forms/workspace.h"
#include "kit/printing.h"
#include "payroll/employees/attendance_sheet.h"
#include "payroll/rules/calendar.h"
#include "payroll/rules/dictionaries.h"
#include "payroll/rules/month_names.h"
#include "store/database.h"

namespace zan::employees {

AttendanceForm::AttendanceForm(Workspace& workspace)
    : Window(workspace.windowContext(), "zanjeliv", "Főállású dolgozók havi/heti jelenléti íve"), m_workspace(workspace)
{
    // The month first, then the week of today, which brings the month of its Monday.
    chooseMonth(workspace.ho());
    // The number comes from today, but chooseWeek() looks up its Monday in the company's year, so
    // in another year the week of the same number is taken. The clamp matches the spinner's range.
    chooseWeek(std::clamp(weekNumber(workspace.clock().today()), 1, 53));
    chooseMonth(m_monday.month());

    Panel& filters = body().group("Szűrőfeltételek:");
    m_narrowing.place(*this, workspace.db(), filters);

    Panel& sheet = body().group("Jelenléti ív");
    // The first caption is left empty because weeklyCaption() supplies it, so that it can show the
    // chosen Monday.
    OptionGroup& kind = options(variable("optJeliv", m_sheet), {QString(), "Havi jelenléti ív:"}, Qt::Vertical);
    kind.optionCaption(Weekly, [this] { return weeklyCaption(); });
    Spinner& week = spinner(computed(
                                "spHét", [this] { return m_week; }, [this](int chosen) { chooseWeek(chosen); }),
                            1, 53);
    week.asMonth().onChange([this] { chooseMonth(m_monday.month()); }).onEnter([this] { m_sheet = Weekly; });
    Spinner& month = monthSpinner(computed(
        "spBer12", [this] { return m_month; }, [this](int chosen) { chooseMonth(chosen); }));
    // The week of the 1st may begin in the previous month. The chosen month still stands, since
    // chooseWeek() does not touch it.
    month.onChange([this] { chooseWeek(weekNumber(Month(m_workspace.company().ev(), m_month).firstDay())); })
        .onEnter([this] { m_sheet = Monthly; });
    auto [choice, spinners] = sheet.split(0, 1);
    choice.row(kind);
    spinners.row(week, "Hét");
    spinners.row(month, "Hó");
    sheet.row(
        options(variable("optOrient", m_orientation), {"Álló", "Fekvő 6 fő/lap", "Álló 4 fő/lap"}).onEnter([this] {
            // The orientation is read only for monthly sheets, so entering it selects them.
            m_sheet = Monthly;
        }));
    sheet.row(checkBox(variable("chkPreview", m_preview), "Nyomtatási kép:"));

    setPreferredSize(620, 340);
    body().buttons(button("print", "Nyomtatás", [this] { print(); }).icon("document-print").tip("Nyomtatás indítása"),
                   button("exit", "Kilépés", [this] { dismiss(); }).icon("window-close").tip("Kilépés"));
}

void AttendanceForm::chooseWeek(int week)
{
    m_week = week;
    m_monday = weekMonday(m_workspace.company().ev(), week);
}

void AttendanceForm::chooseMonth(int month)
{
    // Unlike the week, the month is also written to the workspace's shared state.
    m_month = month;
    m_workspace.state().ho = month;
}

QString AttendanceForm::weeklyCaption() const
{
    // Takes the last six characters of the date's text, so it depends on the format that
    // toString() gives.
    return "Heti jelenléti ív (" + m_monday.toString().right(6) + "):";
}

void AttendanceForm::print()
{
    Database& db = m_workspace.db();
    const int ev = m_workspace.company().ev();
    const Month month(ev, m_month);
    const lists::PersonFilter filter = m_narrowing.filter();
    std::vector<Zantovar> persons = db.from<Zantovar>().orderBy(&Zantovar::zan12, Order::Hungarian).all();
    // m_month decides for the weekly sheet as well, not the days of the week. Erasing keeps the
    // sorted order.
    std::erase_if(persons,
                  [&](const Zantovar& person) { return !isEmployedIn(person, month) || !filter.admits(person); });
    if (persons.empty()) {
        prompter().warn("A megadott feltétellel nincsenek listázható adatok !\n" + filter.description(Dictionaries(db))
                        + ", " + month.toString());
        return;
    }

    Printing& printing = m_workspace.printing();
    const PrintOptions options{.preview = m_preview};
    const QString unit = m_narrowing.unitHeading(db);
    if (m_sheet == Weekly) {
        ReportData data("zantovar", std::move(persons));
        // The week ends on Friday: a Monday the 6th gives the 10th.
        data.set("cSzerv", unit).set("hét", monthText(m_week)).set("hételeje", m_monday).set("hétvége", m_monday + 4);
        printing.run("jelheti", std::move(data), options);
        return;
    }

    const DayTable days = employeeDays(Calendar(db, ev), m_month, persons);
    // Copies nothing out of persons for good, as the landscape sheet calls this twice with the
    // same list and day table.
    const auto run = [&](const QString& layout, int fromDay, int toDay) {
        ReportData data = attendanceData(persons, days, month, fromDay, toDay);
        data.set("cSzerv", unit);
        PrintOptions monthly = options;
        // Keeps the two halves of a landscape month apart: the run from day 1 has the month's
        // digits alone, the run from day 16 adds "_16".
        monthly.documentPart = month.toDigits() + (fromDay > 1 ? "_" + QString::number(fromDay) : QString());
        printing.run(layout, std::move(data), monthly);
    };
    switch (m_orientation) {
    case Landscape:
        run("jelhavif", 1, 15);
        run("jelhavif", 16, 31);
        break;
    case PortraitFour: run("jelhaviaa", 1, 31); break;
    default: run("jelhavia", 1, 31);
    }
}

} // namespace zan::employees
