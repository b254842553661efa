#pragma once

#include "forms/ownlists/definition_pages.h"
#include "forms/workspace.h"
#include "kit/data_form.h"
#include "kit/table_rows.h"
#include "payroll/ownlists/list_print.h"
#include "payroll/rules/expression_functions.h"

#include <array>

// The lists that users define over the tables of the company: their rows, prints, exports and transfers.
namespace zan::ownlists {

class OwnListsForm : public DataForm {
public:
    static bool mayOpen(Workspace& workspace);
    explicit OwnListsForm(Workspace& workspace);

    void add() override;
    void edit() override;
    void find() override;
    void showAll() override;
    bool save() override;
    void cancel() override;
    void print() override;

private:
    /// The rows of the current definition, read once each time another becomes current.
    void showList();
    void showLinked();
    void printText(const QString& layout, const ReportData& data, int columns, int lines);
    void exportData();
    void writeTransfer();
    void toggleMark();
    bool isMarked(const Zanlst& list) const;
    PrintMode mode() const { return PrintMode(m_mode - 1); }
    Verdict checkSave() override;
    void beginDefinition(int page);
    void showPage(int page);

    Workspace& m_workspace;
    Rows<Zanlst>& m_lists;
    ValueRows<QString>& m_lines;
    ValueRows<QString>& m_linked;
    CompanyScope m_scope;
    DefinitionPages m_definition;
    Pages* m_pages = nullptr;
    std::unique_ptr<OwnList> m_list;
    ListRows m_rows;
    RecNo m_shownList = -1;
    int m_mode = 1;
    /// The marks of the transfer file, by record number.
    std::array<bool, 101> m_marks{};
};

} // namespace zan::ownlists
