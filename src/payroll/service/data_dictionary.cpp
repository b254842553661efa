/*
 * Describes a company's tables, columns, tags and relations as rows, for a report and for a list
 * to choose from, and writes one table's structure to a file. dataDictionary() and
 * catalogueObjects() walk the tables in the same name order and number the objects alike, the
 * database being 1. Both sort their rows only after the numbers are given, so parents are found by
 * number and not by position. tableOfObject() follows these numbers from a row of the catalogue
 * back to its table.
 */
#include "payroll/service/data_dictionary.h"

#include "core/safe_file.h"
#include "core/text.h"
#include "payroll/rules/record_count.h"
#include "payroll/service/structure_file.h"
#include "store/database.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace zan::service {
namespace {

/// A tag's filter: a unique tag holds only the live rows.
const QString liveRows = "!DELETED()";
// Longer captions are cut to this width in the structure file; a name that is too long is refused
// instead.
constexpr int captionWidth = 48;

QStringList tablesByName(const Database& db)
{
    QStringList names = db.tableNames();
    std::ranges::sort(names);
    return names;
}

/// "C(10)", "N(8,2)"; a type without a width only its letter.
QString dataType(const Column& column)
{
    QString text = structureTypeLetter(column.type);
    if (column.width != 0) {
        text += '(' + QString::number(column.width);
        if (column.decimals != 0)
            text += ',' + QString::number(column.decimals);
        text += ')';
    }
    return text;
}

/// The default value as the expression that gives it.
QString defaultExpression(const Value& value)
{
    // Null is tested first and gives no expression at all, unlike an empty date, which gives "{}".
    // What is neither text, number nor date is taken as logical.
    if (value.isNull())
        return {};
    if (value.isText())
        return '"' + value.text() + '"';
    if (value.isNumber())
        return value.number().toString();
    if (value.isDate())
        return value.date().isEmpty() ? "{}" : '{' + value.date().toString() + '}';
    return value.logical() ? ".T." : ".F.";
}

QString primaryKey(const Table& table)
{
    // The first unique tag in the table's own order counts as the key; without one the result is
    // empty.
    const auto unique = std::ranges::find_if(table.tags, &Tag::unique);
    return unique == table.tags.end() ? QString() : unique->name;
}

} // namespace

DataTable dataDictionary(const Database& db)
{
    DataTable rows{{{"parentid", FieldType::Number, 10},
                    {"objecttype", FieldType::Text, 10},
                    {"desc", FieldType::Memo, 10},
                    {"datatype", FieldType::Text, 10},
                    {"HasNull", FieldType::Text, 1},
                    {"rule", FieldType::Memo, 10},
                    {"defvalue", FieldType::Text, 60},
                    {"inpmsk", FieldType::Text, 20},
                    {"format", FieldType::Text, 10},
                    {"tablename", FieldType::Text, 12},
                    {"comment", FieldType::Memo, 10}}};
    // Sets the cells that the three kinds of row share and returns the row's cells, so that the
    // caller can fill in the rest by position. The positions follow the field list above: 5 is
    // "rule", 10 is "comment".
    const auto add = [&](int parent, const QString& type, const QString& description, const QString& tableName) {
        std::vector<Value>& row = rows.addRow();
        row[0] = Number(parent);
        row[1] = type.left(10);
        row[2] = description;
        row[9] = tableName.left(12);
        return row.data();
    };
    // The tables are numbered as the structure file writer lists them: the database is 1.
    int id = 1;
    for (const QString& name : tablesByName(db)) {
        const Table& table = *db.table(name);
        const int tableId = ++id;
        // A table with columns has its own number as parent, the same number its fields and tags
        // carry; one without columns hangs on the database, 1.
        Value* own = add(table.columns.empty() ? 1 : tableId, "Table", name, name);
        own[5] = primaryKey(table);
        own[10] = table.caption;
        for (const Column& column : table.columns) {
            Value* field = add(tableId, "Field", column.name, name);
            field[3] = dataType(column).left(10);
            // A stored column is never null: a value missing is its type's blank.
            field[4] = QString("N");
            field[5] = column.rule;
            field[6] = defaultExpression(column.defaultValue).left(60);
            field[7] = column.mask.left(20);
            field[10] = column.comment.isEmpty() ? column.caption : column.comment;
        }
        for (const Tag& tag : table.tags) {
            Value* index = add(tableId, "Index", tag.name.toLower(), name);
            index[5] = tag.columns.join('+').toLower();
            index[10] = tag.unique ? liveRows : QString();
        }
        // Relations get no row here but still use up numbers, as they do in catalogueObjects(). A
        // table numbered 2 with three columns, one tag and one relation moves the counter to 7, so
        // the next table is 8.
        id += int(table.columns.size() + table.tags.size() + table.relations.size());
    }
    // The table name decides the order; a table's own rows keep theirs.
    std::ranges::stable_sort(
        rows.rows, [](const std::vector<Value>& a, const std::vector<Value>& b) { return a[9].text() < b[9].text(); });
    return rows;
}

