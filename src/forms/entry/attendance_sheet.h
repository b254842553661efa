#pragma once

#include "kit/data_form.h"
#include "payroll/entry/entry_context.h"
#include "rows/bertel.h"

namespace zan::entry {

/// An employee's working days of the month with their hours and shifts. It has no edit mode: closing stores.
class AttendanceSheet : public DataForm {
public:
    AttendanceSheet(const WindowContext& context, const EntryContext& entry);

private:
    Binding hours();
    bool mayClose() override;

    Rows<Bertel>& m_days;
    /// The table cannot tell a day of no hours from one not yet filled in; what was typed here can.
    QSet<RecNo> m_filled;
};

} // namespace zan::entry
