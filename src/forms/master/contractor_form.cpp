/*
 * Runs the contractors' master data form: listing, editing, moving to the employees, and printing.
 * Rows are loaded by name together with the identifiers of the employees, and a filter shows
 * either the contractors who are not employees or those who are. Edits pass checkSave, then the
 * steps before and after the store. Printing works on a copy of the current row, and what the
 * print dialog changes in it returns to the table through storePeriod. The last chosen identifier
 * is shared with other forms through the workspace state.
 */
#include "forms/master/contractor_form.h"

#include "core/identifiers.h"
#include "forms/master/contractor_print_dialog.h"
#include "forms/person_list.h"
#include "kit/pickers.h"
#include "kit/printing.h"
#include "payroll/employees/attendance_sheet.h"
#include "payroll/employees/re_entry.h"
#include "payroll/master/contractor_documents.h"
#include "payroll/master/contractor_move.h"
#include "payroll/master/contractors.h"
#include "payroll/rules/rulebook.h"
#include "rows/zantovar.h"

namespace zan::master {
namespace {

Query<Zanalk> byName(const Database& db)
{
    return db.from<Zanalk>().orderBy(&Zanalk::alk12, Order::Hungarian);
}

} // namespace

// The fields are bound in the initialiser list and laid out in the body. A filter in the arguments
// makes the form narrowed: it then shows the rows meeting that condition and starts at the given
// key.
ContractorForm::ContractorForm(Workspace& workspace, const FormArguments& arguments)
    : DataForm(workspace.windowContext(), workspace.db(), "zanalk", "Megbízottak, alkalmiak törzsadatai"),
      m_workspace(workspace),
      m_year(workspace.company().ev()),
      m_modal(arguments.modal),
      m_narrowed(!arguments.filter.isEmpty()),
      m_persons(rows<Zanalk>([this] {
          // Read along with the rows, because the filter below compares the two and an old set
          // would put people in the wrong view.
          readEmployeeIds();
          return byName(db());
      })),
      m_grid(racs("persons", m_persons)),
      m_identifier(field(&Zanalk::alk11)),
      m_name(field(&Zanalk::alk12)),
      m_taxId(textField(&Zanalk::alk38).beginningWith([this] { return taxIdBeginning(szuldate(person().alk11)); }))
{
    m_persons.listing(&Zanalk::alk11, &Zanalk::alk12, &Zanalk::alk36);
    // With m_showsEmployees false, a person passes if the identifier is not among the employees;
    // with true, only if it is. A narrowed form lets both through, since an employee's further
    // relationship shares the identifier.
    m_persons.filter(
        [this](const Zanalk& c) { return m_narrowed || m_employeeIds.contains(c.alk11) == m_showsEmployees; });
    if (m_narrowed) {
        m_persons.setCondition(expr::Expression(arguments.filter));
        m_persons.seek(&Zanalk::alk11, arguments.key.text());
    }

    setPreferredSize(1240, 580);
    auto [list, details] = body().split(1, 2);
    addList(list);
    addPersonalData(details.group("Személyi adatok"));
    addWork(details.group("Jogviszony"));
    auto [taxation, pension] = details.split(3, 2); // the tax method is a long text
    addTaxation(taxation.group("Adózás"));
    addPension(pension.group("Nyugdíj"));
    addTransfer(details.group("Átutalás"));

    picbtns().searchBy({&Zanalk::alk12, &Zanalk::alk11});
    picbtns().cmdAll.onMiddleClick([this] { switchView(); });
    // The card is printed of the chosen contractor, so an empty list has nothing to print.
    picbtns().cmdPrint.enabledIf([this] { return !isEditing() && m_persons.hasRow(); });
    Button& move = picbtns().addButton("cmdMove", "Áthelyez", [this] { moveCurrent(); }).icon("go-jump");
    move.status("Áthelyezés főállásúakhoz").tip("Bal gomb: Áthelyezés, Jobb gomb: Átmásolás másik mappába");
    // The right click tests isPressable itself, so copying is bound to the same condition as
    // moving: no edit in progress and deletion allowed.
    move.enabledIf([this] { return !isEditing() && mayDelete(); }).onRightClick([this, &move] {
        if (move.isPressable())
            copyElsewhere();
    });
}

void ContractorForm::addList(Panel& panel)
{
    // The identifier is checked only while a new person is being added.
    m_identifier.check([this] { return isAdding() ? checkNewIdentifier(db(), person()) : Verdict(); }, Told::Warning);
    // After the name the focus jumps to the tax number, but only if the identifier is filled in.
    m_name.ltrim().proper().wide().followedBy([this] { return !person().alk11.isEmpty() && m_taxId.focus(); });
    panel.fill(m_grid.columns(m_identifier, m_name, field(&Zanalk::alk36).named("chkJel")));
}

// The set is emptied first, so an employee deleted since the last reading does not linger in it.
void ContractorForm::readEmployeeIds()
{
    m_employeeIds.clear();
    for (const Value& id : db().from<Zantovar>().values(&Zantovar::zan11))
        m_employeeIds << id.text();
}

// Does nothing during an edit, since refiltering could take away the row being edited. The
// identifiers are not read again here. Only the switch towards the employees gives a message,
// worded by whether there is any match.
void ContractorForm::switchView()
{
    if (isEditing())
        return;
    m_showsEmployees = !m_showsEmployees;
    m_persons.refilter();
    if (m_showsEmployees && m_persons.hasRow())
        prompter().inform("Vannak főállású azonosító egyezések");
    else if (m_showsEmployees)
        prompter().notice("Nincsenek főállású azonosító egyezések");
}

void ContractorForm::moveCurrent()
{
    if (moveToEmployees(db(), person(), context().clock.today(), prompter())) {
        // Remembered until the form closes, when closed gives its advice once, however many people
        // were moved.
        m_moved = true;
        reloadAll();
    }
}

void ContractorForm::copyElsewhere()
{
    // Yes copies everyone, No only the ticked rows, and No is also the default. The answer is
    // passed on below as a flag that is true for No.
    const Answer all =
        prompter().askYesNoCancel("Biztosan át akarja másolni az összes megbízottat [Igen]\n"
                                  "vagy csak a táblában jelölteket [Nem]\negy másik mappába a főállásúakhoz?",
                                  Answer::No);
    if (all == Answer::Cancel)
        return;
    const QString folder = pickFolder("Válasszon másik adatmappát:", m_workspace.company().folder());
    // A folder that holds no company is passed over without copying; the rows are reloaded in
    // either case.
    if (employees::holdsCompany(folder))
        copyToEmployeesOf(m_workspace.company(), folder, all == Answer::No, context().clock.today(), prompter());
    reloadAll();
}

// A modal form skips all of these checks. Otherwise the contractor is checked first, and the
// question about the cost percentage comes only when nothing else stands in the way.
Verdict ContractorForm::checkSave()
{
    if (m_modal)
        return {};
    if (Verdict refusal = checkContractor(db(), person()))
        return refusal;
    // Must come before the next test, which then judges the row with its default kind already
    // filled in.
    defaultEmploymentKind(m_persons.edit());
    if (!isInSimplifiedEmployment(person()) && person().alk30.isZero()
        && !prompter().confirm("A megbízási díjak költség %-a kitöltetlen, így akarja menteni?", Answer::No)) {
        // The user has just answered the question, so the refusal carries no text, only the column
        // to return to.
        return Refusal{{}, "alk30"};
    }
    return {};
}

// If payments would be lost with the person, the question says so and defaults to No; otherwise
// the ordinary question of the base class is asked.
bool ContractorForm::confirmRemove()
{
    if (!losesPaymentsIfDeleted(db(), person()))
        return DataForm::confirmRemove();
    return prompter().confirm("Biztosan törölni akarja " + person().alk12 + " adatait?\n(a korábbi tételek törlésével)",
                              Answer::No);
}

// The payments go before the buffered changes are stored; a refusal from here is returned to the
// store.
Verdict ContractorForm::beforeStore()
{
    return removePaymentsOfDeleted(buffer());
}

// Gets the buffer as well as the current row, so that followIdentifier can carry a changed
// identifier on.
Verdict ContractorForm::afterStore()
{
    return followIdentifier(buffer(), person());
}

void ContractorForm::focusEditing()
{
    m_grid.edit(isAdding() ? m_identifier : m_name);
}

// Whether the edit was saved does not matter: working alone ends as soon as the table has a row.
void ContractorForm::editEnded(bool)
{
    if (m_workspace.worksAlone() && db().from<Zanalk>().exists())
        m_workspace.endWorkingAlone();
}

// Goes to the person last chosen elsewhere. An edit in progress or a narrowed selection is left
// where it is.
void ContractorForm::activated()
{
    if (!isEditing() && !m_narrowed)
        m_persons.seek(&Zanalk::alk11, m_workspace.state().cAzon);
}

void ContractorForm::deactivated()
{
    // Taken from the stored row, not from the one being edited, so an unsaved identifier is not
    // handed to other forms.
    if (const Zanalk* stored = m_persons.original(); stored && !m_narrowed)
        m_workspace.state().cAzon = stored->alk11;
}

void ContractorForm::closed()
{
    if (m_moved)
        adviseServiceAfter("Áthelyezés", prompter());
}

// Collects the choices in the dialog, stores the period if the employment is simplified, then
// prints each chosen document in turn. Cancelling the dialog ends it before any printing.
void ContractorForm::print()
{
    if (!m_persons.hasRow())
        return;
    Printing& printing = m_workspace.printing();
    // A table without the alk43 column has no period to ask about, so the card is printed at once,
    // without the dialog.
    if (!db().has(&Zanalk::alk43)) {
        printing.run("zanalk", {"zanalk", std::vector{person()}});
        return;
    }
    // A copy, because the dialog writes straight into it. Changes that are not stored are dropped
    // with it, and reloading the rows from within the dialog does not disturb it.
    Zanalk contractor = person();
    ContractorPrint chosen;
    ContractorPrintDialog dialog(m_workspace, contractor, chosen,
                                 {[this](const Zanalk& period, const std::function<void()>& alongside) {
                                      return storePeriod(period, alongside);
                                  },
                                  [this] { reloadAll(); }});
    if (!dialog.exec())
        return;
    if (isInSimplifiedEmployment(contractor)) {
        // Stored even if no document was chosen. When this fails nothing is printed, so no paper
        // shows a period that the table lacks.
        if (!storePeriod(contractor))
            return;
        // Taken again from the table, so the documents show the row as it was stored.
        contractor = person();
    }
    if (!chosen.choosesAny())
        return;
    const PrintOptions options{.preview = chosen.lpreview};
    if (chosen.lKarton)
        printing.run("zanalk", {"zanalk", std::vector{contractor}}, options);
    if (chosen.lSzerz) {
        ReportData contract("zanalk", std::vector{contractor});
        contract.set("mber14", chosen.mber14).set("efogl", simplifiedKindName(m_year, contractor.alk46));
        printing.run("emuszerz", std::move(contract), options);
    }
    // The declarations print two copies and the filling guide.
    const std::pair<bool, QString> declarations[] = {
        {chosen.lKtgnyil, "ktgnyilat"}, {chosen.lAm25nyil, "am25nyil"}, {chosen.lEkhonyil, "ekhonyil"}};
    // The layout name ends in the year: "ktgnyilat" in 2012 becomes "ktgnyilat2012".
    for (const auto& [wanted, layout] : declarations)
        if (wanted)
            printing.run(layout + QString::number(m_year), {"zanalk", std::vector{contractor}},
                         {.preview = chosen.lpreview, .pageCount = contractorDeclarationPages(layout, m_year)});
    if (chosen.lJovlista)
        printIncomeList(contractor, chosen);
    // Zero means that no attendance sheet was asked for; otherwise this is the number of the
    // month.
    if (chosen.nJeliv > 0) {
        const Month month(m_year, chosen.nJeliv);
        ReportData data =
            employees::attendanceData("zanalk", std::vector{contractor}, contractorDays(contractor, month), month);
        printing.run("jelefhavi", std::move(data), options);
    }
}

bool ContractorForm::storePeriod(const Zanalk& contractor, const std::function<void()>& alongside)
{
    // The period recorded in the print dialog is stored before anything is printed or reported of it: its columns
    // alone.
    Zanalk& row = m_persons.edit();
    row.alk43 = contractor.alk43;
    row.alk44 = contractor.alk44;
    row.alk46 = contractor.alk46;
    row.alk51 = contractor.alk51;
    row.alk52 = contractor.alk52;
    row.alk53 = contractor.alk53;
    for (bool Zanalk::*day : {&Zanalk::alk54, &Zanalk::alk55, &Zanalk::alk56, &Zanalk::alk57, &Zanalk::alk58,
                              &Zanalk::alk59, &Zanalk::alk60})
        row.*day = contractor.*day;
    row.alk61 = contractor.alk61;
    row.alk62 = contractor.alk62;
    row.alk63 = contractor.alk63;
    row.alk64 = contractor.alk64;
    row.alk67 = contractor.alk67;
    // The callback is passed to the store, so a caller can have its own row written along with the
    // period. The result tells whether the store succeeded.
    return store(alongside);
}

// Simplified employment is listed between the two chosen dates, while the EKHO list is made
// without them. A list with a refusal shows that text and prints nothing.
void ContractorForm::printIncomeList(const Zanalk& contractor, const ContractorPrint& chosen)
{
    const Rulebook rules(m_workspace.company());
    const bool simplified = isInSimplifiedEmployment(contractor);
    const IncomeList list = simplified ? simplifiedIncomeList(rules, contractor, chosen.datol, chosen.datig)
                                       : ekhoIncomeList(rules, contractor);
    if (!list.refusal.isEmpty()) {
        prompter().inform(list.refusal);
        return;
    }
    ReportData data("calkjov", list.rows);
    data.set("datol", chosen.datol).set("datig", chosen.datig);
    QString layout = simplified ? "zanalkjov2" : "zanekhojov";
    if (simplified && !m_workspace.printing().layoutExists(layout)) {
        // The older list: one exempt daily amount for the person.
        layout = "zanalkjov";
        data.set("napiber", personsExemptDailyAmount(rules.parameters(m_workspace.ho()), contractor.alk51, m_year));
    }
    m_workspace.printing().run(layout, std::move(data), {.preview = chosen.lpreview});
}

// Needs no open form and applies no filter, so contractors who are also employees get their card
// too.
void printContractorCards(Workspace& workspace)
{
    workspace.printing().run("zanalk", {"zanalk", byName(workspace.db()).all()});
}

} // namespace zan::master
