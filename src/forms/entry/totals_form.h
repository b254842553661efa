/*
 * Declares a form with two person lists and two sets of monthly totals. m_personKind and m_page
 * choose which list and which totals are active, and the other methods go through persons() and
 * editedRows() to reach them.
 */
#pragma once

#include "forms/person_list.h"
#include "payroll/entry/month_totals.h"
#include "rows/zanalk.h"
#include "rows/zantovar.h"

namespace zan {
class Workspace;
}

namespace zan::entry {

/// `berrogz`: the totals of one person's month, from the payroll or from occasional payments, to be corrected by hand.
class TotalsForm : public DataForm {
public:
    explicit TotalsForm(Workspace& workspace);

private:
    template <class R>
    Rows<R>& totalsRows();
    void addPage(Panel& page, StoredRows& totals, const std::vector<TotalsField>& fields);

    const PersonList& persons() const { return m_personKind == Employees ? m_employeeList : m_contractorList; }
    void personKindChanged();
    void readTotals();

    RowSource& editedRows() const override;
    bool mayEdit() const override { return mainRows().hasRow(); }
    // Payroll totals can be edited but not deleted from here.
    bool mayDelete() const override { return m_page == Occasional && m_occasional.hasRow(); }
    void edit() override;
    void focusEditing() override;
    Verdict beforeStore() override;
    void activated() override;
    void deactivated() override;

    // The values follow the order of the captions given to options(), counted from 1.
    enum { Employees = 1, Contractors };
    enum { Payroll = 1, Occasional };

    Workspace& m_workspace;
    int m_ho;
    int m_personKind = Employees;
    int m_page = Payroll;
    Rows<Zantovar>& m_employees;
    Rows<Zanalk>& m_contractors;
    Rows<Berall>& m_payroll;
    Rows<Beralk>& m_occasional;
    // The lists are built from the row references above, so they have to stay declared after them.
    PersonList m_employeeList;
    PersonList m_contractorList;
};

} // namespace zan::entry
