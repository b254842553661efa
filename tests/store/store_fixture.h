/*
 * The common ground of the store tests is a fresh database in a temporary folder of its own for
 * each test, with short ways to add rows and read their amounts back. Tests that need a second
 * connection or process open the same path again. Errors are caught and returned as values, so
 * that a test can look at their kind and text.
 */
#pragma once

#include "rows/zanpot.h"
#include "store/database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zan::test {

/// The error that an action throws; the test fails when it throws none.
inline Error errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& error) {
        return error;
    }
    ADD_FAILURE() << "no error was thrown";
    // An empty error lets the caller's own checks still run after the failure is noted.
    return Error(QString());
}

/// An empty company database of 2025.
class StoreTest : public testing::Test {
protected:
    StoreTest() { db.createCompanyTables(2025); }

    Zanpot addAllowance(const QString& person, Number amount)
    {
        auto row = db.newRow<Zanpot>();
        row.zan11 = person;
        row.pot12 = amount;
        db.insert(row);
        return row;
    }

    static std::vector<Number> amounts(const std::vector<Zanpot>& rows)
    {
        std::vector<Number> result;
        for (const Zanpot& row : rows)
            result.push_back(row.pot12);
        return result;
    }

    std::vector<Number> storedAmounts() const { return amounts(db.from<Zanpot>().all()); }

    // The order of these three matters: the path needs the folder and the database needs the path.
    // They go in reverse, so the database is closed before its folder is deleted.
    QTemporaryDir folder;
    QString path = folder.filePath("zantovar.db");
    Database db{path, Database::Mode::Create};
};

using Amounts = std::vector<Number>;

} // namespace zan::test
