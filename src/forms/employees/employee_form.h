#pragma once

#include "forms/workspace.h"
#include "kit/data_form.h"
#include "payroll/employees/child_rows.h"
#include "payroll/employees/employee_documents.h"
#include "payroll/employees/employee_list.h"

namespace zan {
class Rulebook;
}

namespace zan::employees {

/// The employee master form. A person and the rows of the four child grids are saved or discarded together.
/// The header and the pages are built in files of their own (sections.h).
class EmployeeForm : public DataForm {
public:
    explicit EmployeeForm(Workspace& workspace);

    Workspace& workspace() const { return m_workspace; }
    const Alkalmazo& employer() const { return m_workspace.company().employer(); }
    int ev() const { return m_workspace.company().ev(); }
    /// A new one each time, since other windows may change what it reads.
    Rulebook rules() const;

    const Zantovar& person() const { return persons.row(); }
    Zantovar& editPerson() { return persons.edit(); }
    /// Reads the list again and goes to the person, widening the filter if it hides them.
    void showPerson(const QString& personId);

    /// Asks whether to recompute everybody listed or just the current person, and stores the result.
    void recomputeStored(const QString& question, const std::function<void(Zantovar&)>& change);
    void changeListed(const std::function<void(Zantovar&)>& change);

    /// Whom the list shows.
    const StatusFilter& statusFilter() const { return m_filter; }

    /// Turns to a page and puts the focus into it; false if there is no such page.
    bool enterPage(int index);

    Rows<Zantovar>& persons;
    Rows<Zanpot>& allowances;
    Rows<Berado>& taxAllowances;
    Rows<Zanlevon>& deductions;
    Rows<Zangyer>& dependants;

private:
    template <class Child>
    Rows<Child>& childRows(int Zantovar::*counter);
    void addPersonList(Panel& panel);
    Input& identifierColumn();
    Input& nameColumn();
    void offerEarlierData();
    void addFilterBoxes(Panel& panel);
    void changeStored(const std::vector<RecNo>& employees, const std::function<void(Zantovar&)>& change);
    Verdict checkChildRows();

    void add() override;
    void print() override;
    void printDocuments(const DocumentChoice& chosen, ContractTerms terms);
    void showAll() override;
    void focusEditing() override;
    Verdict checkSave() override;
    Verdict beforeStore() override;
    Verdict afterStore() override;
    void editEnded(bool saved) override;
    void activated() override;
    void deactivated() override;
    void closed() override;

    Workspace& m_workspace;
    StatusFilter m_filter;
    Pages* m_pages = nullptr;
    /// The earlier entry whose data have been offered to the person being added.
    RecNo m_offeredEntry = 0;
    bool m_transferred = false;
};

/// The master cards of all the employees, in name order.
void printMasterCards(Workspace& workspace);

} // namespace zan::employees
