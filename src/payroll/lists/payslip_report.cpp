/*
 * Builds the data of the payslip layout: a main table with one head row for each payslip, and a
 * child table with its lines of text. Both forms of payslipReport rely on compose, which adds one
 * payslip's lines and returns its head. The first form composes everything at once and ties lines
 * to heads by serial number. The second gives the layout callbacks into OnePayslip, which reads
 * and composes a payslip when its row is asked for and keeps it until another row is needed. Cells
 * are found by position, so the columns of emptyHeads and the values of compose must stay in the
 * same order.
 */
#include "payroll/lists/payslip_report.h"

#include "payroll/lists/egyber.h"
#include "payroll/lists/payslip_selection.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"
#include "rows/bernap.h"
#include "store/database.h"

namespace zan::lists {
namespace {

/// The layout's `hasab`.
enum Block { Earnings = 1, Deductions, YearSoFar, Occasional };

/// The layout's main table has these columns of the person and of the payslip row.
const QStringList personColumns = {"zan11", "zan12",  "zan43",  "zan44",  "zan46",  "zan48",
                                   "zan49", "zan123", "zan132", "zan134", "zan137", "zan138"};
const QStringList payslipColumns = {"blt00", "blt10", "blt16", "blt21", "blt23", "blt199",
                                    "blt27", "blt28", "blt31", "blt32", "blt33"};

// Six computed columns, then the person's, then the payslip row's. A column added here needs its
// value at the same place in compose, or the values after it shift into the wrong columns.
DataTable emptyHeads()
{
    DataTable heads{{{"sorszam", FieldType::Number},
                     {"munkanap", FieldType::Number},
                     {"adomentes", FieldType::Number},
                     {"eseti", FieldType::Logical},
                     {"igazolas", FieldType::Logical},
                     {"sorok", FieldType::Number}}};
    // The type comes from the row type's own declaration, so blank cells match the stored column.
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
            // Simplifying first leaves at most one space after a bracket, so that "(  12" becomes
            // "( 12" and then "(12".
            m_lines.push_back({serial, block, entry.kind == Entry::Kind::Heading, entry.kind == Entry::Kind::Total,
                               shared(entry.caption.simplified()), entry.amount.simplified().replace("( ", "(")});
            ++count;
        }
        return count;
    }

