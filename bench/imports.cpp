/*
 * Writes dBase files of generated persons into a temporary folder, imports them into a fresh
 * company and sets that time against a plain baseline. The baseline reads the same files and
 * appends the finished rows to a second company. It takes those rows from the company that the
 * import filled, so the import has to run first. Each of the two cases prints its milliseconds to
 * stderr and hands its ratio to the caller's print function.
 */
#include "imports.h"
#include "measuring.h"

#include "core/clock.h"
#include "core/progress.h"
#include "files/dbase.h"
#include "payroll/service/data_import.h"
#include "store/database.h"
#include "store/transaction.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace zan::test {
namespace {

// The generated numbers rely on this size: the five-digit ones run from 00000 to 09999 and would
// outgrow their text fields from 100,000 persons on.
constexpr int persons = 10'000;

// Pads the number to eight digits after the prefix, so person 42 becomes 1800000042. The result
// has ten characters and differs for each person.
QString identifier(int person)
{
    return QString("18%1").arg(person, 8, 10, QChar('0'));
}

DataTable olderPeople()
{
    DataTable table{{{"zan11", FieldType::Text, 11},
                     {"zan12", FieldType::Text, 40},
                     {"zan13", FieldType::Text, 30},
                     {"zan21", FieldType::Text, 35},
                     {"zan137", FieldType::Text, 9},
                     {"zan138", FieldType::Text, 10},
                     {"zan116", FieldType::Number, 10}}};
    // The values stand in the order of the fields above, as a row carries no names of its own. The
    // last one runs from 300,000 to 309,999.
    for (int person = 0; person < persons; ++person)
        table.rows.push_back({identifier(person), QString("KISS ĆGNES %1").arg(person), "BUDAPEST", "NAGY ĽRSOLYA", "",
                              "8123456789", Number(300'000 + person)});
    return table;
}

DataTable otherSystemsPeople()
{
    DataTable table{{{"bdszemszam", FieldType::Text, 13},
                     {"bdmj", FieldType::Text, 10},
                     {"bdszsz", FieldType::Text, 5},
                     {"bdnev", FieldType::Text, 40},
                     {"bdlhely", FieldType::Text, 40},
                     {"bdktjel", FieldType::Text, 10},
                     {"bdhszam", FieldType::Text, 10},
                     {"bdtfmsz", FieldType::Number, 3},
                     {"bdber", FieldType::Number, 10},
                     {"bdadkk", FieldType::Text, 8},
                     {"bdgykedv", FieldType::Number, 10},
                     {"bdehkedv", FieldType::Number, 10},
                     {"bdbmi", FieldType::Text, 8}}};
    // Six more columns for each of three slots, numbered by suffix, bring the table from 13 to 31
    // fields. The loop that fills the rows below has to push its values in this same order.
    for (int slot = 1; slot <= 3; ++slot) {
        const QString n = QString::number(slot);
        table.fields.push_back({"bdel" + n, FieldType::Text, 40});
        table.fields.push_back({"bdegyp" + n, FieldType::Text, 10});
        table.fields.push_back({"bdlepj" + n, FieldType::Text, 4});
        table.fields.push_back({"bdlet" + n, FieldType::Number, 10});
        table.fields.push_back({"bdleh" + n, FieldType::Number, 10});
        table.fields.push_back({"bdlesz" + n, FieldType::Number, 3});
    }
    for (int person = 0; person < persons; ++person) {
        std::vector<Value> row = {identifier(person) + "99",
                                  "101",
                                  QString("%1").arg(person, 5, 10, QChar('0')),
                                  QString("KISS ĆGNES %1").arg(person),
                                  "1051BUDAPEST  VĆCI",
                                  "UTCA",
                                  "5.",
                                  Number(40),
                                  Number(450'000),
                                  "0   I1",
                                  Number(20'000),
                                  Number(5'000),
                                  "  200301"};
        for (int slot = 1; slot <= 3; ++slot) {
            row.push_back(QString("%1 GYERMEK %2").arg(180100 + slot).arg(slot));
            row.push_back(QString("0%1000  K2").arg(slot));
            // Gives 9911, 9912 and 9913, the same codes that the deductions table holds in blprjc
            // for the three slots.
            row.push_back(QString("99%1").arg(10 + slot));
            row.push_back(Number(100'000 * slot));
            row.push_back(Number(10'000 * slot));
            row.push_back(Number(10));
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

DataTable otherSystemsDeductions()
{
    DataTable table{{{"blszsz", FieldType::Text, 5},
                     {"blprjc", FieldType::Text, 4},
                     {"blnev", FieldType::Text, 40},
                     {"blcim", FieldType::Text, 40}}};
    // Three rows a person, 30,000 in all, one for each slot that the person's own row fills.
    for (int person = 0; person < persons; ++person) {
        for (int slot = 1; slot <= 3; ++slot) {
            table.rows.push_back({QString("%1").arg(person, 5, 10, QChar('0')), QString("99%1").arg(10 + slot),
                                  "Bíróság", "11773016-11111111"});
        }
    }
    return table;
}

/// Imports the files into the company, in file mode.
double imported(TestCompany& data, const QString& folder, const QStringList& files)
{
    ScriptedPrompter user;
    SilentProgress progress;
    // A fixed day keeps the run independent of the date on which it is measured.
    const FixedClock clock(Date(2025, 6, 1));
    // An import that reports failure throws out of the timed work, so no ratio is printed for it.
    return milliseconds([&] {
        if (!service::runImport(data.company(), {folder, files, false, false, true}, {user, progress, clock}))
            throw Error("Az importálás nem futott le.");
    });
}

/// Reads the files and appends the rows that the import made of them, in one transaction, into another company.
double bare(const QStringList& paths, const Database& madeIn, const QStringList& tables)
{
    TestCompany other;
    // The rows are fetched before the timer starts, since getting them out of the first company is
    // no part of the baseline. They keep the order of the table names, and the append loop below
    // pairs the two by index.
    std::vector<DataTable> made;
    for (const QString& table : tables)
        made.push_back(madeIn.read(table));
    return milliseconds([&] {
        // The tables read are dropped: only the cost of reading the files counts here.
        for (const QString& path : paths)
            readDbase(path);
        Transaction transaction(other.db());
        for (qsizetype table = 0; table < tables.size(); ++table)
            other.db().append(tables[table], made[std::size_t(table)]);
        // The commit lies inside the timed work, so the baseline pays for it too.
        transaction.commit();
    });
}

} // namespace

void measureImports(const std::function<void(const char*, double)>& print)
{
    {
        // The folder is deleted with its files at the end of this block, so both the import and
        // the baseline, which reads the file again, have to finish within it.
        const QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath("ZANTOVAR.DBF");
        writeDbase(path, olderPeople(), DbaseFormat::ThreePlus, CodePage::Cp852);
        TestCompany data;
        const double import = imported(data, folder.path(), {"ZANTOVAR.DBF"});
        const double plain = bare({path}, data.db(), {"zantovar"});
        std::fprintf(stderr, "  %d persons of the older edition imported in %.0f ms; read and appended in %.0f ms\n",
                     persons, import, plain);
        print("import_vs_append", import / plain);
    }
    {
        const QTemporaryDir folder;
        const QString master = QDir(folder.path()).filePath("BDOLTOR.DBF");
        const QString deductions = QDir(folder.path()).filePath("BLEVUT.DBF");
        writeDbase(master, otherSystemsPeople(), DbaseFormat::ThreePlus, CodePage::Cp852);
        writeDbase(deductions, otherSystemsDeductions(), DbaseFormat::ThreePlus, CodePage::Cp852);
        // A new company, so that the rows read back from zantovar are not mixed with those of the
        // first case.
        TestCompany data;
        const double import = imported(data, folder.path(), {"BDOLTOR.DBF", "BLEVUT.DBF"});
        // The rows of a table left out of this list would not be appended, which would make the
        // baseline too cheap and the ratio too high.
        const double plain =
            bare({master, deductions}, data.db(), {"zantovar", "zangyer", "berado", "zanpot", "zanlevon"});
        std::fprintf(stderr, "  %d persons of another system mapped in %.0f ms; read and appended in %.0f ms\n",
                     persons, import, plain);
        print("mapping_vs_append", import / plain);
    }
}

} // namespace zan::test
