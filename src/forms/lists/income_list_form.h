#pragma once

#include "forms/person_list.h"
#include "kit/table_rows.h"
#include "payroll/lists/income_list.h"
#include "payroll/rules/rulebook.h"
#include "rows/zanalk.h"
#include "rows/zantovar.h"

class QComboBox;

namespace zan {
class Workspace;
}

namespace zan::lists {

/// `zanjov`: a person's incomes of the year month by month, the income list and the earnings certificate.
class IncomeListForm : public DataForm {
public:
    explicit IncomeListForm(Workspace& workspace);

private:
    void addChoices(Panel& panel);
    void addCertificate(Panel& panel);
    void addMonthGrid(Panel& panel);

    bool ofContractors() const { return m_group == static_cast<int>(IncomeGroup::Contractors); }
    bool isCertificate() const { return m_kind == static_cast<int>(IncomeKind::Certificate); }
    const PersonList& persons() const { return ofContractors() ? m_contractorList : m_employeeList; }
    PersonList& persons() { return ofContractors() ? m_contractorList : m_employeeList; }
    StoredRows& personRows() const;
    /// In the list's order.
    std::vector<QString> listedPersons() const;
    IncomeChoice choice() const;

    void groupChanged();
    /// A range, a kind or a period: the rows collected so far no longer hold.
    void choiceChanged();
    void collect(const QString& personId);
    void showCurrent();
    bool mayPrint() const;
    void print() override;
    void printCollected();

    void activated() override;
    void deactivated() override;

    Workspace& m_workspace;
    Rulebook m_rules;
    IncomeList m_list;
    int m_group = static_cast<int>(IncomeGroup::Active);
    int m_kind = static_cast<int>(IncomeKind::YearList);
    int m_from = 1;
    int m_to = 12;
    int m_period = 2; ///< "6"
    bool m_detailed = true;
    int m_whom = 2; ///< "Egyedi"
    Rows<Zantovar>& m_employees;
    Rows<Zanalk>& m_contractors;
    PersonList m_employeeList;
    PersonList m_contractorList;
    ValueRows<IncomeRow>& m_months;
    QComboBox* m_reason = nullptr;
};

} // namespace zan::lists
