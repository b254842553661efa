/*
 * Runs the monthly entry window: employees or contractors on the left, and on the right the
 * switches and the pages that show one person in one month. Changes of person or month lead to
 * showSubject(), which tells the pages only if that pair really differs. Adding, editing and the
 * check before saving go to the page in front, and the other tabs are disabled during an edit. The
 * month of the list, m_listMonth, is kept apart from the month being worked in, m_months.ho.
 */
#include "forms/entry/entry_form.h"

#include "forms/entry/items_page.h"
#include "forms/entry/obligations_page.h"
#include "forms/entry/periods_page.h"
#include "forms/entry/working_days_page.h"
#include "forms/workspace.h"
#include "payroll/entry/commission_registration.h"
#include "payroll/entry/item_fields.h"
#include "payroll/returns/abev_export.h"
#include "payroll/returns/walked_rows.h"
#include "payroll/rules/expression_functions.h"
#include "payroll/rules/open_months.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/unpaid_days.h"

namespace zan::entry {

// Members are initialised in the header's order, which matters here: m_months comes before
// m_listMonth, which starts from its ho, and m_personKind and m_employeeIds come before the row
// sources, whose queries use them.
EntryForm::EntryForm(Workspace& workspace)
    : DataForm(workspace.windowContext(), workspace.db(), "zanber",
               "Tárgyhavi kifizetés és munkanap felhasználás rögzítése"),
      m_workspace(workspace),
      m_rules(workspace.company()),
      m_rulesReadAt(db().changeStamp()),
      m_months(db(), workspace.ho()),
      m_employees(rows<Zantovar>([this] { return db().from<Zantovar>().orderBy(&Zantovar::zan12, Order::Hungarian); })),
      m_contractors(rows<Zanalk>([this] { return contractorsToList(); })),
      m_employeeList(*this, "employees", m_employees, &Zantovar::zan11, &Zantovar::zan12),
      m_contractorList(*this, "contractors", m_contractors, &Zanalk::alk11, &Zanalk::alk12),
      m_spinners(*this, workspace, m_months)
{
    setPreferredSize(1280, 560);
    makePersonLists();
    m_spinners.spBer12.browsingOnly().onChange([this] { monthChosen(); });
    // m_obligations is still null at this point. The handler counts on makePages() having run
    // before the spinner can change.
    m_spinners.spBer10.browsingOnly().onChange([this] { m_obligations->showPostingMonth(); });

    auto [left, right] = body().split(3, 8);
    left.row(m_spinners.spBer12, m_spinners.spBer10);
    left.fill(m_employeeList.grid()).fill(m_contractorList.grid());
    makeSwitches(right);
    makePages(right);
    setUpBar();
}

EntryForm::~EntryForm() = default;

bool EntryForm::mayOpen(Workspace& workspace)
{
    // With month 12 as the first open one the form may still open; a result of 13 means that the
    // whole year is closed.
    if (firstOpenMonth(workspace.db()) <= 12)
        return true;
    workspace.prompter().inform("A 12.hónap már le van zárva, rögzítés csak nyitott hónapra lehetséges!");
    return false;
}

void EntryForm::makePersonLists()
{
    m_employees.listing(&Zantovar::zan11, &Zantovar::zan12, &Zantovar::zan43, &Zantovar::zan44, &Zantovar::zan46,
                        &Zantovar::zan65, &Zantovar::zan66, &Zantovar::zan132, &Zantovar::zan133);
    // The filter goes by m_listMonth, not m_months.ho, which is why followMonth() can show another
    // month without changing who is listed.
    m_employees.filter([this](const Zantovar& employee) {
        // Moving an item turns the switch in edit mode, and that must not take its person away.
        return !listsMonthlyItems() || isListed(employee, m_rules.month(m_listMonth))
               || (isEditing() && employee.zan11 == m_subject.first);
    });
    m_contractors.listing(&Zanalk::alk11, &Zanalk::alk12);
    m_contractors.filter([this](const Zanalk& contractor) { return !m_employeeIds.contains(contractor.alk11); });

    m_employees.onMove([this] { showSubject(); });
    m_contractors.onMove([this] { showSubject(); });
    m_employeeList.grid().visibleIf([this] { return listsEmployees(); });
    m_contractorList.grid().visibleIf([this] { return !listsEmployees(); });
    m_employeeList.takeOverBar();
}

/// Nobody, while the list is out of sight.
Query<Zanalk> EntryForm::contractorsToList()
{
    // The query also refills m_employeeIds, by which the contractors' filter drops everyone who is
    // an employee too. The set therefore has to be complete before the rows are filtered.
    m_employeeIds.clear();
    if (listsEmployees())
        return db().from<Zanalk>().whereOneOf(&Zanalk::alk11, {});
    for (const Value& id : db().from<Zantovar>().values(&Zantovar::zan11))
        m_employeeIds.insert(id.text());
    return db().from<Zanalk>().orderBy(&Zanalk::alk12, Order::Hungarian);
}

void EntryForm::makeSwitches(Panel& panel)
{
    Input& persons = options(variable("optÁllandó", m_personKind), {"Főállású", "Megbízott"});
    persons.browsingOnly().onChange([this] { personKindChanged(); });

    OptionGroup& items = options(variable("optHavi", m_itemKind), {"Havi bértétel", "Eseti kifizetés"});
    const auto employees = [this] { return listsEmployees(); };
    items.optionEnabledIf(MonthlyItems, employees).browsingOnly().enabledIf(employees);
    items.onChange([this] { itemKindChanged(); });

    Button& move = button("cmdMove", "Áthelyez", [this] { m_items->moveItem(); });
    move.small().key(QKeySequence("F6")).tip("A tétel áthelyezése a havi és az eseti kifizetések között (F6)");
    move.enabledIf([this] { return isEditing() && showsItems() && listsEmployees(); });
    items.onDoubleClick([&move] { move.press(); });
    panel.row(persons, gap, items, move);
}

template <class Page>
Page& EntryForm::addPage(const QString& title, bool forEmployees)
{
    // A save is checked by the page in front, so edit mode stays on it.
    Panel& panel = m_tabs->add(title).enabledIf([this, forEmployees, index = int(m_pages.size())] {
        // The index is taken before the page joins m_pages, so it equals the position that the
        // page is about to get. Tabs and m_pages must grow in step, as m_pageInFront indexes both.
        return isEditing() ? index == m_pageInFront : !forEmployees || listsEmployees();
    });
    // The page is constructed before it is in m_pages, so its constructor cannot reach itself
    // through the form's page().
    return static_cast<Page&>(*m_pages.emplace_back(std::make_unique<Page>(*this, panel)));
}

void EntryForm::makePages(Panel& panel)
{
    m_tabs = &panel.pages().onChange([this] { pageTurned(); });
    // The items page has to be added first, because showsItems() tests for index 0. The
    // obligations page is at 4 with the leaves page and at 3 without it, so it is known by
    // pointer.
    m_items = &addPage<ItemsPage>("Bértételek", false);
    m_workingDays = &addPage<WorkingDaysPage>("Munkanap felhasználás", true);
    addPage<AbsencesPage>("Távollétek", true);
    if (db().has<Zanszab>())
        addPage<LeavesPage>("Szabadságok", true);
    m_obligations = &addPage<ObligationsPage>("Egyéb kötelezettségek", false);
}

void EntryForm::setUpBar()
{
    picbtns().cmdPrint.enabledIf([this] { return !isEditing() && showsItems() && m_items->mayPrint(); });
    m_registrationCode = commissionFormCode(m_workspace.installation(), m_rules.ev());
    if (!m_registrationCode.isEmpty()) {
        picbtns()
            .addButton("cmdAbev", {}, [this] { exportRegistration(); })
            .icon("document-export")
            .small()
            .tip(m_registrationCode + " adatexport ABEV-nek")
            .visibleIf([this] { return offersRegistration(); });
    }
}

bool EntryForm::offersRegistration()
{
    if (!db().has(&Zanalk::alk28) || !db().has(&Zanber::ber45) || !db().has(&Berjogcm::jog34))
        return false;
    // entry() comes last in the condition, so it is called only while contractors are listed and
    // the context holds a contractor.
    if (isEditing() || !showsItems() || listsEmployees() || !isInsuredCommission(entry()))
        return false;
    const Zanber* item = m_items->currentItem();
    const Berjogcm* title = item ? m_rules.titles().find(item->ber27) : nullptr;
    return title && title->jog34 && hasDateToReport(*item);
}

void EntryForm::exportRegistration()
{
    const Zanber* current = m_items->currentItem();
    const std::optional<Zanalk> person = findContractor(db(), m_contractors->alk11);
    if (!current || !person)
        return;
    // Copied, so that the export and the marking below work on this item whatever becomes of the
    // page's current row.
    const Zanber item = *current;
    const DataTable registration = bejelent(m_rules, *person, item);
    if (registration.rows.empty()) {
        prompter().warn("Nincsenek feladható adatok!");
        return;
    }
    CompanyScope scope(m_workspace.company(), m_workspace.clock(), m_months.ho);
    scope.set("zan138", employerOwnTaxId(db(), m_workspace.company().employer().fnev));
    const returns::RowList rows("bejelent", registration);
    returns::abev_export({m_workspace.company(), scope, prompter(), m_workspace.exportDesk()},
                         "reports\\" + m_registrationCode + "_mezodef", {&rows});
    // The question comes first in the condition, so it is put even if ber45 is already set. Only a
    // yes for an item without it marks the start as reported, and the reload then shows that.
    if (prompter().confirm(commissionConfirmation(item), Answer::No) && !item.ber45) {
        markStartReported(db(), item);
        m_items->rows().reload();
    }
}

// Fills in just one of employee and contractor. It points at the list's current row, so a fresh
// context is needed after the list has moved.
EntryContext EntryForm::entry()
{
    EntryContext entry{m_rules, buffer(), prompter(), m_months};
    if (listsEmployees())
        entry.employee = &m_employees.row();
    else
        entry.contractor = &m_contractors.row();
    return entry;
}

void EntryForm::personKindChanged()
{
    const RefreshLater once(*this);
    persons().takeOverBar();
    // Contractors have no monthly items. Switching to occasional ones also turns to the items
    // page, through itemKindChanged(), and so leaves any page meant for employees only.
    if (!listsEmployees())
        listItems(false);
    m_contractors.reload();
    showSubject();
}

void EntryForm::listItems(bool monthly)
{
    m_itemKind = monthly ? MonthlyItems : OccasionalItems;
    itemKindChanged();
}

void EntryForm::itemKindChanged()
{
    const RefreshLater once(*this);
    if (!listsMonthlyItems())
        turnToItems();
    m_employees.refilter();
    m_items->rows().reload();
}

void EntryForm::chooseMonth(int month)
{
    m_spinners.spBer12.setValue(month);
    monthChosen();
}

void EntryForm::monthChosen()
{
    const RefreshLater once(*this);
    // The person is noted before refilter(), which may move the list to somebody else. If someone
    // listed in month 2 is missing in month 3, choosing 3 leaves nobody selected.
    const QString before = m_employeeList.personId();
    m_listMonth = m_months.ho;
    m_employees.refilter();
    // Nobody else slips into the place of a person who is not listed in this month.
    if (!before.isEmpty() && m_employeeList.personId() != before)
        m_employees.deselect();
    showSubject();
    m_obligations->showPostingMonth();
}

void EntryForm::followMonth(int month)
{
    // m_listMonth is left alone: with month 5 chosen, following to 3 shows the person's March
    // while the list remains that of May.
    m_months.follow(month);
    m_workspace.state().ho = month;
    showSubject();
}

void EntryForm::showSubject()
{
    const std::pair subject(persons().personId(), m_months.ho);
    // The new subject is stored before the pages are told, so a nested call for the same person
    // and month returns at once.
    if (std::exchange(m_subject, subject) == subject)
        return;
    const RefreshLater once(*this);
    for (const auto& page : m_pages)
        page->subjectChanged();
}

void EntryForm::turnToItems()
{
    m_tabs->setCurrent(m_items->panel());
}

void EntryForm::pageTurned()
{
    // page() goes by m_pageInFront, so the old page must be told before the index changes and the
    // new one after it.
    page().left();
    m_pageInFront = m_tabs->current();
    page().entered();
}

bool EntryForm::mayAdd() const
{
    return hasPerson() && (&page() != m_obligations || !db().has<Zanszab>());
}

void EntryForm::remove()
{
    showsItems() ? m_items->remove() : DataForm::remove();
}

void EntryForm::print()
{
    m_items->print();
    reloadAll();
}

Verdict EntryForm::checkSave()
{
    // Cleared first, and set again only after the page has passed the check, so a refused save
    // leaves no follow-up behind for the next one.
    m_followUp = {};
    FollowUp followUp;
    if (Verdict refusal = page().checkSave(followUp))
        return refusal;
    m_followUp = followUp;
    return {};
}

Verdict EntryForm::beforeStore()
{
    // exchange() empties the member before the follow-up runs, so it runs once per check. It
    // precedes the closed-month check, which then also sees whatever the follow-up put into the
    // buffer.
    if (m_followUp && isEditing()) {
        if (Verdict refusal = std::exchange(m_followUp, {})())
            return refusal;
    }
    if (Verdict refusal = checkClosedMonths(buffer(), m_months))
        return refusal;
    keepEnteredUnpaidDays(buffer());
    return {};
}

Verdict EntryForm::adoptStored()
{
    if (!listsEmployees())
        return {};
    // The grid then shows the stored row that took the typed counters, not the one that was dropped for it.
    Verdict refusal = adoptStoredPayslips(entry());
    // The page is told directly, because showSubject() would do nothing for an unchanged person
    // and month.
    if (refusal)
        m_workingDays->subjectChanged();
    return refusal;
}

void EntryForm::editEnded(bool saved)
{
    const RefreshLater once(*this);
    page().editEnded(saved);
    // A day's work would otherwise pile up in the buffer, to be read again at every move.
    buffer().clear();
    // The filter's exception for the edited person ends with the edit, so the list has to be
    // filtered again.
    m_employees.refilter();
}

void EntryForm::refreshing()
{
    if (isEditing())
        return;
    // The rules and months are read again only if the database's change stamp has moved since the
    // last look, which keeps ordinary refreshes cheap.
    if (const qint64 stamp = db().changeStamp(); std::exchange(m_rulesReadAt, stamp) != stamp) {
        m_rules.refresh();
        m_months.catchUp(db());
    }
    for (const auto& page : m_pages)
        page->browsing();
}

void EntryForm::returned()
{
    // A title's settings can be opened, and changed, in the middle of an edit.
    if (isEditing())
        m_rules.refresh();
    DataForm::returned();
}

void EntryForm::activated()
{
    // Also runs at opening, through opened(). The current person is taken from the workspace's
    // shared state here and put back there by deactivated().
    persons().pickUp(m_workspace.state());
}

void EntryForm::deactivated()
{
    persons().handOn(m_workspace.state());
}

} // namespace zan::entry
