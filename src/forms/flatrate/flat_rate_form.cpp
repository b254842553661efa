/*
 * Opens, shows, recomputes, prints and exports the flat-rate tax sheet of the company's year.
 * openFlatRateSheet() gets the locked sheet files and the parameters ready and hands them to the
 * form. The form keeps two tables, the second for the later part of months in which the status
 * changes; m_showsSecond says for each month which one is on display. Inputs write into m_p,
 * recompute() turns that into new tables and a list of visible rows, and closed() saves everything
 * and gives up the lock.
 */
#include "forms/flatrate/flat_rate_form.h"

#include "core/safe_file.h"
#include "forms/workspace.h"
#include "kit/pickers.h"
#include "kit/printing.h"
#include "kit/text_viewer.h"
#include "payroll/company/installation.h"
#include "payroll/flatrate/computation.h"
#include "payroll/flatrate/period_checks.h"
#include "payroll/flatrate/quarter_export.h"
#include "payroll/flatrate/sheet_print.h"
#include "payroll/master/wage_calculator.h"
#include "payroll/rules/calendar.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "rows/zantovar.h"

#include <QFileInfo>
#include <QKeyEvent>

namespace zan::flatrate {

namespace {

/// The month columns of the grid, after the names.
constexpr int firstMonthColumn = 1;
// The names are in column 0, months 1 to 12 in the columns of the same number, and the total in
// 13.
constexpr int totalPlace = 13;

const QColor secondPartGround(0xff, 0xff, 0xc8);

std::optional<Zantovar> ownerOf(Workspace& workspace)
{
    return workspace.db().from<Zantovar>().first();
}

// The array is indexed by month minus one. Months that the calendar lacks stay 0, and so do all
// twelve when there is no owner.
std::array<int, 12> missingDaysOf(const Rulebook& rules, const std::optional<Zantovar>& owner)
{
    std::array<int, 12> days{};
    if (!owner)
        return days;
    for (int month = 1; month <= 12; ++month) {
        if (rules.calendar().find(month))
            days[month - 1] = hiany_nap(rules.calendar(), *owner, month).calendar;
    }
    return days;
}

} // namespace

// The files are opened before the saved settings are read, so a sheet that cannot be opened ends
// with a message and no form. The lock travels inside the OpenSheet into the form.
void openFlatRateSheet(Workspace& workspace)
{
    // The menu and the desktop bring an open sheet forward; a second one would only meet its lock.
    if (workspace.isOpen("atalkot"))
        return;
    Company& company = workspace.company();
    const Rulebook rules(company);
    const std::optional<Zantovar> owner = ownerOf(workspace);
    SheetParameters parameters = sheetDefaults(rules, owner ? &*owner : nullptr);
    OpenSheet sheet;
    try {
        sheet = openSheet(sheetFilesOf(company));
    } catch (const Error& error) {
        workspace.prompter().stop(error.message());
        return;
    }
    // Also tells the form to recompute at once. A sheet without saved settings is shown with the
    // rows it was opened with.
    const bool restored = QFileInfo::exists(sheet.files.settings());
    if (restored) {
        // The defaults go in as a base, and the names of settings that could not be used come back
        // in the ignored list.
        const ReadSettings read = readSettings(readFile(sheet.files.settings()), company.ev(), parameters);
        parameters = read.parameters;
        // Runs after the saved settings are in place, so the values it takes from the rules win
        // over the saved ones.
        takeYearValues(parameters, rules);
        if (!read.ignored.isEmpty()) {
            workspace.prompter().inform("A lap mentett beállításai közül ezek hibásak vagy ismeretlenek, helyettük "
                                        "az alapértékek érvényesek:\n"
                                        + read.ignored.join(", "));
        }
    }
    workspace.present("atalkot",
                      std::make_unique<FlatRateForm>(workspace, std::move(sheet), std::move(parameters), restored));
}

bool SheetGrid::keyPressed(QKeyEvent& event)
{
    const bool ctrlEnter = isEnterKey(event) && event.modifiers().testFlag(Qt::ControlModifier);
    // Without a handler, Ctrl+Enter goes on to the grid like other keys.
    if (ctrlEnter && onCtrlEnter) {
        onCtrlEnter();
        return true;
    }
    // Remembered before the grid handles the key, because the resulting move asks in moved() which
    // key caused it.
    m_key = event.key();
    return Racs::keyPressed(event);
}

FlatRateForm::FlatRateForm(Workspace& workspace, OpenSheet sheet, SheetParameters parameters, bool recompute)
    : Window(workspace.windowContext(), "atalkot", "Átalányadós kötelezettségek"),
      m_workspace(workspace),
      m_sheet(std::move(sheet)),
      m_p(std::move(parameters)),
      m_lines(make<ValueRows<int>>())
{
    setObjectName("frmAtalkot");
    const Rulebook rules(workspace.company());
    m_missingDays = missingDaysOf(rules, ownerOf(workspace));
    // The export button is enabled only if a quarter definition for this year is installed.
    m_hasDefinition = !workspace.installation().shippedFile(quarterDefinition(rules.ev()) + ".dbf").isEmpty();
    // Printing and exporting use these flags, so until the first recomputation all rows count as
    // visible.
    m_visible.assign(m_sheet.first.rows.size(), true);

    auto [left, right] = body().split(0, 1);
    addBasics(left.group("Alapadatok"));
    addStatuses(left.group("Státuszok"));
    addAllowances(right.group("Adókedvezmények"));
    addGrid();

    m_refresh = &button("cmdRefresh", "Frissít", [this] {
                     if (checked())
                         this->recompute();
                 }).icon("view-refresh");
    body().buttons(button("cmdPrint", "Nyomtatás", [this] { print(); }).icon("document-print").tip("Listázás indítása"),
                   button("cmdAbev", "Bevallás", [this] { exportReturn(); })
                       .icon("document-export")
                       .tip("Adatexport indítása ABEVJAVA nyomtatványba")
                       .enabledIf([this] { return m_hasDefinition; }),
                   button("cmdExit", "Kilépés", [this] { dismiss(); }).icon("application-exit").tip("Kilépés"),
                   *m_refresh);

    // The parameter hides the method of the same name, hence the explicit this.
    if (recompute)
        this->recompute();
    else
        m_lines.setValues([this] {
            std::vector<int> all(m_sheet.first.rows.size());
            // The lines hold indices into the sheet's rows, here 0, 1, 2 and so on without gaps.
            std::iota(all.begin(), all.end(), 0);
            return all;
        }());
    setPreferredSize(1340, 740);
    setMinimumSize(1080, 640);
}

// An empty date is accepted, any other has to fall in the company's year. The date is held by
// reference, so it has to be a part of m_p and not a temporary.
Input& FlatRateForm::dateOf(const QString& name, Date& date)
{
    const int ev = m_workspace.company().ev();
    return dateField(variable(name, date)).check([&date, ev]() -> Verdict {
        if (!date.isEmpty() && date.year() != ev)
            return Refusal{"Csak ezévi dátum esetén adja meg"};
        return {};
    });
}

void FlatRateForm::addBasics(Panel& panel)
{
    Input& minber6 = numberField(variable("txtPar_minber6", m_p.par_minber6), "9,999,999");
    // A new monthly amount overwrites the six-month one: 200,000 gives 1,200,000. The second box
    // can still be changed by hand afterwards.
    panel.row(numberField(variable("txtPar_minber", m_p.par_minber), "999,999")
                  .label("Havi és 6 havi minimálbér:")
                  .onChange([this] { m_p.par_minber6 = m_p.par_minber * 6; })
                  .onLeave([this] { recompute(); }),
              minber6);
    panel.row(numberField(variable("txtPar_garmin", m_p.par_garmin), "999,999")
                  .label("Havi garantált béminimum:")
                  .onLeave([this] { recompute(); }),
              numberField(variable("txtPar_atlber", m_p.par_atlber), "999,999")
                  .label("Átlagkereset:")
                  .tip("Előző évi bruttó átlagkereset")
                  .onLeave([this] { recompute(); }));
    Options ratios;
    for (const QString& ratio : costRatios())
        ratios.push_back({ratio, ratio});
    panel.row(
        combo(variable("cboPar_ktg", m_p.par_ktg), ratios).label("Alkalmazható költséghányad:").followedBy([this] {
            return m_refresh->focus();
        }));
    const auto rate = [this](const QString& name, Number& value) -> Input& {
        return numberField(variable(name, value), "99.9%").onLeave([this] { recompute(); });
    };
    panel.row(rate("txtPar_kifad", m_p.par_kifad).label("Szja, tb-járulék, szoc.ho.adó:"),
              rate("txtPar_tbjar", m_p.par_tbjar), rate("txtPar_szocho", m_p.par_szocho));
}

void FlatRateForm::addStatuses(Panel& panel)
{
    // Status 0 is the blank choice. The texts are counted from 0, so status 1 takes the first of
    // them.
    Options statuses{{0, QString()}};
    for (int status = Foallas; status <= Szuneteles; ++status)
        statuses.push_back({status, statusTexts()[status - 1]});
    panel.row("A tevékenysége középfokú végzettséget, szakképzettséget igénylő?");
    panel.cells(" |", gap, "Ezévi időszak határolók");
    panel.cells(" V");
    // The first period's controls have no number in their names: "txtStattol" is followed by
    // "txtStat2tol" and "txtStat3tol".
    const QString names[] = {"", "2", "3"};
    for (int i = 0; i < 3; ++i) {
        StatusPeriod& period = m_p.periods[i];
        IgenNem& kozep = igenem(variable("chkPar_közép" + names[i], period.kozep));
        kozep.followedBy([this] { return m_refresh->focus(); });
        Combo& status = combo(variable("cboPar_stat" + names[i], period.status), statuses);
        status.label(QString("%1. Státusza:").arg(i + 1)).followedBy([this] { return m_refresh->focus(); });
        Input& from = dateOf(QString("txtStat%1tol").arg(names[i]), period.from);
        Input& to = dateOf(QString("txtStat%1ig").arg(names[i]), period.to).onLeave([this] { recompute(); });
        panel.cells(kozep, status, from, "_", to);
    }
}

// Builds the box and the two dates of one allowance. The handlers keep a reference to the
// allowance, so it has to live in m_p. The dates are enabled only while the box is ticked, and
// leaving the last one recomputes the sheet.
IgenNem& FlatRateForm::allowanceRow(Panel& panel, const QString& caption, const QString& box, const QString& from,
                                    const QString& to, Allowance& allowance, Condition enabled, Action extra)
{
    IgenNem& on = igenem(variable(box, allowance.on));
    Input& first = dateOf(from, allowance.from).enabledIf([&allowance] { return allowance.on; });
    Input& last =
        dateOf(to, allowance.to).enabledIf([&allowance] { return allowance.on; }).onLeave([this] { recompute(); });
    // A ticked box goes on to its first day, an unticked one to the recomputation, after a click too.
    const auto goOn = [this, &allowance, &first] { return allowance.on ? first.focus() : m_refresh->focus(); };
    // The extra action runs before the focus moves, so what it resets is in place when the next
    // control is entered.
    on.label(caption).followedBy(goOn).onChange([goOn, extra = std::move(extra)] {
        if (extra)
            extra();
        goOn();
    });
    if (enabled)
        on.enabledIf(std::move(enabled));
    panel.cells(on, first, "_", last);
    return on;
}

void FlatRateForm::addAllowances(Panel& panel)
{
    panel.cells(gap, "Ezévi időszak határolók");
    allowanceRow(panel, "Négy vagy több gyermeket nevelő anya?", "chkPar_netak", "txtNetaktol", "txtNetakig",
                 m_p.netak);
    allowanceRow(panel, "25 év alatti fiatal?", "chkPar_25ak", "txtTol25ak", "txtIg25ak", m_p.ak25);
    allowanceRow(panel, "30 év alatti anya?", "chkPar_30anya", "txtTol30anya", "txtIg30anya", m_p.anya30);
    allowanceRow(panel, "Személyi kedvezmény?", "chkPar_szk", "txtSzktol", "txtSzkig", m_p.szk);
    allowanceRow(panel, "Első házas kedvezmény?", "chkPar_ehk", "txtEhktol", "txtEhkig", m_p.ehk);
    // Unticking the family allowance also clears what depends on it: the contribution allowance,
    // whose box is disabled without it, the number of dependants and the monthly amount.
    allowanceRow(panel, "Családi kedvezmény?", "chkPar_csk", "txtCsktol", "txtCskig", m_p.csk, {}, [this] {
        if (!m_p.csk.on) {
            m_p.csjk.on = false;
            m_p.par_gyer = 0;
            m_p.par_gyk = 0;
        }
    });
    Input& gyk = numberField(variable("txtPar_gyk", m_p.par_gyk), "@Z 999,999/hó").label("- adókedvezmény:");
    gyk.onLeave([this] { recompute(); });
    panel.row(
        numberField(variable("txtPar_gyer", m_p.par_gyer), "@Z 9").label("- eltartottak száma:").onChange([this, &gyk] {
            // Each change of the number replaces the amount with the one for that year and number,
            // then moves to it. An amount typed by hand lasts until the number changes again.
            m_p.par_gyk = master::familyAllowance(m_workspace.company().ev(), m_p.par_gyer);
            gyk.focus();
        }),
        gyk);
    allowanceRow(panel, "+járulék kedvezmény?", "chkPar_csjk", "txtCsjktol", "txtCsjkig", m_p.csjk,
                 [this] { return m_p.csk.on; });
    allowanceRow(panel, "Szoc.ho.adó kedvezmény?", "chkPar_szocak", "txtSzocaktol", "txtSzocakig", m_p.szocak);
}

// Binds a column to a computed cell, not to a stored field. Reading and writing both go through
// tableOf(), so the same column shows either part of the month.
Binding FlatRateForm::monthColumn(int month)
{
    Binding binding(monthField(month));
    binding.source = &m_lines;
    binding.column.type = FieldType::Number;
    binding.column.width = 9;
    binding.get = [this, month](int item) { return item < 0 ? Value() : Value(cell(item, month)); };
    binding.set = [this, month](const Value& value) { setCell(month, value); };
    return binding;
}

Binding FlatRateForm::totalColumn()
{
    Binding binding("osszes");
    binding.source = &m_lines;
    binding.column.type = FieldType::Number;
    binding.column.width = 10;
    binding.get = [this](int item) {
        // An item is a place among the visible lines, and the value stored there is the row in the
        // sheet. With rows 0 and 2 visible, item 1 means row 2.
        const int at = item < 0 ? -1 : m_lines.values()[item];
        return at < 0 ? Value() : Value(m_sheet.first.rows[at].osszes);
    };
    // Totals are kept in the first table only, whichever part of a month is on display.
    binding.set = [this](const Value& value) {
        m_sheet.first.rows[*m_lines.row()].osszes = value.number();
        storeSheet(m_sheet);
    };
    return binding;
}

void FlatRateForm::addGrid()
{
    SheetGrid& grid = make<SheetGrid>(m_lines);
    grid.named("Racs1");
    Binding name("megnev");
    name.source = &m_lines;
    name.get = [this](int item) {
        return item < 0 ? Value(QString()) : Value(m_sheet.first.rows[m_lines.values()[item]].megnev);
    };
    grid.addColumn(textField(name, 40).width(46).label("Megnevezés").readOnly());
    for (int month = 1; month <= 12; ++month) {
        const QString heading = hava(month, 3) + '.';
        // The heading is a function, so the carets that mark a split month follow later changes of
        // the status dates.
        grid.addColumn(numberField(monthColumn(month), "999,999,999").ungated().label([this, month, heading] {
            return isSplit(month) ? "^" + heading + "^" : heading;
        }));
    }
    // The total takes the room that is left, so that the names are never cut.
    grid.addColumn(numberField(totalColumn(), "9,999,999,999").ungated().wide().label("Összesen"));
    grid.fixedOrder()
        .keepsColumns()
        .boldIf([this](int row) { return m_sheet.first.rows[m_lines.at(row)].bold; })
        .italicIf([this](int, int column) {
            return column >= firstMonthColumn && column < totalPlace && m_showsSecond[column - 1];
        })
        .colourCells([this](int row, int column) -> CellColours {
            const int at = m_lines.at(row);
            // The second table can have fewer rows than the first, so the row is checked against
            // its size before it is read.
            if (column < firstMonthColumn || column >= totalPlace || at >= int(m_sheet.second.rows.size()))
                return {};
            // The ground shows that there is a second part to look at, even while the first is
            // displayed. Italics mark a column that is displaying its second part.
            return {{}, m_sheet.second.rows[at].months[column - 1].isZero() ? QColor() : secondPartGround};
        })
        .cellStatus([this](int row, int column) { return moved(row, column); });
    // Does what the Up arrow does, but without leaving the cell. No move follows, so the grid has
    // to be refreshed here.
    grid.onCtrlEnter = [this, &grid] {
        switchColumn(m_lines.current(), grid.currentColumn(), true);
        refresh();
    };
    m_grid = &grid;
    body().fill(grid);
}

// A month is split if a bound of a status period falls between its second day and its last but
// one. In March, a bound on the 15th splits it, while one on the 1st or the 31st does not.
bool FlatRateForm::isSplit(int month) const
{
    const Month shown(m_workspace.company().ev(), month);
    const Date second = shown.day(2);
    const Date lastButOne = shown.lastDay() - 1;
    for (const StatusPeriod& period : m_p.periods) {
        for (const Date bound : {period.from, period.to}) {
            if (!bound.isEmpty() && bound >= second && bound <= lastButOne)
                return true;
        }
    }
    return false;
}

Sheet& FlatRateForm::tableOf(int month)
{
    return m_showsSecond[month - 1] ? m_sheet.second : m_sheet.first;
}

// A row that the chosen table lacks reads as zero.
Number FlatRateForm::cell(int item, int month)
{
    const Sheet& table = tableOf(month);
    const int at = m_lines.values()[item];
    return at < int(table.rows.size()) ? table.rows[at].months[month - 1] : Number();
}

// Writes into the part of the month on display and stores the sheet at once. The other rows are
// not recomputed.
void FlatRateForm::setCell(int month, const Value& value)
{
    Sheet& table = tableOf(month);
    const int at = *m_lines.row();
    // A second part without this row takes no value.
    if (at >= int(table.rows.size()))
        return;
    table.rows[at].months[month - 1] = value.number();
    storeSheet(m_sheet);
}

QString FlatRateForm::moved(int row, int column)
{
    // takeKey() is asked once per move, and the answer is passed on to switchColumn().
    const bool byUpArrow = m_grid->takeKey() == Qt::Key_Up;
    // Leaving a column puts it back to its first part, so at most one month shows its second part
    // after a move.
    for (int month = 1; month <= 12; ++month) {
        if (month != column)
            m_showsSecond[month - 1] = false;
    }
    switchColumn(row, column, byUpArrow);
    return column >= firstMonthColumn && column < totalPlace && m_showsSecond[column - 1]
               ? "A hónap második része (a státusz váltása után)"
               : QString();
}

/// A split month's second part is reached with the Up arrow: into the revenue, or into a row that has a second part.
void FlatRateForm::switchColumn(int row, int column, bool byUpArrow)
{
    if (column < firstMonthColumn || column >= totalPlace || row < 0)
        return;
    const int month = column;
    const int at = m_lines.at(row);
    const bool hasSecondRow = at < int(m_sheet.second.rows.size());
    // Row 0, the revenue, can be entered even while its second part is zero, since that is where
    // the amount is typed. Other rows need a value there already.
    const bool secondPart = hasSecondRow && (at == 0 || !m_sheet.second.rows[at].months[month - 1].isZero());
    // A second Up arrow in the same column returns to the first part, and so does a move by
    // another key.
    m_showsSecond[month - 1] = byUpArrow && isSplit(month) && !m_showsSecond[month - 1] && secondPart;
}

// Tells the user the first fault in the periods and answers false, on which refresh, print and
// export stop.
bool FlatRateForm::checked()
{
    if (const std::optional<QString> fault = periodFault(m_p)) {
        prompter().inform(*fault);
        return false;
    }
    return true;
}

// Takes the current tables along with the parameters, so amounts typed into cells are part of the
// input. The rules are built anew for each run.
void FlatRateForm::recompute()
{
    const Rulebook rules(m_workspace.company());
    const SheetResult result =
        feltoltes({m_sheet.first, m_sheet.second, m_p, rules, m_missingDays, m_workspace.clock().today()});
    // Both tables and the flags are replaced together, since the flags refer to rows by index, and
    // the result is stored before it is shown.
    m_sheet.first = result.first;
    m_sheet.second = result.second;
    m_visible = result.visible;
    storeSheet(m_sheet);
    std::vector<int> shown;
    // Turns the flags into row indices: visible, hidden, visible gives 0 and 2.
    for (std::size_t i = 0; i < m_visible.size(); ++i) {
        if (m_visible[i])
            shown.push_back(int(i));
    }
    m_lines.setValues(std::move(shown));
    // The failure is told after the lines are set, so whatever was computed is already in place
    // behind the message.
    if (result.failure)
        prompter().stop(*result.failure);
    refresh();
}

void FlatRateForm::print()
{
    if (!checked())
        return;
    // The sheet is always looked at first, whatever the run's preview switch says.
    m_workspace.printing().run("atalkot",
                               sheetReport(m_sheet.first, m_sheet.second, m_visible, m_p, m_workspace.company().ev()),
                               {.preview = true});
}

void FlatRateForm::exportReturn()
{
    if (!checked())
        return;
    // The export reaches the user through these callbacks: one asks where to save, one opens the
    // result in a viewer, and one starts a program detached.
    returns::ExportDesk desk;
    desk.askFile = [](const returns::SaveQuestion& question) {
        return pickSaveFile(question.caption, question.folder + "/" + question.defaultName, "*.imp");
    };
    desk.showFile = [this](const QString& path, CodePage codePage) {
        m_workspace.present("imp", std::make_unique<TextViewer>(context(), path, decode(readFile(path), codePage)));
    };
    desk.start = returns::startDetached;
    const ExportedQuarter exported = exportQuarter({m_workspace.company(), m_workspace.clock(), prompter(), desk},
                                                   m_sheet.first, m_sheet.second, m_visible, m_p, m_workspace.ho());
    // The workspace's month changes only if the export hands one back.
    if (exported.ho)
        m_workspace.state().ho = *exported.ho;
}

// The folder has to exist before the settings are written. The lock goes last, so nobody else can
// open the sheet while its files are being written.
void FlatRateForm::closed()
{
    makeFolder(m_sheet.files.folder);
    writeFile(m_sheet.files.settings(), settingsText(m_p));
    storeSheet(m_sheet);
    m_sheet.lock.reset();
}

// With no visible lines there is no cell to stand in, so the first input of the window gets the
// focus.
void FlatRateForm::focusStart()
{
    if (!m_lines.values().empty())
        m_grid->focus();
    else
        focusFirstIn(this);
}

} // namespace zan::flatrate
