#include "store/transaction.h"

#include "store/connection.h"

namespace zan {

Transaction::Transaction(Database& db) : m_db(db), m_nested(db.m_transactions > 0)
{
    if (m_nested)
        m_db.requireLiveTransaction();
    m_db.m_connection->execute(m_nested ? "SAVEPOINT inner" : "BEGIN IMMEDIATE");
    m_changesAtStart = m_db.m_connection->totalChanges();
    m_discardedAtStart = m_db.m_discardedChanges;
    if (!m_nested)
        ++m_db.m_transactionNumber;
    ++m_db.m_transactions;
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    --m_db.m_transactions;
    m_db.m_connection->abandon(m_nested ? "ROLLBACK TO inner; RELEASE inner" : "ROLLBACK");
    // Every row changed since the start is gone again, those of inner transactions rolled back before included.
    m_db.m_discardedChanges = m_discardedAtStart + (m_db.m_connection->totalChanges() - m_changesAtStart);
    if (!m_db.m_structureChanged)
        return;
    try {
        m_db.loadCatalogue();
    } catch (const Error&) {
        // The failure that brought us here is on its way to the user. Without a catalogue every write is refused.
        m_db.m_tables.clear();
    }
}

void Transaction::commit()
{
    m_db.requireLiveTransaction();
    m_db.m_connection->execute(m_nested ? "RELEASE inner" : "COMMIT");
    m_open = false;
    if (--m_db.m_transactions == 0)
        m_db.m_structureChanged = false;
}

Snapshot::Snapshot(const Database& db) : m_db(db), m_owner(!db.inTransaction())
{
    if (m_owner)
        m_db.m_connection->execute("BEGIN");
}

Snapshot::~Snapshot()
{
    if (m_owner)
        m_db.m_connection->abandon("ROLLBACK");
}

} // namespace zan
