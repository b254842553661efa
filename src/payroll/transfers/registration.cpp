/*
 * Collects the month's starts, ends and changes of employment into one table, gives a readable
 * extract of it, and writes it as a fixed-width J08 file with one head record and one item record
 * per row. Builder makes the table: it first maps persons to their pension fund, then adds up to
 * three rows per employee and the contractors' rows, and sorts at the end. Dates travel through
 * the table as plain digits and get their dots only on the way out, in the extract and in the
 * file. The file's name carries a running number found from the names already in the target
 * folder, so that lookup comes before anything is written. The employer's default folder is saved
 * separately, in the registry database.
 */
#include "payroll/transfers/registration.h"

#include "core/error.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "files/fixed_record.h"
#include "payroll/company/registry.h"
#include "payroll/rules/addresses.h"
#include "payroll/rules/deductions.h"
#include "payroll/rules/dictionaries.h"
#include "payroll/rules/last_reported.h"
#include "payroll/rules/person_names.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/status.h"
#include "payroll/rules/vocabulary.h"
#include "rows/zanalk.h"
#include "rows/zanatut.h"
#include "rows/zanlevon.h"
#include "rows/zantovar.h"
#include "store/database.h"
#include "store/transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace zan::transfers {
namespace {

using Kind = FixedField::Kind;

// The order here is the field order of the table. Rows are filled by column name, so a name used
// in set() or in writeJ08 has to appear in this list.
const QStringList columns = {
    "zan11",      "zan12",      "csaladnev",  "utonev",    "zan13",      "utonev1",    "utonev2", "szul_csala",
    "szul_utone", "szul_uton1", "szul_uton2", "anya_csal", "anya_uton1", "anya_uton2", "zan137",  "zan51",
    "adj162a",    "zan53",      "blt53",      "jogcim",    "allpolg",    "jelleg",     "zan43",   "zan44",
    "zan65",      "zan66",      "zan67",      "zan60",     "zan138",     "atu11",      "atu12",   "zan80",
    "zan82",      "zan83",      "zan35",      "zan115",    "zan15",      "zan16",
};

DataTable emptyTable()
{
    DataTable table;
    // Only zan60 is logical, because writeJ08 asks it for a logical value; dates and hours are
    // kept as text.
    for (const QString& name : columns)
        table.fields.push_back({name, name == "zan60" ? FieldType::Logical : FieldType::Text, 60});
    return table;
}

// The undotted form is the one that dotted() expects later; an empty date becomes an empty string
// and stays blank in the extract and the file.
QString digits(Date date)
{
    return date.isEmpty() ? QString() : date.toDigits();
}

bool inMonth(Date date, Month month)
{
    return month.contains(date);
}

/// Five times the daily hours, as the registry takes the weekly ones.
QString weekly(const Number& daily)
{
    // Daily hours of 8 give "40" and 6 give "30". No decimals are kept, as the file's hora field
    // has room for two characters.
    return round(5 * daily).toString(0);
}

// One full name split into four parts, all in upper case; setNames uses it for the person's own,
// birth and mother's names.
struct Names {
    QString family, given, first, second;
};

Names namesOf(const QString& name)
{
    return {csaladnev(name).toUpper(), utonev(name).toUpper(), utonev1(name).toUpper(), utonev2(name).toUpper()};
}

// Holds the state of a single run: the chosen month, the growing table and the fund of each
// person. build() appends to the table without clearing it, so an instance serves for one build()
// only.
class Builder {
public:
    // Keeps references to the rules and the choice, so both must outlive the builder.
    Builder(const Rulebook& rules, const RegistrationChoice& choice)
        : m_rules(rules), m_choice(choice), m_month(rules.month(choice.month)), m_table(emptyTable())
    {
    }

    DataTable build();

private:
    /// Characters 3-4 of the break reason's kod42: 71, 73 and 84 mark breaks that the registry is told of.
    QString reasonCode(const Zantovar& employee) const
    {
        return m_rules.dictionaries().szoertek(employee.zan67, "ZAN67", "kod42").text().mid(2, 2);
    }
    bool reportedBreak(const Zantovar& employee) const
    {
        // Other break reasons put no break dates in the rows and do not by themselves bring an
        // employee into the list.
        static const QStringList codes = {"71", "73", "84"};
        return codes.contains(reasonCode(employee));
    }

