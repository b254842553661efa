/*
 * Prepares what the contribution prints need: the persons with their flags, the choice of layout
 * and dates, and the tables that the layouts read. sheetPersons comes first, as its entries feed
 * the selection, the settlement layout, the certificate dates and both tables. The private fund
 * flag it sets decides from 2015 on between layouts and between the meanings of the fee columns.
 * Sheet figures come from the cursor and are copied as they stand, except for the year's health
 * base, which may have to be summed.
 */
#include "payroll/contributions/sheet_prints.h"

#include "payroll/rules/rulebook.h"
#include "rows/adobev.h"
#include "rows/zanalk.h"
#include "rows/zanlevon.h"
#include "rows/zantovar.h"

#include <QHash>

namespace zan::contributions {
namespace {

using returns::Jarlap;

/// The year from which "Mindenki" leaves pensioners and sheets not for listing out.
constexpr int selectionByListingFrom = 2019;
// Shared by settlementLayout and showsFundFees, so that the layout and the fee columns change in
// the same year.
constexpr int settlementWithoutFundsFrom = 2015;

// Pairs a column's name with the sheet line's member that fills it, so that lineTable builds its
// header and its rows from the same list.
template <class T>
struct LineColumn {
    const char* name;
    T Jarlap::*member;
};

const LineColumn<QString> textColumns[] = {{"azon", &Jarlap::azon},      {"ho", &Jarlap::ho}, {"hs", &Jarlap::hs},
                                           {"tol", &Jarlap::tol},        {"ig", &Jarlap::ig}, {"hoveg", &Jarlap::hoveg},
                                           {"jegyzet", &Jarlap::jegyzet}};
const LineColumn<Number> numberColumns[] = {
    {"tavnap", &Jarlap::tavnap},     {"havinap", &Jarlap::havinap},   {"kiesonap", &Jarlap::kiesonap},
    {"havijov", &Jarlap::havijov},   {"halmjov", &Jarlap::halmjov},   {"havieug", &Jarlap::havieug},
    {"halmeug", &Jarlap::halmeug},   {"minalap", &Jarlap::minalap},   {"hminalap", &Jarlap::hminalap},
    {"maxalap", &Jarlap::maxalap},   {"fiztb", &Jarlap::fiztb},       {"hfiztb", &Jarlap::hfiztb},
    {"fizny", &Jarlap::fizny},       {"hfizny", &Jarlap::hfizny},     {"magny", &Jarlap::magny},
    {"hmagny", &Jarlap::hmagny},     {"fizeg", &Jarlap::fizeg},       {"hfizeg", &Jarlap::hfizeg},
    {"szjament", &Jarlap::szjament}, {"betegnap", &Jarlap::betegnap}, {"betegkul", &Jarlap::betegkul},
    {"jarkedv", &Jarlap::jarkedv},   {"levny", &Jarlap::levny},       {"hlevny", &Jarlap::hlevny},
    {"leveg", &Jarlap::leveg},       {"hleveg", &Jarlap::hleveg}};
const LineColumn<int> codeColumns[] = {{"tavoka", &Jarlap::tavoka}, {"jogcim", &Jarlap::jogcim}};

} // namespace

// Loads all persons of the kind into a hash, sets the flags there, and then picks by identifier.
// An unknown identifier is skipped, and one given twice yields two entries.
std::vector<SheetPerson> sheetPersons(const Rulebook& rules, PersonKind kind, const std::vector<QString>& ids,
                                      const FundKinds& funds)
{
    const Database& db = rules.db();
    QHash<QString, SheetPerson> found;
    if (kind == PersonKind::Employee) {
        // The values in braces follow the order of SheetPerson's fields, and so must the selected
        // columns. The two flags after them start as false.
        for (const Zantovar& e : db.from<Zantovar>()
                                     .only(&Zantovar::zan11, &Zantovar::zan12, &Zantovar::zan138, &Zantovar::zan137,
                                           &Zantovar::zan43, &Zantovar::zan44, &Zantovar::zan125)
                                     .all())
            found.insert(e.zan11, {e.zan11, e.zan12, e.zan138, e.zan137, e.zan43, e.zan44, e.zan125});
        if (db.has<Adobev>()) {
            for (const Value& id : db.from<Adobev>().distinctValues(&Adobev::zan11)) {
                if (const auto person = found.find(id.text()); person != found.end())
                    person->hasReturnRows = true;
            }
        }
        // With a fund kind of 0 the deductions are not searched and nobody counts as a member.
        if (funds.privateFund != 0) {
            for (const Zanlevon& row : db.from<Zanlevon>().where(&Zanlevon::lev11, funds.privateFund).all()) {
                if (const auto person = found.find(row.zan11); person != found.end())
                    person->privateFundMember = true;
            }
        }
    } else {
        // Contractors get neither flag, so from 2015 on they are treated as persons without a
        // private fund.
        for (const Zanalk& c : db.from<Zanalk>().all())
            found.insert(c.alk11, {c.alk11, c.alk12, c.alk38, c.alk37, c.alk43, c.alk44, c.alk22});
    }
    std::vector<SheetPerson> persons;
    for (const QString& id : ids) {
        if (const auto person = found.constFind(id); person != found.cend())
            persons.push_back(*person);
    }
    return persons;
}

// In 2018 everyone passes. In 2019 a pensioner is left out even when his summary is for listing.
bool isSelectedForAll(int ev, const SheetPerson& person, const Jarlap& summary)
{
    return ev < selectionByListingFrom || (!person.pensioner && summary.listara);
}

// For 2014 the result is berjar for anyone; for 2015 it is berjar for a fund member and berjar2
// for anyone else.
QString settlementLayout(int ev, const SheetPerson& first)
{
    return ev >= settlementWithoutFundsFrom && !first.privateFundMember ? "berjar2" : "berjar";
}

// Returns one date for each person, at the same index, as personTable expects. If 31 January is
// offered and confirmed, an employee who left on 15 January gets 15 January; if 5 February is
// confirmed instead, he gets that.
std::vector<Date> certificateDates(PersonKind kind, const std::vector<SheetPerson>& persons, Date offered,
                                   Date confirmed)
{
    const bool ownExits = kind == PersonKind::Employee && offered == confirmed;
    std::vector<Date> dates;
    for (const SheetPerson& person : persons)
        dates.push_back(ownExits && !person.exit.isEmpty() ? person.exit : confirmed);
    return dates;
}

// The exact opposite of the condition for berjar2: a first person for whom this is true gets the
// berjar layout.
bool showsFundFees(int ev, const SheetPerson& person)
{
    return ev < settlementWithoutFundsFrom || person.privateFundMember;
}

DataTable personTable(int ev, const std::vector<SheetPerson>& persons, const std::vector<Date>& dates)
{
    DataTable table;
    table.fields = {{"azon", FieldType::Text, 11},     {"nev", FieldType::Text, 40},   {"adoazon", FieldType::Text, 10},
                    {"taj", FieldType::Text, 9},       {"belepes", FieldType::Date},   {"kilepes", FieldType::Date},
                    {"nyugdijas", FieldType::Logical}, {"mnyp", FieldType::Logical},   {"tagdij", FieldType::Logical},
                    {"kelte", FieldType::Date},        {"zan12", FieldType::Text, 40}, {"zan138", FieldType::Text, 10}};
    for (std::size_t i = 0; i < persons.size(); ++i) {
        const SheetPerson& p = persons[i];
        // Values go by position and must match the fields above. A person beyond the end of dates,
        // or everyone when it is empty, gets a blank date of issue.
        table.rows.push_back({p.azon, p.name, p.taxId, p.taj, p.entry, p.exit, p.pensioner, p.privateFundMember,
                              showsFundFees(ev, p), i < dates.size() ? dates[i] : Date(), p.name, p.taxId});
    }
    return table;
}

// A cumulative base other than 0 on the summary line is taken as it is. Otherwise, or without a
// summary line, the monthly bases are added up: 300000 and 310000 give 610000, and no lines give
// 0.
Number yearHealthBase(const SheetCursor& sheets, const QString& azon)
{
    const Jarlap* summary = sheets.summaryOf(azon);
    if (summary && summary->halmeug != 0)
        return summary->halmeug;
    Number sum = 0;
    for (const Jarlap& line : sheets.linesOf(azon))
        if (line.hs != returns::yearSummaryLine)
            sum += line.havieug;
    return sum;
}

// Rows follow the order of persons, then the order of each person's sheet lines; lines of other
// kinds are left out.
DataTable lineTable(const SheetCursor& sheets, const std::vector<SheetPerson>& persons, const QStringList& kinds)
{
    DataTable table;
    for (const auto& column : textColumns)
        table.fields.push_back({column.name, FieldType::Text});
    for (const auto& column : numberColumns)
        table.fields.push_back({column.name, FieldType::Number, 9});
    for (const auto& column : codeColumns)
        table.fields.push_back({column.name, FieldType::Number, 3});
    table.fields.push_back({"listara", FieldType::Logical});
    table.fields.push_back({"eualap", FieldType::Number, 9});
    for (const SheetPerson& person : persons) {
        for (const Jarlap& line : sheets.linesOf(person.azon)) {
            if (!kinds.contains(line.hs))
                continue;
            // The reference stays valid while the row is filled, because no further row is added
            // until the next line.
            std::vector<Value>& row = table.rows.emplace_back();
            // The values must be pushed in the order in which the fields were declared: texts,
            // numbers, codes, listara, eualap.
            for (const auto& column : textColumns)
                row.push_back(line.*column.member);
            for (const auto& column : numberColumns)
                row.push_back(line.*column.member);
            for (const auto& column : codeColumns)
                row.push_back(line.*column.member);
            row.push_back(line.listara);
            // The year's base is worked out from the sheet and not from this table, so it is
            // complete even when kinds leaves out the month lines.
            row.push_back(line.hs == returns::yearSummaryLine ? yearHealthBase(sheets, person.azon) : line.havieug);
        }
    }
    return table;
}

} // namespace zan::contributions
