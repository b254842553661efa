#pragma once

#include <QString>

namespace zan {

enum class Access { Shared, Exclusive };

/// A lock on a company's folder that other processes and workstations see, and that dies with the process. Whoever
/// has the company open holds it shared; maintenance needs it exclusively. Two locks of one process exclude each
/// other like anybody else's.
class CompanyLock {
public:
    /// Throws a Busy error that names the folder when the lock is not to be had. It never waits.
    CompanyLock(const QString& folder, Access access);
    /// A lock of its own for one file set of the folder, through a lock file of that name beside it.
    CompanyLock(const QString& folder, Access access, const QString& lockFile);
    ~CompanyLock();
    CompanyLock(const CompanyLock&) = delete;
    CompanyLock& operator=(const CompanyLock&) = delete;

    /// The lock file's name in the folder. Backups and copies leave it out, and nobody replaces it.
    static QString fileName();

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
