/*
 * Imports chosen files into a company's tables, from another company's database, from tables of
 * this program or from files of older programs. runImport() takes exclusive access, fills gaps in
 * the firm data and then handles the files one after another, each in a transaction of its own, so
 * a refused file leaves those before it in place. Tables of this program are appended by column
 * name, other files go through a conversion. ImportWork carries the state of the run; its
 * messages, counts and cached items are cleared before each file, while the set of emptied tables
 * lasts for the whole run.
 */
#include "payroll/service/data_import.h"

#include "core/clock.h"
#include "core/error.h"
#include "core/identifiers.h"
#include "core/progress.h"
#include "core/prompter.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "files/dbase.h"
#include "files/memory_variables.h"
#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "payroll/company/registry.h"
#include "payroll/rules/record_count.h"
#include "payroll/service/database_service.h"
#include "payroll/service/import_work.h"
#include "payroll/service/validation.h"
#include "rows/alkalmazo.h"
#include "rows/zanatut.h"
#include "rows/zankodszo.h"
#include "store/company_lock.h"
#include "store/transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <numeric>

namespace zan::service {
namespace {

const QString companyDatabase = "zantovar.db";

/// The keys of the targets that a run without emptying keeps single.
const std::map<QString, QStringList> keysOfTargets = {
    {"zantovar", {"zan11"}},         {"zanalk", {"alk11"}},          {"berlist", {"blt11", "blt00"}},
    {"berall", {"all11", "ho_00"}},  {"beralk", {"all11", "ho_00"}}, {"zankod", {"kod1"}},
    {"zankodszo", {"kod1", "kod2"}}, {"bernap", {"honap"}},          {"zanatut", {"atu11"}},
};

bool sameFolder(const QString& a, const QString& b)
{
    // Canonical paths resolve links and "..", so one folder reached by two spellings is still
    // recognised.
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

/// The file of the folder with this name in any letter case; empty when there is none.
QString fileIn(const QString& folder, const QString& name)
{
    for (const QString& entry : QDir(folder).entryList(QDir::Files)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(entry);
    }
    return {};
}

// Gives empty text both for a variable that is absent and for one that is not text, so callers
// need a single test.
QString textOf(const std::map<QString, Value>& variables, const QString& name)
{
    const auto found = variables.find(name);
    return found != variables.end() && found->second.isText() ? found->second.text() : QString();
}

// The firm data of the older edition and of the other payroll system fill what the registry row lacks.

class FirmData {
public:
    // Holds a reference to the row, which must outlive this object; fill() writes straight into
    // it.
    explicit FirmData(Alkalmazo& row) : m_row(row) {}

    void fill(QString Alkalmazo::*field, const QString& value) const
    {
        // A field that has a value keeps it, so where several sources offer the same field the one
        // asked first wins. The order of the fill() calls is thus the order of preference.
        if ((m_row.*field).trimmed().isEmpty() && !value.trimmed().isEmpty())
            m_row.*field = value.trimmed();
    }
    bool lacks(QString Alkalmazo::*field) const { return (m_row.*field).trimmed().isEmpty(); }

private:
    Alkalmazo& m_row;
};

// Pictures for laidInto(): a 9 takes the next character of the number, a hyphen is put in as it
// stands.
const QString bankPicture = "99999999-99999999-99999999";
const QString taxPicture = "99999999-9-99";

void fillFromOlderEdition(const FirmData& firm, const QString& path)
{
    const auto variables = readMemoryVariables(path, CodePage::Cp852);
    firm.fill(&Alkalmazo::ado, textOf(variables, "adoszam"));
    firm.fill(&Alkalmazo::tb, textOf(variables, "torzsszam"));
    firm.fill(&Alkalmazo::fnev, textOf(variables, "ceg_nev"));
    firm.fill(&Alkalmazo::hely, textOf(variables, "ceg_cim"));
    firm.fill(&Alkalmazo::cim, textOf(variables, "ceg_cim"));
    firm.fill(&Alkalmazo::bank1, textOf(variables, "bankneve"));
    if (const QString account = textOf(variables, "bankszamla"); !account.trimmed().isEmpty())
        firm.fill(&Alkalmazo::bank2, laidInto(account.trimmed(), bankPicture));
}

void fillFromOtherSystem(const FirmData& firm, const QString& folder, const QString& path)
{
    const auto variables = readMemoryVariables(path, CodePage::Cp852);
    const auto text = [&](const char* name) { return textOf(variables, name); };
    if (!text("vadoszam").trimmed().isEmpty())
        firm.fill(&Alkalmazo::ado, laidInto(text("vadoszam").trimmed(), taxPicture));
    firm.fill(&Alkalmazo::tb, text("vtbsz"));
    firm.fill(&Alkalmazo::fnev, text("vnev"));
    firm.fill(&Alkalmazo::irsz, text("vcim1"));
    firm.fill(&Alkalmazo::hely, text("vcim2"));
    // The address pieces vcim3 to vcim9 are joined with spaces, but only if vcim3 has something in
    // it.
    if (!text("vcim3").trimmed().isEmpty()) {
        QStringList parts;
        for (int part = 3; part <= 9; ++part)
            parts << trimRight(textOf(variables, "vcim" + QString::number(part)));
        firm.fill(&Alkalmazo::cim, parts.join(' '));
    }
    firm.fill(&Alkalmazo::bank1, text("bankneve"));
    if (!text("vgiro").trimmed().isEmpty())
        firm.fill(&Alkalmazo::bank2, laidInto(text("vgiro").trimmed(), bankPicture));
    firm.fill(&Alkalmazo::telefon, text("vtel"));
    firm.fill(&Alkalmazo::kapcsolat, text("vugyi"));

    // Nothing comes back both when the file is absent and when it has no rows, so cell() may read
    // row 0 of what does come back.
    const auto firstRow = [&](const QString& name) -> std::optional<DataTable> {
        const QString file = fileIn(folder, name);
        if (file.isEmpty())
            return {};
        DataTable table = readOlderFile(file).table;
        return table.rows.empty() ? std::nullopt : std::optional(std::move(table));
    };
    const auto cell = [](const DataTable& table, const char* column) {
        return table.indexOf(column) >= 0 ? table.at(0, column).text().trimmed() : QString();
    };
    // These tables are opened only if a field they can supply is still blank after the variables.
    // The bank account from oep.dbf comes before the one from cliens.dbf, because fill() keeps the
    // first.
    if (firm.lacks(&Alkalmazo::ksh) || firm.lacks(&Alkalmazo::bank2)) {
        if (const auto oep = firstRow("oep.dbf")) {
            firm.fill(&Alkalmazo::ksh, cell(*oep, "fbksh"));
            if (!cell(*oep, "fbank").isEmpty())
                firm.fill(&Alkalmazo::bank2, laidInto(cell(*oep, "fbank"), bankPicture));
        }
    }
    if (firm.lacks(&Alkalmazo::ado) || firm.lacks(&Alkalmazo::bank2) || firm.lacks(&Alkalmazo::telefon)) {
        if (const auto client = firstRow("cliens.dbf")) {
            if (!cell(*client, "ado").isEmpty())
                firm.fill(&Alkalmazo::ado, laidInto(cell(*client, "ado"), taxPicture));
            if (!cell(*client, "bank").isEmpty())
                firm.fill(&Alkalmazo::bank2, laidInto(cell(*client, "bank"), bankPicture));
            firm.fill(&Alkalmazo::telefon, cell(*client, "telefon"));
        }
    }
}

/// Fills the empty firm data of the company's registry row from the folder's firm files.
void fillFirmData(ImportWork& work, const QString& folder)
{
    const Alkalmazo& known = work.company.employer();
    // Only these five fields decide whether the firm files are read. A company that lacks just its
    // bank account or telephone is left as it is; once one of the five is blank, the other gaps
    // are filled too.
    const bool lacking = std::ranges::any_of(
        std::initializer_list<QString Alkalmazo::*>{&Alkalmazo::ado, &Alkalmazo::tb, &Alkalmazo::fnev, &Alkalmazo::hely,
                                                    &Alkalmazo::cim},
        [&](QString Alkalmazo::*field) { return (known.*field).trimmed().isEmpty(); });
    const QString older = fileIn(folder, "zaninfo.mem");
    const QString other = fileIn(folder, "vallalat.mem");
    if (!lacking || (older.isEmpty() && other.isEmpty()))
        return;
    Registry registry(work.company.installation());
    // The row is read afresh from the registry and kept twice, so that saveChanges() gets the
    // state before and after.
    const std::optional<Alkalmazo> before = registry.companyIn(known.dir);
    if (!before)
        return;
    Alkalmazo after = *before;
    const FirmData firm(after);
    // The older edition goes first, so its values win where both files are in the folder.
    if (!older.isEmpty())
        fillFromOlderEdition(firm, older);
    if (!other.isEmpty())
        fillFromOtherSystem(firm, folder, other);
    if (sameValues(*before, after))
        return;
    registry.saveChanges(*before, after);
    // The open company holds its own copy of the row and has to follow the registry; the callback,
    // where one is set, then tells the caller.
    work.company.setEmployer(after);
    if (work.setting.employerChanged)
        work.setting.employerChanged();
}

/// A tax number or TAJ number of the older edition's file made fit for the field rules: an empty one "0", one with a
/// wrong check digit cut.
void mendIdentifiers(DataTable& table, const QString& fileName)
{
    const auto mend = [&](const char* column, bool taxMode, int keep) {
        const int at = table.indexOf(column);
        if (at < 0)
            return;
        for (std::vector<Value>& row : table.rows) {
            QString value = row[std::size_t(at)].text();
            // This compares text, not numbers: an empty value, or one that begins with a space,
            // sorts before "0" and is replaced by it.
            if (value < "0")
                value = "0";
            if (!checksum(value, taxMode))
                value = value.left(keep);
            row[std::size_t(at)] = value;
        }
    };
    // The names are compared in capitals, so the caller has to pass the file name in upper case.
    if (fileName.startsWith("ZANALK")) {
        mend("alk38", true, 9);
    } else if (fileName.startsWith("ZANTOVAR")) {
        mend("zan137", false, 8);
        mend("zan138", true, 9);
    }
}

/// A file whose header counts fewer records than it holds cannot be read whole.
void refuseUncounted(const DbaseFile& file)
{
    if (file.uncounted > 0) {
        // The rows read are as many as the header counts: with 100 read and 3 uncounted the
        // message says 100 by the header and 103 in the file.
        throw Error(ErrorKind::Damaged, QString("A fejléce szerint %1 rekordja van, de %2 rekord áll benne.")
                                            .arg(file.table.rows.size())
                                            .arg(qint64(file.table.rows.size()) + file.uncounted));
    }
}

/// The rows of a chosen file: a table of another company's database, a table of this program read as it stands, or
/// a file of the older programs.
SourceFile readSource(const QString& name, const QString& path, const Database* company, bool plain)
{
    SourceFile file;
    if (company) {
        const QString table = QFileInfo(name).completeBaseName().toLower();
        file.table = company->read(table);
        file.rows = rekordszam(*company, table);
        // The table read holds the live rows and rekordszam() gives the count to compare with; the
        // difference is taken as the deleted rows.
        file.deleted = file.rows - std::ssize(file.table.rows);
    } else if (path.isEmpty()) {
        throw Error("nincs");
    } else if (plain) {
        const DbaseFile read = readDbaseWithDeleted(path);
        refuseUncounted(read);
        file.table.fields = read.table.fields;
        file.rows = std::ssize(read.table.rows);
        for (std::size_t row = 0; row < read.table.rows.size(); ++row) {
            // Deleted rows are counted but not handed on. file.rows still includes them, which
            // checkCount() relies on.
            if (read.deleted[row])
                ++file.deleted;
            else
                file.table.rows.push_back(read.table.rows[row]);
        }
    } else {
        file = readOlderFile(path);
    }
    return file;
}

/// What the closing message says of the rows that the files left out.
QStringList leftOutLines(const std::map<QString, qint64>& keptOut, const std::map<QString, qint64>& withoutIdentifier)
{
    QStringList lines;
    // A file may be listed with a count of 0, since runImport() enters the number for each file
    // that came in; such a file gets no line.
    for (const auto& [file, count] : withoutIdentifier) {
        if (count > 0)
            lines << QString("%1: %2 sor azonosító nélkül kimaradt.").arg(file).arg(count);
    }
    for (const auto& [table, count] : keptOut)
        lines << QString("%1: %2 sor már megvolt, kimaradt.").arg(table.toUpper()).arg(count);
    return lines;
}

/// Whether the files came in; "befejeződött" only of what did.
QString closingMessage(const QStringList& cameIn, const QStringList& refused)
{
    // With nothing refused, the answer depends on whether a file came in at all. With refusals,
    // the files that came in are named beside the refused ones, unless there are none.
    if (refused.isEmpty())
        return cameIn.isEmpty() ? QString("Nem volt importálható állomány.") : QString("Az importálás befejeződött.");
    if (cameIn.isEmpty())
        return "Egyik állomány sem került be: " + refused.join(", ") + ".";
    return "Az importálás befejeződött: " + cameIn.join(", ") + ".\nNem került be: " + refused.join(", ") + ".";
}

} // namespace

// The rules shared by the conversions

QString repaired(const QString& text)
{
    static const std::pair<char16_t, char16_t> letters[] = {
        {u'Ć', u'Á'}, {u'ľ', u'ű'}, {u'Ľ', u'Ó'}, {u'ž', u'Ő'}, {u'Ś', u'Ú'}, {u'Ź', u'Í'}, {u'ć', u'á'},
    };
    QString result = text;
    // The inner loop goes on after a replacement. That changes no letter twice, because no letter
    // on the right of a pair stands on the left of another; a new pair has to keep to this.
    for (QChar& c : result) {
        for (const auto& [arrives, becomes] : letters) {
            if (c == arrives)
                c = becomes;
        }
    }
    return result;
}

QString repairedProper(const QString& text)
{
    return proper(repaired(text.trimmed()));
}

// Reads eight digits as a full date and six as one with a two digit year; text of another length
// gives an empty date.
Date importedDate(const QString& text, const Clock& clock)
{
    const QString digits = text.trimmed();
    if (digits.size() == 8)
        return Date::fromDigits(digits);
    if (digits.size() != 6 || !isDigits(digits))
        return {};
    const int currentYear = clock.today().year();
    int year = digits.left(2).toInt();
    // A two digit year later than the current one belongs to the century before. In 2024, "24"
    // becomes 2024 and "25" becomes 1925, so "251231" is read as 19251231.
    year += year > currentYear % 100 ? (currentYear / 100 - 1) * 100 : currentYear / 100 * 100;
    return Date::fromDigits(QString::number(year) + digits.mid(2));
}

// Lays the characters of the text into the nines of the picture: "12345678142" in "99999999-9-99"
// gives "12345678-1-42". What exceeds the picture is dropped.
QString laidInto(const QString& text, const QString& picture)
{
    QString result;
    qsizetype next = 0;
    for (const QChar place : picture) {
        // Stopping as soon as the text is used up keeps a short number free of separators after
        // its end: a 16 digit account gives two groups of eight with one hyphen.
        if (next >= text.size())
            break;
        result += place == u'9' ? text[next++] : place;
    }
    while (result.endsWith(u'-'))
        result.chop(1);
    return result;
}

// The run

void ImportWork::empty(const QString& table)
{
    // Without the choice to empty, this does nothing, so callers need not test it themselves.
    if (choices.zap)
        db.eraseAll(db.from(*rowTypeNamed(table)));
}

void ImportWork::emptyOnce(const QString& table)
{
    // For targets that several files of one run fill: the first empties the table, the later ones
    // add to it. runImport() puts the set back when a file fails, since the erasing is rolled back
    // with it.
    if (emptied.insert(table).second)
        empty(table);
}

// Stores the rows in the table, leaving out those whose key is already held unless the table was
// to be emptied. `places` is either empty or holds one entry for each of `rows`, naming its place
// in the file.
void ImportWork::append(const QString& table, const DataTable& rows, const std::vector<QString>& places)
{
    // The rows that come in, by their place among `rows`, so that a refusal names the row of the file.
    std::vector<std::size_t> stored;
    const auto keys = keysOfTargets.find(table);
    if (!choices.zap && keys != keysOfTargets.end()) {
        const DataTable present = db.read(table);
        const auto keyOf = [&](const DataTable& of, const std::vector<Value>& row) {
            QStringList parts;
            for (const QString& column : keys->second)
                parts << (of.indexOf(column) >= 0 ? row[std::size_t(of.indexOf(column))].text().trimmed() : QString());
            // The separator keeps the parts of a key apart: without it "1" and "23" would equal
            // "12" and "3".
            return parts.join(u'\x1f');
        };
        std::set<QString> held;
        for (const std::vector<Value>& row : present.rows)
            held.insert(keyOf(present, row));
        for (std::size_t row = 0; row < rows.rows.size(); ++row) {
            // The keys of accepted rows join the set as well, so a second row of the same file
            // with the same key is also kept out.
            if (held.insert(keyOf(rows, rows.rows[row])).second)
                stored.push_back(row);
            else
                ++keptOut[table];
        }
    } else {
        stored.resize(rows.rows.size());
        std::iota(stored.begin(), stored.end(), std::size_t(0));
    }
    // runImport() takes a total of 0 to mean that the file brought nothing and refuses it.
    taken += std::ssize(stored);
    // In parts, so that the progress moves; a part that fails is gone through row by row to name the row, and the
    // whole file is rolled back all the same.
    constexpr std::size_t part = 1000;
    for (std::size_t first = 0; first < stored.size(); first += part) {
        setting.progress.setDone(qint64(first), std::ssize(stored));
        const std::size_t end = std::min(stored.size(), first + part);
        DataTable piece{rows.fields, {}};
        for (std::size_t at = first; at < end; ++at)
            piece.rows.push_back(rows.rows[stored[at]]);
        try {
            db.append(table, piece, Database::Conversion::Whole);
        } catch (const Error& failed) {
            // The rows are tried singly only to find the one that fails; its error is thrown on
            // with the place added and the kind kept.
            for (std::size_t at = first; at < end; ++at) {
                const std::size_t row = stored[at];
                try {
                    db.append(table, DataTable{rows.fields, {rows.rows[row]}}, Database::Conversion::Whole);
                } catch (const Error& error) {
                    throw Error(error.kind(),
                                QString("%1 (%2)").arg(error.message(), places.empty() ? rowPlace(row) : places[row]));
                }
            }
            // If each row goes in by itself, the error of the whole part is thrown, so a failed
            // part is not passed over in silence.
            throw;
        }
    }
}

void ImportWork::require(const SourceFile& source, const QStringList& columns)
{
    for (const QString& column : columns) {
        if (source.table.indexOf(column) < 0)
            throw Error(ErrorKind::Refused, QString("Hiányzik a(z) %1 oszlop.").arg(column.toUpper()));
    }
}

void ImportWork::requireNumbers(const SourceFile& source, const QStringList& columns)
{
    for (const QString& column : columns) {
        const int at = source.table.indexOf(column);
        // A column that is absent is no error here; require() is the check for that.
        if (at < 0)
            continue;
        for (std::size_t row = 0; row < source.table.rows.size(); ++row) {
            const Value& value = source.table.rows[row][std::size_t(at)];
            // Values that are not text need no reading. The check matters because writtenNumber()
            // turns text it cannot read into 0 without a word.
            if (value.isText() && !Number::parseWritten(value.text(), 0)) {
                throw Error(ErrorKind::Refused, QString("A(z) \"%1\" érték nem olvasható számként: %2 oszlop (%3)")
                                                    .arg(value.text().trimmed(), column.toUpper(), rowPlace(row)));
            }
        }
    }
}

// append() treats a missing key column as empty text, so rows would look alike in it and be kept
// out as duplicates. Beyond the listed keys, zan11 is required wherever the target table has that
// column.
void ImportWork::requireKeys(const QString& table, const SourceFile& source) const
{
    QStringList columns;
    if (const auto keys = keysOfTargets.find(table); keys != keysOfTargets.end())
        columns = keys->second;
    if (const Table* target = db.table(table); target && target->column("zan11") && !columns.contains("zan11"))
        columns << "zan11";
    require(source, columns);
}

void ImportWork::checkCount(const QString& table, const SourceFile& source)
{
    const qint64 count = rekordszam(db, table);
    // The count may match with or without the deleted rows: for 120 rows of which 5 are deleted,
    // both 120 and 115 pass. It covers the whole table, so rows that were there before make a
    // difference too. A mismatch only adds a message and stops nothing.
    if (count == source.rows || count == source.rows - source.deleted)
        return;
    messages << table.toUpper() + " eredeti rekordszám/(törölt):" + padLeft(QString::number(source.rows), 6) + "/("
                    + padLeft(QString::number(source.deleted), 4)
                    + ")\nimportálás utáni rekordszám:" + padLeft(QString::number(count), 6);
}

// Finds a further file in the source folder, whatever the case of its name, and reads it as one of
// the older programs; a missing file is an error.
SourceFile ImportWork::read(const QString& fileName) const
{
    const QString path = fileIn(choices.folder, fileName);
    if (path.isEmpty())
        throw Error(ErrorKind::FileAccess, "Hiányzik a forrásmappából: " + fileName);
    try {
        return readOlderFile(path);
    } catch (const Error& error) {
        // The file's warning names the file chosen; the reason names this one.
        const QString name = QFileInfo(path).fileName();
        throw Error(error.kind(), error.message().contains(name) ? error.message() : name + ": " + error.message());
    }
}

int ImportWork::itemNumber(const QString& dictionary,
                           const std::function<bool(const QString&, const QString&)>& matches) const
{
    // The items of a dictionary are read once and then served from the cache. runImport() clears
    // it before each file, so items that an earlier file brought in are seen.
    auto cached = items.find(dictionary);
    if (cached == items.end())
        cached = items.emplace(dictionary, db.from<Zankodszo>().where(&Zankodszo::kod1, dictionary).all()).first;
    for (const Zankodszo& item : cached->second) {
        if (matches(item.kod41, item.kod42))
            return item.kod2;
    }
    // Without a match the answer is 1, which a caller cannot tell from a real item numbered 1.
    return 1;
}

// Removes the rows that isPresent accepts and returns the places of those that stay, numbered as
// before the removal, ready to be passed to append(). The test is called once for each row, in
// order, so it may remember what it has seen.
std::vector<QString> ImportWork::leaveOut(const QString& table, DataTable& rows,
                                          const std::function<bool(const std::vector<Value>& row)>& isPresent)
{
    std::vector<std::vector<Value>> staying;
    std::vector<QString> places;
    for (std::size_t row = 0; row < rows.rows.size(); ++row) {
        if (isPresent(rows.rows[row])) {
            ++keptOut[table];
            continue;
        }
        staying.push_back(std::move(rows.rows[row]));
        places.push_back(rowPlace(row));
    }
    rows.rows = std::move(staying);
    return places;
}

QString rowPlace(std::size_t row)
{
    // Counts from 1: index 0 is "1. sor". The index is that of the rows read, from which the
    // deleted ones are already gone.
    return QString("%1. sor").arg(row + 1);
}

// Gives 0 for text that is no number and for values of other types; requireNumbers() is there for
// columns where that has to be refused.
Number writtenNumber(const Value& value)
{
    if (value.isNumber())
        return value.number();
    return value.isText() ? Number::parseWritten(value.text(), 0).value_or(Number(0)) : Number(0);
}

SourceFile readOlderFile(const QString& path)
{
    QByteArray table = readFile(path);
    // The header's mark of its code page is not trusted: the older programs wrote code page 852 whatever it says.
    constexpr int codePageAt = 29;
    // Clearing the mark leaves the code page passed to parseDbase() below to decide. A file too
    // short to have this byte is passed on unchanged.
    if (table.size() > codePageAt)
        table[codePageAt] = 0;
    QByteArray memo;
    // The memo file lies beside the table under the same base name; the first suffix found is
    // used, and without one the memo stays empty.
    for (const char* suffix : {".dbt", ".fpt", ".DBT", ".FPT"}) {
        const QString memoPath = QFileInfo(path).path() + "/" + QFileInfo(path).completeBaseName() + suffix;
        if (QFileInfo::exists(memoPath)) {
            memo = readFile(memoPath);
            break;
        }
    }
    DbaseFile file = parseDbase(table, memo, path, CodePage::Cp852);
    refuseUncounted(file);
    // The row count is taken before the loop and includes the deleted rows; the loop then moves
    // the live ones over.
    SourceFile source{DataTable{file.table.fields, {}}, std::ssize(file.table.rows), 0};
    for (std::size_t row = 0; row < file.table.rows.size(); ++row) {
        if (file.deleted[row])
            ++source.deleted;
        else
            source.table.rows.push_back(std::move(file.table.rows[row]));
    }
    return source;
}

// Gives an empty set of rows with the fields of the table, for a conversion to fill. The table has
// to exist in the database.
DataTable rowsLike(const Database& db, const QString& table)
{
    DataTable rows;
    for (const Column& column : db.table(table)->columns)
        rows.fields.push_back(column);
    return rows;
}

QStringList importableFiles(const QString& folder)
{
    QStringList names;
    const QString database = QDir(folder).filePath(companyDatabase);
    if (QFileInfo::exists(database)) {
        try {
            for (const QString& table : Database(database, Database::Mode::ReadOnly).tableNames())
                names << table.toUpper() + ".DBF";
        } catch (const Error&) {
        }
    } else {
        for (const QString& file : QDir(folder).entryList(QDir::Files)) {
            if (file.endsWith(".dbf", Qt::CaseInsensitive))
                names << file.toUpper();
        }
    }
    names.sort();
    return names;
}

// Tells which table a file goes into, empty if the database has no such table. For the tax year
// 2024 "BERALK24.DBF" goes to beralk and "BERL2405.DBF" to berlist. A name that fits no pattern
// stands for the table of the same name, so "BERALK23.DBF" would need a table beralk23.
QString importTarget(const QString& fileName, int taxYear, const Database& db)
{
    const QString name = fileName.toUpper();
    const QString yy = zeroPadded(taxYear % 100, 2);
    QString target;
    if (name.startsWith("ADOTBL" + yy))
        target = "adotabla";
    else if (name.startsWith("BERALK" + yy))
        target = "beralk";
    else if (name.startsWith("BERALL" + yy))
        target = "berall";
    else if (name.size() >= 8 && name.startsWith("BERL" + yy) && isDigits(name.mid(6, 2)))
        target = "berlist";
    else if (name == "ZANKOD9.DBF" || name == "ZANKOD89.DBF")
        target = "zankod";
    else if (name == "PENZTAR.DBF" || name == "AVEVO.DBF")
        target = "zanatut";
    else if (name.startsWith("BDOLTOR"))
        target = "zantovar";
    else if (name.startsWith("BKOD"))
        target = "zankodszo";
    else if (name.startsWith("BLEVUT"))
        target = "zanlevon";
    else
        target = QFileInfo(name).completeBaseName().toLower();
    return db.table(target) ? target : QString();
}

bool runImport(Company& company, const ImportChoices& choices, const ImportSetting& setting)
{
    Prompter& prompter = setting.prompter;
    const Installation& installation = company.installation();
    // The folder matters only if files are chosen; a run that just validates or rebuilds skips
    // this check.
    if (!choices.files.isEmpty() && sameFolder(choices.folder, installation.resolve(company.folder()))) {
        prompter.stop("A cég saját adatmappájából nem lehet importálni!");
        return false;
    }
    if (company.lock().access() != Access::Exclusive && !takeForService(company, prompter))
        return false;
    // Gives the exclusive access back however the function is left from here on, by an exception
    // as well.
    const auto shared = qScopeGuard([&] { company.lock().share(); });

    Database& db = company.db();
    ImportWork work{company, db, choices, setting, company.ev()};
    QStringList cameIn, refused;
    std::map<QString, qint64> keptOut, withoutIdentifier;
    if (!choices.files.isEmpty()) {
        const QString database = QDir(choices.folder).filePath(companyDatabase);
        const bool ofCompany = QFileInfo::exists(database);
        work.databaseMode = ofCompany || sameFolder(choices.folder, installation.folder());
        std::unique_ptr<Database> source;
        if (ofCompany)
            source = std::make_unique<Database>(database, Database::Mode::ReadOnly);
        fillFirmData(work, choices.folder);

        for (const QString& name : choices.files) {
            const QString target = importTarget(name, work.year, db);
            if (target.isEmpty())
                continue;
            // For a company database the path is that of the database itself, as the table has no
            // file of its own; messages then show it.
            const QString path = ofCompany ? database : fileIn(choices.folder, name);
            // A table of this program comes by column name; a file of another layout, wherever it lies, only through
            // its conversion.
            const bool plain =
                ofCompany
                || (work.databaseMode && QFileInfo(name).completeBaseName().compare(target, Qt::CaseInsensitive) == 0);
            SourceFile file;
            try {
                file = readSource(name, path, source.get(), plain);
            } catch (const Error& error) {
                // Without a path the file was not found, and the notice leaves out the reason.
                const QString shown = work.databaseMode && !path.isEmpty() ? QDir::toNativeSeparators(path) : name;
                prompter.notice(shown + " nem nyitható !" + (path.isEmpty() ? QString() : "\n" + error.message()),
                                Prompter::untilKey);
                refused << name;
                continue;
            }
            // Tables of this program come in as they stand; only files that go through a
            // conversion have their identifiers mended.
            if (!plain)
                mendIdentifiers(file.table, name.toUpper());
            prompter.notice("Tábla import folyamatban: " + target.toUpper() + ".DBF");
            setting.progress.setText("Tábla import folyamatban: " + target.toUpper() + ".DBF");
            work.messages.clear();
            work.items.clear();
            work.keptOut.clear();
            work.withoutIdentifier = 0;
            work.taken = 0;
            // Kept so that a failed file can be undone here as well: the transaction brings the
            // erased rows back, but not this set.
            const std::set<QString> emptiedBefore = work.emptied;
            try {
                // The transaction lives inside the try block, so it has ended before the handler
                // shows its warning. Leaving without commit() rolls the file back.
                Transaction transaction(db);
                if (plain) {
                    // The key columns are checked before the table is emptied, so a file without
                    // them is refused at once.
                    work.requireKeys(target, file);
                    work.empty(target);
                    std::vector<QString> places;
                    if (target == "zanatut" && file.table.indexOf("atu11") >= 0) {
                        std::set<QString> codes;
                        // Read after the emptying, so with that choice the set starts out empty
                        // and only repeats within the file are left out. append() would not catch
                        // those, as it compares keys only when nothing is emptied.
                        for (const Zanatut& payee : db.from<Zanatut>().all())
                            codes.insert(payee.atu11.trimmed());
                        const std::size_t code = std::size_t(file.table.indexOf("atu11"));
                        places = work.leaveOut(target, file.table, [&](const std::vector<Value>& payee) {
                            return !codes.insert(payee[code].text().trimmed()).second;
                        });
                    }
                    work.append(target, file.table, places);
                    work.checkCount(target, file);
                } else if (!convertOtherSystemFile(work, name.toUpper(), file)) {
                    convertOlderTable(work, name.toUpper(), target, file);
                }
                // A file that brings nothing empties nothing either.
                if (work.taken == 0) {
                    QStringList text = {"Nincs benne átvehető sor, semmi sem változott."};
                    text << leftOutLines(work.keptOut, {{name, work.withoutIdentifier}});
                    // Thrown while the transaction is still open, so an emptying done for this
                    // file is undone, and the handler below lists the file as refused.
                    throw Error(ErrorKind::Refused, text.join('\n'));
                }
                transaction.commit();
            } catch (const Error& error) {
                work.emptied = emptiedBefore;
                prompter.warn(name + ": " + error.message());
                refused << name;
                continue;
            }
            cameIn << name;
            // The counts of this file are added to those of the run only after the commit; a
            // refused file is not in the closing totals.
            for (const auto& [table, count] : work.keptOut)
                keptOut[table] += count;
            withoutIdentifier[name] += work.withoutIdentifier;
            for (const QString& message : work.messages)
                prompter.inform(message);
        }
    }

    // Validation and rebuilding go by their own choices, even if no file was chosen or all were
    // refused.
    if (choices.validate) {
        setting.progress.setText("Adatbázis ellenőrzése...");
        const QString report = validate(company, setting.progress);
        if (setting.showReport)
            setting.showReport(report);
    }
    if (choices.rebuild) {
        setting.progress.setText("Indexek újraépítése...");
        db.reindex();
    }
    QStringList done = {closingMessage(cameIn, refused)};
    done << leftOutLines(keptOut, withoutIdentifier);
    prompter.notice(done.join('\n'));
    // True means that the run was carried through; refused files are told in the message and do
    // not change the result.
    return true;
}

} // namespace zan::service
