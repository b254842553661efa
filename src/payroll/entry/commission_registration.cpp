/*
 * Builds the work table that reports a commission's start or end, picks the form code whose field
 * definitions are installed, and records that the start was reported. The item's ber45 steers all
 * of it: while it is false the start in ber43 is due, afterwards the end in ber44. Once
 * markStartReported has set it in the database, a freshly read item therefore yields the closing
 * report.
 */
#include "payroll/entry/commission_registration.h"

#include "core/error.h"
#include "core/text.h"
#include "payroll/company/installation.h"
#include "payroll/rules/last_reported.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/person_names.h"
#include "payroll/rules/rulebook.h"
#include "rows/zantovar.h"
#include "store/database.h"
#include "store/transaction.h"

namespace zan::entry {
namespace {

constexpr int unknownCitizenship = 2;

QString definitionOf(const QString& code)
{
    return "reports/" + code + "_mezodef.dbf";
}

/// The parts of a name as the form wants them, in upper case.
struct NameParts {
    QString family, given, first, second;

    explicit NameParts(const QString& name)
        : family(csaladnev(name).toUpper()),
          given(utonev(name).toUpper()),
          first(utonev1(name).toUpper()),
          second(utonev2(name).toUpper())
    {
    }
};

} // namespace

QString commissionFormCode(const Installation& installation, int ev)
{
    for (const int year : {ev, ev - 1}) {
        const QString code = QString::number(year).right(2) + "T1041";
        if (!installation.shippedFile(definitionOf(code)).isEmpty())
            return code;
    }
    return {};
}

bool hasDateToReport(const Zanber& item)
{
    return !(item.ber45 ? item.ber44 : item.ber43).isEmpty();
}

// One set of values is built alongside the field list, and each matching dictionary item then gets
// a copy of it with its own jogcim. Without a match the table still has its fields, but no rows.
DataTable bejelent(const Rulebook& rules, const Zanalk& person, const Zanber& item)
{
    DataTable table;
    std::vector<Value> values;
    // Values are padded with blanks or cut to the field's width: 3 characters in a width of 4 get
    // one blank, 60 in a width of 50 lose ten. Width 0 takes the length of the value, but at least
    // 1, so an empty value still makes a field.
    const auto text = [&](const char* name, int width, const QString& value) {
        const int size = width > 0 ? width : std::max<int>(1, int(value.size()));
        table.fields.push_back({name, FieldType::Text, size});
        values.push_back(value.leftJustified(size, u' ', true));
    };
    const NameParts name(person.alk12), birthName(person.alk20), mother(person.alk14);
    const bool reported = item.ber45;

    text("zan11", 11, person.alk11);
    text("zan12", 0, person.alk12);
    text("csaladnev", 50, name.family);
    text("utonev", 20, name.given);
    text("zan13", 40, person.alk13);
    text("utonev1", 20, name.first);
    text("utonev2", 20, name.second);
    text("szul_csala", 50, birthName.family);
    text("szul_utone", 20, birthName.given);
    text("szul_uton1", 20, birthName.first);
    text("szul_uton2", 20, birthName.second);
    text("anya_csal", 50, mother.family);
    text("anya_uton1", 20, mother.first);
    text("anya_uton2", 20, mother.second);
    text("zan137", 9, person.alk37);
    text("zan51", 4, person.alk51);
    text("adj162a", 0, get_adj162a(rules, person.alk11, monthNumber(item.ber12) - 1, person.alk51));
    text("zan53", 2, {});
    text("blt53", 2, {});
    // Taken before the field is added, the size is the index that jogcim is about to get. The rows
    // below are patched through it, so the two lines must stay together.
    const std::size_t jogcim = values.size();
    text("jogcim", 4, {});
    const Zankodszo* citizenship = rules.dictionaries().find(Dictionary::Citizenship, unknownCitizenship);
    text("allpolg", 0, citizenship ? trimRight(citizenship->kod42) : QString());
    text("jelleg", 1, reported ? "V" : "U");
    text("zan43", 8, item.ber43.toDigits());
    text("zan44", 8, reported ? item.ber44.toDigits() : QString());
    text("zan65", 8, {});
    text("zan66", 8, {});
    text("zan67", 2, {});
    // The helper makes text fields only, so this one is added by hand. Fields and values must grow
    // in step, as a row's values are matched to the fields by position.
    table.fields.push_back({"zan60", FieldType::Logical, 1});
    values.push_back(false);
    text("zan138", 0, person.alk38);
    text("atu11", 4, {});
    text("atu12", 25, {});
    text("zan80", 40, {});
    text("zan82", 24, {});
    text("zan83", 60, {});
    text("zan35", 30, {});
    text("zan115", 8, {});

    const QString code = person.alk28.left(2);
    for (const Zankodszo& quality : rules.dictionaries().items(Dictionary::EmploymentQuality)) {
        // The person's code is compared with the third and fourth characters of kod42. A code
        // shorter than two characters is passed over, since an empty one would equal the empty
        // middle of a short kod42.
        if (code.size() < 2 || quality.kod42.mid(2, 2) != code)
            continue;
        std::vector<Value>& row = table.rows.emplace_back(values);
        row[jogcim] = quality.kod41.leftJustified(4, u' ', true);
    }
    return table;
}

QString employerOwnTaxId(const Database& db, const QString& fnev)
{
    // Trailing blanks are cut on both sides, as blanks after an employee's name would otherwise
    // keep it from matching the start of the employer's.
    const QString employer = trimRight(fnev).toUpper();
    const auto persons =
        db.from<Zantovar>().only(&Zantovar::zan12, &Zantovar::zan138).orderBy(&Zantovar::zan12, Order::Hungarian).all();
    for (const Zantovar& person : persons) {
        if (employer.startsWith(trimRight(person.zan12).toUpper()))
            return person.zan138;
    }
    return {};
}

QString commissionConfirmation(const Zanber& item)
{
    return "Sikeres a megbízási jogviszony " + QString(item.ber45 ? "lezárásának" : "bejelentésének") + " feladása?";
}

void markStartReported(Database& db, const Zanber& item)
{
    Transaction transaction(db);
    Zanber stored = item;
    // The row is read anew inside the transaction, so the update starts from what is stored now
    // and differs from it in ber45 alone. The passed item is not changed; if its row is gone, the
    // error leaves the transaction uncommitted.
    if (!db.reload(stored))
        throw Error("A bértétel időközben törlődött, a bejelentés nem jelölhető meg.");
    Zanber marked = stored;
    marked.ber45 = true;
    db.update(stored, marked);
    transaction.commit();
}

} // namespace zan::entry
