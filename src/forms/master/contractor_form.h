/*
 * Declares the contractor form and the function that prints all the cards. The constructor builds
 * the panels through the add methods, which bind inputs to the columns of the current row; the
 * base class then calls the overrides around editing, storing and activation.
 */
#pragma once

#include "forms/workspace.h"
#include "kit/data_form.h"
#include "rows/zanalk.h"

#include <QSet>

namespace zan::master {

struct ContractorPrint;

/// The contractors and occasional payees. With a filter it shows an employee's further relationship.
class ContractorForm : public DataForm {
public:
    ContractorForm(Workspace& workspace, const FormArguments& arguments);

    void print() override;

private:
    void addList(Panel& panel);
    void addPersonalData(Panel& panel);
    void addWork(Panel& panel);
    void addTaxation(Panel& panel);
    void addPension(Panel& panel);
    void addTransfer(Panel& panel);
    Combo& payeeList(ColumnRef column, bool funds);
    Input& capitalisedField(ColumnRef column);

    // The callback is run with the store, for a row that must be kept together with the period.
    bool storePeriod(const Zanalk& contractor, const std::function<void()>& alongside = {});
    void printIncomeList(const Zanalk& contractor, const ContractorPrint& chosen);
    void readEmployeeIds();
    void switchView();
    void moveCurrent();
    void copyElsewhere();

    Verdict checkSave() override;
    bool confirmRemove() override;
    Verdict beforeStore() override;
    Verdict afterStore() override;
    void focusEditing() override;
    void editEnded(bool saved) override;
    void activated() override;
    void deactivated() override;
    void closed() override;

    const Zanalk& person() const { return m_persons.row(); }

    Workspace& m_workspace;
    const int m_year;
    const bool m_modal;
    // Set by a filter in the arguments. It switches off the employee filter and the exchange of
    // the chosen identifier with the workspace.
    const bool m_narrowed;
    // Stands before the grid because members are initialised in the order of declaration, and the
    // grid is built on these rows.
    Rows<Zanalk>& m_persons;
    Racs& m_grid;
    Input& m_identifier;
    Input& m_name;
    Input& m_taxId;
    // Identifiers of the employees, filled whenever the rows are loaded.
    QSet<QString> m_employeeIds;
    // Which side of the employee filter is shown; switchView turns it over.
    bool m_showsEmployees = false;
    bool m_moved = false;
};

/// The master card of every contractor.
void printContractorCards(Workspace& workspace);

} // namespace zan::master
