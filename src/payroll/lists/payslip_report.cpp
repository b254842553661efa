#include "payroll/lists/payslip_report.h"

#include "payroll/lists/egyber.h"
#include "payroll/lists/payslip_selection.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"
#include "rows/bernap.h"

namespace zan::lists {
namespace {

/// The layout's `hasab`.
enum Block { Earnings = 1, Deductions, YearSoFar, Occasional };

/// The layout's main table has these columns of the person and of the payslip row.
const QStringList personColumns = {"zan11", "zan12",  "zan43",  "zan44",  "zan46",  "zan48",
                                   "zan49", "zan123", "zan132", "zan134", "zan137", "zan138"};
const QStringList payslipColumns = {"blt00", "blt10", "blt16", "blt21", "blt23", "blt199",
                                    "blt27", "blt28", "blt31", "blt32", "blt33"};

DataTable emptyHeads()
{
    DataTable heads{{{"sorszam", FieldType::Number},
                     {"munkanap", FieldType::Number},
                     {"adomentes", FieldType::Number},
                     {"eseti", FieldType::Logical},
                     {"igazolas", FieldType::Logical},
                     {"sorok", FieldType::Number}}};
    for (const QString& name : personColumns)
        heads.fields.push_back({name, ColumnRef(Zantovar::rowType(), name).declared().type});
    for (const QString& name : payslipColumns)
        heads.fields.push_back({name, ColumnRef(Berlist::rowType(), name).declared().type});
    return heads;
}

/// Rules and blank lines are left to the layout. Returns the number of lines added.
int addLines(DataTable& lines, int serial, Block block, const Entries& entries)
{
    int count = 0;
    for (const Entry& entry : entries) {
        if (entry.kind == Entry::Kind::Blank || entry.kind == Entry::Kind::Rule)
            continue;
        lines.rows.push_back({serial, int(block), entry.kind == Entry::Kind::Heading, entry.kind == Entry::Kind::Total,
                              entry.caption.simplified(), entry.amount.simplified().replace("( ", "(")});
        ++count;
    }
    return count;
}

} // namespace

Number paidDaysOfMonth(const Rulebook& rules, const Payslip& payslip)
{
    const auto row = rules.db().from<Bernap>().where(&Bernap::honap, payslip.row.blt00).first();
    return row ? row->ho_00 + row->ho_01 : 0;
}

ReportData payslipReport(const Rulebook& rules, std::span<const Payslip> payslips, const PayslipPrint& print,
                         Progress&& progress)
{
    DataTable heads = emptyHeads();
    DataTable lines{{{"jegyzek", FieldType::Number},
                     {"hasab", FieldType::Number},
                     {"fejlec", FieldType::Logical},
                     {"osszesen", FieldType::Logical},
                     {"jogcimnev"},
                     {"osszeg"}}};
    for (int serial = 0; const Payslip& payslip : payslips) {
        progress.setDone(serial++, payslips.size());
        const PayslipText text = egyber(rules, payslip, print.ho, print.withYear);
        const YearToDate year = text.year.value_or(YearToDate());
        const int left = addLines(lines, serial, Earnings, text.earnings);
        const int right = addLines(lines, serial, Deductions, text.deductions);
        const int income = addLines(lines, serial, YearSoFar, year.income);
        const int yearLeft = income + addLines(lines, serial, YearSoFar, year.contributions);
        const int yearRight = addLines(lines, serial, Occasional, year.occasional);

        std::vector<Value> head = {serial,
                                   paidDaysOfMonth(rules, payslip),
                                   slotTotal(payslip.row, SlotGroup::TaxFree),
                                   year.hasOccasional,
                                   year.certificateReceipt,
                                   std::max(left, right) + std::max(yearLeft, yearRight)};
        for (const QString& name : personColumns)
            head.push_back(payslip.person.get(name));
        for (const QString& name : payslipColumns)
            head.push_back(payslip.row.get(name));
        heads.rows.push_back(std::move(head));
    }
    ReportData data("zantovar", std::move(heads));
    data.child("egyber", std::move(lines), "jegyzek", "sorszam");
    data.set("osszesites", print.withYear).set("cNyilat", print.cNyilat);
    return data;
}

} // namespace zan::lists
