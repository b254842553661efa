/*
 * Prepares the data of a contractor's printed documents from the wage items in the database, the
 * month's parameters and the contractor's own row. Both income lists select items, sort them by
 * subject month and fill a table whose values must follow the order of its fields. A list that may
 * not be printed carries the reason in its refusal, and the caller has to look at that, since the
 * table may be filled all the same.
 */
#include "payroll/master/contractor_documents.h"

#include "core/identifiers.h"
#include "payroll/rules/contributions.h"
#include "payroll/rules/lookup_arrays.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"
#include "rows/zanber.h"
#include "store/database.h"

namespace zan::master {
namespace {

constexpr int minimumWageBasis = 1;

// An empty occupation counts as unskilled, which leads to the minimum wage as the base.
bool isUnskilled(const QString& feor)
{
    const QString code = feor.trimmed();
    return code.isEmpty() || code.startsWith('8') || code.startsWith('9');
}

/// The parameters of the item's subject month; blank ones when the year has none for it.
Zanparm parametersOf(const Rulebook& rules, const QString& month)
{
    const int number = monthNumber(month);
    return rules.parm_tolt(number) ? rules.parameters(number) : Zanparm();
}

// The values pushed into each row later must stand in the same order as these names.
void addPersonColumns(DataTable& table, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        table.fields.push_back({name, FieldType::Text, 60});
}

} // namespace

// A basis other than 0 decides alone, and the occupation is then ignored. With a base of 210000,
// the hourly 1206.9 becomes 1207, times 8 is 9656, rounded to 9660, and times 1.3 gives 12558.
Number exemptDailyAmount(const Zanparm& par, int basis, const QString& feor)
{
    const bool minimum = basis == minimumWageBasis || (basis == 0 && isUnskilled(feor));
    const Number base = minimum ? par.par_minber : par.par_garmin;
    return round(round(ceil(base / 174) * 8, -1) * 13 / 10);
}

// Knows no basis, so the occupation alone chooses the wage. A base of 210000 gives 9660 for 2016
// and 12558 for 2017.
Number personsExemptDailyAmount(const Zanparm& par, const QString& feor, int ev)
{
    const Number daily = round(ceil((isUnskilled(feor) ? par.par_minber : par.par_garmin) / 174) * 8, -1);
    return ev >= 2017 ? round(daily * 13 / 10) : daily;
}

QString simplifiedKindName(int ev, const QString& code)
{
    // The kinds depend on the year, so a code the year's list lacks gives an empty name, just as
    // an empty code does.
    for (const SimplifiedEmploymentKind& kind : gaEfogl(ev))
        if (!code.isEmpty() && kind.code == code)
            return kind.name;
    return {};
}

// A layout not named here gets 5 pages, as the young person's does.
int contractorDeclarationPages(const QString& layout, int ev)
{
    if (layout == "ktgnyilat")
        return ev >= 2022 ? 5 : 4;
    return layout == "ekhonyil" ? 3 : 5;
}

// An item must lie in the range with its whole period; one that starts before `from` or ends after
// `until` is left out.
IncomeList simplifiedIncomeList(const Rulebook& rules, const Zanalk& contractor, Date from, Date until)
{
    std::vector<Zanber> items = rules.db()
                                    .from<Zanber>()
                                    .where(&Zanber::ber11, contractor.alk11)
                                    .where(&Zanber::ber18, false)
                                    .where(&Zanber::ber43, Is::AtLeast, from)
                                    .where(&Zanber::ber44, Is::AtMost, until)
                                    .all();
    // Stable, so items of the same month and start keep the order in which the database gave them.
    std::ranges::stable_sort(items, [](const Zanber& a, const Zanber& b) {
        return std::tie(a.ber12, a.ber43) < std::tie(b.ber12, b.ber43);
    });
    IncomeList list;
    DataTable& table = list.rows;
    // The fields match the values pushed below one by one, followed by the five columns of the
    // person.
    table.fields = {{"ber43", FieldType::Date, 8},    {"ber44", FieldType::Date, 8},
                    {"ber14", FieldType::Number, 12}, {"kozteher", FieldType::Number, 12},
                    {"ber49", FieldType::Number, 12}, {"ber12", FieldType::Text, 2},
                    {"szul_date", FieldType::Date, 8}};
    addPersonColumns(table, {"alk12", "alk20", "alk14", "alk13", "alk38"});
    for (const Zanber& item : items) {
        // Taken for each item, because the wages in the parameters may differ from one subject
        // month to the next.
        const Zanparm par = parametersOf(rules, item.ber12);
        const Berjogcm* title = rules.titles().find(item.ber27);
        // Each period keeps the kind it was worked in, which the contractor's present kind may no longer be.
        const QString kind = item.ber46.trimmed().isEmpty() ? contractor.alk46 : item.ber46;
        // An item whose title is unknown or taxed in another way is still listed, with a burden of
        // 0.
        const bool burdened = title && title->jog13 == TaxType::SimplifiedEmployment;
        // The column `ber49` does not repeat the item's ber49, which is the wage basis, but holds
        // the exempt daily amount worked out from it.
        table.rows.push_back(
            {item.ber43, item.ber44, item.ber14,
             burdened ? ma_kozteher(par, rules.ev(), item.ber14, item.ber43, item.ber44, kind) : Number(),
             exemptDailyAmount(par, item.ber49, contractor.alk51), item.ber12, szuldate(contractor.alk11),
             contractor.alk12, contractor.alk20, contractor.alk14, contractor.alk13, contractor.alk38});
    }
    if (table.rows.empty())
        list.refusal = "Nincsenek listázható egyszerűsített foglalkoztatási jövedelmi adatok";
    return list;
}

// Takes the person's items of all subject months, without a date range. The caller's columns are
// appended to the item's own and repeat in every row.
IncomeList ekhoIncomeList(const Rulebook& rules, const QString& person, const std::vector<PersonColumn>& columns)
{
    std::vector<Zanber> items = rules.db().from<Zanber>().where(&Zanber::ber11, person).all();
    // The tax type belongs to the title, not to the item, so the choice is made here after the
    // query. Items with an unknown title drop out too.
    std::erase_if(items, [&](const Zanber& item) {
        const Berjogcm* title = rules.titles().find(item.ber27);
        return !title || title->jog13 != TaxType::Ekho;
    });
    // The refusal below relies on this order to name the earliest month that is still open.
    std::ranges::stable_sort(items, {}, &Zanber::ber12);
    IncomeList list;
    DataTable& table = list.rows;
    table.fields = {{"ber12", FieldType::Text, 2},    {"ber27", FieldType::Number, 3},
                    {"ber14", FieldType::Number, 12}, {"ber15", FieldType::Number, 12},
                    {"ber16", FieldType::Number, 12}, {"ber20", FieldType::Number, 12},
                    {"ber17", FieldType::Logical, 1}};
    for (const PersonColumn& column : columns)
        table.fields.push_back({column.name, FieldType::Text, 60});
    for (const Zanber& item : items) {
        std::vector<Value> row{item.ber12, item.ber27, item.ber14, item.ber15, item.ber16, item.ber20, item.ber17};
        // The same order as for the fields above, so each value falls under its name.
        for (const PersonColumn& column : columns)
            row.push_back(column.value);
        table.rows.push_back(std::move(row));
    }
    if (items.empty())
        list.refusal = "Nincsenek listázható ekho-s kifizetési adatok";
    else if (const auto open = std::ranges::find(items, false, &Zanber::ber17); open != items.end())
        list.refusal = "Még nincs " + open->ber12 + ". hóra rögzített ekho-s kifizetési bérjegyzéke listázva";
    return list;
}

// Supplies the contractor's own columns; selection and refusal are those of the general form.
IncomeList ekhoIncomeList(const Rulebook& rules, const Zanalk& contractor)
{
    return ekhoIncomeList(rules, contractor.alk11,
                          {{"alk12", contractor.alk12},
                           {"alk20", contractor.alk20},
                           {"alk14", contractor.alk14},
                           {"alk13", contractor.alk13},
                           {"alk17", contractor.alk17.trimmed()},
                           {"alk18", contractor.alk18},
                           {"alk38", contractor.alk38},
                           {"alk51", contractor.alk51}});
}

// Builds a table with one person. The ticks for the days of the week come from the contractor's
// row, so the payroll calendar and its moved rest days play no part.
employees::DayTable contractorDays(const Zanalk& contractor, Month month)
{
    // Indexed by dayOfWeek() less 1, so the order of the members must be that of the week.
    const bool Zanalk::*const weekdays[] = {&Zanalk::alk54, &Zanalk::alk55, &Zanalk::alk56, &Zanalk::alk57,
                                            &Zanalk::alk58, &Zanalk::alk59, &Zanalk::alk60};
    const Date first = std::max(month.firstDay(), contractor.alk43);
    // An empty alk44 means that the period has no end, and the month's last day holds.
    const Date last = contractor.alk44.isEmpty() ? month.lastDay() : std::min(month.lastDay(), contractor.alk44);
    employees::DayTable table{"alk11"};
    employees::SheetDays& days = table.persons.emplace_back(employees::SheetDays{contractor.alk11, first.day()});
    // If the period misses the month, `first` lies after `last`, and the person stays in the table
    // without marks.
    for (Date day = first; day <= last; ++day) {
        const QChar mark = day < contractor.alk43                                  ? employees::SheetMark::BeforeStart
                           : !contractor.alk44.isEmpty() && day > contractor.alk44 ? employees::SheetMark::AfterEnd
                           : contractor.*weekdays[day.dayOfWeek() - 1]             ? u'.'
                                                                                   : employees::SheetMark::Absent;
        days.marks += mark;
    }
    return table;
}

} // namespace zan::master
