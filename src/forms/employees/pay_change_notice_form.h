#pragma once

#include "forms/person_narrowing.h"
#include "kit/window.h"
#include "payroll/employees/pay_change_notice.h"

namespace zan {
class Workspace;
}

namespace zan::employees {

/// `ertesites`: prints the notices of a base-pay change for the persons whose last pay change lies in a range.
class PayChangeNoticeForm : public Window {
public:
    explicit PayChangeNoticeForm(Workspace& workspace);

private:
    Number minimumWage() const;
    void proposeRange();
    void print();

    Workspace& m_workspace;
    PersonNarrowing m_narrowing;
    NoticeChoice m_choice;
    bool m_preview = true;
};

} // namespace zan::employees