    bool starts(const Zantovar& employee) const;
    bool ends(const Zantovar& employee) const;
    bool changes(const Zantovar& employee, const QString& lastJob, const Number& lastHours) const;
    std::vector<Value>& employeeRow(const Zantovar& employee, const QString& lastJob, const Number& lastHours);
    // Const although it writes, since the row is passed in and the table is used only to find the
    // column's position.
    void set(std::vector<Value>& row, const QString& column, const Value& value) const
    {
        row[m_table.indexOf(column)] = value;
    }
    void addContractor(const Zanalk& contractor, const QString& lastJob);
    /// The parts of the person's, the birth and the mother's name, as the registry takes them apart.
    void setNames(std::vector<Value>& row, const QString& name, const QString& birthName, const QString& mother) const
    {
        const Names own = namesOf(name);
        const Names birth = namesOf(birthName);
        const Names mothers = namesOf(mother);
        // Only eleven of the twelve parts have a column: the mother's given name as a whole is not
        // taken, just her first and second given names.
        const std::pair<const char*, QString> parts[] = {
            {"csaladnev", own.family},     {"utonev", own.given},         {"utonev1", own.first},
            {"utonev2", own.second},       {"szul_csala", birth.family},  {"szul_utone", birth.given},
            {"szul_uton1", birth.first},   {"szul_uton2", birth.second},  {"anya_csal", mothers.family},
            {"anya_uton1", mothers.first}, {"anya_uton2", mothers.second}};
        for (const auto& [column, value] : parts)
            set(row, column, value);
    }

    /// The payee of the person's first private pension fund deduction.
    const Zanatut* fundOf(const QString& personId) const
    {
        // The pointer leads into m_funds, so it holds only while the map is unchanged; build()
        // fills the map before it makes the first row. Null means that the person has no such
        // deduction or that its payee was not found.
        const auto found = m_funds.constFind(personId);
        return found == m_funds.cend() ? nullptr : &*found;
    }

