#pragma once

#include <QtGlobal>

namespace zan {

class Database;

/// All or nothing: what is not committed when this goes out of scope is rolled back. It takes the write lock at once,
/// so what is read inside it cannot change under it. Transactions nest; only the outermost commit is durable.
/// Keep it short, and never ask the user anything while one is open.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& m_db;
    bool m_nested;
    bool m_open = true;
    /// The connection's count of changed rows, and the part of it rolled back before, as this began: what a rollback
    /// takes back is counted out of the change stamp.
    qint64 m_changesAtStart;
    qint64 m_discardedAtStart;
};

/// Makes the reads in its scope see one state of the database, and makes many small reads quicker. It holds other
/// users' commits back, so it is as short-lived as a transaction. Do not write inside it.
class Snapshot {
public:
    explicit Snapshot(const Database& db);
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

private:
    const Database& m_db;
    bool m_owner;
};

} // namespace zan
