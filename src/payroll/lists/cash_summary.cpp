/*
 * Sets captioned totals beside a cash breakdown in one table, with a row for each denomination and
 * a last one for the cash sum. The piles alone fix the number of rows, so the totals may outnumber
 * them by one at most.
 */
#include "payroll/lists/cash_summary.h"

#include "core/text.h"

namespace zan::lists {
namespace {

QString figure(const Number& amount)
{
    // Ten characters are a minimum: a longer figure is kept whole, not cut.
    return round(amount).toString().rightJustified(10);
}

} // namespace

DataTable cashSummary(const std::vector<CaptionedTotal>& totals, const CashDenominations& cash)
{
    DataTable table{{{"azon", FieldType::Text, 11},
                     {"jogcimnev1", FieldType::Text, 33},
                     {"osszeg1", FieldType::Text, 12},
                     {"alahuzas1", FieldType::Logical, 1},
                     {"jogcimnev2", FieldType::Text, 33},
                     {"osszeg2", FieldType::Text, 12},
                     {"alahuzas2", FieldType::Logical, 1}}};
    const auto& piles = cash.piles();
    // The extra pass is the sum row, where `piles[row]` would lie past the end; hence the choice
    // by `isSum` below.
    for (std::size_t row = 0; row <= piles.size(); ++row) {
        table.addRow();
        table.at(row, "azon") = zeroPadded(static_cast<qint64>(row) + 1, 2);
        if (row < totals.size()) {
            table.at(row, "jogcimnev1") = totals[row].caption;
            table.at(row, "osszeg1") = figure(totals[row].amount);
        }
        const bool isSum = row == piles.size();
        table.at(row, "jogcimnev2") = isSum ? QString(CashDenominations::totalLabel) : figure(piles[row].denomination);
        table.at(row, "osszeg2") = figure(isSum ? cash.total() : Number(piles[row].count));
    }
    return table;
}

} // namespace zan::lists
