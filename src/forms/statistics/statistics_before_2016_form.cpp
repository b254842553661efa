/*
 * Builds a window with a month page of eight fixed rows and a year page with twelve months in
 * three groups of columns, and prints both. The month's fields take their values from the
 * statistics object through shown(), so choosing a month only has to recompute and refresh. The
 * year is summed when its page is first opened and is then kept; that run can also change the
 * current month, which is read back afterwards. The chosen month is passed on to the workspace
 * state.
 */
#include "forms/statistics/statistics_before_2016_form.h"

#include "forms/workspace.h"
#include "kit/printing.h"
#include "kit/progress_window.h"
#include "kit/racs.h"
#include "payroll/rules/month_names.h"

namespace zan::statistics {
namespace {

struct GridRow {
    const char* caption;
    const char* kind;
};

// Row r labels element r of the Figures10 arrays shown beside it, so the order is fixed by the
// figures. An empty caption continues the group named in the row above.
const GridRow gridRows[8] = {
    {"Teljes munkaidőben foglalkoztatott", "fizikai dolgozók"},
    {"", "szellemi dolgozók"},
    {"Nem teljes m.időben foglalkoztatott", "fizikai dolgozók"},
    {"", "szellemi dolgozók"},
    {"Foglalkoztatott nyugdíjas", "fizikai dolgozók"},
    {"", "szellemi dolgozók"},
    {"Állományba nem tartozó munkavállalók", ""},
    {"Összesen (01+02+03+04+05+06+07)", ""},
};

// Zero-based, so 6 is the seventh row, the one that shows earnings but no headcounts.
constexpr int outsideStaff = 6;

} // namespace

StatisticsBefore2016Form::StatisticsBefore2016Form(Workspace& workspace)
    : Window(workspace.windowContext(), "zankul10",
             "Havi és éves munkaügyi jelentés adatainak összesítése, nyomtatása"),
      m_workspace(workspace),
      m_rules(workspace.company()),
      m_statistics(m_rules),
      m_month(workspace.ho()),
      m_annual(make<TableRows>(toDataTable(std::vector<AnnualRow>())))
{
    setHelpTopic("zankul10");
    m_pages = &body().pages().named("pages");
    Panel& month = m_pages->add("Havi jelentés");
    month.row(
        spinner(variable("spBer12", m_month), 1, 12).asMonth().label("Tárgyhó:").onChange([this] { chooseMonth(); }),
        gap,
        button("cmdprint", "", [this] { printMonth(); })
            .icon("document-print")
            .tip("Nyomtatás indítása")
            .status("Havi jelentés nyomtatásának indítása")
            .enabledIf([this] { return m_monthHasPayslips; }));
    Panel& grid = month.section();
    std::vector<Item> heads = {"", "M e g n e v e z é s", ""};
    for (const char* head : {"Átlagos   állományi létszám    fő", "ebből nő", "Munkaviszonyból összes kereset 1000 Ft",
                             "ebből nő", "Átlagos statisztikai állományi létszám"})
        heads.push_back(&label(QString(head).simplified()).wrapped());
    grid.addCells(heads);
    // Each entry pairs a member pointer with the prefix of its field names, so one loop fills all
    // five columns. The order must match the headings above.
    const struct {
        const char* prefix;
        std::array<Number, 8> Figures10::*family;
        const char* mask;
    } columns[] = {{"l", &Figures10::l, "9,999"},
                   {"n", &Figures10::n, "9,999"},
                   {"b", &Figures10::b, "99,999"},
                   {"nb", &Figures10::nb, "99,999"},
                   {"sl", &Figures10::sl, "9,999.999"}};
    for (int r = 0; r < 8; ++r) {
        std::vector<Item> cells = {monthText(r + 1), gridRows[r].caption, gridRows[r].kind};
        for (const auto& c : columns) {
            // A gap takes the place of each field that the row lacks, so that the later cells stay
            // under their own headings.
            const bool present = r != outsideStaff || c.family == &Figures10::b || c.family == &Figures10::nb;
            if (!present) {
                cells.push_back(gap);
                continue;
            }
            // The closure copies family and r, because both loop variables are gone by the time
            // the field asks for its value.
            cells.push_back(&numberField(computed(c.prefix + monthText(r + 1),
                                                  [this, family = c.family, r] { return shown(family, r); }),
                                         c.mask)
                                 .width(9)
                                 .readOnly());
        }
        grid.addCells(cells);
    }

    Panel& year = m_pages->add("Éves jelentés");
    year.row(checkBox(variable("chkPreview", m_preview), "Nyomtatási kép:"), gap,
             button("cmdprinte", "", [this] { printYear(); })
                 .icon("document-print")
                 .tip("Nyomtatás indítása")
                 .status("Éves jelentés nyomtatásának indítása")
                 .enabledIf([this] { return !m_statistics.annualTable().empty(); }));
    Racs& annual = racs("evistat", m_annual).readOnly().fixedOrder();
    annual.columns(textField(m_annual.column("sor")).label("Sor"),
                   textField(m_annual.column("megnevezés")).width(36).label("M e g n e v e z é s"),
                   textField(m_annual.column("fiz_szell")).label("F/Sz"));
    // The suffix ends the column names of the annual table and, without its underscore, is also
    // the group name that printYear() uses.
    for (const auto& [suffix, caption, mask, totalMask] :
         {std::tuple{"_ber", "kereset", "99,999", "999,999"}, std::tuple{"_fo", "létszám", "999", "9,999.99"},
          std::tuple{"_sl", "stat. l.", "9,999.999", "9,999.999"}}) {
        for (int m = 1; m <= 12; ++m)
            annual.addColumn(
                numberField(m_annual.column(bermezo(m, suffix).toLower()), mask).label(hava(m, 3) + ". " + caption));
        annual.addColumn(
            numberField(m_annual.column(QString("ossz") + suffix), totalMask).label(QString("Év ") + caption));
    }
    year.fill(annual);
    m_pages->onChange([this] { pageTurned(); });
    setPreferredSize(1100, 520);
    // Until this is set, shown() gives zeros and the month's print button stays disabled.
    m_monthHasPayslips = m_statistics.chooseMonth(m_month);
}

Number StatisticsBefore2016Form::shown(std::array<Number, 8> Figures10::*family, int row) const
{
    // A month without payslips shows zeros, while the figures keep their values.
    return m_monthHasPayslips ? (m_statistics.figures().*family)[row] : Number();
}

void StatisticsBefore2016Form::chooseMonth()
{
    m_monthHasPayslips = m_statistics.chooseMonth(m_month);
    m_workspace.state().ho = m_month;
    refresh();
}

void StatisticsBefore2016Form::pageTurned()
{
    // Pages count from 0, so 1 is the annual page. A filled table means that the year is already
    // summed, and turning back and forth does not repeat the work.
    if (m_pages->current() != 1 || !m_statistics.annualTable().empty())
        return;
    ProgressWindow progress(windowTitle());
    progress.setText("Kis türelmet, összesítek...");
    // Reports the months already finished: 0 of 12 when January is reached, 11 of 12 at December.
    m_statistics.computeYear([&progress](int month) { progress.setDone(month - 1, 12); });
    // The yearly run works on the same statistics object as the month page, so the month, its
    // payslip flag and the workspace state are taken from it again.
    m_month = m_statistics.currentMonth();
    m_monthHasPayslips = m_statistics.hasPayslips(m_month);
    m_workspace.state().ho = m_month;
    m_annual.setTable(toDataTable(m_statistics.annualTable()));
    refresh();
}

void StatisticsBefore2016Form::printMonth()
{
    ReportData data;
    data.set("ev", m_rules.ev());
    // Figures travel to the layout by name, and a name without a value is sent as zero.
    for (const QString& name : Figures10::names())
        data.set(name, m_statistics.figures().byName(name).value_or(Number()));
    // The layout gets the calendar entry of the month as a table of a single row.
    data.add("bernap", std::vector<Bernap>{m_rules.calendar().month(m_month)});
    m_workspace.printing().run("zankul10", std::move(data));
}

void StatisticsBefore2016Form::printYear()
{
    // One layout serves the three groups, so the year goes out as three separate prints, told
    // apart by the value in smez.
    for (const QString group : {"ber", "fo", "sl"}) {
        ReportData data("evistat", annualPrintTable(m_statistics.annualTable(), group, outsideStaff));
        data.set("smez", group).set("ev", m_rules.ev());
        m_workspace.printing().run("zankul10e", std::move(data), {.preview = m_preview});
    }
}

} // namespace zan::statistics
