#pragma once

#include "core/cash_denominations.h"
#include "core/data_table.h"

#include <span>

namespace zan {
struct Berlist;
}

namespace zan::lists {

/// Whether blt192 is the single social-security contribution, and not the pension contribution.
bool isSingleContribution(const Berlist& payslip, int ev);

/// What the payslips of one print come to.
struct PayslipTotals {
    Number fizetos, bruttos, szjalos, szjossz, majars, nyugdjs, egugyjs, mvjars, tsbizos, eujars, kifizos, hokozos,
        atutalos;
    /// Of the month-end payslips only: the others have been paid out already.
    CashDenominations cash;
    int cashPayees = 0;
    int payslips = 0;

    void add(const Berlist& payslip, int ev);
};

struct TotalLine {
    QString name;
    QString label;
    Number PayslipTotals::*amount;
};

std::vector<TotalLine> totalLines(int ev);
/// The totals beside the denominations, for the layout `cimletossz`.
DataTable summaryTable(const PayslipTotals& totals, int ev);

} // namespace zan::lists
