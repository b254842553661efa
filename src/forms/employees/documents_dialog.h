#pragma once

#include "kit/window.h"
#include "payroll/employees/employee_documents.h"
#include "payroll/employees/employee_list.h"
#include "rows/zantovar.h"

#include <functional>

namespace zan {
class Workspace;
}

namespace zan::employees {

/// What the dialog needs of the employee form besides the person.
struct DocumentsDialogLinks {
    StatusFilter filter;                                ///< Whom the form's list shows.
    std::function<void(const Number&)> setDailyHours{}; ///< Changes `zan53` in the form's pending changes.
};

/// `zanvalaszt`, "Lista választás": the documents of an employee, and what the contract and the notices print. It
/// offers the documents whose layouts ship; Cancel (Esc) chooses none. The kind of workplace and the end of a fixed
/// term are stored in the person's row as soon as they are set.
class EmployeeDocumentsDialog : public Window {
public:
    EmployeeDocumentsDialog(Workspace& workspace, const Zantovar& employee, DocumentChoice& chosen,
                            ContractTerms& terms, DocumentsDialogLinks links = {});

private:
    void addChoices(Panel& panel);
    void addTerms(Panel& panel);
    Input& choiceBox(Panel& panel, Document document, const QString& caption);
    bool showsTerms() const;
    void proposeRepresentative();
    void representativeLeft();
    void workplaceChanged();
    void fillAddresses();
    Verdict checkTermEnd();
    void refreshing() override;
    void closed() override;

    Workspace& m_workspace;
    Zantovar m_person; ///< As the dialog last stored or read it.
    DocumentChoice& m_chosen;
    ContractTerms& m_terms;
    DocumentsDialogLinks m_links;
    const int m_ev;
    Number m_dailyHours;
    int m_addressOf = 1; ///< The employer's address (1) or the person's unit (2).
    bool m_sheet = false;
    int m_month = 1;
    bool m_termsShown = false;
};

} // namespace zan::employees
