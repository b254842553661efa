/*
 * Times an e-mail address import, from reading the lines through matching them to persons to
 * storing them, and divides it by the time of a plain SQLite loop that sets as many addresses.
 * Sample persons go into a test company, their names are made distinct, and one pass over them
 * builds both the CSV text for the import and the list for the loop. Both sides then write to the
 * same database file, the import first.
 */
#include "address_import.h"
#include "measuring.h"

#include "payroll/employees/email_import.h"
#include "payroll/install/sample_company.h"
#include "store/database.h"
#include "support/test_company.h"

#include <sqlite3.h>

namespace zan::test {
namespace {

/// Sets every employee's address through one prepared statement, in one transaction, over its own connection.
double bareUpdate(const QString& path, const std::vector<std::pair<qint64, QString>>& addresses)
{
    sqlite3* db = nullptr;
    sqlite3_open(qPrintable(path), &db);
    // The setting belongs to a connection, so this one asks for it itself; the commit below then
    // waits for the disk, and that wait is part of the time.
    sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    const double time = milliseconds([&] {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(db, "UPDATE zantovar SET zan97 = ? WHERE rowid = ?", -1, &update, nullptr);
        for (const auto& [recno, address] : addresses) {
            const QByteArray text = address.toUtf8();
            // SQLite takes its own copy, as the buffer lives for one pass only.
            sqlite3_bind_text(update, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(update, 2, recno);
            if (sqlite3_step(update) != SQLITE_DONE)
                throw Error(sqlite3_errmsg(db));
            // A stepped statement takes new bindings only after a reset.
            sqlite3_reset(update);
        }
        sqlite3_finalize(update);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    });
    sqlite3_close(db);
    return time;
}

} // namespace

void measureAddressImport(const std::function<void(const char*, double)>& print)
{
    TestCompany data;
    Database& db = data.db();
    install::addSamplePersons(db, 2025, 11'112); // one in ten is a contractor
    // The sample repeats names; with a number each, every line finds a person of its own.
    sqlite3* renaming = nullptr;
    sqlite3_open(qPrintable(db.path()), &renaming);
    // Trimming first puts the number right after the name: "Teszt Elek   " in row 7 becomes "Teszt
    // Elek 7".
    sqlite3_exec(renaming, "UPDATE zantovar SET zan12 = rtrim(zan12) || ' ' || rowid", nullptr, nullptr, nullptr);
    sqlite3_close(renaming);
    const std::vector<Zantovar> persons = db.from<Zantovar>().only(&Zantovar::zan11, &Zantovar::zan12).all();
    QByteArray csv = "név;e_mail\r\n";
    std::vector<std::pair<qint64, QString>> addresses;
    for (const Zantovar& person : persons) {
        const QString address = person.zan11.trimmed() + "@pelda.hu";
        csv += (person.zan12.trimmed() + ';' + address + "\r\n").toUtf8();
        // The prefix makes the loop write other values than the import has just stored.
        addresses.emplace_back(person.recno, "bare." + address);
    }
    const std::vector<Field> columns = {{"név", FieldType::Text, 60}, {"e_mail", FieldType::Text, 80}};

    employees::AddressImport imported;
    const double import = milliseconds([&] {
        const employees::AddressLines lines = employees::readAddressLines(csv, columns);
        imported = employees::storeAddresses(db, employees::matchAddresses(db, 2025, lines.rows, {.everybody = true}));
    });
    const double bare = bareUpdate(db.path(), addresses);
    std::fprintf(stderr, "  %d of %zu addresses imported in %.0f ms; the bare update takes %.0f ms\n", imported.stored,
                 persons.size(), import, bare);
    print("address_import_vs_update", import / bare);
}

} // namespace zan::test
