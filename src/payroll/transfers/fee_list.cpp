/*
 * Fills the insurance-fee table `dijfiz` for a month, then gives it as a table for display and as
 * a fixed-width file. The filling matches the deduction slots of each payslip to the fee columns
 * by the two-digit code in the columns' comments, and gathers new rows and changed payslips in
 * memory. The database is written only once every amount has been formatted, so a refusal leaves
 * it as it was. The display and the file both read the stored rows back, and so show the month
 * last filled.
 */
#include "payroll/transfers/fee_list.h"

#include "core/text.h"
#include "files/fixed_record.h"
#include "payroll/rules/dictionaries.h"
#include "payroll/rules/open_months.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/status.h"
#include "rows/berlist.h"
#include "rows/dijfiz.h"
#include "rows/zantovar.h"
#include "store/database.h"
#include "store/transaction.h"

#include <QHash>

namespace zan::transfers {
namespace {

/// The columns from the eighth on, each with the deduction code in characters 2-3 of its comment.
std::vector<std::pair<QString, QString>> feeColumns(const Database& db)
{
    // A database without the table gives an empty list, and then no deduction slot can open a row.
    std::vector<std::pair<QString, QString>> columns;
    const Table* table = db.table("dijfiz");
    for (std::size_t i = 7; table && i < table->columns.size(); ++i)
        columns.emplace_back(table->columns[i].name, table->columns[i].comment.mid(1, 2));
    return columns;
}

/// Characters 8 to 10 of the person identifier, when none of them is blank.
std::optional<QString> memberNumber(const QString& personId)
{
    const QString part = personId.mid(7, 3);
    if (part.size() < 3 || part.contains(u' '))
        return std::nullopt;
    return part;
}

// Three conditions in turn: the employment overlaps the month, isLongAbsent holds for its first
// and last day, and the two-character `kod42` of zan67 is among the reasons. The year 2002 has its
// own set of codes, compared as text like the other.
bool isLongAbsentAllMonth(const Rulebook& rules, const Zantovar& employee, Month month)
{
    static const QStringList reasons = {"11", "12", "13"};
    static const QStringList reasonsOf2002 = {"10", "20", "40", "41"};
    // An empty start is no employment, though the empty date is earlier than every other.
    if (employee.zan43.isEmpty() || employee.zan43 > month.lastDay()
        || (!employee.zan44.isEmpty() && employee.zan44 < month.firstDay()))
        return false;
    if (!isLongAbsent(employee, month.firstDay(), month.lastDay()))
        return false;
    const QString code = rules.dictionaries().szoertek(employee.zan67, "ZAN67", "kod42").text().left(2);
    return (rules.ev() == 2002 ? reasonsOf2002 : reasons).contains(code);
}

// Rounds to a whole number and pads with zeros, so 1234 becomes "001234". A negative amount or one
// of seven digits throws a Refusal, which dijfiz catches and returns; every call must therefore
// come before its transaction.
QString sixDigits(const Number& amount, const Zantovar& employee, const QString& column)
{
    const QString digits = round(amount).toString(0);
    if (amount < 0 || digits.size() > 6)
        throw Refusal{QString("%1 (%2): a(z) %3 mezőbe írandó összeg nem fér el 6 jegyen: %4")
                          .arg(trim(employee.zan12), employee.zan11, column, digits)};
    return digits.rightJustified(6, u'0');
}

} // namespace

std::variant<Refusal, FeeListRun> dijfiz(const Rulebook& rules, int month)
{
    Database& db = rules.db();
    const Month subject = rules.month(month);
    const auto columns = feeColumns(db);
    const bool hasSupplement = db.has(&Berlist::blt191);
    const bool closed = isMonthClosed(db, subject.text());
    const QString period = zeroPadded(rules.ev() % 100, 2) + subject.text();

    // The first payslip read for a person is kept, and further ones with the same blt11 are passed
    // over.
    QHash<QString, Berlist> payslips;
    for (Berlist& payslip : db.from<Berlist>().where(&Berlist::blt00, subject.text()).all())
        if (!payslips.contains(payslip.blt11))
            payslips.insert(payslip.blt11, std::move(payslip));

    std::vector<Dijfiz> rows;
    std::vector<Berlist> cleared;
    FeeListRun run;
    // The reference points into `rows` and lasts only until the next emplace_back, so a caller
    // must be done with one row before asking for another.
    const auto newRow = [&](const Zantovar& employee, const QString& number) -> Dijfiz& {
        Dijfiz& row = rows.emplace_back(db.newRow<Dijfiz>());
        row.fiz04 = u'0' + number;
        row.fiz05 = employee.zan138;
        row.fiz07 = period;
        return row;
    };
    try {
        QSet<QString> listed;
        const auto employees = db.from<Zantovar>().orderBy(&Zantovar::zan12, Order::Hungarian).all();
        for (const Zantovar& employee : employees) {
            const auto number = memberNumber(employee.zan11);
            const auto payslip = payslips.find(employee.zan11);
            if (!number || payslip == payslips.end())
                continue;
            Dijfiz* row = nullptr;
            QHash<QString, Number> fees;
            for (const Slot& slot : slotsOf(*payslip, SlotGroup::Deductions)) {
                const QString code = zeroPadded(slot.code, 2);
                for (const auto& [column, columnCode] : columns) {
                    if (columnCode != code)
                        continue;
                    // The row is opened by the first slot that matches a fee column, so an
                    // employee without such a deduction gets none in this pass.
                    if (!row)
                        row = &newRow(employee, *number);
                    // Two slots of one code are two deductions of the same fee.
                    fees[column] += slot.amount;
                    // Written again with the running total at each slot: 1200 and then 300 leave
                    // "001500". The width is so checked on the sum, not on the single deduction.
                    row->set(column, sixDigits(fees[column], employee, column));
                }
            }
            if (!row)
                continue;
            listed << employee.zan11;
            if (hasSupplement && payslip->blt191 > 0) {
                // A member without a fiz09 fee loses the supplement in an open month: blt191
                // becomes 0 and fiz11 "000000". In a closed month the payslip stays, the name is
                // reported, and fiz11 carries the amount.
                if (Number::parse(trim(row->fiz09)).value_or(0) == 0) {
                    if (closed) {
                        run.supplementsLeft << trim(employee.zan12);
                    } else {
                        payslip->blt191 = 0;
                        cleared.push_back(*payslip);
                    }
                }
                row->fiz11 = sixDigits(payslip->blt191, employee, "fiz11");
            }
        }
        // The second pass adds those absent all month whom the first left out, with or without a
        // payslip. Their rows get only the member's number, tax identifier and period.
        for (const Zantovar& employee : employees) {
            const auto number = memberNumber(employee.zan11);
            if (number && !listed.contains(employee.zan11) && isLongAbsentAllMonth(rules, employee, subject)) {
                newRow(employee, *number);
                listed << employee.zan11;
            }
        }
    } catch (const Refusal& refusal) {
        return refusal;
    }

    // Erasing, inserting and saving the payslips belong to one transaction, so the list and the
    // cleared supplements change together.
    Transaction transaction(db);
    db.eraseAll(db.from<Dijfiz>());
    for (Dijfiz& row : rows)
        db.insert(row);
    for (Berlist& payslip : cleared)
        db.save(payslip);
    transaction.commit();
    run.rows = static_cast<int>(rows.size());
    return run;
}

DataTable feeListTable(const Database& db)
{
    DataTable table = db.from<Dijfiz>().orderBy(&Dijfiz::fiz04).toDataTable();
    const int number = table.indexOf("fiz04");
    const int taxId = table.indexOf("fiz05");
    table.fields.push_back({"zan12", FieldType::Text, 40});
    table.fields.push_back({"zan11", FieldType::Text, 11});
    // A row is its member's: the same characters of the identifier and the same tax identifier.
    QHash<QString, Zantovar> members;
    // The key must be built as newRow fills fiz04 and fiz05, the leading zero included, or no row
    // finds its member. Of employees with equal keys the last read stands.
    for (Zantovar& employee : db.from<Zantovar>().all())
        if (const auto part = memberNumber(employee.zan11))
            members.insert(u'0' + *part + u'|' + employee.zan138, std::move(employee));
    for (std::vector<Value>& row : table.rows) {
        // A row without a matching employee gets a default Zantovar, so both added fields are
        // still filled and the row stays as long as the field list.
        const Zantovar employee = members.value(row[number].text() + u'|' + row[taxId].text());
        row.push_back(employee.zan12);
        row.push_back(employee.zan11);
    }
    return table;
}

// The layout comes from the table's definition, so a changed column width changes the file too.
void writeFeeList(const Database& db, const QString& path)
{
    const Table* definition = db.table("dijfiz");
    std::vector<FixedField> fields;
    for (const Column& column : definition->columns)
        fields.push_back({column.name, column.width, FixedField::Kind::Text});
    const RecordLayout layout(fields);
    FixedWidthFile file(CodePage::Cp1250);
    for (const Dijfiz& row : db.from<Dijfiz>().orderBy(&Dijfiz::fiz04).all()) {
        FixedRecord record(layout);
        for (const Column& column : definition->columns)
            record.set(column.name, row.get(column.name).text());
        file.add(record);
    }
    file.write(path);
}

} // namespace zan::transfers