    const Rulebook& m_rules;
    const RegistrationChoice& m_choice;
    Month m_month;
    DataTable m_table;
    // Keyed by the person's zan11, with a copy of the payee's row as the value.
    QHash<QString, Zanatut> m_funds;
};

// Without startsAndEnds this test, ends() and changes() all let everyone through, so the month no
// longer narrows the list. With it, a start is zan43 or zan129 in the month, or a reported break
// that begins in it.
bool Builder::starts(const Zantovar& employee) const
{
    if (!m_choice.startsAndEnds)
        return true;
    return inMonth(employee.zan43, m_month) || inMonth(employee.zan129, m_month)
           || (inMonth(employee.zan65, m_month) && reportedBreak(employee));
}

// The counterpart of starts(): a reported break counts here by its last day, zan66, not by its
// first.
bool Builder::ends(const Zantovar& employee) const
{
    if (!m_choice.startsAndEnds)
        return true;
    return inMonth(employee.zan44, m_month) || (inMonth(employee.zan66, m_month) && reportedBreak(employee));
}

// A zan115 in the month is not enough by itself; the job code or the daily hours must also differ
// from those last reported, so that a change which leaves both as they were gives no row.
bool Builder::changes(const Zantovar& employee, const QString& lastJob, const Number& lastHours) const
{
    if (!m_choice.startsAndEnds)
        return true;
    return inMonth(employee.zan115, m_month) && (employee.zan51 != lastJob || employee.zan53 != lastHours);
}

// Fills what the start, end and change rows have in common. The caller must still set zan53,
// jelleg and the dates, which differ between the three kinds; columns it leaves alone keep what
// addRow gave them.
std::vector<Value>& Builder::employeeRow(const Zantovar& employee, const QString& lastJob, const Number& lastHours)
{
    const Dictionaries& dictionaries = m_rules.dictionaries();
    // A reference into the table's rows: adding another row may move them, so the caller has to
    // finish this row before it asks for the next.
    std::vector<Value>& row = m_table.addRow();
    setNames(row, employee.zan12, employee.zan14, employee.zan21);
    const Zanatut* fund = fundOf(employee.zan11);
    const Database& db = m_rules.db();
    // The db.has checks cover databases whose employee table lacks the field; the column then gets
    // false, an empty text or, for zan35, thirty spaces. A zan138 that is not ten characters long
    // after trimming is left out rather than passed on incomplete.
    const std::vector<std::pair<QString, Value>> values = {
        {"zan11", employee.zan11},
        {"zan12", employee.zan12},
        {"zan13", employee.zan13},
        {"zan137", employee.zan137},
        {"zan51", employee.zan51},
        {"adj162a", lastJob},
        {"blt53", weekly(lastHours)},
        {"jogcim", hasEmploymentQuality(employee.zan46) ? dictionaries.szoertek(employee.zan46, "ZAN46", "kod41")
                                                        : Value(QString())},
        {"allpolg", employee.zan22 > 1 ? dictionaries.szoertek(employee.zan22, "ZAN22", "kod42") : Value(QString())},
        {"zan60", db.has(&Zantovar::zan60) && employee.zan60},
        {"zan138", trim(employee.zan138).size() == 10 ? employee.zan138 : QString()},
        {"atu11", fund ? fund->atu11 : QString()},
        {"atu12", fund ? fund->atu12.left(25) : QString()},
        {"zan80", employee.zan80 > 1 ? Value(dictionaries.szoertek(employee.zan80, "ZAN80"))
                                     : Value(QString("szakképzettséggel nem rendelkezik"))},
        {"zan82", db.has(&Zantovar::zan82) ? employee.zan82 : QString()},
        {"zan83", db.has(&Zantovar::zan83) ? employee.zan83 : QString()},
        {"zan35", db.has(&Zantovar::zan35) ? employee.zan35 : QString(30, u' ')},
        {"zan15", employee.zan15},
        {"zan16", employee.zan16},
    };
    // Runs after setNames and touches none of its columns, so the order of the two does not
    // matter.
    for (const auto& [column, value] : values)
        set(row, column, value);
    return row;
}

// Writes a contractor into the same columns as an employee, from the alk fields. Hours, break
// dates and fund columns are not set, so the file's fields for them come out without a value from
// here.
void Builder::addContractor(const Zanalk& contractor, const QString& lastJob)
{
    const Dictionaries& dictionaries = m_rules.dictionaries();
    std::vector<Value>& row = m_table.addRow();
    setNames(row, contractor.alk12, contractor.alk20, contractor.alk14);
    QString relation;
    // A reverse lookup: the contractor has only the two-character code, so the ZAN46 item is
    // sought whose kod42 has it as characters 3-4. With alk28 "41", a kod42 of "xx41" matches and
    // its kod41 becomes the relation. The last match wins; without one the relation stays empty.
    for (const Zankodszo& item : dictionaries.items("ZAN46"))
        if (trim(item.kod42).mid(2, 2) == contractor.alk28.left(2))
            relation = trim(item.kod41);
    // An alk24 within the month takes precedence over alk43 as the start, and an end outside the
    // month is left blank. The row is marked "V" if alk44 or alk66 falls in the month, otherwise
    // "U".
    const std::vector<std::pair<QString, Value>> values = {
        {"zan11", contractor.alk11},
        {"zan12", contractor.alk12},
        {"zan13", contractor.alk13},
        {"zan137", contractor.alk37},
        {"zan51", contractor.alk51},
        {"adj162a", lastJob},
        {"jogcim", relation},
        {"allpolg", dictionaries.szoertek(2, "ZAN22", "kod42")},
        {"jelleg", inMonth(contractor.alk44, m_month) || inMonth(contractor.alk66, m_month) ? "V" : "U"},
        {"zan43", digits(inMonth(contractor.alk24, m_month) ? contractor.alk24 : contractor.alk43)},
        {"zan44", digits(inMonth(contractor.alk44, m_month) ? contractor.alk44 : Date())},
        {"zan60", false},
        {"zan138", trim(contractor.alk38).size() == 10 ? contractor.alk38 : QString()},
        {"zan35", QString(30, u' ')},
        {"zan15", contractor.alk17},
        {"zan16", contractor.alk18},
    };
    for (const auto& [column, value] : values)
        set(row, column, value);
}

// The funds must be gathered before the employee loop, since employeeRow reads them. Sorting comes
// last, when no reference to a row is in use any more.
DataTable Builder::build()
{
    const Database& db = m_rules.db();
    const Month month = m_month;
    // The state to compare with is that of the month before the chosen one; for January the number
    // passed is 0.
    const LastReported last(m_rules, m_choice.month - 1);
    QHash<QString, Zanatut> payees;
    // Where several payees share an atu11 the first one read is kept.
    for (Zanatut& payee : db.from<Zanatut>().all())
        if (!payees.contains(payee.atu11))
            payees.insert(payee.atu11, std::move(payee));
    QSet<QString> seen;
    for (const Zanlevon& deduction : db.from<Zanlevon>().all()) {
        // Each person's first fund deduction decides, in the order the table is read. The person
        // is marked as seen before the payee is looked up, so if that payee is unknown a later
        // deduction does not step in.
        if (seen.contains(deduction.zan11) || !isPrivatePensionFund(m_rules.dictionaries(), deduction.lev11))
            continue;
        seen << deduction.zan11;
        if (const auto payee = payees.constFind(deduction.lev19); payee != payees.cend())
            m_funds.insert(deduction.zan11, *payee);
    }
    const auto employees = db.from<Zantovar>().all();
    // A zan129 in the month replaces zan43 as the start date in all three kinds of row; otherwise
    // the original zan43 is shown, even if it lies in an earlier month.
    const auto started = [&](const Zantovar& e) { return inMonth(e.zan129, month) ? e.zan129 : e.zan43; };
    // One employee can give a start, an end and a change row in the same month, for example when
    // he joined and left within it. The three blocks are independent of each other.
    for (const Zantovar& employee : employees) {
        const QString lastJob = last.adj162a(employee.zan11, employee.zan51);
        const Number lastHours = last.blt53(employee.zan11, employee.zan53);
        // Outside cooperative mode everyone passes; in it, the start and end rows need both zan123
        // and diaktag.
        const bool member = !m_choice.cooperative || (employee.zan123 && diaktag(m_rules, employee));
        // True when no day is chosen, which switches the day filter off. With a day, the start row
        // needs zan43 and the end row zan44 to be exactly that day.
        const bool onDay = m_choice.day.isEmpty();
        if (member && starts(employee) && (onDay || employee.zan43 == m_choice.day)) {
            std::vector<Value>& row = employeeRow(employee, lastJob, lastHours);
            // A break that either begins or ends in the month is shown on the start row, but only
            // for the reported reasons.
            const bool breakShown =
                (inMonth(employee.zan65, month) || inMonth(employee.zan66, month)) && reportedBreak(employee);
            set(row, "zan53", weekly(employee.zan53));
            set(row, "jelleg", inMonth(employee.zan43, month) && employee.zan65.isEmpty() ? "U" : "V");
            set(row, "zan43", digits(started(employee)));
            // zan65 holds the break's first day if a break is shown; otherwise it takes the date
            // of a change in the month, provided that it is later than the start of employment.
            // With neither it is blank.
            Date breakStart;
            if (breakShown)
                breakStart = employee.zan65;
            else if (inMonth(employee.zan115, month) && employee.zan115 > employee.zan43)
                breakStart = employee.zan115;
            set(row, "zan65", digits(breakStart));
            set(row, "zan67", breakShown ? reasonCode(employee) : QString());
            set(row, "zan115", digits(employee.zan115));
        }
        // The end row gives the break's dates only once the break has ended in the month; one that
        // merely began belongs to the start row.
        const bool resumed = inMonth(employee.zan66, month) && reportedBreak(employee);
        // Shared by the end and change rows: "V" if an end, a break's last day or a change falls
        // in the month, else "U".
        const QString changed =
            inMonth(employee.zan44, month) || inMonth(employee.zan66, month) || inMonth(employee.zan115, month) ? "V"
                                                                                                                : "U";
        // The end row states the hours last reported, not the current ones, whereas the start and
        // change rows state the current hours. If the hours went from 8 to 6, the end row has "40"
        // and the change row "30".
        if (member && ends(employee) && (onDay || employee.zan44 == m_choice.day)) {
            std::vector<Value>& row = employeeRow(employee, lastJob, lastHours);
            set(row, "zan53", weekly(lastHours));
            set(row, "jelleg", changed);
            set(row, "zan43", digits(started(employee)));
            set(row, "zan44", digits(inMonth(employee.zan44, month) ? employee.zan44 : Date()));
            set(row, "zan65", digits(resumed ? employee.zan65 : Date()));
            set(row, "zan66", digits(resumed ? employee.zan66 : Date()));
            set(row, "zan67", inMonth(employee.zan66, month) ? reasonCode(employee) : QString());
        }
        if (changes(employee, lastJob, lastHours)) {
            std::vector<Value>& row = employeeRow(employee, lastJob, lastHours);
            set(row, "zan53", weekly(employee.zan53));
            set(row, "jelleg", changed);
            set(row, "zan43", digits(started(employee)));
            set(row, "zan44", digits(inMonth(employee.zan44, month) ? employee.zan44 : Date()));
            set(row, "zan115", digits(employee.zan115));
        }
    }
    // Only contractors with alk28 "41" who start or end in the month are taken. The field's
    // existence is tested first, so that a database without alk28 adds no contractors.
    for (const Zanalk& contractor : db.from<Zanalk>().all())
        if (db.has(&Zanalk::alk28) && contractor.alk28 == "41"
            && (inMonth(contractor.alk43, month) || inMonth(contractor.alk44, month)))
            addContractor(contractor, last.adj162a(contractor.alk11, contractor.alk51));

    const int name = m_table.indexOf("zan12");
    const int family = m_table.indexOf("csaladnev");
    const int relation = m_table.indexOf("jogcim");
    // Compares by full name, then family name, then relation, under Hungarian collation. The sort
    // is stable, so rows equal in all three, such as one employee's, stay in the order start, end,
    // change.
    std::ranges::stable_sort(m_table.rows, [&](const std::vector<Value>& a, const std::vector<Value>& b) {
        for (const int column : {name, family, relation})
            if (const int order = compareHungarian(a[column].text(), b[column].text()); order != 0)
                return order < 0;
        return false;
    });
    return m_table;
}

// "12345678" becomes "1234.56.78", which fills the ten characters of the file's date fields. Any
// other length gives an empty string, so text that already has its dots would be lost if passed in
// again.
QString dotted(const QString& digits)
{
    return digits.size() == 8 ? digits.left(4) + u'.' + digits.mid(4, 2) + u'.' + digits.mid(6, 2) : QString();
}

// The common beginning of the file names: "J08", two characters of oep_megye, "T" and the digits
// of the tax number. The name and the search for used numbers both build on it; if they differed,
// existing files would not be recognised.
QString j08Stem(const Rulebook& rules)
{
    const Alkalmazo& employer = rules.employer();
    return safeFileName("J08" + employer.oep_megye.left(2) + "T" + digitsOf(employer.ado));
}

} // namespace

