#pragma once

#include "kit/window.h"
#include "rows/zantovar.h"

namespace zan {
class Workspace;
}

namespace zan::employees {

/// What the employee form's print run prints of its person.
struct EmployeeDocuments {
    bool lKarton = false;
    int nJeliv = 0; ///< The month of the attendance sheet; 0 for none.
    bool lPreview = true;
    Date datum; ///< Printed on the documents.

    bool choosesAny() const { return lKarton || nJeliv > 0; }
};

/// `zanvalaszt`, "Lista választás": the documents of an employee. It offers those whose layouts ship; Cancel (Esc)
/// chooses none.
class EmployeeDocumentsDialog : public Window {
public:
    EmployeeDocumentsDialog(Workspace& workspace, const Zantovar& employee, EmployeeDocuments& chosen);

private:
    void closed() override;

    EmployeeDocuments& m_chosen;
    bool m_sheet = false;
    int m_month = 1;
};

} // namespace zan::employees
