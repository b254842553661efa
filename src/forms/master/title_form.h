/*
 * Edits the payment titles and keeps the parameter row by which their contribution boxes are
 * captioned.
 */
#pragma once

#include "forms/workspace.h"
#include "kit/data_form.h"
#include "payroll/master/payment_titles.h"
#include "rows/zanparm.h"

namespace zan::master {

/// The payment titles with their taxes, contributions and accounts.
class TitleForm : public DataForm {
public:
    TitleForm(Workspace& workspace, const FormArguments& arguments);

    void add() override;
    void print() override;

private:
    void addTaxation(Panel& panel);
    void addRubricsAndAccounts(Panel& panel);
    void addCharges(Panel& panel);
    Input& chargeBox(const Charge& charge);
    Combo& rubricList(ColumnRef column, const QString& table);
    void loadParameters();
    bool isInUse(const Berjogcm& title);
    void copy();

    // Runs before the edited titles are written, over the whole buffer.
    Verdict beforeStore() override { return completeTitles(buffer()); }
    void focusEditing() override { m_grid.edit(m_name); }
    void refreshing() override;
    void activated() override;

    Workspace& m_workspace;
    Rows<Berjogcm>& m_titles;
    Racs& m_grid;
    Input& m_name;
    // The parameter row for m_halfYear; the rate check and the box captions read it.
    Zanparm m_par;
    // 1 stands for January, 2 for July.
    int m_halfYear = 1;
    // Filled while the form is built and walked at each refresh.
    std::vector<std::pair<IgenNem*, Charge>> m_chargeBoxes;
    QSet<int> m_inUse; ///< Read again when the list is.
    // Starts at -1 to stand for a list not yet read.
    int m_inUseRevision = -1;
};

} // namespace zan::master
