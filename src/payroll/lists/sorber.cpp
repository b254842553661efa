/*
 * Turns a payslip into a row of the payroll sheet, and rows into tables. The function sorber first
 * fills the row from the payslip's own columns, then lets the deduction slots replace or extend
 * them, and last takes off what the tax-free slots show as taken over by the employer. That order
 * matters, because the later steps overwrite or reduce what the earlier ones have set. The two
 * table functions only read finished rows.
 */
#include "payroll/lists/sorber.h"

#include "payroll/lists/payslip_selection.h"
#include "payroll/lists/payslip_totals.h"
#include "payroll/rules/law.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"
#include "payroll/run/terms.h"

namespace zan::lists {
namespace {

// Contributions that stand in slots.
constexpr int pensionSlot = 92;
constexpr int employeeSlot = 93;
constexpr int healthSlot = 94;

/// A code beyond the known ones counts under the first, empty one.
int columnOf(int code, int highest)
{
    // With 40 as the highest code, 12 stays 12 while 57 and 0 both go to 1; a highest code of 0
    // sends everything to 1.
    return code >= 1 && code <= highest ? code : 1;
}

bool hasEmployeeContribution(const Rulebook& rules)
{
    return rules.ev() < law::labourMarketContributionFrom.year();
}

void addEarnings(SheetRow& row, const Rulebook& rules, const Payslip& payslip)
{
    for (const SlotGroup group : {SlotGroup::WageItems, SlotGroup::Allowances}) {
        for (const auto& [code, amount] : slotsOf(payslip.row, group)) {
            // Base pay goes into alap_ber and also into its title's column below, so adding
            // alap_ber to the sum of potlek would count it twice.
            if (code == run::untitledBasePay || code == payslip.person.zan133)
                row.alap_ber += amount;
            row.potlek[columnOf(code, rules.titles().highestCode())] += amount;
        }
    }
}

/// Returns the code of the private pension fund's deduction, if there is one.
std::optional<int> addDeductions(SheetRow& row, const Rulebook& rules, const Berlist& p)
{
    const auto& items = rules.dictionaries().items(Dictionary::DeductionKind);
    std::optional<int> privateFund;
    for (const auto& [code, amount] : slotsOf(p, SlotGroup::Deductions)) {
        const DeductionKinds kinds = rules.dictionaries().deductionKinds(code);
        // The contribution slots assign instead of adding: an amount found here replaces the one
        // that sorber took from the payslip's columns.
        if (code == pensionSlot) {
            row.nyug_jar = amount;
        } else if (code == healthSlot) {
            row.eugy_jar = amount;
        } else if (code == employeeSlot) {
            // In later years the slot is passed over altogether, and does not fall through to the
            // columns of levonas.
            if (hasEmployeeContribution(rules))
                row.mv_jarulek = amount;
        } else if (kinds.has(DeductionKind::GarnishmentOrder)) {
            // Garnishments stay out of levonas and appear in letiltas only.
            row.letiltas += amount;
        } else {
            // Fund payments appear twice, in mag_nyug and under their own item in levonas.
            const bool privateOne = kinds.has(DeductionKind::PrivatePensionFund);
            if (privateOne || kinds.has(DeductionKind::SupplementaryPensionFund))
                row.mag_nyug += amount;
            if (privateOne)
                privateFund = code;
            // The last item's kod2 serves as the highest code; without items every deduction lands
            // in column 1.
            row.levonas[columnOf(code, items.empty() ? 0 : items.back().kod2)] += amount;
        }
    }
    return privateFund;
}

/// What the employer has taken over is no benefit, but comes off the contribution.
void addTaxFreeItems(SheetRow& row, const Rulebook& rules, const Berlist& p, std::optional<int> privateFund)
{
    for (const auto& [code, amount] : slotsOf(p, SlotGroup::TaxFree)) {
        // Once there is no separate employee contribution, its slot comes off eugy_jar. Without a
        // private fund the optional is empty and equals no code, so that branch cannot match.
        Number* takenOver = code == pensionSlot                                      ? &row.nyug_jar
                            : code == employeeSlot && hasEmployeeContribution(rules) ? &row.mv_jarulek
                            : code == employeeSlot || code == healthSlot             ? &row.eugy_jar
                            : code == privateFund                                    ? &row.mag_nyug
                                                                                     : nullptr;
        if (takenOver) {
            *takenOver -= amount;
            // The total falls together with the contribution: with 4000 taken over, nyug_jar goes
            // from 20000 to 16000 and levonasok from 50000 to 46000.
            row.levonasok -= amount;
        } else {
            row.epotlek += amount;
            row.egyeb[columnOf(code, rules.titles().highestCode())] += amount;
        }
    }
}

} // namespace

SheetRow sorber(const Rulebook& rules, const Payslip& payslip)
{
    const auto& [person, p] = payslip;
    SheetRow row;
    row.azon = person.zan11;
    row.name = person.zan12;
    row.taxId = person.zan138;
    row.hokozi = p.blt28;
    addEarnings(row, rules, payslip);
    row.brutto_ber = p.blt16;
    row.szja = p.blt19;
    (isSingleContribution(p, rules.ev()) ? row.vall_jar : row.nyug_jar) = p.blt192 - p.blt192k;
    // Two reliefs come off here: 7000 less 1000 and 500 leaves 5500.
    row.eugy_jar = p.blt194 - p.blt194k - p.blt195k;
    if (hasEmployeeContribution(rules)) {
        row.mv_jarulek = p.blt193;
        if (person.zan123)
            row.vall_jar = p.blt188;
    }
    // Must be set before the tax-free items, which subtract from it.
    row.levonasok = p.blt21;
    // The inner call runs first, as its result is an argument; the private fund's code must be
    // known before the tax-free items can be matched to it.
    addTaxFreeItems(row, rules, p, addDeductions(row, rules, p));
    row.atutalas = p.blt199;
    row.kifizetes = p.blt23;
    return row;
}

DataTable sheetTable(std::span<const SheetRow> rows)
{
    using R = SheetRow;
    const std::pair<const char*, Number R::*> amounts[] = {
        {"alap_ber", &R::alap_ber},   {"brutto_ber", &R::brutto_ber}, {"szja", &R::szja},
        {"nyug_jar", &R::nyug_jar},   {"eugy_jar", &R::eugy_jar},     {"mv_jarulek", &R::mv_jarulek},
        {"vall_jar", &R::vall_jar},   {"mag_nyug", &R::mag_nyug},     {"letiltas", &R::letiltas},
        {"levonasok", &R::levonasok}, {"epotlek", &R::epotlek},       {"atutalas", &R::atutalas},
        {"kifizetes", &R::kifizetes}};
    DataTable table{{{"azon"}, {"zan12"}, {"hokozi", FieldType::Logical}}};
    // The same array gives the fields and, below, the cells, so columns and values keep one order.
    for (const auto& [name, amount] : amounts)
        table.fields.push_back({name, FieldType::Number});
    for (const SheetRow& row : rows) {
        table.rows.push_back({row.azon, row.name, row.hokozi});
        for (const auto& [name, amount] : amounts)
            table.rows.back().push_back(row.*amount);
    }
    return table;
}

DataTable netPayTable(std::span<const SheetRow> rows)
{
    DataTable table{
        {{"név", FieldType::Text, 40}, {"adóazon", FieldType::Text, 10}, {"nettóbér", FieldType::Number, 11}}};
    // The transfer stands in as net pay only when nothing is paid in cash.
    for (const SheetRow& row : rows)
        table.rows.push_back({row.name, row.taxId, row.kifizetes.isZero() ? row.atutalas : row.kifizetes});
    return table;
}

} // namespace zan::lists
