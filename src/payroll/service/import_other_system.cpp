// Another payroll system's files: its code lists, its employee master, its deductions, its payees and its pension
// funds, each with a conversion of its own.

#include "core/clock.h"
#include "core/error.h"
#include "core/text.h"
#include "payroll/rules/field_text.h"
#include "payroll/rules/kinds.h"
#include "payroll/service/import_work.h"
#include "rows/zanalk.h"
#include "rows/zanatut.h"
#include "rows/zankodszo.h"
#include "rows/zanlevon.h"
#include "rows/zanparm.h"
#include "rows/zantovar.h"
#include "store/database.h"

namespace zan::service {
namespace {

/// The last item number of a dictionary.
constexpr int lastItem = 99;

// Ties a code group of the other system to the dictionary that receives it, and tells which column
// keeps the original code. The later files are matched to the items through that column.
struct Group {
    const char* code;
    const char* dictionary;
    bool second; ///< The item's code goes to kod42, else to kod41.
};

// The last member must agree with the look-ups further down: ZAN46, ZAN49 and ZAN80 are searched
// by `kod42`, the others by `kod41`. Changing one side alone would leave the persons without a
// match.
constexpr Group groups[] = {
    {"03", "ZAN39", false}, {"05", "ZAN48", false}, {"07", "ZAN76", false}, {"08", "ZAN80", true},
    {"09", "ZAN46", true},  {"10", "ZAN67", false}, {"18", "LEV11", false}, {"23", "ZAN49", true},
};

/// The columns of the employee master that make its persons, their dependants and their allowances.
const QStringList masterColumns = {
    "bdszemszam", "bdmj",    "bdnev",   "bdlnev",    "bdanev",   "bdszhely", "bdadoaz",  "bdigsz", "bdlhely",
    "bdilhely",   "bdktjel", "bdhszam", "bdbmi",     "bdkmi",    "bdht",     "bdktsh",   "bdbkat", "bdisk1",
    "bdisk2",     "bdszk1",  "bdszk2",  "bdfeor",    "bdtfmsz",  "bdrfmsz",  "bdber",    "bdfsz",  "bdpszab",
    "bdnyugt",    "bdmjar",  "bdadkk",  "bdszockod", "bdszdind", "bdgykedv", "bdehkedv", "bdel1",  "bdel2",
    "bdel3",      "bdegyp1", "bdegyp2", "bdegyp3",   "bdlepj1",  "bdlepj2",  "bdlepj3",
};
/// The columns of the employee master that its persons and their allowances read as numbers.
const QStringList masterNumbers = {"bdtfmsz", "bdrfmsz", "bdber", "bdfsz", "bdpszab", "bdgykedv", "bdehkedv"};
/// Those that the deductions read as numbers.
const QStringList masterDeductionNumbers = {"bdlet1", "bdlet2",  "bdlet3",  "bdleh1", "bdleh2",
                                            "bdleh3", "bdlesz1", "bdlesz2", "bdlesz3"};
/// The columns of the employee master that the deductions read.
const QStringList masterDeductionColumns = {"bdszemszam", "bdmj",   "bdszsz",  "bdlepj1", "bdlepj2",
                                            "bdlepj3",    "bdlet1", "bdlet2",  "bdlet3",  "bdleh1",
                                            "bdleh2",     "bdleh3", "bdlesz1", "bdlesz2", "bdlesz3"};

/// A source row with its values by column name.
class Source {
public:
    // Holds references only, so the column places and the row must outlive it. It is made afresh
    // for each row.
    Source(const ColumnPlaces& columns, const std::vector<Value>& row) : m_columns(columns), m_row(row) {}

    QString text(const QString& column) const
    {
        // A number is given as its text, so that a code reads alike whether the file stores it in
        // a numeric or a text column. A missing column gives an empty string.
        const Value& value = this->value(column);
        return value.isText() ? value.text() : value.isNumber() ? value.number().toString() : QString();
    }
    /// Of a column that requireNumbers() let through.
    Number number(const QString& column) const { return writtenNumber(value(column)); }
    bool filled(const QString& column) const { return !text(column).trimmed().isEmpty(); }

private:
    const Value& value(const QString& column) const
    {
        // Static because a reference is returned; a blank made on the spot would be gone by the
        // time the caller read it.
        static const Value none;
        const int at = m_columns[column];
        return at < 0 ? none : m_row[std::size_t(at)];
    }