// Makes a new builder for each call, so no rows carry over from an earlier one.
DataTable bejelent(const Rulebook& rules, const RegistrationChoice& choice)
{
    return Builder(rules, choice).build();
}

// Keeps the rows in their order and number, so row i here is row i of the source. The result is
// for reading only: it has no atu11 or zan60, and its dotted dates would turn blank in writeJ08,
// which needs the table from bejelent.
DataTable registrationReview(const DataTable& rows)
{
    static const QStringList shown = {"csaladnev", "utonev", "zan11",  "zan138",  "zan137", "zan43", "zan44",
                                      "adj162a",   "zan51",  "jogcim", "allpolg", "zan80",  "zan65", "zan66",
                                      "zan67",     "blt53",  "zan53",  "zan115",  "jelleg"};
    // These are the columns that the builder fills through digits(); a date column missing here
    // would be shown without dots.
    static const QStringList dates = {"zan43", "zan44", "zan65", "zan66", "zan115"};
    DataTable table;
    for (const QString& column : shown)
        table.fields.push_back({column, FieldType::Text, 40});
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        std::vector<Value>& row = table.addRow();
        for (int c = 0; c < shown.size(); ++c) {
            const QString value = rows.at(i, shown[c]).text();
            row[c] = dates.contains(shown[c]) ? dotted(value) : value;
        }
    }
    return table;
}

