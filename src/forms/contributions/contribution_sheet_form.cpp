#include "forms/contributions/contribution_sheet_form.h"

#include "core/clock.h"
#include "forms/workspace.h"
#include "kit/printing.h"
#include "kit/progress_window.h"
#include "payroll/contributions/k32.h"
#include "payroll/contributions/pension_lists.h"
#include "payroll/contributions/pension_records.h"
#include "payroll/contributions/sheet_prints.h"
#include "payroll/returns/abev_export.h"
#include "payroll/returns/certificate_cursors.h"
#include "payroll/returns/walked_rows.h"
#include "payroll/rules/expression_functions.h"
#include "payroll/rules/insured_periods.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/rulebook.h"
#include "rows/adobev.h"
#include "rows/zanlevon.h"

namespace zan::contributions {
namespace {

using returns::Jarlap;

/// From this year the grid's eighth column shows the reliefs, and the eleventh and twelfth follow the person.
constexpr int reliefsShownFrom = 2015;

const QString furtherLinesTip = QStringLiteral("Pótsorok megjelenítése/szűrése");

/// Rows of the store as an export walks them, with their type's columns even when there is none.
template <typename R>
returns::RowList storeRows(const QString& alias, const std::vector<R>& rows)
{
    std::vector<const Row*> walked;
    walked.reserve(rows.size());
    for (const R& row : rows)
        walked.push_back(&row);
    return returns::RowList(alias, R::rowType(), std::move(walked));
}

} // namespace

ContributionSheetForm::ContributionSheetForm(Workspace& workspace, Variant variant)
    : DataForm(workspace.windowContext(), workspace.db(), variant == Variant::Berjar ? "berjar" : "berjar2",
               "Járulékelszámolási lap megjelenítése és nyomtatása"),
      m_workspace(workspace),
      m_variant(variant),
      m_ev(workspace.company().ev()),
      m_employees(rows<Zantovar>([this] { return db().from<Zantovar>().orderBy(&Zantovar::zan12, Order::Hungarian); })),
      m_contractors(rows<Zanalk>([this] { return db().from<Zanalk>().orderBy(&Zanalk::alk12, Order::Hungarian); })),
      m_lines(make<ValueRows<Jarlap>>()),
      m_employeeList(*this, "Racs1", m_employees, &Zantovar::zan11, &Zantovar::zan12),
      m_contractorList(*this, "Racs1m", m_contractors, &Zanalk::alk11, &Zanalk::alk12)
{
    setObjectName("frmBerjar");
    setHelpTopic("berjar");
    setMinimumSize(600, 350);
    setPreferredSize(1200, 720);
    {
        const Rulebook rules(workspace.company());
        m_settings = {variant, findFundKinds(rules.dictionaries())};
    }

    const Date eveleje(m_ev, 1, 1);
    const Date evvege(m_ev, 12, 31);
    m_employees.listing(&Zantovar::zan11, &Zantovar::zan12, &Zantovar::zan43, &Zantovar::zan44, &Zantovar::zan125);
    m_employees.filter([this, eveleje, evvege](const Zantovar& e) {
        if (m_personKind == FormerEmployees)
            return !e.zan44.isEmpty() && e.zan44 >= eveleje && e.zan44 < evvege;
        return e.zan44.isEmpty() || e.zan44 >= evvege;
    });
    m_employees.onMove([this] { showSheet(); });
    m_contractors.onMove([this] { showSheet(); });
    m_lines.onMove([this] { lineChanged(); });

    static_cast<Input*>(m_employeeList.grid().inputs()[0])->label("Szem. azonosító");
    static_cast<Input*>(m_contractorList.grid().inputs()[0])->label("Szem. azonosító");
    m_employeeList.grid()
        .columns(field(m_employees.column(&Zantovar::zan43)).label("Belépés dát."),
                 field(m_employees.column(&Zantovar::zan44)).label("Kilépés dát."))
        .fixedOrderFrom(2)
        .visibleIf([this] { return showsEmployees(); });
    m_contractorList.grid()
        .columns(field(m_contractors.column(&Zanalk::alk13)).label("Születési hely").width(14),
                 field(m_contractors.column(&Zanalk::alk14)).label("Anyja neve").width(14))
        .fixedOrderFrom(2)
        .visibleIf([this] { return !showsEmployees(); });

    auto [people, choices] = body().split(3, 2);
    people.row(options(variable("optÁllandó", m_personKind), {"Főállású aktív", "Főállású kilépett", "Megbízott"})
                   .enabledIf([this] { return !m_furtherLines; })
                   .onChange([this] { personKindChanged(); }));
    people.fill(m_employeeList.grid());
    people.fill(m_contractorList.grid());
    addChoices(choices);
    addMonthGrid(body());
    addLineFields(body());

    m_employeeList.takeOverBar();
    for (Button* unused : {&picbtns().cmdAdd, &picbtns().cmdEdit, &picbtns().cmdFind, &picbtns().cmdAll})
        unused->hidden();
    picbtns().cmdDelete.tip("Távollét törlése").visibleIf([this] { return m_furtherLines; });
    // While the further lines are shown, the person stays.
    for (Button* move : {&picbtns().cmdTop, &picbtns().cmdPrev, &picbtns().cmdNext, &picbtns().cmdEnd})
        move->enabledIf([this] { return !m_furtherLines && hasPerson(); });
    m_employeeList.grid().enabledIf([this] { return !m_furtherLines; });
    m_contractorList.grid().enabledIf([this] { return !m_furtherLines; });
    picbtns().cmdPrint.tip("Nyomtatás indítása").enabledIf([this] { return hasPerson(); });
    showSheet();
}

void ContributionSheetForm::addChoices(Panel& panel)
{
    const Printing& printing = m_workspace.printing();
    const CompanyScope scope(m_workspace.company(), m_workspace.clock());
    const bool hasK32 =
        !returns::definitionFile({m_workspace.company(), scope, prompter(), m_workspace.exportDesk()}, k32Definition())
             .isEmpty()
        && db().has<Adobev>() && db().from<Adobev>().withDeleted().exists();
    // The records file is made from 2010 on.
    const bool hasRecords =
        m_ev >= 2010
        && !returns::definitionFile({m_workspace.company(), scope, prompter(), m_workspace.exportDesk()},
                                    pensionRecordsDefinition(m_ev))
                .isEmpty();
    const bool hasOepb1 = printing.layoutExists("oep_b1");
    const bool hasBike = printing.layoutExists("bike");

    panel.row(
        options(variable("optEgyedi", m_single), {"Mindenki", "Egyedi"}).onChange([this] { singleChanged(); }),
        button("cmdRun", "!", [this] { run(); }).tip("Karton frissítés").enabledIf([this] { return hasPerson(); }));
    panel.row(checkBox(variable("chkPreview", m_preview), "Nyomtatási kép:"),
              checkBox(variable("chkElszlap", m_settlement), "Elszámolási lap:"),
              checkBox(variable("chkIgazlap", m_certificate), "Igazolási lap:"));
    panel.row(
        checkBox(variable("chkOepb1", m_oepb1), "OEP-B/1").visibleIf([hasOepb1] { return hasOepb1; }),
        checkBox(variable("chk32", m_k32), "K32").tip(QString::number(m_ev) + "K32").visibleIf([hasK32] {
            return hasK32;
        }),
        checkBox(variable("chkAbev", m_abev), "ABEV exp.").visibleIf([hasK32] { return hasK32; }).enabledIf([this] {
            return m_single == Single;
        }),
        checkBox(variable("chkNyenyi", m_nyenyi), "NYENYI export").visibleIf([hasRecords] { return hasRecords; }),
        checkBox(variable("chkBike", m_bike), "BIKE").visibleIf([hasBike] { return hasBike; }));
    panel.row(szotar(variable("cboLev11m", m_supplementKind), "LEV11")
                  .label("Munkáltatói járulék kiegészítés:")
                  .wide()
                  .onLeave([this] {
                      if (m_supplementKind > 1)
                          m_settings.funds.employersSupplement = m_supplementKind;
                  }));
}

void ContributionSheetForm::addMonthGrid(Panel& panel)
{
    const bool second = m_variant == Variant::Berjar2;
    const bool reliefs = m_ev >= reliefsShownFrom;
    const auto amount = [this](const QString& name, auto get) -> Input& {
        return numberField(m_lines.column(name, get), "99,999,999").width(9);
    };
    const auto fees = [this] { return showsFundFees(); };

    Input& pensionBase = amount("havijov", &Jarlap::havijov).label(second ? "H.jár.alap" : "H.ny.alap");
    Input& pension = amount("fizny", &Jarlap::fizny).label("H.ny.jár.");
    for (Input* typed : {&pensionBase, &pension}) {
        typed->admitIf([this] { return takesAmounts(); }).onChange([this] {
            if (Jarlap* shown = storedLine())
                *shown = *line();
        });
    }
    Racs& grid = racs("Racs2", m_lines);
    grid.columns(
            textField(m_lines.column("ho", &Jarlap::ho)).label("Hó").width(3).readOnly(),
            textField(m_lines.column("tol", [](const Jarlap& l) { return l.tol; })).label("Kn.tól").width(4),
            textField(m_lines.column("ig", [](const Jarlap& l) { return l.ig; })).label("Kn.ig").width(4), pensionBase,
            amount("halmjov", [](const Jarlap& l) { return l.halmjov; }).label(second ? "Ö.jár.alap" : "Ö.ny.alap"),
            amount("c6", [second](const Jarlap& l) { return second ? l.fiztb : l.havieug; })
                .label(second ? "H.tb.jár." : "H.eg.alap"),
            amount("c7", [second](const Jarlap& l) { return second ? l.hfiztb : l.halmeug; })
                .label(second ? "Ö.tb.jár." : "Ö.eg.alap"),
            amount("c8", [reliefs](const Jarlap& l) { return reliefs ? l.jarkedv : l.maxalap; })
                .label(reliefs ? "Jár.kedv." : "Max.alap"),
            pension, amount("hfizny", [](const Jarlap& l) { return l.hfizny; }).label("Ö.ny.jár."),
            amount("c11", [this](const Jarlap& l) { return showsFundFees() ? l.magny : l.levny; }).label([fees] {
                return fees() ? "H.mnyug." : "Lev.nyug.";
            }),
            amount("c12", [this](const Jarlap& l) { return showsFundFees() ? l.hmagny : l.leveg; }).label([fees] {
                return fees() ? "Ö.mnyug." : "Lev.eg.b.";
            }),
            amount("fizeg", [](const Jarlap& l) { return l.fizeg; }).label("H.eg.jár."),
            amount("hfizeg", [](const Jarlap& l) { return l.hfizeg; }).label("Ö.eg.jár."),
            numberField(m_lines.column("betegnap", [](const Jarlap& l) { return l.betegnap; }), "99").label("Bsz.nap"),
            amount("szjament", [](const Jarlap& l) { return l.szjament; }).label("Szja-mentes"))
        .fixedOrder()
        .lines(8);
    panel.fill(grid, 2);
}

void ContributionSheetForm::addLineFields(Panel& panel)
{
    const auto month = [this] { return line() ? line()->ho : QString(); };
    Input& tol = textField(variable("txtTol", m_tol), 2)
                     .mask("99")
                     .admitIf([this] { return takesAbsence() && (m_furtherLines || m_tol == "??"); })
                     .check([this] { return startDayLeft(); });
    Input& ig = textField(variable("txtIg", m_ig), 2)
                    .mask("99")
                    .admitIf([this] { return takesAbsence() && (!m_tol.trimmed().isEmpty() || m_reason > 0); })
                    .check([this] { return endDayLeft(); });
    Input& reason = szotar(variable("cboZan67", m_reason), "ZAN67")
                        .wide()
                        .visibleIf([this] { return m_furtherLines; })
                        .admitIf([this] { return m_shown.absence && !m_shown.absence->zan65.isEmpty(); })
                        .onChange([this] { reasonChosen(); });
    Label& interruption = label([this] {
        if (m_furtherLines || !line() || !m_employee)
            return QString();
        return tavoka(Rulebook(m_workspace.company()), *m_employee, line()->tavoka, line()->tol, line()->ho);
    });
    interruption.named("lblTavoka");
    m_further = &button("Command1", "+", [this] { switchFurtherLines(); }).tip(furtherLinesTip);
    Button& further = *m_further;
    panel.row(textField(computed("txtHo", month), 2).readOnly(), "Kieső napok:", tol, "-", ig, interruption, reason,
              gap, further);

    Label& freeTitle = label([this] {
        if (!line() || line()->szjament.isZero())
            return QString();
        return Rulebook(m_workspace.company()).titles().name(line()->jogcim);
    });
    freeTitle.named("lblKifjog");
    Input& note = textField(variable("txtJegyzet", m_jegyzet), 30)
                      .admitIf([this] { return m_furtherLines && takesAbsence(); })
                      .onLeave([this] { noteLeft(); });
    panel.row("Szja-mentes kifizetés jogcíme:", freeTitle, gap, note.label("Jegyzet:"));
    if (db().has(&Berlist::blt46)) {
        panel.row(szotar(variable("cboBlt46", m_quality), "ZAN46")
                      .label("Munkaviszony jellege:")
                      .wide()
                      .admitIf([this] { return showsEmployees() && m_shown.payslip.has_value(); })
                      .onChange([this] { qualityChosen(); }));
    }
}

std::vector<QString> ContributionSheetForm::listedIds() const
{
    std::vector<QString> ids;
    if (showsEmployees()) {
        for (int row = 0; row < m_employees.count(); ++row)
            ids.push_back(m_employees.at(row).zan11);
    } else {
        for (int row = 0; row < m_contractors.count(); ++row)
            ids.push_back(m_contractors.at(row).alk11);
    }
    return ids;
}

/// From 2015 the eleventh and twelfth columns show the fund fees only of a member of the private fund.
bool ContributionSheetForm::showsFundFees() const
{
    if (m_ev < reliefsShownFrom)
        return true;
    if (!showsEmployees() || m_settings.funds.privateFund == 0 || !hasPerson())
        return false;
    return db()
        .from<Zanlevon>()
        .where(&Zanlevon::zan11, personId())
        .where(&Zanlevon::lev11, m_settings.funds.privateFund)
        .exists();
}

void ContributionSheetForm::personKindChanged()
{
    if (m_personKind == Contractors) {
        m_nyenyi = false;
        m_contractors.reload();
    } else {
        m_employees.refilter();
    }
    (showsEmployees() ? m_employeeList : m_contractorList).takeOverBar();
    persons().grid().rows().moveTo(0);
    showSheet();
}

void ContributionSheetForm::singleChanged()
{
    m_abev = m_single == Single;
    m_nyenyi = m_single == Everyone;
}

void ContributionSheetForm::showSheet()
{
    const RefreshLater once(*this);
    const QString key = line() ? line()->ho + line()->hs : QString();
    std::vector<Jarlap> shown;
    if (hasPerson()) {
        for (const Jarlap& l : m_sheets.linesOf(personId())) {
            if (l.hs == "1" || (m_furtherLines && l.hs != returns::yearSummaryLine))
                shown.push_back(l);
        }
    }
    m_lines.setValues(std::move(shown));
    m_employee = showsEmployees() && hasPerson() ? findEmployee(db(), personId()) : std::nullopt;
    if (!key.isEmpty())
        m_lines.seek([&](const Jarlap& l) { return l.ho + l.hs == key; });
    lineChanged();
}

void ContributionSheetForm::lineChanged()
{
    const Jarlap* shown = line();
    m_tol = shown ? shown->tol : QString();
    m_ig = shown ? shown->ig : QString();
    m_jegyzet = shown ? shown->jegyzet : QString();
    m_reason = shown ? shown->tavoka : 0;
    m_shown = {};
    if (shown && showsEmployees() && shown->hs != returns::yearSummaryLine)
        m_shown = readShownAbsence(db(), shown->azon, m_ev, shown->ho.toInt(), shown->hs.toInt());
    if (m_shown.absence)
        m_reason = m_shown.absence->zan67;
    m_quality = m_shown.payslip ? m_shown.payslip->blt46 : 0;
}

Jarlap* ContributionSheetForm::storedLine()
{
    return line() ? m_sheets.line(line()->azon, line()->ho, line()->hs) : nullptr;
}

bool ContributionSheetForm::takesAmounts() const
{
    if (!m_furtherLines || !m_shown.absence)
        return false;
    const Rulebook rules(m_workspace.company());
    const QString code = rules.dictionaries().szoertek(m_shown.absence->zan67, "ZAN67", "kod42").text().mid(2, 2);
    return code == "22" || code == "23";
}

Verdict ContributionSheetForm::told(Verdict verdict)
{
    if (verdict)
        tell(*verdict, Told::Warning);
    return verdict ? Verdict(Refusal{}) : Verdict();
}

/// Computes the persons, one after another, and tells once of those that a month without parameters left out.
bool ContributionSheetForm::compute(const std::vector<QString>& ids, bool refresh)
{
    SheetRunResult result;
    {
        ProgressWindow progress(windowTitle());
        const Rulebook rules(m_workspace.company());
        result = computeSheets(rules, m_sheets, m_settings, personKind(), ids, refresh, &progress);
    }
    if (!result.failed.empty())
        prompter().stop(parameterFailureOfSheets());
    return result.failed.empty();
}

void ContributionSheetForm::run()
{
    if (!hasPerson())
        return;
    if (m_single == Everyone) {
        compute(listedIds(), false);
        persons().grid().rows().moveTo(0);
    } else {
        compute({personId()}, true);
    }
    showSheet();
}

void ContributionSheetForm::print()
{
    if (!hasPerson())
        return;
    const QString current = personId();
    if (m_single == Everyone) {
        compute(listedIds(), false);
    } else {
        compute({current}, false);
        if (!m_sheets.has(current)) {
            showSheet();
            return;
        }
    }
    const Rulebook rules(m_workspace.company());
    std::vector<SheetPerson> selected;
    for (SheetPerson& person :
         sheetPersons(rules, personKind(), m_single == Single ? std::vector{current} : listedIds(), m_settings.funds)) {
        const Jarlap* summary = m_sheets.summaryOf(person.azon);
        if (summary && (m_single == Single || isSelectedForAll(m_ev, person, *summary)))
            selected.push_back(std::move(person));
    }
    if (m_settlement && !selected.empty())
        printSettlement(selected);
    if (m_certificate && !selected.empty())
        printCertificates(selected);
    if (m_oepb1)
        printHealthCertificates(selected);
    if (m_k32)
        printK32(rules, selected);
    if (m_nyenyi && !selected.empty())
        exportRecords(rules, selected);
    if (m_bike)
        printBike(rules, selected);
    showSheet();
}

void ContributionSheetForm::printSettlement(const std::vector<SheetPerson>& selected)
{
    ReportData data("szemely", personTable(m_ev, selected));
    data.child("jarlap", lineTable(m_sheets, selected, {"1", "2", "3", "4"}), "azon", "azon");
    data.child("osszesito", lineTable(m_sheets, selected, {returns::yearSummaryLine}), "azon", "azon");
    // A fund member's sheet prints in the older layout also where the single contribution was computed, and the
    // summary's amount that the two variants fill differently is named by the variant.
    data.set("egyseges", m_variant == Variant::Berjar2);
    m_workspace.printing().run(settlementLayout(m_ev, selected.front()), std::move(data), {.preview = m_preview});
}

void ContributionSheetForm::printCertificates(const std::vector<SheetPerson>& selected)
{
    const Date today = m_workspace.clock().today();
    Date offered = today;
    Date confirmed = today;
    if (showsEmployees() && !selected.front().exit.isEmpty()) {
        offered = selected.front().exit;
        confirmed = prompter().egyinput("Járulék igazolási lap kelte:", offered).date();
    }
    ReportData data("szemely",
                    personTable(m_ev, selected, certificateDates(personKind(), selected, offered, confirmed)));
    data.child("jarlap", lineTable(m_sheets, selected, {returns::yearSummaryLine}), "azon", "azon");
    m_workspace.printing().run("jarigaz", std::move(data), {.preview = m_preview});
}

void ContributionSheetForm::printHealthCertificates(const std::vector<SheetPerson>& selected)
{
    if (selected.empty()) {
        prompter().inform("Nincs a megadott feltételekkel listázható/exportálható adat OEP-B/1-hez");
        return;
    }
    const Rulebook rules(m_workspace.company());
    std::vector<QString> ids;
    for (const SheetPerson& person : selected)
        ids.push_back(person.azon);
    DataTable mv;
    for (const returns::CertificateRows& person : returns::certificateRows(rules, ids))
        returns::mv_oepb1(rules, mv, person);
    ReportData data("szemely", personTable(m_ev, selected));
    data.child("mv", std::move(mv), "azon", "azon");
    m_workspace.printing().run("oep_b1", std::move(data), {.preview = m_preview});
}

void ContributionSheetForm::printK32(const Rulebook& rules, const std::vector<SheetPerson>& selected)
{
    std::vector<SheetPerson> persons;
    for (const SheetPerson& person : selected) {
        if (isK32Selected(personKind(), person, *m_sheets.summaryOf(person.azon), rules.employer().fnev))
            persons.push_back(person);
    }
    if (persons.empty()) {
        prompter().inform("Nincs a megadott feltételekkel listázható/exportálható adat K32-höz");
        return;
    }
    K32Cursors cursors = k32Cursors(rules, personKind(), persons, m_sheets);
    const DataTable people = personTable(rules.ev(), persons);
    if (m_abev) {
        prompter().notice("Adatexport ABEV-nek...");
        const DataTable lines = lineTable(m_sheets, persons, {returns::yearSummaryLine});
        returns::RowList source("szemely", people);
        returns::RowList mv("mv", cursors.mv);
        returns::RowList bizt("bizt", cursors.bizt);
        returns::RowList jarlap("jarlap", lines);
        mv.relatedTo("szemely", "azon", "azon");
        bizt.relatedTo("szemely", "azon", "azon");
        jarlap.relatedTo("szemely", "azon", "azon");
        const K32Rows rows = k32Rows(db(), personKind(), persons, m_settings.funds);
        returns::RowList berlist = storeRows("berlist", rows.payslips);
        returns::RowList zanlevon = storeRows("zanlevon", rows.funds);
        returns::RowList adobev = storeRows("adobev", rows.returns);
        berlist.relatedTo("szemely", "azon", "blt11");
        zanlevon.relatedTo("szemely", "azon", "zan11");
        adobev.relatedTo("szemely", "azon", "zan11");
        CompanyScope scope(m_workspace.company(), m_workspace.clock());
        scope.set("nSorsz", 0);
        returns::abev_export({m_workspace.company(), scope, prompter(), m_workspace.exportDesk()}, k32Definition(),
                             {&source, &mv, &bizt, &jarlap, &berlist, &zanlevon, &adobev});
    }
    ReportData data("szemely", people);
    data.child("mv", std::move(cursors.mv), "azon", "azon");
    data.child("bizt", std::move(cursors.bizt), "azon", "azon");
    m_workspace.printing().run("adok32_" + QString::number(m_ev), std::move(data), {.preview = m_preview});
}

void ContributionSheetForm::printBike(const Rulebook& rules, const std::vector<SheetPerson>& selected)
{
    const Date kelte = prompter().egyinput("BIKE lap kelte:", m_workspace.clock().today()).date();
    prompter().notice("Adatelőkészítés...");
    std::vector<QString> ids;
    for (const SheetPerson& person : selected)
        ids.push_back(person.azon);
    PensionLists lists = pensionLists(rules, personKind(), ids, m_sheets, m_variant, m_settings.funds);
    ReportData data("mvtorzs", std::move(lists.mvtorzs));
    const std::pair<const char*, DataTable*> children[] = {{"mvnyplap", &lists.mvnyplap}, {"mvjarlap", &lists.mvjarlap},
                                                           {"mvidolap", &lists.mvidolap}, {"mvjovlap", &lists.mvjovlap},
                                                           {"mvstalap", &lists.mvstalap}, {"mvkorlap", &lists.mvkorlap},
                                                           {"mvtavlap", &lists.mvtavlap}};
    for (const auto& [name, table] : children)
        data.child(name, std::move(*table), "kulcs", "kulcs");
    data.set("dKelte", kelte);
    for (const auto& [name, value] : recordsVariables(rules))
        data.set(name, value);
    m_workspace.printing().run("bike", std::move(data), {.preview = m_preview});
}

void ContributionSheetForm::exportRecords(const Rulebook& rules, const std::vector<SheetPerson>& selected)
{
    prompter().notice("Adatexport NYENYI-nek...");
    std::vector<QString> ids;
    for (const SheetPerson& person : selected)
        ids.push_back(person.azon);
    const PensionLists lists =
        pensionLists(rules, personKind(), ids, m_sheets, m_variant, m_settings.funds, ListsFor::Records);
    CompanyScope scope(m_workspace.company(), m_workspace.clock());
    for (const auto& [name, value] : recordsVariables(rules))
        scope.set(name, value);
    exportPensionRecords({m_workspace.company(), scope, prompter(), m_workspace.exportDesk()}, m_ev, lists);
}

/// What the BIKE sheet and the records' definition read of the grid's person and of the shown table.
std::vector<std::pair<QString, Value>> ContributionSheetForm::recordsVariables(const Rulebook& rules) const
{
    return {{"lcAzon", personId()},
            {"lcNev", hasPerson() ? persons().personName() : QString()},
            {"lcBlt46", db().has(&Berlist::blt46) ? "blt46" : "zan46"},
            {"lEgyvall", hasOwner(rules)}};
}

/// Whether a person of the shown table, whatever its filter, is the owner, whose name stands in the employer's.
bool ContributionSheetForm::hasOwner(const Rulebook& rules) const
{
    const QString employer = rules.employer().fnev.toUpper();
    const auto isOwner = [&](const QString& name) {
        return !name.trimmed().isEmpty() && employer.contains(name.trimmed().toUpper());
    };
    if (showsEmployees()) {
        for (const Zantovar& e : db().from<Zantovar>().only(&Zantovar::zan12).all()) {
            if (isOwner(e.zan12))
                return true;
        }
        return false;
    }
    for (const Zanalk& c : db().from<Zanalk>().only(&Zanalk::alk12).all()) {
        if (isOwner(c.alk12))
            return true;
    }
    return false;
}

QString ContributionSheetForm::k32Definition() const
{
    return "reports\\" + QString::number(m_ev) + "k32_mezodef";
}

void ContributionSheetForm::switchFurtherLines()
{
    m_furtherLines = !m_furtherLines;
    m_further->caption(m_furtherLines ? "-" : "+");
    showSheet();
}

Verdict ContributionSheetForm::startDayLeft()
{
    if (!takesAbsence())
        return {};
    if (!m_tol.trimmed().isEmpty()) {
        if (m_tol == "??")
            return {};
        return isDayOfMonth(m_ev, line()->ho.toInt(), m_tol) ? Verdict() : Verdict(Refusal{});
    }
    if (const Verdict refused = told(clearAbsence(db(), m_shown)))
        return refused;
    m_ig.clear();
    m_reason = 0;
    if (Jarlap* shown = storedLine()) {
        shown->tol.clear();
        shown->ig.clear();
        shown->tavoka = 0;
    }
    return {};
}

Verdict ContributionSheetForm::endDayLeft()
{
    if (!takesAbsence() || m_ig.trimmed().isEmpty() || m_tol == "??")
        return {};
    const int month = line()->ho.toInt();
    const QString from = m_tol.trimmed().rightJustified(2, u'0');
    const QString to = m_ig.trimmed().rightJustified(2, u'0');
    if (!isDayOfMonth(m_ev, month, to) || !isDayOfMonth(m_ev, month, from) || to < from)
        return Refusal{};
    if (const Verdict refused = told(setAbsenceDays(db(), m_shown, from, to)))
        return refused;
    if (Jarlap* shown = storedLine()) {
        shown->tol = from;
        shown->ig = to;
    }
    m_reason = m_shown.absence ? m_shown.absence->zan67 : m_reason;
    return {};
}

void ContributionSheetForm::reasonChosen()
{
    if (told(setAbsenceReason(db(), m_shown, m_reason)))
        return;
    if (Jarlap* shown = storedLine())
        shown->tavoka = m_reason;
    if (payslipLacksAbsence(m_shown) && prompter().confirm(payslipQuestion(m_shown.month), Answer::No))
        told(enterIntoPayslip(db(), m_shown));
}

void ContributionSheetForm::noteLeft()
{
    if (!takesAbsence() || (m_shown.absence ? m_shown.absence->zan139 : QString()) == m_jegyzet)
        return;
    if (!told(setAbsenceNote(db(), m_shown, m_jegyzet))) {
        if (Jarlap* shown = storedLine())
            shown->jegyzet = m_jegyzet;
    }
}

void ContributionSheetForm::qualityChosen()
{
    told(setPayslipQuality(db(), m_shown, m_quality));
}

void ContributionSheetForm::remove()
{
    if (m_tol.trimmed().isEmpty())
        return;
    m_tol.clear();
    startDayLeft();
    refresh();
}

void ContributionSheetForm::activated()
{
    m_employeeList.pickUp(m_workspace.state());
}

void ContributionSheetForm::deactivated()
{
    m_employeeList.handOn(m_workspace.state());
}

} // namespace zan::contributions
