#pragma once

#include "forms/entry/entry_page.h"
#include "payroll/entry/item_amount.h"

namespace zan::entry {

/// The person's payment items of the month, with the editors of the current one under them.
class ItemsPage : public EntryPage {
public:
    ItemsPage(EntryForm& form, Panel& panel);

    RowSource& rows() const override { return m_items; }
    bool mayEdit() const override;
    bool mayDelete() const override { return mayEdit(); }
    bool mayPrint() const { return mayEdit() && !m_items->ber18; }
    /// Null while there is none.
    const Zanber* currentItem() const { return m_items.hasRow() ? &m_items.row() : nullptr; }

    void add() override;
    void remove();
    void print();
    /// Between the monthly and the occasional items.
    void moveItem();

    void focusEditing() override { m_grid.focus(); }
    Verdict checkSave(FollowUp& followUp) override;
    void editEnded(bool saved) override;
    void browsing() override;

private:
    Query<Zanber> listedItems() const;
    void makeColumns();
    void makeTitleRows();
    void makeTimeRows();
    void makeCurrencyRow();
    Input& makePeriodEnd();
    Input& numberBox(Binding binding, const QString& name, const QString& mask);
    Input& cell(Input& input, const QString& heading);

    Zanber& item() { return m_items.edit(); }
    bool isOpen() const;
    Condition ifOpen() const;
    Condition ifEmployee() const;
    void resetPercents();
    void openTitleSettings();
    void showAttendance();

    Rows<Zanber>& m_items;
    Racs& m_grid;
    Number m_performance;
    Number m_overtime;
    WorkedTime m_monthTotal;
    /// The working copy that the save under way stores.
    const Zanber* m_saved = nullptr;
};

} // namespace zan::entry