// For report 7 of month 3, with ev() ending in 4, the name is the stem followed by "007.403".
// nextJ08Number parses this same form, so the two must change together.
QString j08Name(const Rulebook& rules, int month, int reportNumber)
{
    return j08Stem(rules) + zeroPadded(reportNumber, 3) + "." + QString::number(rules.ev() % 10) + zeroPadded(month, 2);
}

// Looks only at file names, not at their contents. Nothing reserves the number it returns: until a
// file of that name exists, a second call gives the same one.
int nextJ08Number(const Rulebook& rules, const QString& folder)
{
    // The last two characters, the month, are left open, so the numbering runs on through all
    // months that share the digit after the dot. The stem is escaped to be matched literally, and
    // letter case is ignored.
    const QRegularExpression ofYear(QRegularExpression::anchoredPattern(QRegularExpression::escape(j08Stem(rules))
                                                                        + "(\\d{3})\\."
                                                                        + QString::number(rules.ev() % 10) + ".."),
                                    QRegularExpression::CaseInsensitiveOption);
    QSet<int> used;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        if (const auto match = ofYear.match(name); match.hasMatch())
            used << match.captured(1).toInt();
    // Starts from the count of distinct numbers and steps over those in use. With 1, 2 and 4
    // present it tries 4, finds it taken and returns 5; the gap at 3 is not filled.
    int number = static_cast<int>(used.size()) + 1;
    while (used.contains(number))
        ++number;
    // The name has three digits for the number, and a fourth would no longer match the pattern
    // above.
    if (number > 999)
        throw Error(ErrorKind::FileAccess,
                    "Az évnek nem maradt szabad jelentésszáma: " + QDir::toNativeSeparators(folder));
    return number;
}

