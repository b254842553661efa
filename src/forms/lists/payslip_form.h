#pragma once

#include "forms/lists/payslip_pdfs.h"
#include "forms/workspace.h"
#include "kit/cimletek.h"
#include "payroll/lists/payslip_selection.h"
#include "payroll/lists/payslip_totals.h"
#include "payroll/lists/sorber.h"
#include "rows/zanparm.h"

class QComboBox;

namespace zan::lists {

/// Prints a month's payslips, as one sheet or one by one, and shows what they come to.
class PayslipForm : public Window {
public:
    explicit PayslipForm(Workspace& workspace);

private:
    // payslip_form_layout.cpp
    void addMonth(Panel& panel);
    void addFilters(Panel& panel);
    void addListOptions(Panel& panel);
    void addPdfOptions(Panel& panel);
    void addDeclaration(Panel& panel);
    void addTotals(Panel& panel);
    Input& dictionaryBox(const QString& name, int& item, const QString& dictionary);

    void returned() override;

    int ev() const { return m_workspace.company().ev(); }
    Month month() const { return {ev(), m_ho}; }
    bool isSheet() const { return m_listKind == Sheet; }
    bool offersPdfs() const;
    bool writesPdfs() const { return offersPdfs() && m_separatePdfs; }
    Sending sending() const;
    bool isMailing() const { return writesPdfs() && sending() == Sending::Email; }
    PayslipMonth payslipMonth() const;
    PersonFilter personFilter() const;

    void selectionChanged();
    void midMonthChosen();
    void rebuildNames();
    void storeSettings();

    /// Empty, after a warning, if nobody is selected.
    std::vector<Payslip> select();
    void showTotals(const std::vector<Payslip>& payslips);
    void showTotals(const PayslipTotals& totals);
    std::vector<SheetRow> sheetRows();
    void switchToLayouts();
    void printSheet();
    void exportSheet();
    void printPayslips();
    void writePdfs(const std::vector<Payslip>& payslips, const PayslipPrint& print);

    // The option groups count from 1.
    enum { BySubject = 1, ByPosting };
    enum { MonthEnd = 1, MidMonth };
    enum { Sheet = 1, Individual };
    enum { Portrait = 1, Landscape };
    enum { OwnAddress = 1, CentralAddress };

    Workspace& m_workspace;
    Zanparm m_settings;

    int m_ho;
    int m_monthKind = BySubject;
    bool m_byTime = false;
    int m_time = MonthEnd;
    std::optional<QSet<QString>> m_notStruckOut;
    bool m_hasPayslips = false;

    bool m_byKind = false;
    PersonFilter m_chosen; ///< What the boxes show, whether they are switched on or not.
    Input* m_byName = nullptr;
    Options m_names;

    int m_listKind = Sheet;
    int m_orientation = Portrait;
    bool m_withYear = true;
    QComboBox* m_declaration = nullptr; ///< Null in the years that need none.
    bool m_separatePdfs = false;
    Input* m_send = nullptr;
    int m_pdfKey = 0;
    int m_recipient = OwnAddress;

    PayslipTotals m_totals;
    Cimletek m_cimletek{*this, "Cimletek1"};
};

} // namespace zan::lists
