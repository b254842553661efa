/*
 * Builds the tables behind the lists of payments and of small amounts. A table is created from a
 * list of column names, and rows are then appended from an item and its title, matched by column
 * name, with the computed columns set afterwards on the last row. ListedPayee lets employees and
 * contractors go through the same code. A further row can sum up a person's earlier months of the
 * year from the stored totals. Nothing is written to the database.
 */
#include "payroll/rules/payment_list.h"

#include "core/text.h"
#include "payroll/rules/contributions.h"
#include "payroll/rules/currency.h"
#include "payroll/rules/law.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "rows/beralk.h"

namespace zan {
namespace {

/// A column is that of an item, a title or an employee with the same name, or else one of the lists' own.
DataTable tableOf(const QStringList& names)
{
    const QHash<QString, Field> own = {
        {"djel", {"djel", FieldType::Text, 2}},
        {"alkalmi", {"alkalmi", FieldType::Logical, 1}},
        {"levossz", {"levossz", FieldType::Number, 11, 2}},
    };
    DataTable table;
    for (const QString& name : names) {
        // A name known nowhere becomes a number column of width 11. Where several row types have
        // the column, the last in the list below wins, so an employee's definition goes before a
        // title's and a title's before an item's.
        Field& field = table.fields.emplace_back(own.value(name, {name, FieldType::Number, 11}));
        for (const RowType* type : {&Zanber::rowType(), &Berjogcm::rowType(), &Zantovar::rowType()}) {
            if (const int index = type->indexOf(name); index >= 0)
                field = type->column(index);
        }
    }
    return table;
}

// The table needs at least one row: with none, size() - 1 wraps round to a huge index. Hence
// addItem comes before any call of this for the same payment.
void setLast(DataTable& table, const QString& column, const Value& value)
{
    table.at(table.rows.size() - 1, column) = value;
}

/// Appends a row with the name, and with the columns that the table shares with the item and its title.
void addItem(DataTable& table, const ListedPayee& payee, const Zanber& item, const Berjogcm& title)
{
    std::vector<Value>& row = table.addRow();
    // The title is read after the item, so its value stands where both have the column. Columns
    // that neither has keep what addRow gave them until a caller sets them.
    for (std::size_t column = 0; column < table.fields.size(); ++column) {
        for (const Row* source : std::initializer_list<const Row*>{&item, &title}) {
            if (const int index = source->type().indexOf(table.fields[column].name); index >= 0)
                row[column] = source->get(index);
        }
    }
    setLast(table, "zan12", payee.name);
}

} // namespace

// Adds up the amounts stored on the item and two that are not stored but worked out here from
// ber14 at the title's rates, jog33 and jog53.
Number withheld(const Rulebook& rules, const Zanparm& par, const ListedPayee& payee, const Zanber& item)
{
    const Berjogcm& title = rules.titles().title(item.ber27);
    // The column jog53 may be absent from the database; the contribution then counts as 0.
    const Number entrepreneur =
        rules.db().has(&Berjogcm::jog53) ? vajar(rules, par, payee.employee, item.ber14, title.jog53) : 0;
    return item.ber20 + item.ber15 + item.ber16 + mvjar(par, item.ber14, title.jog33) + entrepreneur + item.ber35
           + item.ber36 + item.ber37;
}

ListedPayee::ListedPayee(const Zantovar& employee)
    : id(employee.zan11), name(employee.zan12), supplement{employee.zan132, employee.zan140}, employee(employee)
{
}

// The supplement takes the same pair of settings as an employee's, tax method and limit, so
// szuper_brutto can be called alike for both.
ListedPayee::ListedPayee(const Zanalk& contractor)
    : id(contractor.alk11),
      name(contractor.alk12),
      isContractor(true),
      supplement{contractor.alk32, contractor.alk40},
      simplifiedKind(contractor.alk46)
{
}

DataTable paymentTable()
{
    // The names are looked up when rows are filled, so a column that setLast writes has to stay in
    // this list; their order is the order of the columns.
    return tableOf(
        QString("zan12 ber43 ber44 ber11 ber12 ber13 ber14 ber34 levossz djel ber29 ber31 ber10 ber20 ber22 ber30 "
                "ber15 ber16 ber27 jog33 jog53 alkalmi osszhalap ber35 ber36 ber37 kozteher osszjalap "
                "osszja ossznyug ber25 jog25 jog11")
            .split(' '));
}

void addPaymentRow(DataTable& table, const Rulebook& rules, int month, const ListedPayee& payee, const Zanber& item)
{
    // If the month's parameters cannot be loaded, the row is still listed, with its computed
    // columns worked out from empty parameters.
    const Zanparm par = rules.parm_tolt(month) ? rules.parameters(month) : Zanparm();
    const Berjogcm& title = rules.titles().title(item.ber27);
    // Appends the row that the setLast calls below write to.
    addItem(table, payee, item, title);
    setLast(table, "alkalmi", payee.isContractor);
    setLast(table, "levossz", withheld(rules, par, payee, item));
    if (!isBlank(item.ber32))
        setLast(table, "djel", devjel(rules.db(), item.ber32));
    if (item.ber19 != TaxAllowance::TaxFree) {
        // ber30 is a percentage taken off before the supplement: 100,000 with 10 leaves 90,000. A
        // tax-free item leaves the column unset.
        const Number income = item.ber14 * (1 - item.ber30 / 100);
        setLast(table, "osszhalap", round(szuper_brutto(par, rules.ev(), income, payee.supplement)));
    }
    if (title.jog13 == TaxType::SimplifiedEmployment) {
        // The contractor's kind may have changed since the period was worked.
        const QString kind = payee.isContractor && !isBlank(item.ber46) ? item.ber46 : payee.simplifiedKind;
        setLast(table, "kozteher", ma_kozteher(par, rules.ev(), item.ber14, item.ber43, item.ber44, kind));
    }
}

// Appends one summary row for the months before the given one, or none when the person has no
// stored totals there.
void addEarlierMonthsRow(DataTable& table, const Rulebook& rules, int month, const ListedPayee& payee)
{
    const auto earlier = rules.db()
                             .from<Beralk>()
                             .where(&Beralk::all11, payee.id)
                             .where(&Beralk::ho_00, Is::Less, monthText(month))
                             .all();
    if (earlier.empty())
        return;
    Number base, tax, pension;
    for (const Beralk& totals : earlier) {
        base += totals.ho_24;
        // The listed month decides the rule for the whole sum, not the month of the row being
        // added, which is in keeping with how loadYear forms the tax base.
        if (rules.month(month) < law::baseSupplement.from)
            base += totals.ho_11 + totals.ho_13 + totals.ho_22;
        tax += totals.ho_23;
        pension += totals.ho_10;
    }
    // The summary goes through addItem as a made-up item, so its columns are filled as for a real
    // payment. The far-off date puts it after the real payments when rows are sorted upwards by
    // ber43, and the empty title leaves the title columns at their defaults.
    Zanber summary;
    summary.ber11 = payee.id;
    summary.ber43 = Date(9999, 12, 31);
    summary.ber27 = noTitle;
    summary.ber25 = true;
    addItem(table, payee, summary, Berjogcm());
    setLast(table, "alkalmi", payee.isContractor);
    setLast(table, "osszjalap", base);
    setLast(table, "osszja", tax);
    setLast(table, "ossznyug", pension);
}

DataTable smallAmountTable()
{
    // These columns come from the item, the title and the payee's name, so adding a row needs no
    // computed values.
    return tableOf(QString("zan12 ber11 ber13 ber14 ber20 jog31 jog32 ber10 ber43 ber44").split(' '));
}

void addSmallAmountRow(DataTable& table, const Rulebook& rules, const ListedPayee& payee, const Zanber& item)
{
    addItem(table, payee, item, rules.titles().title(item.ber27));
}

} // namespace zan
