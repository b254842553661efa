/*
 * Declares a data form that keeps two row sets, employees and payslips, beside a person list, a
 * month number and a set of strings. Deleting is allowed exactly when editing is, since
 * mayDelete() defers to mayEdit().
 */
#pragma once

#include "core/month.h"
#include "forms/person_list.h"
#include "payroll/rules/payslip_slots.h"
#include "rows/zantovar.h"

#include <QSet>

namespace zan {
class Workspace;
}

namespace zan::entry {

/// `zanberj`: shows a month's payslips, corrects their titles and posting month, and deletes them.
class PayslipCorrectionForm : public DataForm {
public:
    explicit PayslipCorrectionForm(Workspace& workspace);

private:
    void addPayTerms(Panel& panel);
    void addSlots(Panel& panel, SlotGroup group);
    void addTotals(Panel& panel);
    void setUpBar();

    Month month() const;
    Query<Zantovar> readEmployees();
    void monthChanged();
    void editWholeRow();

    bool mayEdit() const override;
    bool mayDelete() const override { return mayEdit(); }
    Verdict beforeStore() override;
    void remove() override;
    void print() override;
    void activated() override;
    void deactivated() override;
    bool askAsForm(const QString& question);

    Workspace& m_workspace;
    int m_ho;
    QSet<QString> m_withPayslip;
    // Members are initialised in declaration order, so both row references are bound before m_list
    // is constructed.
    Rows<Zantovar>& m_employees;
    Rows<Berlist>& m_payslip;
    PersonList m_list;
};

} // namespace zan::entry
