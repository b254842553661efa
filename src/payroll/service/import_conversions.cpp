// The older edition's tables: most go over column by column; these are the ones whose layout differs.

#include "core/error.h"
#include "core/text.h"
#include "expr/expression.h"
#include "payroll/rules/calendar.h"
#include "payroll/rules/public_holidays.h"
#include "payroll/service/import_work.h"
#include "rows/zanatut.h"
#include "rows/zankod.h"
#include "rows/zankodszo.h"
#include "rows/zantovar.h"
#include "store/database.h"

#include <QRegularExpression>

namespace zan::service {
namespace {

// Indexed by month minus one, so the order is fixed. With a two-digit item number these make the
// older column names, such as `feb09`.
const QStringList monthColumns = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
// dictionaries() sets `kod6` for these and clears it for the others.
const QStringList fixedDictionaries = {"ADO12", "JOG13", "ZAN132", "ZAN134", "LEV19"};
const QStringList droppedDictionaries = {"POT11", "LEV12"};
// Item n of a dictionary stands in column `kod` followed by 10 + n, so the columns `kod11` to
// `kod99` hold 89 items at most.
constexpr int lastItemColumn = 99;

// A missing column reads as a blank value, so the converters can ask for optional columns without
// checking first. The row must be as wide as the table's field list.
Value cell(const DataTable& table, const std::vector<Value>& row, const QString& column)
{
    const int at = table.indexOf(column);
    return at < 0 ? Value() : row[std::size_t(at)];
}

// Gives an empty string for a missing column and also for a value that is not text, numbers
// included.
QString text(const DataTable& table, const std::vector<Value>& row, const QString& column)
{
    const Value value = cell(table, row, column);
    return value.isText() ? value.text() : QString();
}

/// A month's row made of a row of the older yearly layout, whose month columns stand side by side.
QString monthPlace(std::size_t row, int month)
{
    return rowPlace(row) + ", " + zeroPadded(month, 2) + ". hónap";
}

/// Changes a text column of every row.
void change(DataTable& table, const QString& column, const std::function<QString(const QString&)>& how)
{
    const int at = table.indexOf(column);
    if (at < 0)
        return;
    for (std::vector<Value>& row : table.rows) {
        if (row[std::size_t(at)].isText())
            row[std::size_t(at)] = how(row[std::size_t(at)].text());
    }
}

/// A new row of the table, its values blank, to be set by name.
class Builder {
public:
    // Keeps a reference, so the table must outlive the builder and should gain its rows through it
    // while it is in use.
    explicit Builder(DataTable& table) : m_table(table) {}
    Builder& row()
    {
        m_table.addRow();
        return *this;
    }
    // Writes into the last row, so row() has to be called first. A column that the table does not
    // have is passed over silently.
    Builder& set(const QString& column, const Value& value)
    {
        if (const int at = m_table.indexOf(column); at >= 0)
            m_table.rows.back()[std::size_t(at)] = value;
        return *this;
    }

private:
    DataTable& m_table;
};

// The path for tables whose columns carry the same names in both editions. The keys are checked
// before the target is emptied, and the count is compared once the rows are in.
void sameNameTable(ImportWork& work, const QString& target, SourceFile& source)
{
    work.requireKeys(target, source);
    work.empty(target);
    if (target == "zantovar") {
        // These name columns get their capitals put right as well, while `zan19` below has just
        // its characters repaired.
        for (const char* column : {"zan12", "zan13", "zan14", "zan21"})
            change(source.table, column, repairedProper);
        change(source.table, "zan19", repaired);
    }
    work.append(target, source.table);
    work.checkCount(target, source);
}

void contractors(ImportWork& work, SourceFile& source)
{
    ImportWork::require(source, {"alk11"});
    work.empty("zanalk");
    // Read from the database as it stands now, so the outcome depends on which employees are
    // already in `zantovar` when this file is converted.
    std::set<QString> employees;
    for (const Zantovar& person : work.db.from<Zantovar>().all())
        employees.insert(person.zan11.trimmed());
    // A person who is an employee stays one.
    const std::vector<QString> places = work.leaveOut("zanalk", source.table, [&](const std::vector<Value>& row) {
        // Both sides are trimmed, because the identifiers may carry padding blanks of different
        // length.
        return employees.contains(text(source.table, row, "alk11").trimmed());
    });
    for (const char* column : {"alk12", "alk13", "alk14", "alk15", "alk18", "alk20"})
        change(source.table, column, repaired);
    work.append("zanalk", source.table, places);
}

void payees(ImportWork& work, const SourceFile& source)
{
    work.empty("zanatut");
    // Collected after the emptying, so these are the payees that are still in the table and take
    // precedence over those of the file.
    std::set<QString> codes;
    for (const Zanatut& payee : work.db.from<Zanatut>().all())
        codes.insert(payee.atu11.trimmed());
    DataTable rows = rowsLike(work.db, "zanatut");
    Builder add(rows);
    std::vector<QString> places;
    for (std::size_t at = 0; at < source.table.rows.size(); ++at) {
        const std::vector<Value>& row = source.table.rows[at];
        const QString code = text(source.table, row, "atu11");
        if (codes.contains(code.trimmed())) {
            ++work.keptOut["zanatut"];
            continue;
        }
        places.push_back(rowPlace(at));
        // The padding has to go before the last four characters are taken below, or blanks could
        // end up as the code.
        const QString account = trimRight(text(source.table, row, "atu15"));
        const QString name = text(source.table, row, "atu12");
        // A payee without a code gets the end of its account number: an account ending in 00001018
        // gives the code 1018. A blank name is replaced by the content of `atu27`.
        add.row()
            .set("atu11", code.trimmed().isEmpty() ? account.right(4) : code)
            .set("atu12", name.trimmed().isEmpty() ? cell(source.table, row, "atu27") : Value(name));
        for (const char* column :
             {"atu13", "atu14", "atu15", "atu16", "atu17", "atu25", "atu26", "atu29", "atu30", "atu31"}) {
            // A column that the file lacks is not set at all, so the new row keeps the value it
            // was created with.
            if (source.table.indexOf(column) >= 0)
                add.set(column, cell(source.table, row, column));
        }
        add.set("atu32", Number(1));
    }
    work.append("zanatut", rows, places);
}

// Turns one row holding a whole year into twelve rows, one for each month. The values of `feb09`
// and `feb10`, for example, go to `ho_09` and `ho_10` of the row whose `ho_00` is 02.
void yearlyMonths(ImportWork& work, const QString& target, const SourceFile& source)
{
    // Every month's columns must be there, but the last one, which older files lack.
    QStringList needed = {"all11"};
    for (const QString& prefix : monthColumns) {
        // The item jumps from 1 to 9 and then runs to 26, which makes 19 columns a month and, with
        // `all11`, 229 required columns. The loops below read the same items, so the two must be
        // changed together.
        for (int item = 1; item <= 26; item = item == 1 ? 9 : item + 1)
            needed << prefix + zeroPadded(item, 2);
    }
    ImportWork::require(source, needed);
    work.empty(target);
    DataTable rows = rowsLike(work.db, target);
    Builder add(rows);
    std::vector<QString> places;
    for (std::size_t at = 0; at < source.table.rows.size(); ++at) {
        const std::vector<Value>& row = source.table.rows[at];
        for (int month = 1; month <= 12; ++month) {
            const QString prefix = monthColumns[month - 1];
            add.row().set("all11", cell(source.table, row, "all11")).set("ho_00", zeroPadded(month, 2));
            add.set("ho_01", cell(source.table, row, prefix + "01"));
            for (int item = 9; item <= 26; ++item)
                add.set("ho_" + zeroPadded(item, 2), cell(source.table, row, prefix + zeroPadded(item, 2)));
            // Older files lack the last column; where it stands, it comes in as the others do.
            const Value last = cell(source.table, row, prefix + "27");
            add.set("ho_27", last.isNull() ? Value(Number(0)) : last);
            // One place for each row added, in the same order, so that a message about a new row
            // can name the old row and the month it came from.
            places.push_back(monthPlace(at, month));
        }
    }
    work.append(target, rows, places);
}

void payslips(ImportWork& work, const QString& fileName, SourceFile& source)
{
    ImportWork::require(source, {"blt11"});
    // The month is part of the file name, so several files can feed this table; emptying it for
    // each one would throw away the months already taken in.
    work.emptyOnce("berlist");
    // The seventh and eighth characters of the name: 03 in a name of the form ABCDEF03.DBF. It
    // fills in where the row itself leaves `blt00` or `blt10` blank.
    const QString month = fileName.mid(6, 2);
    for (const char* column : {"blt00", "blt10"})
        change(source.table, column, [&](const QString& value) { return value.trimmed().isEmpty() ? month : value; });
    work.append("berlist", source.table);
}

/// The older calendar gives each month's working days and paid holidays; the days themselves are those of this
/// program's own calendar of the year, so that the payroll finds its working days.
void calendar(ImportWork& work, const SourceFile& source)
{
    // Points into the source rows, which do not change here; the row's index is later worked out
    // from this address. If several rows carry the year, the last one is used.
    const std::vector<Value>* year = nullptr;
    ImportWork::requireNumbers(source, {"nap01"});
    for (const std::vector<Value>& row : source.table.rows) {
        if (writtenNumber(cell(source.table, row, "nap01")) == Number(work.year))
            year = &row;
    }
    // Stops before the emptying below, so that the calendar in the database stays as it was, which
    // is what the message tells the user.
    if (!year)
        throw Error(QString("A naptárban nincs %1. évi sor, a bérnaptár nem változott.").arg(work.year));
    work.empty("bernap");
    const std::vector<Bernap> statutory = statutoryCalendar(work.year);
    DataTable rows = rowsLike(work.db, "bernap");
    Builder add(rows);
    std::vector<QString> places;
    for (int month = 1; month <= 12; ++month) {
        places.push_back(monthPlace(std::size_t(year - source.table.rows.data()), month));
        const QString prefix = monthColumns[month - 1];
        // A month's figure written as text comes in as the number that it says, or stops the file.
        const auto value = [&](const char* item) {
            const Value found = cell(source.table, *year, prefix + item);
            return found.isNull() ? Value(Number(0)) : found;
        };
        const Bernap& own = statutory[std::size_t(month - 1)];
        add.row()
            .set("honap", zeroPadded(month, 2))
            .set("ho_00", value("00"))
            .set("ho_01", value("01"))
            .set("ho_02", Number(own.ho_02))
            .set("ho_03", Number(own.ho_03));
        // Every row has 31 day columns whatever the month's length; the days past its end are
        // copied from the program's calendar like the rest.
        for (int day = 1; day <= 31; ++day)
            add.set("nap_" + zeroPadded(day, 2), own.*dayColumn(day));
    }
    work.append("bernap", rows, places);
}

void paymentItems(ImportWork& work, SourceFile& source)
{
    work.empty("zanber");
    // Drops the first two characters, so 2503 becomes 03. It must run before the loop below copies
    // the column into `ber10`.
    change(source.table, "ber12", [](const QString& month) { return month.mid(2); });
    // Where the column is missing it is added to the field list first, and each row is then
    // widened to match; without the resize the write below would go past the row's end.
    if (source.table.indexOf("ber10") < 0)
        source.table.fields.push_back({"ber10", FieldType::Text, 2});
    for (std::vector<Value>& row : source.table.rows) {
        row.resize(source.table.fields.size());
        row[std::size_t(source.table.indexOf("ber10"))] = cell(source.table, row, "ber12");
    }
    work.append("zanber", source.table);
}

void dictionaries(ImportWork& work, const SourceFile& source)
{
    ImportWork::requireNumbers(source, {"kod2"});
    Database& db = work.db;
    // The insert succeeds just once in an import, so a second dictionary file does not erase what
    // the first brought. Rows marked as deleted are removed too, but LEV19 stays with its items.
    if (work.choices.zap && work.emptied.insert("zankod").second) {
        for (const Zankod& dictionary : db.from<Zankod>().withDeleted().all()) {
            if (dictionary.kod1.trimmed() != "LEV19")
                db.erase(dictionary);
        }
        for (const Zankodszo& item : db.from<Zankodszo>().withDeleted().all()) {
            if (item.kod1.trimmed() != "LEV19")
                db.erase(item);
        }
    }
    // Read after the erasing, so these two sets hold what survived it. They also grow while the
    // file is read, which keeps a repeated dictionary or item from being added twice.
    std::set<QString> present;
    for (const Zankod& dictionary : db.from<Zankod>().all())
        present.insert(dictionary.kod1.trimmed());
    std::set<std::pair<QString, int>> items;
    for (const Zankodszo& item : db.from<Zankodszo>().all())
        items.insert({item.kod1.trimmed(), item.kod2});

    // Takes over the source's own field list, since the kept rows are copied whole, whereas the
    // items are built in the layout of the database table.
    DataTable kept{source.table.fields, {}};
    DataTable newItems = rowsLike(db, "zankodszo");
    Builder add(newItems);
    std::vector<QString> keptPlaces, itemPlaces;
    for (std::size_t at = 0; at < source.table.rows.size(); ++at) {
        const std::vector<Value>& row = source.table.rows[at];
        const QString code = text(source.table, row, "kod1").trimmed();
        if (droppedDictionaries.contains(code))
            continue;
        // A dictionary that stays, such as the payees' one, keeps its own row and items.
        if (present.insert(code).second) {
            kept.rows.push_back(row);
            keptPlaces.push_back(rowPlace(at));
        }
        const int last = writtenNumber(cell(source.table, row, "kod2")).toInt();
        // With 89 items the last is in `kod99`; a ninetieth would need a column `kod100`, so the
        // file is refused rather than cut.
        if (last > lastItemColumn - 10) {
            throw Error(QString("A(z) %1 szótárnak %2 tétele van, legfeljebb %3 lehet.")
                            .arg(code)
                            .arg(last)
                            .arg(lastItemColumn - 10));
        }
        // Spreads the items of one wide row over rows of their own: item 3 is read from `kod13`
        // and stored with `kod2` = 3.
        for (int item = 1; item <= last; ++item) {
            if (!items.insert({code, item}).second)
                continue;
            add.row()
                .set("kod1", code)
                .set("kod2", Number(item))
                .set("kod3", cell(source.table, row, "kod" + QString::number(10 + item)));
            itemPlaces.push_back(rowPlace(at));
        }
    }
    work.append("zankod", kept, keptPlaces);
    // Runs after the append so that the new dictionaries are flagged along with the old ones.
    for (Zankod dictionary : db.from<Zankod>().all()) {
        dictionary.kod6 = fixedDictionaries.contains(dictionary.kod1.trimmed());
        db.save(dictionary);
    }
    work.append("zankodszo", newItems, itemPlaces);
}

/// The older edition's selection condition in small letters, its two table prefixes (in any letter case) replaced by
/// the tables' names; a quoted text is compared with the data and stays as it was written.
QString selectionCondition(const QString& condition, const QString& main, const QString& related)
{
    QString result;
    // Null outside a quotation, otherwise the mark that opened it. Only the same mark ends it, so
    // an apostrophe inside double quotes is plain text.
    QChar quote;
    for (qsizetype at = 0; at < condition.size(); ++at) {
        const QChar c = condition[at];
        if (!quote.isNull()) {
            result += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            result += c;
            continue;
        }
        const QStringView rest = QStringView(condition).mid(at);
        if (rest.startsWith(u"adbf->", Qt::CaseInsensitive) || rest.startsWith(u"bdbf->", Qt::CaseInsensitive)) {
            result += (c.toLower() == u'a' ? main : related) + u'.';
            // The prefix has six characters; five are skipped here and the sixth by the loop. With
            // ZANTOVAR as the main table, `ADBF->ZAN12="Kis"` becomes `ZANTOVAR.zan12="Kis"`.
            at += 5;
            continue;
        }
        result += c.toLower();
    }
    return result;
}

void ownLists(ImportWork& work, const SourceFile& source)
{
    // The reference is placed inside the text of an expression, so it must be exactly a table
    // name, a dot and a field name.
    static const QRegularExpression plainField(R"(^[A-Za-z_][A-Za-z0-9_]*\.[A-Za-z_][A-Za-z0-9_]*$)");
    work.empty("zanlst");
    std::set<QString> codes;
    for (const Zankod& dictionary : work.db.from<Zankod>().all())
        codes.insert(dictionary.kod1.trimmed());
    DataTable rows = rowsLike(work.db, "zanlst");
    Builder add(rows);
    for (const std::vector<Value>& row : source.table.rows) {
        const QString main = trimRight(text(source.table, row, "lst18"));
        const QString related = trimRight(text(source.table, row, "lst21"));
        const bool personList = main.toUpper() == "ZANTOVAR" || main.toUpper() == "ZANALK";
        // Only a list of persons with a related table has a second group of columns; in other
        // lists every column goes to the first.
        const bool oneToMany = personList && !related.isEmpty();
        QStringList first, second;
        // The chosen columns stand in `lst31` to `lst50`, and the first blank one ends the list.
        for (int entry = 31; entry <= 50; ++entry) {
            const QString value = text(source.table, row, "lst" + QString::number(entry));
            if (value.trimmed().isEmpty())
                break;
            // The last letter tells the table, A for the main one and otherwise the related one,
            // and the first six characters hold the field name.
            const bool ofMain = trimRight(value).endsWith(u'A');
            const QString reference = (ofMain ? main : related) + u'.' + value.left(6).trimmed();
            if (!plainField.match(reference).hasMatch()) {
                work.messages << QString("%1: a(z) \"%2\" oszlop kimaradt, nem mezőnév.")
                                     .arg(text(source.table, row, "lst13").trimmed(), value.trimmed());
                continue;
            }
            const Table* table = work.db.table(reference.section(u'.', 0, 0).toLower());
            // The dictionary of a column is read from the column's comment, from its second
            // character on for up to ten. If that code is a known dictionary, the list shows the
            // item's text; otherwise the field goes through TRANS_FORM.
            const Column* column = table ? table->column(reference.section(u'.', 1)) : nullptr;
            const QString code = column ? column->comment.mid(1, 10).trimmed() : QString();
            const QString item = !code.isEmpty() && codes.contains(code) ? "szoertek(" + reference + ",'" + code + "')"
                                                                         : "TRANS_FORM(\"" + reference + "\")";
            (oneToMany && trimRight(value).endsWith(u'B') ? second : first) << item;
        }
        QString relationKey = text(source.table, row, "lst20");
        // A relation without a key falls back on the person's identifier, by the kind of main
        // table. For any other main table a question mark is stored in its place.
        if (!related.isEmpty() && relationKey.trimmed().isEmpty())
            relationKey = main.toUpper() == "ZANTOVAR" ? "ZAN11" : main.toUpper() == "ZANALK" ? "ALK11" : "?";
        const QString condition = selectionCondition(text(source.table, row, "lst29"), main, related);
        const QString joiner = "+\" \"+";
        add.row();
        for (const char* column : {"lst12", "lst13", "lst16", "lst17", "lst18", "lst21", "lst22", "lst30"})
            add.set(column, cell(source.table, row, column));
        add.set("lst19", personList ? Value("szem_neve") : cell(source.table, row, "lst19"))
            .set("lst20", relationKey)
            .set("lst23", oneToMany)
            .set("lst27", first.join(joiner))
            .set("lst28", second.join(joiner))
            .set("lst29", condition);
        // The check only reports: a row with a faulty expression is stored all the same, and the
        // message names the list so that the user can correct it.
        for (const QString& built : {first.join(joiner), second.join(joiner), condition}) {
            if (!built.isEmpty() && !expr::Expression::tryParse(built)) {
                work.messages
                    << QString("%1: a kifejezés hibás: %2").arg(text(source.table, row, "lst13").trimmed(), built);
            }
        }
    }
    work.append("zanlst", rows);
}

} // namespace

// Chooses the conversion by the target table; a target not named here is taken over column by
// column. The file name matters only to the payslips, which read their month from it.
void convertOlderTable(ImportWork& work, const QString& fileName, const QString& target, SourceFile& source)
{
    if (target == "beralk" || target == "berall")
        yearlyMonths(work, target, source);
    else if (target == "berlist")
        payslips(work, fileName, source);
    else if (target == "bernap")
        calendar(work, source);
    else if (target == "zanber")
        paymentItems(work, source);
    else if (target == "zankod")
        dictionaries(work, source);
    else if (target == "zanlst")
        ownLists(work, source);
    else if (target == "zanalk")
        contractors(work, source);
    else if (target == "zanatut")
        payees(work, source);
    else
        sameNameTable(work, target, source);
}

} // namespace zan::service
