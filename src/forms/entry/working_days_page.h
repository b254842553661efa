#pragma once

#include "forms/entry/entry_page.h"
#include "payroll/entry/day_counters.h"

namespace zan::entry {

/// The day counters of the employee's payslip rows. The current row is always that of the subject month.
class WorkingDaysPage : public EntryPage {
public:
    WorkingDaysPage(EntryForm& form, Panel& panel);

    RowSource& rows() const override { return m_payslips; }
    bool mayEdit() const override;
    void add() override { edit(); }
    void edit() override;
    void focusEditing() override { m_grid.focus(); }
    void subjectChanged() override;
    void browsing() override { standOnSubjectMonth(); }

private:
    Input& addCounter(DayCounter counter, const QString& heading, const QString& mask);
    Input& total(DayCounter counter, const QString& name, const QString& label);
    Label& quota(DayCounter counter, const QString& name);
    bool isClosed() const;
    void standOnSubjectMonth();

    Rows<Berlist>& m_payslips;
    Racs& m_grid;
};

} // namespace zan::entry