DataTable catalogueObjects(const Database& db)
{
    DataTable objects{{{"objectid", FieldType::Number, 10, 0, "Azonosító"},
                       {"parentid", FieldType::Number, 10, 0, "Szülő"},
                       {"objecttype", FieldType::Text, 10, 0, "Típus"},
                       {"rekordszam", FieldType::Number, 10, 0, "Rekordszám"},
                       {"objectname", FieldType::Text, 128, 0, "Név"}}};
    int id = 0;
    const auto add = [&](int parent, const QString& type, const QString& name) {
        // The counter goes up before use, so the database, added first, gets 1 and is its own
        // parent. The number returned is the parent for a table's columns, tags and relations.
        objects.rows.push_back({Number(++id), Number(parent), type, Number(rekordszam(db, name)), name});
        return id;
    };
    add(1, "Database", QFileInfo(db.path()).completeBaseName());
    for (const QString& name : tablesByName(db)) {
        const Table& table = *db.table(name);
        const int owner = add(1, "Table", name);
        for (const Column& column : table.columns)
            add(owner, "Field", column.name);
        for (const Tag& tag : table.tags)
            add(owner, "Index", tag.name.toLower());
        for (std::size_t relation = 0; relation < table.relations.size(); ++relation)
            add(owner, "Relation", "Relation " + QString::number(relation + 1));
    }
    // Sorting by object name mixes columns and tags of different tables, so afterwards only
    // parentid tells which table a row belongs to.
    std::ranges::stable_sort(
        objects.rows, [](const std::vector<Value>& a, const std::vector<Value>& b) { return compare(a[4], b[4]) < 0; });
    return objects;
}

QString tableOfObject(const DataTable& objects, int row)
{
    // A row outside the list, such as -1 for no selection, gives an empty name.
    if (row < 0 || row >= std::ssize(objects.rows))
        return {};
    const std::vector<Value>& object = objects.rows[std::size_t(row)];
    const QString type = object[2].text();
    if (type == "Table")
        return object[4].text();
    if (type != "Field" && type != "Index" && type != "Relation")
        return {};
    // The owner is looked up by objectid, since the sorting has separated it from its parts. For a
    // column with parentid 2 this finds the row whose objectid is 2, and its name is returned if
    // it is a table.
    const auto owner = std::ranges::find_if(
        objects.rows, [&](const std::vector<Value>& candidate) { return candidate[0] == object[1]; });
    return owner != objects.rows.end() && (*owner)[2].text() == "Table" ? (*owner)[4].text() : QString();
}

Verdict writeStructureFile(const Database& db, const QString& tableName, const QString& folder)
{
    const Table* table = db.table(tableName);
    if (!table)
        return Refusal{"Nincs ilyen tábla: " + tableName};
    StructureList list;
    // Each column is taken as a copy, so cutting its caption leaves the database's own description
    // as it is.
    for (Column column : table->columns) {
        if (column.name.size() > structureNameWidth) {
            return Refusal{QString("A(z) %1 tábla %2 mezőjének neve hosszabb %3 karakternél, a struktúra fájl nem "
                                   "készült el.")
                               .arg(tableName, column.name, QString::number(structureNameWidth))};
        }
        column.caption = column.caption.left(captionWidth);
        list.columns.push_back(std::move(column));
    }
    // Reached only when the names of all columns fit, so a refusal leaves an earlier file of this
    // table untouched.
    writeFile(QDir(folder).filePath(tableName.toLower() + ".ext"), structureFileContent(list));
    return {};
}

} // namespace zan::service
