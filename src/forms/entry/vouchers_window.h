#pragma once

#include "kit/data_form.h"
#include "payroll/entry/entry_context.h"
#include "rows/beregyeb.h"

#include <QLockFile>

namespace zan::entry {

/// The vouchers of one month's obligations. It has no edit mode: closing stores.
class VouchersWindow : public DataForm {
public:
    /// Throws while another user has the vouchers open.
    VouchersWindow(const WindowContext& context, const EntryContext& entry, Month month);

    /// Asked afresh.
    bool isMonthClosed() const;

private:
    Input& addColumn(Binding binding, const QString& heading);
    bool dropBlankOrRefuse();

    bool beginEditing() override { return true; }
    void gridLeft() override {}
    Verdict beforeStore() override;
    bool mayClose() override;

    Month m_month;
    QLockFile m_lock;
    Rows<Beregyeb>& m_vouchers;
    Racs& m_grid;
};

} // namespace zan::entry