    // Callable only on an object being given up, as the lines are moved out of it.
    ReportTable table() &&
    {
        m_lines.shrink_to_fit();
        // The callbacks share ownership of lines and fields, so the table stays valid after this
        // object is gone.
        const auto lines = std::make_shared<const std::vector<Line>>(std::move(m_lines));
        const auto fields = std::make_shared<const DataTable>(DataTable{{{"jegyzek", FieldType::Number},
                                                                         {"hasab", FieldType::Number},
                                                                         {"fejlec", FieldType::Logical},
                                                                         {"osszesen", FieldType::Logical},
                                                                         {"jogcimnev"},
                                                                         {"osszeg"}}});
        return {int(lines->size()), [fields](const QString& name) { return fields->indexOf(name); },
                [lines, fields](int row, int column) -> Value {
                    // A negative row stands for no row and gets a blank of the column's type.
                    if (row < 0)
                        return blankValue(fields->fields[column].type);
                    const Line& line = (*lines)[row];
                    // The numbers follow the order of the fields listed above.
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
    // Returns the stored copy, whose text data Qt shares between QString copies, so a repeated
    // caption costs no new text.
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

/// Adds the payslip's lines, and returns its head.
std::vector<Value> compose(const Rulebook& rules, const Payslip& payslip, int serial, const PayslipPrint& print,
                           Lines& lines)
{
    const PayslipText text = egyber(rules, payslip, print.ho, print.withYear);
    // Without a year part, a default YearToDate lets the code below run unchanged.
    const YearToDate year = text.year.value_or(YearToDate());
    const int left = lines.add(serial, Earnings, text.earnings);
    const int right = lines.add(serial, Deductions, text.deductions);
    const int income = lines.add(serial, YearSoFar, year.income);
    // Contributions go into the same block below the income, so the two counts add up.
    const int yearLeft = income + lines.add(serial, YearSoFar, year.contributions);
    const int yearRight = lines.add(serial, Occasional, year.occasional);

    // The last value is the height in lines. Left and right blocks stand side by side, so the
    // longer of each pair counts: 12 and 9 lines above 5 and 7 give 12 + 7 = 19.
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
    return head;
}

/// The payslips of a print, of which the one that the layout has reached is read and composed.
class OnePayslip {
public:
    OnePayslip(const Rulebook& rules, const PayslipPrint& print, std::vector<PayslipKey> keys)
        : m_rules(rules), m_print(print), m_keys(std::move(keys))
    {
    }

    int count() const { return int(m_keys.size()); }
    // The reference holds this payslip only until another row is asked for, which overwrites it.
    // The same goes for lines.
    const std::vector<Value>& head(int row)
    {
        make(row);
        return m_head;
    }
    const ReportTable& lines(int row)
    {
        make(row);
        return m_lines;
    }

private:
    // The layout asks cell by cell, so a repeated request for the same row must not read the
    // database again.
    void make(int row)
    {
        if (row == m_made)
            return;
        const Database& db = m_rules.db();
        const auto person = db.from<Zantovar>().whereRecno(m_keys[row].person).first();
        const auto payslip = db.from<Berlist>().whereRecno(m_keys[row].payslip).first();
        // The keys were collected earlier, so either record may have been deleted since. Going on
        // would mean printing a page without its data.
        if (!person || !payslip)
            throw Error("A bérjegyzék nyomtatás közben törlődött. Kérem, nyomtassa újra.");
        // A fresh object for each payslip, so the child table holds no lines of the one before.
        Lines lines;
        m_head = compose(m_rules, {*person, *payslip}, row + 1, m_print, lines);
        m_lines = std::move(lines).table();
        // Set last, so that a row whose reading or composing threw is not taken for made and is
        // tried again.
        m_made = row;
    }

    const Rulebook& m_rules;
    PayslipPrint m_print;
    std::vector<PayslipKey> m_keys;
    int m_made = -1;
    std::vector<Value> m_head;
    ReportTable m_lines;
};

} // namespace

Number paidDaysOfMonth(const Rulebook& rules, const Payslip& payslip)
{
    // Looked up by the subject month blt00, also when the print was selected by posting month. A
    // month without a row counts as 0 days.
    const auto row = rules.db().from<Bernap>().where(&Bernap::honap, payslip.row.blt00).first();
    return row ? row->ho_00 + row->ho_01 : 0;
}

ReportData payslipReport(const Rulebook& rules, std::span<const Payslip> payslips, const PayslipPrint& print,
                         Progress&& progress)
{
    DataTable heads = emptyHeads();
    heads.rows.reserve(payslips.size());
    Lines lines;
    for (int serial = 0; const Payslip& payslip : payslips) {
        // Reports the payslips finished so far and then steps the serial: the first one reports 0
        // and is composed as number 1.
        progress.setDone(serial++, payslips.size());
        heads.rows.push_back(compose(rules, payslip, serial, print, lines));
    }
    ReportData data("zantovar", std::move(heads));
    // The lines of all payslips are in one table here, so each head finds its own where jegyzek
    // equals its sorszam.
    data.child("egyber", std::move(lines).table(), "jegyzek", "sorszam");
    data.set("osszesites", print.withYear).set("cNyilat", print.cNyilat);
    return data;
}

ReportData payslipReport(const Rulebook& rules, std::vector<PayslipKey> payslips, const PayslipPrint& print)
{
    // Both callbacks share this object, so a head and its lines come from the same reading.
    const auto made = std::make_shared<OnePayslip>(rules, print, std::move(payslips));
    const auto heads = std::make_shared<const DataTable>(emptyHeads());
    ReportData data("zantovar", ReportTable(
                                    made->count(), [heads](const QString& name) { return heads->indexOf(name); },
                                    [made, heads](int row, int column) {
                                        return row < 0 ? blankValue(heads->fields[column].type)
                                                       : made->head(row)[column];
                                    }));
    // Each row gets a table of its own and needs no key. For a negative row an empty table still
    // supplies the column names.
    data.childPerRow("egyber", [made](int row) { return row < 0 ? Lines().table() : made->lines(row); });
    data.set("osszesites", print.withYear).set("cNyilat", print.cNyilat);
    return data;
}

} // namespace zan::lists