// Each call takes the next free number and so makes a new file instead of replacing an earlier
// one. The rows must be those of bejelent, with undotted dates.
QString writeJ08(const Rulebook& rules, const QString& folder, int month, const DataTable& rows, Date today)
{
    // The widths add up to 351 characters, and the order of the entries is the order within the
    // record. Fields with a text in their entry, such as jel_tip, are not set below.
    static const RecordLayout head = {
        {"jel_tip", 2, Kind::Text, false, "08"},
        {"jel_szam", 5},
        {"jel_tete", 5},
        {"fajl_nev", 24, Kind::Text, true},
        {"kesz_dat", 10},
        {"telep_azon", 10},
        {"ceg_nev", 50, Kind::Text, true},
        {"sz_irsz", 4, Kind::Text, true},
        {"sz_utca", 50, Kind::Text, true},
        {"sz_haz", 7, Kind::Text, true},
        {"sz_emelet", 5, Kind::Text, true},
        {"sz_ajto", 5, Kind::Text, true},
        {"sz_epulet", 5},
        {"sz_lh", 5},
        {"telefon", 12, Kind::Text, true},
        {"fax", 12},
        {"email", 30},
        {"bankszam", 24, Kind::Text, true},
        {"megye", 3, Kind::Text, true},
        {"ceg_indul", 10},
        {"ceg_vege", 10},
        {"tb_kifhely", 1, Kind::Text, false, "N"},
        {"takisz", 1, Kind::Text, false, "N"},
        {"ugyvezeto", 50},
        {"adoszam", 11, Kind::Text, true},
    };
    // An item is 195 characters long, shorter than the head. The names used in set() below must
    // match these entries.
    static const RecordLayout item = {
        {"jel_szam", 5},
        {"jel_tet", 5, Kind::Text, false, "1"},
        {"javitas", 1, Kind::Text, false, "N"},
        {"taj", 9, Kind::Text, true},
        {"adoszam", 11, Kind::Text, true},
        {"vez_nev", 50, Kind::Text, true},
        {"uto_nev", 20, Kind::Text, true},
        {"p_kod", 4, Kind::Text, true},
        {"o_kod", 3, Kind::Text, true},
        {"jogcim", 4, Kind::Text, true},
        {"jel_tip", 2, Kind::Text, false, "08"},
        {"kezdet", 10},
        {"vege", 10},
        {"hora", 2, Kind::Text, true},
        {"feor", 4, Kind::Text, true},
        {"ell_kod", 4},
        {"ell_kezd", 10},
        {"ell_vege", 10},
        {"szunkez", 10},
        {"szunveg", 10},
        {"pakezd", 1},
        {"telep_azon", 10},
    };
    const Alkalmazo& employer = rules.employer();
    // Taken once and used for the file name, the head and every item, so that all three agree.
    const int number = nextJ08Number(rules, folder);
    const QString name = j08Name(rules, month, number);
    const QString tax = digitsOf(employer.ado);
    const QString address = trim(employer.cim);
    FixedWidthFile file(CodePage::Cp1252);
    // jel_tete states the number of items, which holds because the loop below adds exactly one
    // item per row, skipping none. Empty start and end dates of the employer are passed as empty
    // text.
    file.add(FixedRecord(head)
                 .set("jel_szam", QString::number(number))
                 .set("jel_tete", QString::number(rows.rows.size()))
                 .set("fajl_nev", name)
                 .set("kesz_dat", today.toString())
                 .set("ceg_nev", employer.fnev)
                 .set("sz_irsz", employer.irsz)
                 .set("sz_utca", cim_utca(address))
                 .set("sz_haz", cim_hazszam(address))
                 .set("sz_emelet", cim_emelet(address))
                 .set("sz_ajto", cim_ajto(address))
                 .set("telefon", employer.telefon)
                 .set("bankszam", QString(employer.bank2).remove(u'-').remove(u' '))
                 .set("megye", employer.oep_megye)
                 .set("ceg_indul", employer.vallkezd.isEmpty() ? QString() : employer.vallkezd.toString())
                 .set("ceg_vege", employer.vallvege.isEmpty() ? QString() : employer.vallvege.toString())
                 .set("adoszam", tax));
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        const auto text = [&](const char* column) { return rows.at(i, column).text(); };
        // The employer's tax number is repeated in each item, while the person is identified by
        // zan137. hora takes zan53, which the builder has already turned into weekly hours.
        file.add(FixedRecord(item)
                     .set("jel_szam", QString::number(number))
                     .set("taj", text("zan137"))
                     .set("adoszam", tax)
                     .set("vez_nev", text("csaladnev"))
                     .set("uto_nev", text("utonev"))
                     .set("p_kod", text("atu11"))
                     .set("o_kod", text("allpolg"))
                     .set("jogcim", text("jogcim"))
                     .set("kezdet", dotted(text("zan43")))
                     .set("vege", dotted(text("zan44")))
                     .set("hora", text("zan53"))
                     .set("feor", text("zan51"))
                     .set("szunkez", dotted(text("zan65")))
                     .set("szunveg", dotted(text("zan66")))
                     .set("pakezd", rows.at(i, "zan60").logical() ? "X" : ""));
    }
    const QString path = QDir(folder).filePath(name);
    // The file is written only after all records have been put together, so an error thrown while
    // building them leaves no file and the number stays free.
    file.write(path);
    return path;
}

// Only employer rows of the given ev with a blank oep_dir are filled, so a folder set earlier is
// kept.
void saveRegistrationFolder(const Installation& installation, int ev, const QString& folder)
{
    Registry registry(installation);
    Database& db = registry.db();
    Transaction transaction(db);
    // The loop changes copies read from the database; without save() the new folder would not be
    // stored.
    for (Alkalmazo& row : db.from<Alkalmazo>().where(&Alkalmazo::ev, QString::number(ev)).all()) {
        if (isBlank(row.oep_dir)) {
            row.oep_dir = QDir::toNativeSeparators(folder);
            db.save(row);
        }
    }
    // Committed once after the loop, so the rows are stored together.
    transaction.commit();
}

} // namespace zan::transfers