    const ColumnPlaces& m_columns;
    const std::vector<Value>& m_row;
};

/// The number that a text begins with; 0 when it begins with none.
Number leadingNumber(const QString& text)
{
    return Number::parseLeading(text.trimmed());
}

/// The value cut or padded to the width.
QString sized(const QString& text, int width)
{
    return padRight(text, width);
}

/// A new row of the table, its values blank, to be set by name.
class Rows {
public:
    // The places are worked out from the fields of the new table, so they stay right as rows are
    // added.
    Rows(const Database& db, const QString& table) : m_table(rowsLike(db, table)), m_columns(m_table.fields) {}
    Rows& row()
    {
        m_table.addRow();
        return *this;
    }
    // Sets the value in the row added last, so row() must come first. Columns that the table does
    // not have are ignored.
    Rows& set(const QString& column, const Value& value)
    {
        if (const int at = m_columns[column]; at >= 0)
            m_table.rows.back()[std::size_t(at)] = value;
        return *this;
    }
    const DataTable& table() const { return m_table; }

private:
    // Must be declared before `m_columns`, which is built from its fields; members are initialised
    // in the order of declaration, not of the constructor's list.
    DataTable m_table;
    ColumnPlaces m_columns;
};

// The first character of `bdmj` decides. It is compared as text, so a blank or missing mark also
// sorts before 4 and makes the person an employee.
bool isEmployee(const Source& person)
{
    return person.filled("bdszemszam") && person.text("bdmj").left(1) < "4";
}

// The exact counterpart of isEmployee(): for a row with an identifier one of the two holds and
// never both. A change to one limit needs the same change in the other.
bool isContractor(const Source& person)
{
    return person.filled("bdszemszam") && person.text("bdmj").left(1) > "3";
}

QString identifierOf(const Source& person)
{
    return person.text("bdszemszam").left(10);
}

/// The last six characters of a date field, blanks at both ends ignored.
QString lastSix(const QString& text)
{
    // Cuts off whatever stands before the date proper, such as a century or a leading letter:
    // 20240315 gives 240315.
    return text.trimmed().right(6);
}

QString addressOf(const Source& person, const char* residence)
{
    // The first four characters are left out here because the callers read them separately as the
    // number at the head of the address.
    return proper(onespace(repaired(person.text(residence).mid(4))));
}

// Gives the codes of the other system item numbers in this program's dictionaries. The employee
// master and the deductions look their codes up in what is written here, so they find matches only
// for codes already stored.
void codes(ImportWork& work, const SourceFile& source)
{
    ImportWork::require(source, {"bkmsz", "bkkod", "bkmeg"});
    Database& db = work.db;
    const ColumnPlaces columns(source.table.fields);
    std::vector<std::pair<std::pair<QString, QString>, std::size_t>> ordered;
    for (std::size_t row = 0; row < source.table.rows.size(); ++row) {
        const Source code(columns, source.table.rows[row]);
        const QString group = code.text("bkmsz").trimmed();
        if (std::ranges::any_of(groups, [&](const Group& known) { return group == known.code; }))
            ordered.push_back({{group, code.text("bkkod")}, row});
    }
    // The item numbers follow this order, by group and then by code, not the order of the file.
    // Being stable, the sort leaves equal codes in file order.
    std::ranges::stable_sort(ordered, {}, &decltype(ordered)::value_type::first);
    std::map<QString, int> numbers;
    std::map<QString, int> leftOut;
    for (const auto& [key, row] : ordered) {
        const Source code(columns, source.table.rows[row]);
        const Group& group = *std::ranges::find_if(groups, [&](const Group& known) { return key.first == known.code; });
        // An item number has two digits.
        if (numbers[group.dictionary] >= lastItem) {
            ++leftOut[group.dictionary];
            continue;
        }
        // The first code gets number 2: the counter starts at 0, is lifted to 1 and then raised by
        // one. Item 1 stays free, as the persons' look-ups treat it as no match, which leaves room
        // for 98 codes.
        const int number = numbers[group.dictionary] = std::max(numbers[group.dictionary], 1) + 1;
        // The repair knows the capitals, so it comes before the small letters.
        const QString text = repaired(code.text("bkmeg")).toLower();
        QString item = code.text("bkkod");
        // Padded to four characters so that a code such as 12 stands third and fourth, where the
        // look-up for `zan46` reads it.
        if (QString(group.code) == "09")
            item = padLeft(item.trimmed(), 4);
        std::optional<Zankodszo> found = db.from<Zankodszo>()
                                             .where(&Zankodszo::kod1, QString(group.dictionary))
                                             .where(&Zankodszo::kod2, number)
                                             .first();
        // An item with this number is overwritten in place and keeps its other columns; a new row
        // is made only where there is none.
        Zankodszo entry = found ? *found : db.newRow<Zankodszo>();
        entry.kod1 = group.dictionary;
        entry.kod2 = number;
        entry.kod3 = db.fitted(&Zankodszo::kod3, text);
        (group.second ? entry.kod42 : entry.kod41) =
            db.fitted(group.second ? &Zankodszo::kod42 : &Zankodszo::kod41, item);
        db.save(entry);
        ++work.taken;
    }
    for (const auto& [dictionary, count] : leftOut) {
        work.messages << QString("%1: %2 kód kimaradt, egy szótárnak legfeljebb %3 tétele lehet.")
                             .arg(dictionary)
                             .arg(count)
                             .arg(lastItem);
    }
}

// Splits each row of the master into an employee or a contractor, and an employee's row further
// into dependants, tax allowances and regular supplements. The new rows are gathered in memory and
// appended together at the end.
void employeeMaster(ImportWork& work, const SourceFile& source)
{
    Database& db = work.db;
    const Clock& clock = work.setting.clock;
    const auto date = [&](const QString& text) { return importedDate(text, clock); };
    // The year's last two digits, 25 for 2025; they are put before the `bdmj` mark in `zan136`.
    const QString yy = zeroPadded(work.year % 100, 2);
    // Both checks stand before the emptying, so that a file of the wrong shape is found before the
    // five tables are touched.
    ImportWork::require(source, masterColumns);
    ImportWork::requireNumbers(source, masterNumbers);
    for (const char* table : {"zantovar", "zanalk", "zangyer", "berado", "zanpot"})
        work.empty(table);

    // Filled with the persons still in the database after the emptying. Each new identifier is
    // added as it is met, so the sets also catch a person who appears twice in the file.
    std::set<QString> employees, contractors;
    for (const Zantovar& person : db.from<Zantovar>().only(&Zantovar::zan11).all())
        employees.insert(person.zan11.trimmed());
    for (const Zanalk& person : db.from<Zanalk>().only(&Zanalk::alk11).all())
        contractors.insert(person.alk11.trimmed());
    const std::optional<Zanparm> parameters = db.from<Zanparm>().first();
    // Without a parameter row this is 0, and so is the amount worked out from it below.
    const Number minimumWage = parameters ? parameters->par_minber : Number(0);

    Rows people(db, "zantovar"), others(db, "zanalk"), dependants(db, "zangyer"), allowances(db, "berado"),
        regular(db, "zanpot");
    const ColumnPlaces columns(source.table.fields);
    for (const std::vector<Value>& row : source.table.rows) {
        const Source person(columns, row);
        if (!person.filled("bdszemszam")) {
            ++work.withoutIdentifier;
            continue;
        }
        const QString id = identifierOf(person);
        const QString name = sized(repairedProper(onespace(person.text("bdnev"))), 40);
        const QString birthName = sized(repairedProper(onespace(person.text("bdlnev"))), 35);
        const QString mother = sized(repairedProper(onespace(person.text("bdanev"))), 35);
        // Puts together the street, its kind in small letters and the house number. The result is
        // cut to 40 characters; the contractor's copy is shortened further, to 30.
        const QString address =
            sized(repaired(addressOf(person, "bdlhely") + " " + repaired(trimRight(person.text("bdktjel"))).toLower()
                           + " " + person.text("bdhszam")),
                  40);
        if (isContractor(person)) {
            // The insert both tests and records the identifier, so of several rows for one
            // contractor the first is taken and the others are counted as kept out.
            if (!contractors.insert(id.trimmed()).second) {
                ++work.keptOut["zanalk"];
                continue;
            }
            others.row()
                .set("alk11", id)
                .set("alk38", person.text("bdadoaz"))
                .set("alk12", name)
                .set("alk13", repairedProper(person.text("bdszhely")))
                .set("alk20", birthName)
                .set("alk14", mother)
                .set("alk43", date(lastSix(person.text("bdbmi"))))
                .set("alk44", date(lastSix(person.text("bdkmi"))))
                .set("alk17", leadingNumber(person.text("bdlhely").left(4)).toString())
                .set("alk18", repairedProper(sized(address, 30)))
                .set("alk51", person.text("bdfeor").left(4))
                .set("alk32", Number(4))
                .set("alk29", Number(1))
                .set("alk37", person.text("bdigsz").left(9))
                .set("alk28", person.text("bdbkat"))
                .set("alk35", person.text("bdnyugt"))
                .set("alk22", person.filled("bdnyugt"));
            continue;
        }
        if (!isEmployee(person))
            continue;
        // A row of one-character marks read by position: the first makes `zan125`, the fifth
        // `zan123`, and the sixth decides on one of the allowance rows.
        const QString marks = person.text("bdadkk");
        const auto lookUp = [&](const char* dictionary, const std::function<bool(const QString&, const QString&)>& m) {
            return Number(work.itemNumber(dictionary, m));
        };
        // Three values in one text: six characters of start date, two of absence code and six of
        // end date, as in 24010105241231 for code 05 through the year 2024.
        const QString absence = person.text("bdht");
        if (!employees.insert(id.trimmed()).second) {
            ++work.keptOut["zantovar"];
        } else {
            // The weekly hours come from `bdrfmsz` only where `bdtfmsz` is zero. A fifth of them,
            // to one decimal, becomes the daily hours: 36 a week gives 7.2.
            const Number weekly =
                person.number("bdtfmsz").isZero() ? person.number("bdrfmsz") : person.number("bdtfmsz");
            const QString allowanceCode = person.text("bdszockod").trimmed();
            // The third character of `bdmj`. It is translated below as 1 to 2, 2 to 4 and 3 to 3,
            // and anything else to 1.
            const QString wageForm = person.text("bdmj").mid(2, 1);
            // Must count exactly the `berado` rows added further down, since it is stored in
            // `zan131`. The three conditions here and there have to be changed together.
            int allowanceRows = 0;
            allowanceRows += person.number("bdgykedv") > Number(0);
            allowanceRows += marks.mid(5, 1) == "1";
            allowanceRows += person.number("bdehkedv") > Number(0);
            // Gives the highest filled slot, not the number of filled ones: with the first and
            // third filled the result is 3.
            const auto lastFilled = [&](const char* prefix) {
                for (int slot = 3; slot >= 1; --slot) {
                    if (person.filled(prefix + QString::number(slot)))
                        return slot;
                }
                return 0;
            };
            const QString school1 = person.text("bdisk1").left(2), school2 = person.text("bdisk2").left(2);
            const QString trade1 = person.text("bdszk1").mid(3, 4), trade2 = person.text("bdszk2").mid(3, 4);
            Number school =
                lookUp("ZAN76", [&](const QString& kod41, const QString&) { return kod41.left(2) == school1; });
            // Item 1 means that the first school had no match; only then is the second one tried.
            // The trades below follow the same rule.
            if (school == Number(1))
                school =
                    lookUp("ZAN76", [&](const QString& kod41, const QString&) { return kod41.left(2) == school2; });
            Number trade =
                lookUp("ZAN80", [&](const QString&, const QString& kod42) { return kod42.left(4) == trade1; });
            if (trade == Number(1))
                trade = lookUp("ZAN80", [&](const QString&, const QString& kod42) { return kod42.left(4) == trade2; });
            people.row()
                .set("zan11", id)
                .set("zan138", person.text("bdadoaz"))
                .set("zan12", name)
                .set("zan13", repairedProper(person.text("bdszhely")))
                .set("zan14", birthName)
                .set("zan21", mother)
                .set("zan22", Number(2))
                .set("zan43", date(lastSix(person.text("bdbmi"))))
                .set("zan115", date(lastSix(person.text("bdbmi"))))
                .set("zan44", date(lastSix(person.text("bdkmi"))))
                .set("zan45",
                     lookUp("ZAN39", [&](const QString& kod41,
                                         const QString&) { return kod41.left(1) == person.text("bdkmi").left(1); }))
                .set("zan65", date(absence.left(6)))
                .set("zan66", date(absence.right(6)))
                .set("zan67", lookUp("ZAN67",
                                     [&](const QString& kod41, const QString&) {
                                         // A dictionary entry whose code is blank is ruled out, or
                                         // it would match a person whose absence code is two
                                         // blanks.
                                         return !kod41.startsWith("  ") && kod41.left(2) == absence.mid(6, 2);
                                     }))
                .set("zan15", leadingNumber(person.text("bdlhely").left(4)).toString())
                .set("zan16", address)
                .set("zan18", leadingNumber(person.text("bdilhely").left(4)).toString())
                .set("zan19", repaired(sized(addressOf(person, "bdilhely"), 40)))
                .set("zan46",
                     lookUp("ZAN46", [&](const QString&,
                                         const QString& kod42) { return kod42.mid(2, 2) == person.text("bdbkat"); }))
                .set("zan48", lookUp("ZAN48",
                                     [&](const QString& kod41, const QString&) {
                                         return kod41.trimmed() == person.text("bdktsh").trimmed();
                                     }))
                .set("zan76", school)
                .set("zan80", trade)
                .set("zan49", lookUp("ZAN49",
                                     [&](const QString&, const QString& kod42) {
                                         return kod42.left(4) == person.text("bdfeor").left(4);
                                     }))
                .set("zan51", person.text("bdfeor").left(4))
                .set("zan53", round(weekly / Number(5), 1))
                .set("zan116", person.number("bdber"))
                .set("zan63", person.number("bdber"))
                .set("zan127", Number(15))
                .set("zan126", person.number("bdfsz"))
                .set("zan124", person.number("bdpszab"))
                .set("zan132", Number(6))
                .set("zan134", Number(wageForm == "1"   ? 2
                                      : wageForm == "2" ? 4
                                      : wageForm == "3" ? 3
                                                        : 1))
                .set("zan133", Number(person.text("bdmjar").trimmed() == "I" ? 2 : 5))
                .set("zan135", person.text("bdnyugt"))
                .set("zan125", marks.left(1) > "0" && marks.left(1) <= "9")
                .set("zan139", Number(1))
                .set("zan136", yy + person.text("bdmj"))
                .set("zan137", person.text("bdigsz").left(9))
                .set("zan64", allowanceCode.isEmpty() ? Number(1) : Number(20) + leadingNumber(allowanceCode))
                .set("zan61", importedDate(person.text("bdszdind").trimmed(), clock))
                .set("zan29", Number(person.filled("bdel3")   ? 3
                                     : person.filled("bdel2") ? 2
                                     : person.filled("bdel1") ? 1
                                                              : 0))
                .set("zan123", marks.mid(4, 1) == "I")
                .set("zan131", Number(allowanceRows))
                .set("zan121", Number(lastFilled("bdegyp")))
                .set("zan122", Number(lastFilled("bdlepj")));
            // Only the row that made the employee brings the dependants and allowances, so that none comes twice.
            for (int slot = 1; slot <= 3; ++slot) {
                // The first six characters go into the identifier behind a 1, the seventh is
                // skipped and the name follows: 150304 at the front gives 1150304.
                const QString dependant = person.text("bdel" + QString::number(slot));
                if (dependant.trimmed().isEmpty())
                    continue;
                dependants.row()
                    .set("zan11", id)
                    .set("gye11", "1" + dependant.left(6))
                    .set("gye12", repairedProper(dependant.mid(7)))
                    .set("gye13", true)
                    .set("gye19", QString("1"))
                    .set("gye22", Number(2))
                    .set("gye23", QString("4"));
            }
            // This allowance and the third one take their amounts from the file; the one between
            // them has only a mark there.
            if (person.number("bdgykedv") > Number(0))
                allowances.row()
                    .set("zan11", id)
                    .set("ado12", Number(11))
                    .set("ado13", person.number("bdgykedv"))
                    .set("ado14", true);
            // The amount is 5 percent of the minimum wage, rounded to a whole number: 200,000
            // gives 10,000.
            if (marks.mid(5, 1) == "1")
                allowances.row()
                    .set("zan11", id)
                    .set("ado12", Number(6))
                    .set("ado13", round(minimumWage * Number(5) / Number(100), 0))
                    .set("ado14", false);
            if (person.number("bdehkedv") > Number(0))
                allowances.row()
                    .set("zan11", id)
                    .set("ado12", Number(9))
                    .set("ado13", person.number("bdehkedv"))
                    .set("ado14", false);
            for (int slot = 1; slot <= 3; ++slot) {
                // One text holds three values: six characters for `pot12`, two for `pot14` and two
                // for the title.
                const QString allowance = person.text("bdegyp" + QString::number(slot));
                if (allowance.trimmed().isEmpty())
                    continue;
                const QString title = allowance.mid(8, 2);
                // K2 and K3 do not begin with a number, so they are given their items, 86 and 73,
                // by name. Another title counts as its own number when that is above 1, so 07
                // gives 7; the rest become 1.
                const Number number = leadingNumber(title);
                regular.row()
                    .set("zan11", id)
                    .set("pot12", leadingNumber(allowance.left(6)))
                    .set("pot14", leadingNumber(allowance.mid(6, 2)))
                    .set("pot11", Number(title == "K2"        ? 86
                                         : title == "K3"      ? 73
                                         : number > Number(1) ? number.toInt()
                                                              : 1));
            }
        }
    }
    work.append("zantovar", people.table());
    work.append("zanalk", others.table());
    work.append("zangyer", dependants.table());
    work.append("berado", allowances.table());
    work.append("zanpot", regular.table());
}

// Joins two files: the master tells which deduction codes an employee has and the amounts, while
// the deduction file gives the recipient and the account. A row is made where the serial and the
// code agree in both.
void deductions(ImportWork& work, const SourceFile& source)
{
    ImportWork::require(source, {"blszsz", "blprjc", "blnev", "blcim", "blmnb", "blotp"});
    const SourceFile master = work.read("bdoltor.dbf");
    try {
        ImportWork::require(master, masterDeductionColumns);
        ImportWork::requireNumbers(master, masterDeductionNumbers);
    } catch (const Error& error) {
        // The master is read in addition to the file being converted, so its name is put before
        // the message; otherwise the user would look for the fault in the wrong file.
        throw Error(error.kind(), "BDOLTOR.DBF: " + error.message());
    }
    work.empty("zanlevon");
    // Deductions only of the company's employees, each from the row that made the employee.
    std::set<QString> employees, seen;
    for (const Zantovar& person : work.db.from<Zantovar>().only(&Zantovar::zan11).all())
        employees.insert(person.zan11.trimmed());
    const ColumnPlaces masterColumns(master.table.fields), columns(source.table.fields);
    // Points into the master's rows, which must stay in place and unchanged until the loops below
    // are done.
    std::vector<const std::vector<Value>*> employeeRows;
    for (const std::vector<Value>& row : master.table.rows) {
        const Source person(masterColumns, row);
        const QString id = identifierOf(person).trimmed();
        // The insert must come last: it runs only for a row that passed the other tests, so a
        // contractor's row with the same identifier does not use up the employee's turn.
        if (isEmployee(person) && employees.contains(id) && seen.insert(id).second)
            employeeRows.push_back(&row);
    }
    // A deduction that stands there already is not made again, so that nothing is deducted twice.
    const auto keyOf = [](const QString& person, const Number& kind, const Number& debt, const Number& monthly,
                          const Number& percent, const QString& recipient, const QString& account) {
        // The order of the parts must be the same for the rows already held and for the new ones,
        // as both are compared through this key. Blanks around the texts do not count.
        return QStringList{person.trimmed(),   kind.toString(),     debt.toString(),  monthly.toString(),
                           percent.toString(), recipient.trimmed(), account.trimmed()};
    };
    // Read after the emptying, so it holds the deductions that are still in the table.
    std::set<QStringList> present;
    for (const Zanlevon& held : work.db.from<Zanlevon>().all())
        present.insert(
            keyOf(held.zan11, Number(held.lev11), held.lev13, held.lev15, held.lev16, held.lev18, held.lev21));
    // The deductions by person serial and code, in file order.
    std::map<std::pair<QString, QString>, std::vector<const std::vector<Value>*>> bySerialAndCode;
    for (const std::vector<Value>& row : source.table.rows) {
        const Source deduction(columns, row);
        bySerialAndCode[{deduction.text("blszsz").trimmed(), deduction.text("blprjc").trimmed()}].push_back(&row);
    }
    Rows rows(work.db, "zanlevon");
    for (int slot = 1; slot <= 3; ++slot) {
        const QString n = QString::number(slot);
        // Starts empty for each slot, so it drops repeats only within a slot. The same deduction
        // entered in two slots of an employee is kept twice.
        std::set<QStringList> made;
        for (const std::vector<Value>* employeeRow : employeeRows) {
            const Source person(masterColumns, *employeeRow);
            const QString code = person.text("bdlepj" + n);
            if (code.trimmed().isEmpty())
                continue;
            // The person's serial `bdszsz` is the link here, not the identifier. A code with no
            // counterpart in the deduction file makes no row.
            const auto matching = bySerialAndCode.find({person.text("bdszsz").trimmed(), code.trimmed()});
            if (matching == bySerialAndCode.end())
                continue;
            for (const std::vector<Value>* deductionRow : matching->second) {
                const Source deduction(columns, *deductionRow);
                const QString kind = deduction.text("blprjc").mid(2, 2);
                const QString address = deduction.text("blcim");
                // An address that begins with a number above a million is taken for an account
                // number. One that begins with a postal code, such as 1052, is not, and the
                // account is then joined from `blmnb` and `blotp`.
                QString account = leadingNumber(address) > Number(1'000'000)
                                      ? address.trimmed()
                                      : deduction.text("blmnb").trimmed() + deduction.text("blotp").trimmed();
                // The hyphens go before the cut: three groups of eight digits fill the 24
                // characters exactly, and hyphens would push out the last digits.
                account = sized(account.remove(u'-'), 24);
                const QStringList values = {identifierOf(person),     kind,
                                            person.text("bdlet" + n), person.text("bdleh" + n),
                                            deduction.text("blnev"),  account};
                if (!made.insert(values).second)
                    continue;
                // The kind is the third and fourth characters of the code. An empty one is
                // excluded because every text starts with an empty string, and the first item
                // would match.
                const Number kindNumber(work.itemNumber("LEV11", [&](const QString& kod41, const QString&) {
                    return !kind.isEmpty() && kod41.startsWith(kind);
                }));
                // A code that begins with 99 gets 99 whatever the master says; for other codes the
                // percentage comes from the employee's slot.
                const Number percent =
                    deduction.text("blprjc").startsWith("99") ? Number(99) : person.number("bdlesz" + n);
                // The key is made of the very values stored below, so a new column that should
                // tell two deductions apart has to be added to both.
                if (present.contains(keyOf(identifierOf(person), kindNumber, person.number("bdlet" + n),
                                           person.number("bdleh" + n), percent, deduction.text("blnev"), account))) {
                    ++work.keptOut["zanlevon"];
                    continue;
                }
                rows.row()
                    .set("zan11", identifierOf(person))
                    .set("lev11", kindNumber)
                    .set("lev13", person.number("bdlet" + n))
                    .set("lev15", person.number("bdleh" + n))
                    .set("lev16", percent)
                    .set("lev18", deduction.text("blnev"))
                    .set("lev21", account);
            }
        }
    }
    work.append("zanlevon", rows.table());
}

// Serves two files with different column names: the pension funds if `funds` is set, otherwise the
// general payees. Both fill `zanatut` and share the check for codes already taken.
void payeesOf(ImportWork& work, const SourceFile& source, bool funds)
{
    ImportWork::require(source, funds ? QStringList{"p_azonos", "p_nev", "p_bankszam"}
                                      : QStringList{"vaz", "vnev", "vir", "vcim", "vutca", "vbankszam", "vbanknev"});
    work.empty("zanatut");
    std::set<QString> codes;
    for (const Zanatut& payee : work.db.from<Zanatut>().all())
        codes.insert(payee.atu11.trimmed());
    // Stays 1 if no LEV11 item is of the private pension fund kind. The search goes by the item's
    // text and takes the first match, so the deduction kinds should be in the dictionary before
    // the funds are read.
    int membershipFee = 1;
    if (funds) {
        for (const Zankodszo& item : work.db.from<Zankodszo>().where(&Zankodszo::kod1, QString("LEV11")).all()) {
            if (deductionKindsOf(item.kod3).has(DeductionKind::PrivatePensionFund)) {
                membershipFee = item.kod2;
                break;
            }
        }
    }
    Rows rows(work.db, "zanatut");
    const ColumnPlaces columns(source.table.fields);
    for (const std::vector<Value>& row : source.table.rows) {
        const Source payee(columns, row);
        const QString code = payee.text(funds ? "p_azonos" : "vaz");
        // Refuses a code that is in the table already as well as one repeated in the file; the
        // first payee with a code is kept. Blank codes count as equal, so only one of them gets
        // in.
        if (!codes.insert(code.trimmed()).second) {
            ++work.keptOut["zanatut"];
            continue;
        }
        rows.row().set("atu11", code).set("atu32", Number(1));
        if (funds) {
            rows.set("atu12", payee.text("p_nev"))
                .set("atu15", payee.text("p_bankszam"))
                .set("atu17", Number(membershipFee))
                .set("atu29", true)
                .set("atu31", QString("H"));
        } else {
            rows.set("atu12", payee.text("vnev"))
                .set("atu25", leadingNumber(payee.text("vir")))
                .set("atu13", payee.text("vcim"))
                .set("atu14", payee.text("vutca"))
                .set("atu15", payee.text("vbankszam"))
                .set("atu16", payee.text("vbanknev"))
                .set("atu17", Number(1))
                .set("atu22", true);
        }
    }
    work.append("zanatut", rows.table());
}

} // namespace

// Returns false for a name it does not know and leaves the file untouched, so the caller can treat
// it otherwise. The comparison is case-sensitive, so the name must come in capitals; three files
// are known by how their names begin, two by the full name.
bool convertOtherSystemFile(ImportWork& work, const QString& fileName, SourceFile& source)
{
    if (fileName.startsWith("BKOD"))
        codes(work, source);
    else if (fileName.startsWith("BDOLTOR"))
        employeeMaster(work, source);
    else if (fileName.startsWith("BLEVUT"))
        deductions(work, source);
    else if (fileName == "AVEVO.DBF")
        payeesOf(work, source, false);
    else if (fileName == "PENZTAR.DBF")
        payeesOf(work, source, true);
    else
        return false;
    return true;
}

} // namespace zan::service
