/*
 * Declares the window that prints a month's occasional payments: the controls fill m_choice and
 * the int members, choice() combines them, and print() settles, totals and prints from the result.
 */
#pragma once

#include "kit/cimletek.h"
#include "kit/window.h"
#include "payroll/lists/occasional_list.h"

namespace zan {
class Workspace;
}

namespace zan::lists {

/// `zanber2`: prints a month's occasional payments and contractors' fees.
class OccasionalListForm : public Window {
public:
    explicit OccasionalListForm(Workspace& workspace);

private:
    // Starts at 1 to match the option groups, which write the chosen position straight into the
    // int members below.
    enum ListKind { RowList = 1, IndividualList };
    enum MonthKind { PayrollMonth = 1, PostingMonth };

    void addFilters(Panel& panel);
    void addOutput(Panel& panel);
    void addTotals(Panel& panel);
    Options titleLines() const;
    Options currencyLines() const;
    bool asksForWorkDay() const;
    OccasionalChoice choice() const;

    void print();
    void offerPostingMonth();
    void showTotals(const OccasionalTotals& totals);
    void printRows(const Rulebook& rules, const OccasionalChoice& chosen, DataTable rows);

    Workspace& m_workspace;
    OccasionalChoice m_choice;
    int m_group = static_cast<int>(PayeeGroup::Everybody);
    int m_listKind = RowList;
    int m_monthKind = PayrollMonth;
    bool m_filtersTitle = false;
    bool m_preview = true;
    // Set by addFilters(); asksForWorkDay() dereferences it unchecked.
    Combo* m_titles = nullptr;
    OccasionalTotals m_totals;
    Cimletek m_cimletek{*this, "cimletek1"};
};

} // namespace zan::lists
