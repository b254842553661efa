#pragma once

#include "forms/workspace.h"
#include "kit/data_form.h"
#include "rows/zankod.h"
#include "rows/zankodszo.h"

namespace zan::master {

/// The dictionaries and their items. With a key such as "ZAN49; 3" it shows only that dictionary and item.
class DictionaryForm : public DataForm {
public:
    DictionaryForm(Workspace& workspace, const FormArguments& arguments);

    RowSource& editedRows() const override { return m_items; }
    bool mayAdd() const override;
    bool mayEdit() const override;
    bool mayDelete() const override;
    void add() override;
    bool save() override;
    void print() override;
    void showAll() override;

private:
    void buildLists(Panel& panel);
    void narrow(const FormArguments& arguments);
    Verdict checkText();
    bool isInUse(const Zankodszo& item) const;
    void exportTables();

    Verdict checkSave() override;
    Verdict beforeStore() override;
    Verdict afterStore() override;
    void focusEditing() override;

    Workspace& m_workspace;
    Rows<Zankod>& m_dictionaries;
    Rows<Zankodszo>& m_items;
    Racs& m_itemGrid;
    Input& m_text;
    Panel* m_attributes = nullptr;
    std::optional<int> m_onlyItem;
    bool m_preview = true;
    bool m_passFeor = false;
    qint64 m_employeesChanged = 0;
    /// The test reads whole tables, and the grid asks it at every painting.
    mutable QHash<QString, QSet<int>> m_inUse; ///< By dictionary, read again when the list is.
    mutable int m_inUseRevision = -1;
};

} // namespace zan::master
