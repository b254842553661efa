/*
 * Collects the payroll items of a range of months for the ledger and lets the user go from the
 * totals down to the persons. mayOpen has to pass before the constructor runs, which lays out the
 * catalogue behind the summary. A change of range or filter ends in reposition, which decides
 * whether a run can start; run asks confirmRun, has m_cursors filled and leaves the grids to
 * showSummary and showAnalytics. The summary grid holds record numbers counted from 1, and its
 * cells look the figures up in m_cursors. RegistryListForm lists one month's documents, found by
 * the key that openRegistry builds.
 */
#include "forms/posting/posting_form.h"

#include "core/format.h"
#include "core/text.h"
#include "forms/workspace.h"
#include "kit/progress_window.h"
#include "kit/racs.h"
#include "payroll/posting/collection.h"
#include "payroll/posting/opening.h"
#include "payroll/posting/period_export.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"
#include "rows/feladas.h"
#include "store/database.h"
#include "store/query.h"

#include <QFileInfo>

#include <algorithm>
#include <numeric>

namespace zan::posting {

namespace {

const QString title = QStringLiteral("Havi bérfeladás kigyűjtése a főkönyvi könyvelés részére");

// Keeps a reference to value, so the optional must outlive the control bound to it. An unset
// optional and a null Value stand for each other both ways, which gives the yes/no controls their
// third state.
Binding logicalOf(const QString& name, std::optional<bool>& value)
{
    Binding binding(name);
    binding.column.type = FieldType::Logical;
    binding.get = [&value](int) { return value ? Value(*value) : Value(); };
    binding.set = [&value](const Value& v) { value = v.isNull() ? std::nullopt : std::optional(v.logical()); };
    return binding;
}

Options unitLines(Workspace& workspace)
{
    const Rulebook rules(workspace.company());
    Options lines;
    for (const Zankodszo& item : rules.dictionaries().items(Dictionary::Unit))
        lines.push_back({item.kod2, trim(item.kod3)});
    return lines;
}

} // namespace

// The constructor lays the catalogue out again and takes the result unchecked, so the form may be
// built only after this has returned true.
bool PostingForm::mayOpen(Workspace& workspace)
{
    const Rulebook rules(workspace.company());
    if (const Verdict refused = returnKeyIsCurrent(rules.db())) {
        workspace.prompter().inform(refused->text);
        return false;
    }
    const auto laidOut = layOutCatalogue(rules, workspace.clock());
    if (const Refusal* refused = std::get_if<Refusal>(&laidOut)) {
        workspace.prompter().stop(refused->text);
        return false;
    }
    return true;
}

PostingForm::PostingForm(Workspace& workspace)
    : Window(workspace.windowContext(), "berkonyv", title),
      m_workspace(workspace),
      m_summaryRows(make<ValueRows<int>>()),
      m_analyticRows(make<ValueRows<AnalyticLine>>())
{
    const Rulebook rules(workspace.company());
    // std::get throws std::bad_variant_access if the layout was refused. The catalogue must be in
    // place before addSummary, whose cells keep a reference to the summary.
    m_cursors.catalogue = std::get<Catalogue>(layOutCatalogue(rules, workspace.clock()));
    // Both ends start at the same month, so the form opens on a single month.
    m_last = m_first = defaultPostingMonth(rules.db());
    if (asksExpectedRaise(rules))
        m_expectedRaise = expectedRaise(rules);
    showSummary();

    // The range and the filters stand above the grids, which take the whole width.
    auto [range, filters] = body().split(0, 1);
    addRange(range.group("Feladás"));
    addFilters(filters.group(" Szűrés"));
    addSummary(body().group("Jogcím analitika:").grow());
    addActions(body().section());
    setPreferredSize(1180, 640);
    m_registry = &button("cmdPreview", "Bizonylatok", [this] { openRegistry(); }).visibleIf([this] {
        return m_workspace.db().table("feladas") != nullptr;
    });
    body().buttons(*m_registry, checkBox(variable("chkPreview", m_preview), "Nyomtatási kép:"),
                   button("exit", "Kilépés", [this] { dismiss(); }));
    reposition();
}

PostingForm::~PostingForm() = default;

// Both tips depend on things that change while the form is open, the months and the current row,
// so each refresh works them out again.
void PostingForm::refreshing()
{
    m_registry->widget()->setToolTip(registryTip());
    if (m_first >= m_last)
        m_detail = false; // the itemised list is only for a range
    if (m_abev)
        m_abev->widget()->setToolTip(abevButtonNow().tip);
}

// The upper bound of the first month is read through a lambda, so it follows m_last. With 5 as the
// last month the first can be 1 to 5; setting the last to 7 moves the first to 7 too, and the user
// lowers it again for a range such as 3 to 7.
void PostingForm::addRange(Panel& panel)
{
    Spinner& first =
        spinner(variable("spBer1", m_first), 1, 12).asMonth().bounds([this] { return std::pair(1, m_last); });
    first.onChange([this] { reposition(); });
    Spinner& last = monthSpinner(variable("spBer12", m_last));
    last.onChange([this] { lastMonthChanged(); });
    panel.row(
        first.label("Feladási hó:"), label("-"), last,
        button("cmdRun", "!", [this] { run(); }).tip("Kigyűjtés indítása").enabledIf([this] { return m_runnable; }));
    // The options count from 1: the second, Havonta, is the 2 that run turns into
    // Rounding::Monthly.
    panel.row(options(variable("optKerek", m_rounding), {"Időszakra", "Havonta"}).label(" Kerekítés").visibleIf([this] {
        return m_first < m_last;
    }));
    panel.row(label([this] { return m_totalsCaption; }).named("lblHo"));
}

// The two filters use their three states differently. For the unit, false means everybody and null
// has a meaning of its own; for the kind of work, null means everybody. Each change goes through
// reposition, because a filter may leave nobody to collect.
void PostingForm::addFilters(Panel& panel)
{
    const Rulebook rules(m_workspace.company());
    panel.row(igenem(logicalOf("chkZan48", m_filter.byUnit))
                  .captions("Szűrve", "Mindenki")
                  .withNull(withoutOwnerCaption(rules))
                  .label("Szervezeti egység szerint:")
                  .onChange([this] { reposition(); }));
    panel.row(combo(variable("cboZan48", m_filter.unit), [this] { return unitLines(m_workspace); })
                  .wide()
                  .enabledIf([this] { return m_filter.byUnit.value_or(false); })
                  .onChange([this] { reposition(); }));
    panel.row(igenem(logicalOf("chkZan24", m_filter.physical))
                  .captions("Fizikai", "Szellemi")
                  .withNull("Mindenki")
                  .label("Munkavégzés jellege szerint:")
                  .onChange([this] { reposition(); }));
    if (asksExpectedRaise(rules)) {
        panel.row(igenem(logicalOf("chkPar_elvart", m_expectedRaise))
                      .withNull("Nincs megadva")
                      .label("Elvárt béremelés megtörtént? :")
                      .onChange([this] {
                          // An answer is written to the database as soon as it is given; the null
                          // state writes nothing.
                          if (m_expectedRaise)
                              setExpectedRaise(m_workspace.db(), *m_expectedRaise);
                      }));
    }
}

// The cell functions keep a reference to the summary and take a record number, so the grid needs
// no copy of the figures. This holds as long as the Summary object stays in its place within
// m_cursors.
void PostingForm::addSummary(Panel& panel)
{
    Summary& summary = m_cursors.summary();
    const auto text = [&summary](int recno) { return summary.at(recno).jogcim; };
    const auto number = [&summary](qint64 SummaryRow::*field) {
        return [&summary, field](int recno) { return Number(summary.at(recno).*field); };
    };
    const auto count = [&summary](int SummaryRow::*field) {
        return [&summary, field](int recno) { return Number(summary.at(recno).*field); };
    };
    Binding chosen("listaz");
    chosen.source = &m_summaryRows;
    chosen.column.type = FieldType::Logical;
    // item is a position in the grid and must be turned into a record number first. If only
    // records 2 and 4 have content, the list holds {2, 4} and item 1 leads to record 4. A negative
    // item gives null.
    chosen.get = [this](int item) {
        return item < 0 ? Value() : Value(m_cursors.summary().at(m_summaryRows.values()[item]).listaz);
    };
    // No position comes with the new value, so it goes to the current row, and without one it is
    // dropped.
    chosen.set = [this](const Value& value) {
        if (const int* recno = m_summaryRows.row())
            m_cursors.summary().at(*recno).listaz = value.logical();
    };
    // The rehabilitation contribution's row shows the statistical headcount there.
    Input& heads = textField(m_summaryRows.column("fo_fo",
                                                  [&summary](int recno) {
                                                      const SummaryRow& row = summary.at(recno);
                                                      return row.adonem == u"119"
                                                                 ? formatPlain(row.statlsz, 1, 5)
                                                                 : formatPlain(Number(row.fo_fo), 0, 5);
                                                  }),
                             5);
    Racs& grid =
        racs("Racs1", m_summaryRows)
            .columns(textField(m_summaryRows.column("jogcim", text), 40).label("Jogcím"),
                     numberField(m_summaryRows.column("mindossz", number(&SummaryRow::mindossz)), "999,999,999")
                         .label("Mindö."),
                     numberField(m_summaryRows.column("fo_ossz", number(&SummaryRow::fo_ossz)), "999,999,999")
                         .label("Főáll.ö."),
                     heads.label("Fő"),
                     numberField(m_summaryRows.column("ny_ossz", number(&SummaryRow::ny_ossz)), "999,999,999")
                         .label("Nyugd.ö."),
                     numberField(m_summaryRows.column("ny_fo", count(&SummaryRow::ny_fo)), "9999").label("Fő"),
                     numberField(m_summaryRows.column("mb_ossz", number(&SummaryRow::mb_ossz)), "999,999,999")
                         .label("Megb.ö."),
                     numberField(m_summaryRows.column("mb_fo", count(&SummaryRow::mb_fo)), "9999").label("Fő"),
                     checkBox(chosen, QString()).label("A.lista"))
            .fixedOrder()
            .onRowChange([this] { showAnalytics(); })
            .onHeadingClick([this](int column) { chooseGroup(column); });
    panel.fill(grid, 3);
    panel.row(numberField(computed("txtAlapja",
                                   [this] {
                                       const SummaryRow* row = currentRow();
                                       return Number(row ? row->jaralap : 0);
                                   }),
                          "999,999,999")
                  .label("Alapja:")
                  .visibleIf([this] {
                      // The base is shown only when it tells more than the total: beside a
                      // mindossz of 200 000 a jaralap of 150 000 appears, while 0 or 200 000 hides
                      // the field.
                      const SummaryRow* row = currentRow();
                      return row && row->jaralap != 0 && row->jaralap != row->mindossz;
                  }));
    Racs& analytics =
        racs("Racs2", m_analyticRows)
            .columns(
                textField(m_analyticRows.column("szemnev", &AnalyticLine::name), 30).label("Személy neve"),
                numberField(m_analyticRows.column("osszeg", [](const AnalyticLine& l) { return Number(l.amount); }),
                            "999,999,999")
                    .label("Összeg"),
                textField(m_analyticRows.column("honap", &AnalyticLine::month), 2).label("Hó"))
            .readOnly();
    panel.group(" Analitika lista").fill(analytics, 2);
}

// Tests the persons once and keeps the keys that pass, so the returned function is a mere set
// lookup. It owns its copy of the set and does not follow later changes of the filter. Callers
// must check for the empty function before using it, as calling one throws.
std::function<bool(const QString&)> PostingForm::counted(const Rulebook& rules) const
{
    const auto test = m_filter.test(rules);
    if (!test)
        return {};
    QSet<QString> passing;
    for (const Zantovar& e : rules.db().from<Zantovar>().all())
        if (test(e))
            passing.insert(e.zan11);
    return [passing](const QString& person) { return passing.contains(person); };
}

// Even a range without payroll or items can be run if at least one person passes the filter;
// confirmRun then asks whether that is wanted.
void PostingForm::reposition()
{
    const Rulebook rules(m_workspace.company());
    const auto counts = counted(rules);
    // A run may start from the range's payroll or items, or from the persons alone.
    m_runnable = hasPayrollOrItems(rules.db(), range(), counts)
                 || std::ranges::any_of(rules.db().from<Zantovar>().values(&Zantovar::zan11),
                                        [&](const Value& key) { return !counts || counts(key.text()); });
}

void PostingForm::lastMonthChanged()
{
    // A change of the last month starts a single month, and the results of another range go.
    m_first = m_last;
    // Reads the range, so m_first has to be set before it.
    reposition();
    if (m_cursors.analytics.size() > 0) {
        m_cursors.analytics.clear();
        for (SummaryRow& row : m_cursors.summary().rows()) {
            row.mindossz = row.fo_ossz = row.ny_ossz = row.mb_ossz = row.jaralap = row.atuossz = 0;
            row.fo_fo = row.ny_fo = row.mb_fo = 0;
            row.listaz = false;
        }
        showSummary();
    }
}

// The first refusal ends the checks. The user may say yes to the first two questions and go on,
// but a missing answer on the raise cannot be passed over here.
bool PostingForm::confirmRun()
{
    const Rulebook rules(m_workspace.company());
    const Range chosen = range();
    const auto counts = counted(rules);
    if (!hasPayrollOrItems(rules.db(), chosen, counts)
        && !prompter().confirm("Még nem volt havi számfejtés vagy kifizetés rögzítés,\nenélkül kéri az alapbér "
                               "kötelezettségek kigyűjtését?"))
        return false;
    const QString unlisted = unlistedItemQuestion(rules, chosen, counts);
    if (!unlisted.isEmpty() && !prompter().confirm(unlisted))
        return false;
    // Only the null state stops the run; yes and no both count as an answer.
    if (asksExpectedRaise(rules) && !m_expectedRaise) {
        prompter().inform("Az első havi bérfeladás előtt kérem állítsa be/erősítse meg,\nhogy mindenki részére "
                          "megtörtént-e az elvárt béremelés?");
        return false;
    }
    return true;
}

void PostingForm::run()
{
    if (!confirmRun())
        return;
    const Rulebook rules(m_workspace.company());
    // Kept as text, because m_lastRun records the filter the figures were collected with, and the
    // controls may change afterwards.
    m_szures = m_filter.text(rules);
    m_totalsCaption = "Összesítések: " + monthText(m_first) + " - " + monthText(m_last);
    // Declared outside the block because it is read later; the block ends the progress window's
    // life before a message comes up.
    RunOutcome outcome;
    {
        ProgressWindow progress("Kis türelmet, összesítek...");
        RunOptions options{.range = range(),
                           .unitFilter = !m_filter.byUnit   ? UnitFilter::Unset
                                         : *m_filter.byUnit ? UnitFilter::Filtered
                                                            : UnitFilter::Everybody,
                           .rounding = m_rounding == 2 ? Rounding::Monthly : Rounding::ForThePeriod,
                           .persons = m_filter.test(rules)};
        outcome = berkigyujtes(rules, m_workspace.clock(), m_cursors, options, progress);
    }
    // Cleared before the outcome is looked at, so a stopped run leaves neither a completed run nor
    // earlier transfers behind.
    m_lastRun.reset();
    m_transfers.clear();
    if (outcome.stop) {
        prompter().stop(outcome.stop->text);
        // The summary shows what was collected until the stop, unfiltered.
        std::vector<int> all(m_cursors.summary().size());
        // Starts at 1 to match the record numbers: three rows give {1, 2, 3}.
        std::iota(all.begin(), all.end(), 1);
        m_summaryRows.setValues(std::move(all));
        showAnalytics();
        return;
    }
    m_lastRun = CompletedRun{range(), m_szures};
    showSummary();
    if (!outcome.notices.isEmpty())
        prompter().inform(outcome.notices.join(u'\n'));
}

// recno also counts the rows that are left out, so the numbers stay positions in the whole
// summary. The current row may change with the list, hence the call of showAnalytics at the end.
void PostingForm::showSummary()
{
    std::vector<int> shown;
    int recno = 0;
    for (const SummaryRow& row : m_cursors.summary().rows()) {
        ++recno;
        if (row.hasContent())
            shown.push_back(recno);
    }
    m_summaryRows.setValues(std::move(shown));
    showAnalytics();
}

AbevButton PostingForm::abevButtonNow() const
{
    Company& company = const_cast<Workspace&>(m_workspace).company();
    return abevButton(company.installation(), company.employer(), company.ev(), m_abevCode, currentRow(), range());
}

const SummaryRow* PostingForm::currentRow() const
{
    const int* recno = m_summaryRows.row();
    return recno ? &m_cursors.catalogue.summary.at(*recno) : nullptr;
}

// Goes by order(), not by the sequence of rows(), and keeps each row's index in its line, so that
// a shown line leads back to its AnalyticRow. Without a current summary row the list becomes
// empty.
void PostingForm::showAnalytics()
{
    std::vector<AnalyticLine> lines;
    if (const int* recno = m_summaryRows.row()) {
        const Analytics& analytics = m_cursors.analytics;
        for (const std::size_t index : analytics.order()) {
            const AnalyticRow& row = analytics.rows()[index];
            // row.summary is a record number like *recno, so the two compare directly. Group::None
            // switches the group test off.
            if (row.summary != *recno || (m_shownGroup != Group::None && row.group != m_shownGroup))
                continue;
            lines.push_back({analytics.persons()[row.person].name, row.osszeg, zeroPadded(row.month, 2), index});
        }
    }
    m_analyticRows.setValues(std::move(lines));
}

// column counts from 0, the comment below from 1: Nyugd.ö., the fifth heading, arrives as 4 and
// gives Group::Pensioner. The headings 0, 1 and 8 bring back all groups. The choice is a member,
// so it outlasts a change of row.
void PostingForm::chooseGroup(int column)
{
    // Columns 3 and 4 are the employees', 5 and 6 the pensioners', 7 and 8 the others'.
    m_shownGroup = column == 2 || column == 3   ? Group::Employee
                   : column == 4 || column == 5 ? Group::Pensioner
                   : column == 6 || column == 7 ? Group::Other
                                                : Group::None;
    showAnalytics();
}

QString PostingForm::registryTip() const
{
    Database& db = const_cast<Workspace&>(m_workspace).db();
    if (!db.table("feladas"))
        return {};
    // The key is the year followed by the text of the last month. openRegistry builds the same
    // one, and the two must stay alike, or the tip would speak of another month than the list.
    const QString evho = QString::number(const_cast<Workspace&>(m_workspace).company().ev()) + monthText(m_last);
    return db.from<Feladas>().where(&Feladas::evho, evho).exists()
               ? QStringLiteral("PDF-be mentett jegyzékek/bizonylatok megjelenítése")
               : QStringLiteral("PDF-be mentett jegyzék/bizonylat hozzárendelése");
}

// Only the last month counts: for a range of 1 to 3 the documents of month 3 are listed.
void PostingForm::openRegistry()
{
    FormArguments arguments;
    arguments.key = QString::number(m_workspace.company().ev()) + monthText(m_last);
    arguments.order = QStringLiteral("evho");
    m_workspace.openForm("feladas", arguments);
}

RegistryListForm::RegistryListForm(Workspace& workspace, const FormArguments& arguments)
    : Window(workspace.windowContext(), "feladas", "Feladásra előkészített bizonylatok"),
      m_workspace(workspace),
      m_rows(make<TableRows>(workspace.db()
                                 .from<Feladas>()
                                 .where(&Feladas::evho, arguments.key.isNull() ? QString() : arguments.key.text())
                                 .only(&Feladas::megnev, &Feladas::pdf_fajl)
                                 .toDataTable()))
{
    Racs& grid = racs("documents", m_rows)
                     .columns(textField(m_rows.column("megnev"), 40).width(44).label("Bizonylat megnevezése"),
                              textField(m_rows.column("pdf_fájl"), 60).label("PDF fájl").wide())
                     .readOnly()
                     .onChoose([this] { openCurrent(); });
    body().fill(grid);
    body().buttons(button("open", "Megnyitás", [this] { openCurrent(); }),
                   button("exit", "Kilépés", [this] { dismiss(); }));
    setPreferredSize(1000, 420);
}

// A row without a path is passed over in silence, while a path whose file does not exist is named
// to the user.
void RegistryListForm::openCurrent()
{
    const QString file = trim(m_rows.get("pdf_fájl").text());
    if (file.isEmpty())
        return;
    if (!QFileInfo::exists(file)) {
        prompter().inform("A fájl nem nyitható meg:\n" + file);
        return;
    }
    m_workspace.openWithDesktop(file);
}

} // namespace zan::posting
