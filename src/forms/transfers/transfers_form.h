/*
 * Declares a window whose fields hold the user's choices of month, payee, title and list kind as
 * state shared between its methods. The rules and the exporting flag are not kept there but travel
 * as arguments. Fund rows pass between the fund methods as vectors, some open to change in place
 * and some returned anew.
 */
#pragma once

#include "kit/window.h"
#include "payroll/returns/export_desk.h"
#include "payroll/transfers/contract_transfers.h"
#include "payroll/transfers/employee_transfers.h"
#include "payroll/transfers/pension_fund.h"
#include "report/report_data.h"

namespace zan {
// Names are enough here because the class below uses such types only through pointers and
// references; code that calls into them must include their headers.
class Combo;
class OptionGroup;
class Button;
class Rulebook;
class Workspace;
template <class T>
class ValueRows;
} // namespace zan

namespace zan::transfers {

/// `zanatut`: the month's transfer lists and bank files.
class TransfersForm : public Window {
public:
    explicit TransfersForm(Workspace& workspace);

    // Counting starts at 1, so Registration is 4, the "kind four" of the captions and tips below,
    // and 0 is no kind.
    enum ListKind { Employees = 1, Contracts, Insurances, Registration };

private:
    void addFilters(Panel& panel);
    void addOutput(Panel& panel);
    Options payeeLines() const;
    Options deductionLines() const;
    Options titleLines() const;
    QString kindFourCaption(bool cooperative) const;
    QString yearDigits() const;
    /// The first word of list kind 4's caption: the return that it makes.
    QString returnCode() const;
    QString definitionOf(const QString& code) const;
    bool offersCooperativeReturn() const;
    void swapReturn();
    void showKindFourTip();
    returns::ExportDesk exportDesk() const;
    void registration(const Rulebook& rules, bool exporting);
    void writeRegistrationFile(const Rulebook& rules, const DataTable& rows);

    bool isFundMode() const;
    bool isFundReturnMode() const;
    QString printTip() const;
    void payeeChosen();
    void kindChanged();
    void showFolder(const QString& folder, const QString& pattern);
    void fileClicked();

    EmployeeChoice employeeChoice() const;
    void run(bool exporting);
    void employeesRoad(const Rulebook& rules, bool exporting);
    void contractsRoad(const Rulebook& rules, bool exporting);
    /// Reviews the items, prints them when asked, and writes the file when the user agrees.
    void reviewAndWrite(const Rulebook& rules, std::vector<TransferItem> items, BankLayout bank, bool list,
                        bool askFirst, const QString& listLayout, const DataTable& rows = {});
    void fundRoad(const Rulebook& rules, const EmployeeChoice& choice, const EmployeeSelection& selection,
                  bool exporting);
    // Takes the caller's vector by reference, as correctFundRows does, so the caller's own rows
    // can change.
    void strikeFundRows(std::vector<FundRow>& rows);
    /// The correction window: gives the correction table of the rows not struck, without the owner's, in TAJ order.
    DataTable correctFundRows(const Rulebook& rules, std::vector<FundRow>& rows);
    // Works on its own copy of the rows, so the caller must use the returned vector; the one
    // passed in stays as it was.
    std::vector<FundRow> fillOtherMonths(const Rulebook& rules, std::vector<FundRow> rows);
    void fundSummary(const Rulebook& rules, const std::vector<FundRow>& rows, const Zanatut& fund);
    QString layoutOfYear(const Rulebook& rules, const QString& layout) const;
    void feeList(const Rulebook& rules, bool exporting);
    void noBankFile(const Rulebook& rules);
    void print(const QString& layout, ReportData data);

    // Held by reference, so the workspace must outlive the form.
    Workspace& m_workspace;
    FundKinds m_fund;
    int m_month = 1;
    bool m_byPayee = false;
    QString m_payee;
    bool m_byTitle = false;
    int m_title = 1;
    int m_identifier = 0;
    int m_employeesSupplement = 1;
    int m_employersSupplement = 1;
    int m_returnType = 1;
    bool m_otherMonths = false;
    // A Value, unlike the bool flags around it, so it can also be null and needs converting before
    // use as a condition.
    Value m_midMonth = false;
    int m_contractTitle = 1;
    bool m_perPage = false;
    bool m_preview = true;
    // Kept as a plain int holding a ListKind number; it starts at 1, the employees' list.
    int m_kind = Employees;
    QString m_folder;
    QString m_target;
    QString m_kindFour;
    // These control pointers are null until the controls exist, so nothing may follow them before
    // that.
    OptionGroup* m_kinds = nullptr;
    Button* m_print = nullptr;
    ValueRows<QString>* m_files = nullptr;
};

} // namespace zan::transfers
