#pragma once

#include "kit/window.h"
#include "payroll/employees/leaver_documents.h"

namespace zan {
class Workspace;
}

namespace zan::employees {

/// `kivalaszt`, "Lista választás": the documents due at the end of an employment. Every box writes its choice back at
/// once; Cancel (Esc) chooses none.
class LeaverDocumentsDialog : public Window {
public:
    LeaverDocumentsDialog(Workspace& workspace, LeaverDocuments& chosen);

private:
    void closed() override;

    LeaverDocuments& m_chosen;
};

/// `zanfilter`, "Nyomtatási szűrő": a range of names among the employees with an "M3" return row. OK hands the range
/// back in `szűrő`, for the caller to apply with employeesInNameRange().
class NameRangeDialog : public Window {
public:
    NameRangeDialog(Workspace& workspace, lists::PersonFilter& szuro);

private:
    lists::PersonFilter& m_szuro;
    QString m_from;
    QString m_until;
};

} // namespace zan::employees
