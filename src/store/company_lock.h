#pragma once

#include <QString>

#include <chrono>

namespace zan {

enum class Access { Shared, Exclusive };

/// A lock on a company's folder that other processes and workstations see, and that dies with the process. Whoever
/// has the company open holds it shared; maintenance needs it exclusively. Two locks of one process exclude each
/// other like anybody else's.
class CompanyLock {
public:
    /// Throws a Busy error that names the folder when the lock is not to be had. It never waits.
    CompanyLock(const QString& folder, Access access);
    /// A lock of its own for one file set of the folder, through a lock file of that name beside it. One that someone
    /// else holds is waited for as long as `patience` before the Busy error.
    CompanyLock(const QString& folder, Access access, const QString& lockFile,
                std::chrono::milliseconds patience = std::chrono::milliseconds(0));
    ~CompanyLock();
    CompanyLock(const CompanyLock&) = delete;
    CompanyLock& operator=(const CompanyLock&) = delete;

    /// The lock file's name in the folder. Backups and copies leave it out, and nobody replaces it.
    static QString fileName();
    /// About as long as a save waits for a database that another user writes.
    static constexpr std::chrono::seconds patienceOfASave{10};

    Access access() const { return m_access; }
    /// False when someone else has the company open; the lock held so far stays.
    [[nodiscard]] bool tryExclusive();
    void share();

private:
    bool tryLock(Access access);

    QString m_folder;
    int m_file = -1;
    Access m_access;
};

} // namespace zan
