#pragma once

#include "core/data_table.h"

#include <map>
#include <span>

namespace zan {
class Rulebook;
}

namespace zan::lists {

struct Payslip;

/// One payslip as a line of the payroll sheet. The contributions are net of their reliefs.
struct SheetRow {
    QString azon;
    QString name;
    QString taxId;
    bool hokozi = false;
    Number alap_ber, brutto_ber, szja, nyug_jar, eugy_jar, mv_jarulek, vall_jar, mag_nyug, letiltas, levonasok, epotlek,
        atutalas, kifizetes;
    std::map<int, Number> potlek;  ///< Wage items and allowances, by payment title.
    std::map<int, Number> levonas; ///< By item of LEV11.
    std::map<int, Number> egyeb;   ///< Tax-free items, by payment title.
};

SheetRow sorber(const Rulebook& rules, const Payslip& payslip);

/// The fixed columns, with the name as `zan12`, for the layouts.
DataTable sheetTable(std::span<const SheetRow> rows);
/// Name, tax identifier and net pay.
DataTable netPayTable(std::span<const SheetRow> rows);

} // namespace zan::lists
