/*
 * Shows monthly, quarterly and yearly labour statistics and, below them, the people behind the
 * chosen figure. The boxes compute their values on refresh from LabourStatistics, so a change of
 * period has to compute first, refresh next and set the focus last. A figure or an annual cell
 * leads to a condition string, which drillDown turns into the list and its totals. The quarter and
 * year computations can move the statistics' current month, so the form copies it back into
 * m_month and the workspace state.
 */
#include "forms/statistics/labour_statistics_form.h"

#include "forms/workspace.h"
#include "kit/export_dialog.h"
#include "kit/printing.h"
#include "kit/progress_window.h"
#include "kit/racs.h"
#include "payroll/rules/month_names.h"
#include "store/database.h"

#include <QEvent>
#include <QFileInfo>
#include <QTableView>

namespace zan::statistics {
namespace {

using enum StatRow;
using enum Family;

// An empty caption means that the row continues the group begun above it; kind then tells the two
// rows of the group apart.
struct GridRow {
    StatRow row;
    const char* caption;
    const char* kind;
};

const GridRow gridRows[] = {
    {R01, "Teljes munkaidőben foglalkoztatott", "fizikai dolgozók"},
    {R02, "", "szellemi dolgozók"},
    {R012, "Összesen", ""},
    // The two longest captions take two lines, so that the page fits a screen 1366 pixels wide.
    {R03, "Nem teljes m.időben legalább\nhavi 60 órás", "fizikai dolgozók"},
    {R04, "", "szellemi dolgozók"},
    {R05, "Havi 60 óra alatt foglalkoztatott", "fizikai dolgozók"},
    {R06, "", "szellemi dolgozók"},
    {R07, "Állományba nem tartozó\nmunkavállalók", ""},
    {R08, "Összesen (01+02+03+04+05+06+07)", ""},
    {R09, "  - ebből nem magyar állampolgárok", ""},
    {R10, "  - ebből 25 év alatti és 55 év feletti", ""},
};

// Matched with the eight headings in addFigureGrid by position alone, so the two lists have to
// change together.
constexpr Family gridFamilies[] = {l, n, b, nb, sl, eb, enb, pj};

QString maskOf(Family family)
{
    switch (family) {
    case l:
    case n: return "99,999";
    case sl: return "99,999.999";
    default: return "9,999,999";
    }
}

// figureBox and focusFirstHeadcount both build control names with this prefix. It keeps the boxes
// of the month and quarter pages apart, which otherwise have the same names.
QString prefixOf(Period period)
{
    return period == Period::Month ? QString() : QStringLiteral("o");
}

// Indexed by the page constants. The pages have to be added in this same order, since the current
// page is compared with those constants.
const char* const pageCaptions[] = {"Havi jelentés", "Negyedéves jelentés", "Éves jelentés"};

/// Lets a click through where the keyboard is not to set anything.
class ClickWatch : public QObject {
public:
    ClickWatch(QObject* parent, std::function<void()> clicked) : QObject(parent), m_clicked(std::move(clicked)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The filter sees the press before the widget does. Returning false passes the event on,
        // so the box still reacts to the click as usual.
        if (event->type() == QEvent::MouseButtonPress)
            m_clicked();
        return false;
    }

private:
    std::function<void()> m_clicked;
};

} // namespace

// The statistics are built on m_rules and the quarter is derived from m_month. Members are
// initialised in the order of their declaration, so the class has to declare m_rules and m_month
// first. The quarter comes from integer division: month 3 gives 5 / 3 = 1, month 4 gives 2, month
// 12 gives 4. The annual table starts without rows, which already supplies the columns that the
// grid binds to.
LabourStatisticsForm::LabourStatisticsForm(Workspace& workspace)
    : Window(workspace.windowContext(), "zankul16",
             "Havi és éves munkaügyi jelentés adatainak összesítése, nyomtatása"),
      m_workspace(workspace),
      m_rules(workspace.company()),
      m_statistics(m_rules),
      m_month(workspace.ho()),
      m_quarter((m_month + 2) / 3),
      m_list(make<ValueRows<const AnalysisRow*>>()),
      m_annual(make<TableRows>(toDataTable(std::vector<AnnualRow>())))
{
    setHelpTopic("zankul16");
    m_pages = &body().pages().named("pages");
    // The hours block stands beside the month and the figures from the top of the page: its long texts need the room.
    auto [month, monthHours] = m_pages->add(pageCaptions[MonthPage]).split(5, 2);
    month.row(spinner(variable("spBer12", m_month), 1, 12)
                  .asMonth()
                  .wrapsAfterStopping(m_month)
                  .label("Tárgyhó:")
                  .onChange([this] { chooseMonth(); }),
              gap,
              button("cmdprint", "", [this] { printMonth(); })
                  .icon("document-print")
                  .tip("Nyomtatás indítása")
                  .status("Havi jelentés nyomtatásának indítása")
                  .enabledIf([this] { return m_statistics.hasPayslips(m_month); }));
    addFigureGrid(month, Period::Month);
    addHours(monthHours, Period::Month);

    auto [quarter, quarterHours] = m_pages->add(pageCaptions[QuarterPage]).split(5, 2);
    // The print button here reads a flag that chooseQuarter sets, while the month's button asks
    // the statistics at each refresh.
    quarter.row(spinner(variable("spNegyed", m_quarter), 1, 4)
                    .wrapsAfterStopping(std::nullopt)
                    .label("Negyedév:")
                    .onChange([this] { chooseQuarter(); }),
                gap,
                button("cmdprintq", "", [this] { printQuarter(); })
                    .icon("document-print")
                    .tip("Nyomtatás indítása")
                    .enabledIf([this] { return m_quarterHasPayslips; }));
    addFigureGrid(quarter, Period::Quarter);
    addHours(quarterHours, Period::Quarter);

    addAnnualPage(m_pages->add(pageCaptions[YearPage]));
    // Connected after the three pages are added, so adding them cannot call pageTurned while the
    // list grid that drillDown needs does not exist yet.
    m_pages->onChange([this] { pageTurned(); });

    addList(body());
    setPreferredSize(1340, 740);
    // Lower than this the hours block cuts its long first text.
    setMinimumSize(1240, 640);
    // The focus goes to the first headcount when the window is shown.
    m_statistics.computeMonth(m_month);
}

// Serves the two pages made of figure boxes. The year page has a table instead, and its figures
// are read through yearFigures().
const Figures& LabourStatisticsForm::shown(Period period) const
{
    return period == Period::Month ? m_statistics.month() : m_statistics.quarterFigures();
}

Input& LabourStatisticsForm::figureBox(Period period, Family family, StatRow row)
{
    // focusFirstHeadcount finds the box again by this name, so the two have to compose it alike.
    const QString name = prefixOf(period) + familyName(family) + rowCode(row);
    Input& box =
        numberField(computed(name, [this, period, family, row] { return shown(period)(family, row); }), maskOf(family))
            .focusableReadOnly();
    // The condition is fixed when the box is made. Which people it lists depends on what the
    // statistics hold when drillDown runs.
    const QString condition = figureCondition(period, family, row);
    // The watch has the box's widget as its parent, so Qt deletes the two together.
    if (family == n && row == R05) {
        // The women of row 05 are listed only at a click.
        box.widget()->installEventFilter(new ClickWatch(box.widget(), [this, condition] { drillDown(condition); }));
    } else {
        box.onEnter([this, condition] { drillDown(condition); });
    }
    return box;
}

void LabourStatisticsForm::addFigureGrid(Panel& page, Period period)
{
    Panel& grid = page.section();
    // Three text cells and eight headings make eleven columns, and the rows below have to supply
    // as many cells. The runs of spaces in the headings are reduced to single ones so that the
    // text can wrap.
    std::vector<Item> heads = {"", "M e g n e v e z é s", ""};
    for (const char* head :
         {"Átlagos   állományi létszám  fő", "ebből nő", "Munkaviszonyból összes kereset 1000 Ft", "ebből nő",
          "Átlagos statisztikai állományi létszám", "Egyéb bruttó munkajövedelem 1000 Ft", "ebből nő",
          "Összes keresetből prémium és jutalom 1000 Ft"})
        heads.push_back(&label(QString(head).simplified()).wrapped());
    grid.addCells(heads);
    for (const GridRow& r : gridRows) {
        // A family without a figure in this row still takes up a cell with a gap; otherwise the
        // later figures would slide under the wrong heading.
        std::vector<Item> cells = {rowCode(r.row), r.caption, r.kind};
        for (const Family family : gridFamilies)
            cells.push_back(hasFigure(family, r.row) ? Item(figureBox(period, family, r.row)) : Item(gap));
        grid.addCells(cells);
    }
}

void LabourStatisticsForm::addHours(Panel& page, Period period)
{
    Panel& block = page.group("M/2  Teljesített munkaórák száma");
    // Like figureBox, but the box takes no focus and has no list behind it. The inner lambda
    // copies what it needs because it is called on later refreshes, long after this function's
    // locals are gone.
    const auto box = [&](Hours hours) -> Input& {
        const QString name = prefixOf(period) + hoursName(hours);
        return numberField(computed(name, [this, period, hours] { return shown(period)[hours]; }), "9,999,999.99")
            .readOnly();
    };
    // The texts take the block's width, and a figure without a caption of its own stands beside its text: so the
    // long texts keep all their lines on a small screen.
    const auto text = [&](const QString& words) -> Label& {
        Label& made = label(words).wrapped();
        made.widget()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        return made;
    };
    block.row(text("Teljes munkaidőben és nem teljes munkaidőben, de munkaszerződés szerint havi átlagban "
                   "legalább 60 munkaórában foglalkoztatottak (együtt: alkalmazásban állók) és munkaszer- "
                   "ződés szerint havi 60 munkaóránál rövidebb munkaidőben foglalkoztatottak összesen"));
    block.row(box(Hours::m2a).label("Összes teljesített munkaóra"));
    block.row(box(Hours::m2b).label("Ebből túlóra"));
    block.row(text("- ebből teljes munkaidőben foglalkoztatottak"));
    block.row(box(Hours::m2a1).label("fizikai dolgozók"));
    block.row(box(Hours::m2a2).label("szellemi dolgozók"));
    block.row(text("- ebből nem teljes m.időben legalább havi 60 órában foglalkoztatottak"),
              box(Hours::m2a3).label(""));
    block.row(text("- ebből havi 60 óra alatt foglalkoztatottak"), box(Hours::m2a4).label(""));
    block.row(text("Fizetett, de le nem dolgozott munkaórák száma"));
    block.row(box(Hours::m2c12).label("teljes munkaidős"));
    block.row(box(Hours::m2c34).label("egyéb"));
}

void LabourStatisticsForm::addAnnualPage(Panel& page)
{
    // pageTurned presets the form type from the computed year, and the user may change it before
    // printing.
    page.row(checkBox(variable("chkPreview", m_preview), "Nyomtatási kép:"),
             igenem(variable("chkKsh", m_ksh2241)).captions("KSH2241", "KSH2238"), gap,
             button("cmdprinte", "", [this] { printYear(); })
                 .icon("document-print")
                 .tip("Nyomtatás indítása")
                 .status("Éves jelentés nyomtatásának indítása")
                 .enabledIf([this] { return m_statistics.hasYear(); }));
    Racs& grid = racs("evistat", m_annual).readOnly().fixedOrder();
    // These three text columns and the blocks below fix the column numbers that annualCellEntered
    // relies on; a column inserted here shifts the months there.
    grid.columns(textField(m_annual.column("sor")).label("Sor"),
                 textField(m_annual.column("megnevezés")).width(42).label("M e g n e v e z é s"),
                 textField(m_annual.column("fiz_szell")).label("F/Sz"));
    // Each block has twelve months and a yearly total, thirteen columns in all. After the three
    // text columns the blocks start at columns 4, 17 and 30, with totals at 16, 29 and 42.
    for (const auto& [suffix, caption, mask, totalMask] :
         {std::tuple{"_ber", "kereset", "9,999,999", "99,999,999"}, std::tuple{"_fo", "létszám", "999", "9,999.99"},
          std::tuple{"_sl", "stat. l.", "9,999.999", "9,999.999"}}) {
        // The lower-cased name has to match a column of the table that toDataTable makes from the
        // annual rows.
        for (int month = 1; month <= 12; ++month)
            grid.addColumn(numberField(m_annual.column(bermezo(month, suffix).toLower()), mask)
                               .label(hava(month, 3) + ". " + caption));
        grid.addColumn(
            numberField(m_annual.column(QString("ossz") + suffix), totalMask).label(QString("Év ") + caption));
    }
    grid.addColumn(textField(m_annual.column("hfilter")).width(40).label("Feltétel"));
    // Moving between cells is enough to refill the list below; no click or key is needed.
    grid.onCellChange([this] { annualCellEntered(); });
    m_annualGrid = &grid;
    page.fill(grid);
}

void LabourStatisticsForm::addList(Panel& panel)
{
    using Row = const AnalysisRow*;
    // A row is a pointer to an AnalysisRow obtained from the statistics, and the columns read
    // through it whenever they are shown.
    Racs& grid = racs("havianal", m_list).readOnly().fixedOrder();
    grid.columns(
        textField(m_list.column("ho", [](Row r) { return r->ho; })).label("Hó"),
        textField(m_list.column("szem", [](Row r) { return r->szem; })).mask("9-999999").width(9).label("Szem."),
        textField(m_list.column("adoazon", [](Row r) { return r->adoazon; })).label("Adóazonosító"),
        textField(m_list.column("nev", [](Row r) { return r->nev; })).label("Név").wide(),
        textField(m_list.column("fizikai", [](Row r) { return QString(r->fizikai ? "Igen" : "Nem "); }))
            .label("Fizikai"),
        textField(m_list.column("nonemu", [](Row r) { return QString(r->nonemu ? "Igen" : "Nem "); })).label("Nő"),
        textField(m_list.column("allpolg", [](Row r) { return r->allpolg; })).label("Állampolgárság"),
        numberField(m_list.column("napiora", [](Row r) { return r->napiora; }), "99.9").label("Napi óra"),
        numberField(m_list.column("kora1", [](Row r) { return Number(r->kora1); }), "99").label("Kor 1."),
        numberField(m_list.column("kora31", [](Row r) { return Number(r->kora31); }), "99").label("Kor ut."),
        numberField(m_list.column("ber", [](Row r) { return r->ber; }), "999,999,999").label("Kereset"),
        numberField(m_list.column("egyebjov", [](Row r) { return r->egyebjov; }), "999,999,999").label("Egyéb jöv."),
        numberField(m_list.column("premjut", [](Row r) { return r->premjut; }), "999,999,999").label("Prém., jut."),
        numberField(m_list.column("haviora", [](Row r) { return r->haviora; }), "99,999.999").label("Teljes óra"),
        numberField(m_list.column("reszora", [](Row r) { return r->reszora; }), "99,999.999").label("Rész óra"),
        numberField(m_list.column("tavora1", [](Row r) { return r->tavora1; }), "99,999.999").label("Távollét 1."),
        numberField(m_list.column("tavora2", [](Row r) { return r->tavora2; }), "99,999.999").label("Távollét 2."));
    grid.tip("A kiválasztott adatmező/adatsor analitikus adatai");
    m_listGrid = &grid;
    panel.fill(grid);

    // The member pointer selects the field, so one lambda serves the seven totals. They show
    // m_totals as drillDown last set it.
    const auto total = [this](const QString& name, Number ListTotals::*value, const QString& mask) -> Input& {
        return numberField(computed(name, [this, value] { return m_totals.*value; }), mask).readOnly();
    };
    // The labels / and = present the first three boxes as a division, hours by monthly hours
    // giving the statistical headcount. The values come ready from listTotals; nothing is divided
    // here.
    panel.row(
        total("osszora", &ListTotals::hours, "9,999,999.999").label("Össz.:").tip("Összes munkában töltött óraszám"),
        total("haviora", &ListTotals::monthHours, "99,999").label("/").tip("Összes havi munkaórák száma"),
        total("slossz", &ListTotals::statistical, "999.999").label("="),
        total("lossz", &ListTotals::headcount, "99,999").label("átl.stat.lsz.    Létsz.:"),
        total("bossz", &ListTotals::earnings, "999,999,999").label("fő   Kereset:"),
        total("ebossz", &ListTotals::otherIncome, "999,999,999").label("Ft   Egyéb:"),
        total("pjossz", &ListTotals::bonuses, "999,999,999").label("Ft   Jut.:"), "Ft", gap,
        button("cmdExport", "", [this] { exportList(); }).icon("x-office-spreadsheet").tip("Adatexport"));
}

void LabourStatisticsForm::chooseMonth()
{
    // Must come before refresh(), since the boxes and the print button read what it computes.
    m_statistics.computeMonth(m_month);
    m_workspace.state().ho = m_month;
    refresh();
    focusFirstHeadcount(Period::Month);
}

void LabourStatisticsForm::chooseQuarter()
{
    // Quarter 3 gives 2 * 3 + 1 = 7, so months 7 to 9 are checked for payslips.
    const int first = (m_quarter - 1) * 3 + 1;
    m_quarterHasPayslips = m_statistics.hasPayslips(first, first + 2);
    // The notice is skipped for a quarter without payslips, but the computation still runs, so the
    // boxes do not keep the figures of the previous quarter.
    if (m_quarterHasPayslips)
        prompter().notice("Kis türelmet, összesítek...", Prompter::refusalTime);
    m_statistics.computeQuarter(m_quarter);
    // The statistics decide which month is current after a quarter; the month page and the
    // workspace follow it.
    m_month = m_statistics.currentMonth();
    m_workspace.state().ho = m_month;
    refresh();
    focusFirstHeadcount(Period::Quarter);
}

void LabourStatisticsForm::pageTurned()
{
    // The quarter is computed again at each visit to its page, the year only while the statistics
    // have none. The month page needs no branch.
    if (m_pages->current() == QuarterPage) {
        chooseQuarter();
    } else if (m_pages->current() == YearPage && !m_statistics.hasYear()) {
        // The window stays painted while the twelve months are computed.
        ProgressWindow progress(windowTitle());
        progress.setText("Kis türelmet, összesítek...");
        // The callback gets the month's number and reports one fewer as done: month 1 shows 0 of
        // 12, month 12 shows 11 of 12.
        m_statistics.computeYear([&progress](int month) { progress.setDone(month - 1, 12); });
        m_month = m_statistics.currentMonth();
        m_workspace.state().ho = m_month;
        m_annual.setTable(toDataTable(m_statistics.annualTable()));
        // Any overtime in the year preselects KSH2241, none preselects KSH2238.
        m_ksh2241 = m_statistics.yearFigures()[Hours::m2b] > 0;
        // Month 0 stands for the whole year, so the list opens with everyone behind the first
        // annual row. front() relies on the table having a row.
        drillDown(annualCondition(m_statistics.annualTable().front().hfilter, 0));
    }
}

void LabourStatisticsForm::focusFirstHeadcount(Period period)
{
    const Figures& figures = shown(period);
    // The total row is the fallback when rows 01 to 05 have no headcount. With 0 in 01 and 02 and
    // 4 in 03, the focus goes to 03.
    StatRow target = R08;
    for (const StatRow row : {R01, R02, R03, R04, R05})
        if (figures(l, row) > 0) {
            target = row;
            break;
        }
    // The literal l has to equal the family name that figureBox used, or the box is not found and
    // the focus stays where it is.
    if (Control* box = control(prefixOf(period) + "l" + rowCode(target)))
        focusOn(box->widget());
    // Called outright rather than left to the box's onEnter, so the list is filled even if the box
    // was not found or already had the focus.
    drillDown(figureCondition(period, l, target));
}

void LabourStatisticsForm::drillDown(const QString& condition)
{
    m_condition = condition;
    // Remembered before setValues replaces the rows, so that the same person can stay selected.
    // The match is by pointer: it succeeds when the new list contains the very same AnalysisRow,
    // and otherwise the selection is not restored.
    const AnalysisRow* standing = m_list.row() ? *m_list.row() : nullptr;
    m_list.setValues(m_statistics.listed(condition));
    // Totals are taken from the rows just set, so this has to follow setValues; the refresh below
    // then shows them.
    m_totals = listTotals(m_list.values(), m_rules.calendar());
    if (standing)
        m_list.seek([standing](const AnalysisRow* row) { return row == standing; });
    refresh();
    // Widths are fitted after the refresh, when the new contents are in place. A grid whose widget
    // is not a QTableView keeps its widths.
    if (auto* view = qobject_cast<QTableView*>(m_listGrid->widget()))
        view->resizeColumnsToContents();
}

void LabourStatisticsForm::focusStart()
{
    // The year page has no headcount boxes, so it falls under the month here.
    focusFirstHeadcount(m_pages->current() == QuarterPage ? Period::Quarter : Period::Month);
}

void LabourStatisticsForm::annualCellEntered()
{
    const std::vector<AnnualRow>& table = m_statistics.annualTable();
    const int at = m_annual.currentItem();
    // An empty table or a grid without a current row leaves the list as it is.
    if (at < 0 || at >= int(table.size()))
        return;
    // Grid columns 4 to 15, 17 to 28 and 30 to 41 are months, counted from 1.
    const int column = m_annualGrid->currentColumn() + 1;
    // Column 18 falls into the block that starts at 17 and gives 18 - 17 + 1 = 2, February. The
    // text columns and the yearly totals at 16, 29 and 42 match no block and keep 0, the whole
    // year.
    int month = 0;
    for (const int first : {4, 17, 30})
        if (column >= first && column < first + 12)
            month = column - first + 1;
    drillDown(annualCondition(table[at].hfilter, month));
}

ReportData LabourStatisticsForm::figureData(LabourStatistics::PeriodSet period, const QString& prefix) const
{
    // The layouts read a figure by its name behind the prefix in `o`: the month's, or the period's.
    ReportData data;
    // nn is set empty so that a layout can read it in any report; printQuarter overwrites it with
    // the quarter's number.
    data.set("o", prefix).set("nn", QString()).set("ev", m_rules.ev());
    // Every figure goes in under both names, plain and with o. One that the statistics do not have
    // becomes zero, so the layout finds a value for each name.
    for (const QString& name : Figures::names()) {
        data.set(name, m_statistics.figure(name, period).value_or(Number()));
        data.set("o" + name, m_statistics.figure("o" + name, period).value_or(Number()));
    }
    return data;
}

void LabourStatisticsForm::printMonth()
{
    // The empty prefix makes the layout read the plain names, the month's figures. The period set
    // matters for the names with o.
    ReportData data = figureData(LabourStatistics::PeriodSet::Quarter, QString());
    data.add("bernap", std::vector<Bernap>{m_rules.calendar().month(m_month)});
    m_workspace.printing().run("zankul16", std::move(data));
}

void LabourStatisticsForm::printQuarter()
{
    // Same data as for the month, but the prefix o turns the layout to the quarter's figures.
    ReportData data = figureData(LabourStatistics::PeriodSet::Quarter, "o");
    data.set("nn", QString::number(m_quarter));
    // The calendar row is that of the statistics' current month, not of the quarter's first.
    data.add("bernap", std::vector<Bernap>{m_rules.calendar().month(m_statistics.currentMonth())});
    m_workspace.printing().run("zankul16n", std::move(data));
}

void LabourStatisticsForm::printYear()
{
    // KSH2241 reuses the monthly layout, with the prefix o pointing it at the year's figures. The
    // other form has a layout of its own and is printed from the annual table.
    if (m_ksh2241) {
        ReportData data = figureData(LabourStatistics::PeriodSet::Year, "o");
        data.add("bernap", std::vector<Bernap>{m_rules.calendar().month(1)});
        m_workspace.printing().run("zankul16", std::move(data), {.preview = m_preview});
        return;
    }
    // Earnings over every row, headcounts without the row of those outside the staff.
    for (const QString group : {"ber", "fo", "sl"}) {
        // One print run for each group, so a preview opens three times. The group names are the
        // column suffixes of the annual grid without the underscore, and smez tells the layout
        // which group it has received.
        ReportData data("evistat", annualPrintTable(m_statistics.annualTable(), group, outsideStaffRow));
        data.set("smez", group).set("ev", m_rules.ev());
        m_workspace.printing().run("zankul16e", std::move(data), {.preview = m_preview});
    }
}

void LabourStatisticsForm::exportList()
{
    // For 2016 the proposed name is anal2016q2 on the quarter page with quarter 2, anal2016 on the
    // year page, and anal2016 followed by the month's text on the month page.
    QString name = "anal" + QString::number(m_rules.ev());
    if (m_pages->current() == MonthPage)
        name += monthText(m_month);
    else if (m_pages->current() == QuarterPage)
        name += "q" + QString::number(m_quarter);
    const QString title = QString(pageCaptions[m_pages->current()]) + " analitika adatexport";
    const std::optional<ExportTarget> target = askExportTarget(context(), title, name);
    if (!target)
        return;
    // Exports the rows now in the list, those of the last drillDown, not everyone in the period.
    // An empty result ends the export without a message from here.
    const QString written = exportTable(context(), toDataTable(m_list.values()), *target);
    if (written.isEmpty())
        return;
    prompter().notice("Kész !");
    // The file is opened only if the returned name exists on disk.
    if (QFileInfo::exists(written))
        m_workspace.openWithDesktop(written);
}

} // namespace zan::statistics
