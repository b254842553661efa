#pragma once

#include "core/data_table.h"
#include "payroll/service/data_import.h"
#include "rows/zankodszo.h"

#include <functional>
#include <map>
#include <set>

namespace zan::service {

/// A source table without its deleted rows, and how many rows it had and how many of them were deleted.
struct SourceFile {
    DataTable table;
    qint64 rows = 0;
    qint64 deleted = 0;
};

/// One run of the import, as its conversions see it.
struct ImportWork {
    Company& company;
    Database& db;
    const ImportChoices& choices;
    const ImportSetting& setting;
    int year;
    bool databaseMode = false;
    /// Targets that are emptied once a run, whatever number of files come into them.
    std::set<QString> emptied = {};
    // What the file's work has to say once its rows are stored.
    QStringList messages = {};
    /// Of each target, the rows left out because their key stood there already.
    std::map<QString, qint64> keptOut = {};
    /// The rows left out because they carry no identifier.
    qint64 withoutIdentifier = 0;
    /// The rows that came in, stored or changed.
    qint64 taken = 0;
    /// The items of the dictionaries that the file's lookups read, as they stood when its work began.
    mutable std::map<QString, std::vector<Zankodszo>> items = {};

    /// Empties the target, when the run empties.
    void empty(const QString& table);
    /// The same, once a run: for the tables that several files fill.
    void emptyOnce(const QString& table);
    /// Appends by column name. When the run does not empty, a row whose key the target holds is left out and counted.
    /// A value too wide for its column, or one of another type that does not convert whole into the column's, stops
    /// the file, naming the column and the row: `places` says, for each of the rows, where in the file it comes from
    /// (rowPlace()); without them, the rows are the file's own, in its order.
    void append(const QString& table, const DataTable& rows, const std::vector<QString>& places = {});
    /// Stops the file, naming the first of the columns that it lacks.
    static void require(const SourceFile& source, const QStringList& columns);
    /// The same for the columns that make a row of the target: its key, and the person of a person's row.
    void requireKeys(const QString& table, const SourceFile& source) const;
    /// Stops the file at the first value of these columns that is no number written whole, naming it and its row.
    static void requireNumbers(const SourceFile& source, const QStringList& columns);
    /// Takes out of `rows` those that `isPresent` finds standing already, counted as kept out of the target, and gives
    /// the places in the file of those that stay, for append().
    std::vector<QString> leaveOut(const QString& table, DataTable& rows,
                                  const std::function<bool(const std::vector<Value>& row)>& isPresent);
    /// After a plain append: a message when the target's count is neither the source's rows nor its live rows.
    void checkCount(const QString& table, const SourceFile& source);
    /// Another file of the source folder, in code page 852, without its deleted rows.
    SourceFile read(const QString& fileName) const;
    /// The item number of the first item of the dictionary that matches; 1 when none does.
    int itemNumber(const QString& dictionary,
                   const std::function<bool(const QString& kod41, const QString& kod42)>& matches) const;
};

/// The place of a row of the source, counted from 0, in what a refusal says: "3. sor".
QString rowPlace(std::size_t row);
/// The number of a value that requireNumbers() let through, also one written as text; 0 for any other value.
Number writtenNumber(const Value& value);

/// Reads a dBase table as code page 852, whatever its header says.
SourceFile readOlderFile(const QString& path);

/// The conversions of the older edition's tables, chosen by the target.
void convertOlderTable(ImportWork& work, const QString& fileName, const QString& target, SourceFile& source);

/// The conversions of another payroll system's files, chosen by the file's name; false for any other file.
bool convertOtherSystemFile(ImportWork& work, const QString& fileName, SourceFile& source);

/// A new table with the target's columns, for rows that a conversion builds.
DataTable rowsLike(const Database& db, const QString& table);

} // namespace zan::service
