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

/// A line of a payslip, as the layout's `egyber` shows it.
struct Line {
    int serial;
    Block block;
    bool heading;
    bool total;
    QString caption;
    QString amount;
};

/// The lines of every payslip of a print, kept small: the same caption on many payslips is kept once.
class Lines {
public:
    /// Rules and blank lines are left to the layout. Returns the number of lines added.
    int add(int serial, Block block, const Entries& entries)
    {
        int count = 0;
        for (const Entry& entry : entries) {
            if (entry.kind == Entry::Kind::Blank || entry.kind == Entry::Kind::Rule)
                continue;
            m_lines.push_back({serial, block, entry.kind == Entry::Kind::Heading, entry.kind == Entry::Kind::Total,
                               shared(entry.caption.simplified()), entry.amount.simplified().replace("( ", "(")});
            ++count;
        }
        return count;
    }

    ReportTable table() &&
    {
        m_lines.shrink_to_fit();
        const auto lines = std::make_shared<const std::vector<Line>>(std::move(m_lines));
        const auto fields = std::make_shared<const DataTable>(DataTable{{{"jegyzek", FieldType::Number},
                                                                         {"hasab", FieldType::Number},
                                                                         {"fejlec", FieldType::Logical},
                                                                         {"osszesen", FieldType::Logical},
                                                                         {"jogcimnev"},
                                                                         {"osszeg"}}});
        return {int(lines->size()), [fields](const QString& name) { return fields->indexOf(name); },
                [lines, fields](int row, int column) -> Value {
                    if (row < 0)
                        return blankValue(fields->fields[column].type);
                    const Line& line = (*lines)[row];
                    switch (column) {
                    case 0: return line.serial;
                    case 1: return int(line.block);
                    case 2: return line.heading;
                    case 3: return line.total;
                    case 4: return line.caption;
                    default: return line.amount;
                    }
                }};
    }

private:
    QString shared(const QString& caption)
    {
        auto known = m_captions.constFind(caption);
        if (known == m_captions.cend())
            known = m_captions.insert(caption, caption);
        return *known;
    }

    std::vector<Line> m_lines;
    QHash<QString, QString> m_captions;
};

} // namespace

Number paidDaysOfMonth(const Rulebook& rules, const Payslip& payslip)
{
    const auto row = rules.db().from<Bernap>().where(&Bernap::honap, payslip.row.blt00).first();
    return row ? row->ho_00 + row->ho_01 : 0;
}

ReportData payslipReport(const Rulebook& rules, std::span<const Payslip> payslips, const PayslipPrint& print,
                         Progress&& progress)
{
    const auto each = [payslips](const std::function<void(const Payslip&)>& take) {
        for (const Payslip& payslip : payslips)
            take(payslip);
    };
    return payslipReport(rules, each, payslips.size(), print, std::move(progress));
}

ReportData payslipReport(const Rulebook& rules, const PayslipWalk& payslips, std::size_t count,
                         const PayslipPrint& print, Progress&& progress)
{
    DataTable heads = emptyHeads();
    heads.rows.reserve(count);
    Lines lines;
    int serial = 0;
    payslips([&](const Payslip& payslip) {
        progress.setDone(serial++, count);
        const PayslipText text = egyber(rules, payslip, print.ho, print.withYear);
        const YearToDate year = text.year.value_or(YearToDate());
        const int left = lines.add(serial, Earnings, text.earnings);
        const int right = lines.add(serial, Deductions, text.deductions);
        const int income = lines.add(serial, YearSoFar, year.income);
        const int yearLeft = income + lines.add(serial, YearSoFar, year.contributions);
        const int yearRight = lines.add(serial, Occasional, year.occasional);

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
    });
    ReportData data("zantovar", std::move(heads));
    data.child("egyber", std::move(lines).table(), "jegyzek", "sorszam");
    data.set("osszesites", print.withYear).set("cNyilat", print.cNyilat);
    return data;
}

} // namespace zan::lists
