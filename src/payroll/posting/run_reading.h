#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

namespace zan {
class Database;
}

namespace zan::posting {

/// Whether what the last run read still stands in the database: nothing was written since the run but this process's
/// own writes beside it, which change nothing that a run reads (a print's registration, the character-printing
/// setting, the payees' sums that the transfers record). A close posts the cursors only while it stands.
class RunReading {
public:
    /// At the end of a run, in its transaction: the database as it stands then is what the run read and wrote.
    void taken(const Database& db);
    /// Runs a write of this process that leaves what the run read as it was. Someone else's write meanwhile, even while
    /// a question of `write` waits, still counts against the reading.
    void besides(const Database& db, const std::function<void()>& write);
    /// False before any run.
    bool stands(const Database& db) const;

private:
    std::optional<qint64> m_at; ///< The change stamp at the run's end, with the writes beside it added.
};

} // namespace zan::posting
