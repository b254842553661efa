/*
 * Ties the person list, the four child lists and the pages to one edit buffer, and reacts to
 * adding, saving, printing and switching windows. For a save, `checkSave` vets the person and then
 * the child rows, `beforeStore` completes the counters and keys, and `afterStore` deals with the
 * identifier. Recomputations for several persons go to the database instead and end with a reload.
 * `cAzon` in the workspace state carries the current person from one window to another.
 */
#include "forms/employees/employee_form.h"

#include "core/identifiers.h"
#include "core/text.h"
#include "forms/employees/documents_dialog.h"
#include "forms/employees/sections.h"
#include "forms/person_list.h"
#include "kit/printing.h"
#include "kit/progress_window.h"
#include "payroll/employees/attendance_sheet.h"
#include "payroll/employees/checks.h"
#include "payroll/employees/employee_documents.h"
#include "payroll/employees/master_card.h"
#include "payroll/employees/proposals.h"
#include "payroll/rules/ages.h"
#include "payroll/rules/calendar.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/rulebook.h"

namespace zan::employees {

template <class Child>
Rows<Child>& EmployeeForm::childRows(int Zantovar::*counter)
{
    // Worked out at each call, not once, so the query and new rows take the key of the person who
    // is current at that moment.
    const auto key = [this] { return childKey(buffer(), person()); };
    Rows<Child>& list = rows<Child>([this, key] { return childRowsOf<Child>(db(), key()); });
    // The filter ignores the child row itself: it lets through all rows or none, depending on
    // whether the current person is stored.
    list.following(persons).filter([this](const Child&) { return person().isStored(); });
    list.onNew([key](Child& row) { row.zan11 = key(); });
    // The count is written through `editPerson`, so adding or deleting a child row is also a
    // pending change of the person.
    list.onCountChange([this, &list, counter] { editPerson().*counter = list.liveCount(); });
    return list;
}

// Members are initialised in the order of their declaration, so `persons` exists before
// `childRows` makes the other lists follow it. `m_workspace` comes after the lists, which is why
// `ev()` and `rules()` must not be called before the body.
EmployeeForm::EmployeeForm(Workspace& workspace)
    : DataForm(workspace.windowContext(), workspace.db(), "zantovar",
               "Főállású dolgozók törzsadatainak áttekintése, karbantartása"),
      persons(rows<Zantovar>([this] { return db().from<Zantovar>().orderBy(&Zantovar::zan12, Order::Hungarian); })),
      allowances(childRows<Zanpot>(&Zantovar::zan121)),
      taxAllowances(childRows<Berado>(&Zantovar::zan131)),
      deductions(childRows<Zanlevon>(&Zantovar::zan122)),
      dependants(childRows<Zangyer>(&Zantovar::zan29)),
      m_workspace(workspace)
{
    setPreferredSize(1330, 620);
    persons.listing(&Zantovar::zan11, &Zantovar::zan12, &Zantovar::zan44);
    // The year is fixed when the form is built, while `m_filter` is read at each call, so a ticked
    // box takes effect with the next `refilter`.
    persons.filter([this, year = ev()](const Zantovar& employee) { return m_filter.shows(employee, year); });
    persons.onNew(startNewEmployee);
    picbtns().searchBy({&Zantovar::zan12, &Zantovar::zan11});
    picbtns().cmdPrint.enabledIf([this] { return !isEditing() && persons.hasRow(); });

    auto [list, details] = body().split(3, 11);
    addPersonList(list);
    addFilterBoxes(list);
    addHeader(*this, details, [this] { m_transferred = true; });
    m_pages = &details.pages();
    addPersonPage(*this, m_pages->add("Személyi adatok"));
    addPayPage(*this, m_pages->add("Bérezési adatok"));
    if (hasFamilyData(db()))
        addFamilyPage(*this, *m_pages);
}

Rulebook EmployeeForm::rules() const
{
    return Rulebook(m_workspace.company());
}

void EmployeeForm::addPersonList(Panel& panel)
{
    Input& identifier = identifierColumn();
    Racs& grid = racs("persons", persons).columns(identifier, nameColumn());
    // The operands are tried in order: `grid.edit` is reached only during an edit in which the
    // identifier is still empty, as when a new person's name was typed first.
    grid.followedBy([&, this] { return isEditing() && person().zan11.isEmpty() && grid.edit(identifier); });
    panel.fill(grid);
}

Input& EmployeeForm::identifierColumn()
{
    Binding column = persons.column(&Zantovar::zan11);
    column.check = {}; // zanszem_ says what is wrong with it; the table's rule has its turn at the save.
    Input& input = field(column);
    // An emptied identifier is put back and accepted. Otherwise a failed `zanszem_` refuses only
    // for a person who is not being added; for a new one the decision is left to the check that
    // the identifier is free.
    input.check([this, &input]() -> Verdict {
        if (person().zan11.isEmpty()) {
            input.restore();
            return {};
        }
        if (!zanszem_(person().zan11, prompter()) && !isAdding())
            return Refusal{};
        return checkIdentifierIsFree(db(), person());
    });
    // A changed identifier overwrites `zan125`, even if it was set by hand in the header, and so
    // also switches the pension fields that depend on it.
    return input.onChange([this] { editPerson().zan125 = nyugjog(person().zan11, context().clock.today()); });
}

Input& EmployeeForm::nameColumn()
{
    Input& input = field(&Zantovar::zan12).ltrim().proper().width(14).wide();
    // A new person's identifier may be typed first.
    input.check([this] { return person().zan11.isEmpty() ? Verdict() : checkName(person()); }, Told::Notice);
    return input.onLeave([this] { offerEarlierData(); });
}

void EmployeeForm::offerEarlierData()
{
    // The record number is remembered before the question is put, so a declined offer is not
    // repeated each time the name is left. With an earlier entry 17, the first exchange gives 0
    // and the question comes; the next gives 17 and it does not. A different earlier entry is
    // offered again.
    const std::optional<Zantovar> earlier = isAdding() ? earlierEntryOf(db(), person()) : std::nullopt;
    if (earlier && std::exchange(m_offeredEntry, earlier->recno) != earlier->recno
        && prompter().confirm("Átvegyük az új belépéshez az előző belépés személyi adatait?"))
        takeOverPersonalData(editPerson(), *earlier);
}

void EmployeeForm::addFilterBoxes(Panel& panel)
{
    const auto box = [this](const QString& name, const QString& caption, bool& ticked) -> Input& {
        // Each box writes straight into its member of `m_filter`, so the list only has to be
        // filtered again. They work while browsing only, which keeps the list from changing under
        // an edit.
        return checkBox(variable(name, ticked), caption).browsingOnly().onChange([this] { persons.refilter(); });
    };
    panel.row("Szűrés:");
    panel.row(box("chkAktív", "Aktív", m_filter.active), box("chkKilépett", "Tárgyévi kilépett", m_filter.leftThisYear),
              box("chkMindenki", "Mindenki", m_filter.everybody));
}

void EmployeeForm::showPerson(const QString& personId)
{
    // The reload comes first because the person may have just been written by another routine, as
    // after copying a leaver. The result of the second seek is not examined.
    reloadAll();
    if (!persons.seek(&Zantovar::zan11, personId)) {
        showAll();
        persons.seek(&Zantovar::zan11, personId);
    }
}

bool EmployeeForm::enterPage(int index)
{
    m_pages->setCurrent(index);
    // A page that does not exist, such as the family page in a database without family data,
    // leaves another page current; the comparison then fails and the focus is not touched.
    return m_pages->current() == index && focusFirstIn(m_pages->widget());
}

void EmployeeForm::recomputeStored(const QString& question, const std::function<void(Zantovar&)>& change)
{
    // The values follow the positions of the choices below, counted from 1: the third choice
    // answers 3, `CurrentPerson`. Keep both in the same order. An answer other than the last two
    // changes nothing.
    enum { No = 1, Everybody, CurrentPerson };
    const int answer =
        prompter().valasz({question,
                           {"Nem", "Igen, mindenkinek", "Csak az aktuális személynek: " + trim(person().zan12)},
                           No,
                           Icon::Exclamation});
    if (answer == Everybody)
        changeListed(change);
    else if (answer == CurrentPerson)
        changeStored({person().recno}, change);
}

void EmployeeForm::changeListed(const std::function<void(Zantovar&)>& change)
{
    // The record numbers are collected before anything is stored, because `changeStored` ends by
    // reloading the very list they are read from.
    std::vector<RecNo> listed;
    for (int row = 0; row < persons.count(); ++row)
        listed.push_back(persons.at(row).recno);
    changeStored(listed, change);
}

void EmployeeForm::changeStored(const std::vector<RecNo>& employees, const std::function<void(Zantovar&)>& change)
{
    ProgressWindow progress("Aktualizálás");
    changeEmployees(db(), employees, change, progress);
    reloadAll();
}

void EmployeeForm::add()
{
    if (isOpenedForNextYear(m_workspace.company())
        && !prompter().confirm("Ez a cég a következő évre már meg van nyitva, biztos hogy ide szeretne újat felvenni?"))
        return;
    // Ticks the box for active persons and filters again only if it was off.
    if (!std::exchange(m_filter.active, true))
        persons.refilter();
    // Zero means that nothing has been offered yet, so `offerEarlierData` can ask again for this
    // new person.
    m_offeredEntry = 0;
    m_pages->setCurrent(0);
    DataForm::add();
}

void EmployeeForm::showAll()
{
    m_filter.everybody = true;
    DataForm::showAll();
}

void EmployeeForm::focusEditing()
{
    control("zan12")->focus();
}

Verdict EmployeeForm::checkSave()
{
    // An empty `Verdict` is a pass and tests as false, so the chain stops at the first refusal.
    // `confirmMissingData` may put questions to the user and therefore comes after the checks that
    // could refuse the person anyway.
    Verdict refusal = checkName(person());
    if (!refusal)
        refusal = checkIdentifierIsFree(db(), person());
    if (!refusal)
        refusal = checkOwnIdentifiers(person());
    if (!refusal)
        refusal = checkEnd(person());
    if (!refusal)
        refusal = checkLongAbsenceEnd(person());
    if (!refusal)
        refusal = confirmMissingData(m_workspace.company(), person(), prompter());
    return refusal ? refusal : checkChildRows();
}

Verdict EmployeeForm::checkChildRows()
{
    // `unfit` points into this copy, which must live until the seek is done. The seek compares
    // values, since the grid's own row is a different object, and leaves the grid on the row to be
    // corrected.
    const std::vector<Berado> claimed = taxAllowances.all();
    if (const Berado* unfit = unfitTaxAllowance(db(), claimed, prompter())) {
        taxAllowances.seek([unfit](const Berado& row) { return !row.deleted && sameValues(row, *unfit); });
        return Refusal{{}, "ado15"};
    }
    // Only rows changed in this edit are held to the rule: a nameless dependant stored earlier
    // does not block the save. The seek also moves the grid to the offending row.
    if (dependants.seek(
            [this](const Zangyer& row) { return !row.deleted && isBlank(row.gye12) && buffer().isChanged(row); }))
        return Refusal{"Az eltartott nevének megadása kötelező !", "gye12"};
    return {};
}

Verdict EmployeeForm::beforeStore()
{
    if (!persons.hasRow() || person().deleted)
        return {};
    // The allowance has to be added before the counting below, or the person's counter would not
    // include its row. A store outside an edit only counts and adopts.
    if (isEditing())
        addUnder25Allowance(buffer(), rules(), person());
    countChildRows(buffer(), editPerson());
    adoptChildRows(buffer(), person());
    return {};
}

Verdict EmployeeForm::afterStore()
{
    return followIdentifier(buffer(), person());
}

void EmployeeForm::editEnded(bool saved)
{
    // After a discard the counters are worked out anew from the buffer, and only a difference that
    // leaves it dirty is passed to `storeOrDiscard`.
    if (!saved && persons.hasRow()) {
        countChildRows(buffer(), editPerson());
        if (buffer().isDirty())
            storeOrDiscard();
    }
    // Working alone ends once a second person is in the table; with one person it goes on.
    if (m_workspace.worksAlone() && db().from<Zantovar>().count() > 1)
        m_workspace.endWorkingAlone();
}

void EmployeeForm::activated()
{
    // The list does not move to the wanted person during an edit, which would take the user away
    // from the row being edited.
    if (const QString& wanted = m_workspace.state().cAzon; !isEditing() && !wanted.isEmpty())
        persons.seek(&Zantovar::zan11, wanted);
}

void EmployeeForm::deactivated()
{
    gridLeft();
    // Uses the same key as the child rows. A person not yet stored leaves the previous `cAzon` in
    // place.
    if (person().isStored())
        m_workspace.state().cAzon = childKey(buffer(), person());
}

void EmployeeForm::closed()
{
    if (m_transferred)
        adviseServiceAfter("Áthelyezés", prompter());
}

void EmployeeForm::print()
{
    const std::optional<Zantovar> stored = findEmployee(db(), person().zan11);
    if (!stored)
        return;
    DocumentChoice chosen;
    ContractTerms terms = startingTerms(db(), *stored, m_workspace.company().employer());
    const DocumentsDialogLinks links{m_filter, [this](const Number& hours) { editPerson().zan53 = hours; }};
    // The dialog fills `chosen` and `terms` by reference. It stores some data at once, even if it
    // is then cancelled, so the reload below comes before `accepted` is tested.
    const bool accepted = EmployeeDocumentsDialog(m_workspace, *stored, chosen, terms, links).exec();
    // What the dialog stored of the person shows in the list, unless the user has changes of his own pending.
    if (!isEditing() && !buffer().isDirty())
        persons.reload();
    if (!accepted || !chosen.choosesAny())
        return;
    printDocuments(chosen, terms);
}

void EmployeeForm::printDocuments(const DocumentChoice& chosen, ContractTerms terms)
{
    // The documents print the person as the form holds him, pending changes such as the daily hours too, with what
    // the dialog has stored.
    Zantovar employee = person();
    if (const std::optional<Zantovar> stored = findEmployee(db(), employee.zan11)) {
        employee.zan74 = stored->zan74;
        employee.zan75 = stored->zan75;
    }
    // `terms` is a copy, so the wording for print does not reach the caller: "abc" becomes ":
    // abc-ig", and an empty text stays empty.
    if (!terms.eddig.isEmpty())
        terms.eddig = ": " + terms.eddig + "-ig";
    const Rulebook rules(m_workspace.company());
    Printing& printing = m_workspace.printing();
    for (const DocumentRun& run : documentRuns(chosen, printing.layouts(), ev())) {
        const PrintOptions options{
            .preview = chosen.lPreview, .summaryOnly = run.summaryOnly, .pageCount = run.pageCount};
        switch (run.document) {
        case Document::Karton: printing.run(run.layout, masterCardData(db(), {employee}), options); break;
        case Document::Ekhojov: {
            // A refused certificate skips only this document: the `break` leaves the switch and
            // the loop goes on with the next run.
            const master::IncomeList list = ekhoCertificate(rules, employee);
            if (!list.refusal.isEmpty()) {
                prompter().inform(list.refusal);
                break;
            }
            ReportData data("calkjov", list.rows);
            data.inherit(documentData(rules, employee, chosen, terms));
            printing.run(run.layout, std::move(data), options);
            break;
        }
        case Document::Jeliv: {
            // The attendance functions take a list, and both must get the same one so that the
            // days belong to the person printed.
            const std::vector<Zantovar> one{employee};
            printing.run(run.layout,
                         attendanceData(one, employeeDays(rules.calendar(), chosen.nJeliv, one), {ev(), chosen.nJeliv}),
                         options);
            break;
        }
        default: printing.run(run.layout, documentData(rules, employee, chosen, terms), options);
        }
    }
}

void printMasterCards(Workspace& workspace)
{
    const Database& db = workspace.db();
    // Reads the table directly, so neither the form's filter nor its pending changes affect these
    // cards.
    const auto everybody = db.from<Zantovar>().orderBy(&Zantovar::zan12, Order::Hungarian).all();
    workspace.printing().run("zantovar", masterCardData(db, everybody));
}

} // namespace zan::employees
