/*
 * Checks a company's database without changing it and writes the findings as a text report.
 * findFaults gathers the database's own problems first, then walks the known row types and, for
 * each table present, looks for repeated unique keys and for values missing from their parent
 * table. validate puts a heading and a verdict around those lines and saves them.
 */
#include "payroll/service/validation.h"

#include "core/progress.h"
#include "core/safe_file.h"
#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "rows/zanalk.h"

namespace zan::service {
namespace {

/// Keys are made of texts, dates and whole numbers.
QString keyText(const Value& value)
{
    // Numbers are compared as whole numbers in text form, so that 12 reads the same from number
    // columns of different widths.
    if (value.isNumber())
        return QString::number(value.number().toInt64());
    return value.isDate() ? value.date().toIso() : value.text();
}

std::vector<Value> columnValues(const Database& db, const RowType& type, const QString& column)
{
    return db.from(type).values({type, column});
}

QStringList repeatedKeys(const Database& db, const RowType& type, const Tag& tag)
{
    // One key per row, built up column by column. The columns are read separately, so this holds
    // only while each read gives the rows in the same order and number.
    QStringList keys(db.from(type).count());
    for (const QString& column : tag.columns) {
        const std::vector<Value> values = columnValues(db, type, column);
        for (qsizetype row = 0; row < keys.size(); ++row)
            keys[row] += ' ' + keyText(values.at(row));
    }
    QStringList faults;
    QHash<QString, int> seen;
    for (const QString& key : keys) {
        // Reported at the second occurrence only: a key that stands in five rows gives one line.
        if (++seen[key] == 2)
            faults << QString("%1: ismétlődő kulcs (%2):%3").arg(type.name(), tag.columns.join(", "), key);
    }
    return faults;
}

QStringList orphans(const Database& db, const RowType& type, const Relation& relation)
{
    QSet<QString> known;
    for (const Value& value : columnValues(db, *rowTypeNamed(relation.parentTable), relation.parentColumn))
        known << keyText(value);
    // Contractors' payments lie in the employees' tables.
    if (relation.parentTable == "zantovar") {
        for (const Value& value : db.from<Zanalk>().values(&Zanalk::alk11))
            known << keyText(value);
    }

    // A blank column names no parent, so it is not counted as an orphan.
    const Value blank = db.column({type, relation.column}).blank();
    QMap<QString, int> missing;
    for (const Value& value : columnValues(db, type, relation.column)) {
        // Rows are counted by key, so 30 rows pointing at one missing parent make one finding that
        // gives the number 30.
        if (const QString key = keyText(value); value != blank && !known.contains(key))
            ++missing[key];
    }
    QStringList faults;
    for (const auto& [key, rows] : missing.asKeyValueRange()) {
        faults << QString("%1.%2: %3 nincs meg a(z) %4 táblában (%5 sor)")
                      .arg(type.name(), relation.column, key, relation.parentTable, QString::number(rows));
    }
    return faults;
}

QStringList faultsOf(const Database& db, const RowType& type)
{
    QStringList faults;
    const Table& table = *db.table(type.name());
    for (const Tag& tag : table.tags) {
        if (tag.unique)
            faults << repeatedKeys(db, type, tag);
    }
    for (const Relation& relation : table.relations)
        faults << orphans(db, type, relation);
    return faults;
}

} // namespace

QStringList findFaults(const Database& db, Progress& progress)
{
    QStringList faults;
    // A part that cannot even be read is a finding like any other.
    const auto collect = [&](const std::function<QStringList()>& check) {
        // An Error raised part way through a table's check loses the findings gathered for that
        // table so far and leaves its message instead; the next table is still checked.
        try {
            faults << check();
        } catch (const Error& error) {
            faults << error.message();
        }
    };
    collect([&] { return db.problems(); });
    int done = 0;
    for (const RowType* type : allRowTypes()) {
        // Types whose table is missing count as well, since the total is of all row types.
        progress.setDone(done++, std::ssize(allRowTypes()));
        if (db.table(type->name()))
            collect([&] { return faultsOf(db, *type); });
    }
    return faults;
}

QString validationReportPath(const Installation& installation)
{
    return installation.resolve("valdbc.txt");
}

QString validate(const Company& company, Progress& progress)
{
    progress.setText("Adatbázis érvényességének ellenőrzése...");
    const QStringList faults = findFaults(company.db(), progress);
    QStringList lines = {"Adatbázis ellenőrzése: " + company.db().path(),
                         QString("%1, %2. év").arg(company.employer().fnev).arg(company.ev()),
                         {}};
    lines << faults << (faults.isEmpty() ? "Az adatbázis hibátlan." : QString("Hibák száma: %1").arg(faults.size()));
    const QString report = lines.join('\n') + '\n';
    writeFile(validationReportPath(company.installation()), report.toUtf8());
    return report;
}

} // namespace zan::service
