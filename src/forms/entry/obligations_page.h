#pragma once

#include "forms/entry/entry_page.h"

namespace zan::entry {

/// The employer's one-sum obligations of the twelve months. The current row goes with the posting month.
class ObligationsPage : public EntryPage {
public:
    ObligationsPage(EntryForm& form, Panel& panel);

    RowSource& rows() const override { return m_months; }
    bool mayEdit() const override { return m_hasColumns; }
    void add() override;
    void focusEditing() override { m_grid.focus(); }
    void subjectChanged() override {}
    void entered() override { showPostingMonth(); }
    void left() override;
    void browsing() override;

    void showPostingMonth();

private:
    void addAmountColumns();
    void showVouchers();

    Rows<Bernap>& m_months;
    Racs& m_grid;
    bool m_hasColumns;
    QStringList m_captions;
};

} // namespace zan::entry
