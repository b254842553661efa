#pragma once

#include "forms/entry/entry_page.h"
#include "forms/month_spinners.h"
#include "forms/person_list.h"

namespace zan::entry {

class ItemsPage;
class WorkingDaysPage;
class ObligationsPage;

/// The monthly entry: the months, the two switches and the persons, around the pages that show one person's month.
class EntryForm : public DataForm {
public:
    explicit EntryForm(Workspace& workspace);
    ~EntryForm() override;

    static bool mayOpen(Workspace& workspace);

    // For the pages

    Workspace& workspace() const { return m_workspace; }
    /// With a blank person while the list has no current one.
    EntryContext entry();
    WorkMonths& months() { return m_months; }
    bool listsEmployees() const { return m_personKind == Employees; }
    bool listsMonthlyItems() const { return m_itemKind == MonthlyItems; }
    bool hasPerson() const { return mainRows().hasRow(); }

    void listItems(bool monthly);
    /// As if the user had chosen this subject month.
    void chooseMonth(int month);
    /// Shows the same person in another month, leaving the list of persons as it is.
    void followMonth(int month);
    void turnToItems();
    using DataForm::confirmRemove;
    using DataForm::enterEditMode;

    // The button bar

    RowSource& editedRows() const override { return page().rows(); }
    bool mayAdd() const override;
    bool mayEdit() const override { return page().mayEdit(); }
    bool mayDelete() const override { return page().mayDelete(); }
    void add() override { page().add(); }
    void edit() override { page().edit(); }
    void remove() override;
    void print() override;

private:
    enum { Employees = 1, Contractors };
    enum { MonthlyItems = 1, OccasionalItems };

    void makePersonLists();
    void makeSwitches(Panel& panel);
    void makePages(Panel& panel);
    template <class Page>
    Page& addPage(const QString& title, bool forEmployees);
    void setUpBar();
    bool offersRegistration();
    void exportRegistration();

    EntryPage& page() const { return *m_pages[m_pageInFront]; }
    bool showsItems() const { return m_pageInFront == 0; }
    PersonList& persons() { return listsEmployees() ? m_employeeList : m_contractorList; }
    Query<Zanalk> contractorsToList();

    void personKindChanged();
    void itemKindChanged();
    void monthChosen();
    void pageTurned();
    void showSubject();

    Verdict checkSave() override;
    Verdict beforeStore() override;
    Verdict adoptStored() override;
    void editEnded(bool saved) override;
    void focusEditing() override { page().focusEditing(); }
    void refreshing() override;
    void returned() override;
    void opened() override { activated(); }
    void activated() override;
    void deactivated() override;

    Workspace& m_workspace;
    Rulebook m_rules;
    qint64 m_rulesReadAt;
    WorkMonths m_months;
    /// The month whose employees are listed: the one that the user chose last.
    int m_listMonth = m_months.ho;
    int m_personKind = Employees;
    int m_itemKind = MonthlyItems;
    /// The person and the month that the pages show.
    std::pair<QString, int> m_subject;
    QSet<QString> m_employeeIds;
    FollowUp m_followUp;

    Rows<Zantovar>& m_employees;
    Rows<Zanalk>& m_contractors;
    PersonList m_employeeList;
    PersonList m_contractorList;
    MonthSpinners m_spinners;
    Pages* m_tabs = nullptr;
    std::vector<std::unique_ptr<EntryPage>> m_pages;
    int m_pageInFront = 0;
    ItemsPage* m_items = nullptr;
    WorkingDaysPage* m_workingDays = nullptr;
    ObligationsPage* m_obligations = nullptr;
    /// The form of the commissions' registration, fixed at opening; empty when none ships.
    QString m_registrationCode;
};

} // namespace zan::entry
