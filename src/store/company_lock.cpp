// The operating system's part of the company lock: locks of an open file description, which network file systems
// pass on to the server, and which change from shared to exclusive without being let go in between.

#include "store/company_lock.h"

#include "core/error.h"
#include "core/safe_file.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace zan {

QString CompanyLock::fileName()
{
    return "zantovar.lock";
}

CompanyLock::CompanyLock(const QString& folder, Access access) : CompanyLock(folder, access, fileName()) {}

CompanyLock::CompanyLock(const QString& folder, Access access, const QString& lockFile,
                         std::chrono::milliseconds patience)
    : m_folder(folder), m_access(access)
{
    const QString path = folder + "/" + lockFile;
    // Made under the umask as every other file; one that an earlier version left open to every account loses that.
    m_file = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_file < 0 && errno == ENOENT)
        throw Error(ErrorKind::FileMissing, "A cég adatkönyvtára nem található: " + folder);
    if (m_file < 0)
        throw Error(ErrorKind::FileAccess, "A cég adatkönyvtára nem írható: " + folder);
    try {
        withdrawOthersRights(path);
        const auto deadline = std::chrono::steady_clock::now() + patience;
        bool held = tryLock(access);
        while (!held && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            held = tryLock(access);
        }
        if (!held) {
            throw Error(ErrorKind::Busy, access == Access::Shared ? "A cég adatain éppen karbantartás folyik: " + folder
                                                                  : "A cég adatait éppen más is használja: " + folder);
        }
    } catch (...) {
        ::close(m_file);
        throw;
    }
}

CompanyLock::~CompanyLock()
{
    ::close(m_file);
}

bool CompanyLock::tryExclusive()
{
    return tryLock(Access::Exclusive);
}

void CompanyLock::share()
{
    tryLock(Access::Shared);
}

bool CompanyLock::tryLock(Access access)
{
    struct flock lock = {};
    lock.l_type = access == Access::Shared ? F_RDLCK : F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(m_file, F_OFD_SETLK, &lock) == 0) {
        m_access = access;
        return true;
    }
    if (errno != EAGAIN && errno != EACCES)
        throw Error(ErrorKind::FileAccess, "A cég adatkönyvtára nem zárolható: " + m_folder);
    return false;
}

} // namespace zan
