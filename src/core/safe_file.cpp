#include "core/safe_file.h"

#include "core/error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace zan {
namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void throwDiskFull(const QString& path)
{
    throw Error(ErrorKind::DiskFull,
                "Az állomány írása megszakadt, a lemez megtelt vagy nem érhető el: " + shown(path));
}

/// QSaveFile takes a write that got only part of the way for a success, and would put the stump in place.
class WholeFile final : public QSaveFile {
public:
    using QSaveFile::QSaveFile;

    bool isWhole() { return flush() && m_whole; }

protected:
    qint64 writeData(const char* data, qint64 size) override
    {
        const qint64 written = QSaveFile::writeData(data, size);
        m_whole = m_whole && written == size;
        return written;
    }

private:
    bool m_whole = true;
};

[[noreturn]] void throwWriteError(const QFileDevice& file)
{
    const QString name = shown(file.fileName());
    switch (file.error()) {
    case QFileDevice::ResourceError:
    case QFileDevice::WriteError: throwDiskFull(file.fileName());
    case QFileDevice::RenameError:
        throw Error(ErrorKind::FileInUse,
                    "Az állomány nem cserélhető le, talán nyitva van egy másik programban: " + name);
    default: throw Error(ErrorKind::FileAccess, "Az állomány nem írható: " + name);
    }
}

QFileDevice::Permissions ownersRights(const QString& path)
{
    QFileDevice::Permissions rights = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    using std::filesystem::perms;
    if ((std::filesystem::status(QFileInfo(path).absolutePath().toStdU16String()).permissions() & perms::set_gid)
        != perms::none)
        rights |= QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    return rights;
}

/// Another account's file of a shared installation is that account's to mend.
bool isOwnFileWith(const QFileInfo& file, QFileDevice::Permissions rights)
{
    return file.isFile() && (file.permissions() & rights) && file.ownerId() == ::geteuid();
}

void setRights(const QString& path, QFileDevice::Permissions rights)
{
    if (!QFile::setPermissions(path, rights))
        throw Error(ErrorKind::FileAccess, "Az állomány jogai nem állíthatók be: " + shown(path));
}

constexpr QFileDevice::Permissions otherAccountsRights =
    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

/// The name under which writeNewFile() writes a file before the file takes its own. It begins with a dot, so that no
/// series of numbered names counts it.
QString temporaryNameOf(const QString& fileName, qint64 process, int number)
{
    return QString(".%1.%2-%3.tmp").arg(fileName).arg(process).arg(number);
}

/// The process whose temporary name it is, exactly as temporaryNameOf() makes it; 0 for any other name.
pid_t writerOf(const QString& fileName)
{
    static const QRegularExpression temporary(
        QRegularExpression::anchoredPattern(R"(\..+\.([1-9][0-9]{0,9})-(0|[1-9][0-9]{0,9})\.tmp)"));
    const QRegularExpressionMatch match = temporary.match(fileName);
    const qint64 process = match.hasMatch() ? match.captured(1).toLongLong() : 0;
    return process <= std::numeric_limits<pid_t>::max() ? pid_t(process) : 0;
}

bool runsHere(pid_t process)
{
    return ::kill(process, 0) == 0 || errno == EPERM;
}

/// Long enough for any writer that still runs to have taken its name, even over a share that stalled.
constexpr qint64 abandonedAfterSeconds = 10 * 60;

/// A writer that was killed between writing its content and taking the name leaves the content under the temporary
/// name. The folder may be a share of several machines, where a process number means nothing, and a writer that
/// still runs may be about to take the name; so a leftover goes only when its name is exactly one of ours, it is a
/// plain file, its writer does not run on this machine, and it is older than a while. Its age is told against
/// `written`, the time of a file written there just now, since the clocks of the machines and of the share may
/// differ. What cannot be removed stays; it is in nobody's way.
void removeAbandonedTemporaries(const QDir& folder, const QDateTime& written)
{
    if (!written.isValid())
        return;
    const QDateTime before = written.addSecs(-abandonedAfterSeconds);
    for (const QFileInfo& file : folder.entryInfoList({".*.tmp"}, QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const pid_t writer = writerOf(file.fileName());
        const QDateTime modified = file.lastModified();
        if (writer != 0 && !runsHere(writer) && modified.isValid() && modified < before)
            QFile::remove(file.filePath());
    }
}

} // namespace

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw Error(ErrorKind::FileMissing, shown(path) + " nem létezik");
    const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (file.error() != QFileDevice::NoError)
        throw Error(ErrorKind::FileAccess, "Az állomány nem olvasható: " + shown(path));
    return content;
}

void writeFile(const QString& path, QByteArrayView content, Readers readers)
{
    writeFile(
        path, [&](QIODevice& file) { file.write(content.data(), content.size()); }, readers);
}

void writeFile(const QString& path, const std::function<void(QIODevice&)>& produce, Readers readers)
{
    WholeFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throwWriteError(file);
    // Before a byte is written, so that the content is never there for others to read. A file written again keeps
    // the rights of the one it replaces, but not those that an earlier version or a wider umask gave other accounts.
    const QFileDevice::Permissions rights = readers == Readers::Owner ? ownersRights(path)
                                            : QFileInfo::exists(path) ? file.permissions() & ~otherAccountsRights
                                                                      : file.permissions();
    if (rights != file.permissions() && !file.setPermissions(rights))
        throwWriteError(file);
    produce(file);
    if (!file.isWhole())
        throwDiskFull(path);
    if (!file.commit())
        throwWriteError(file);
}

bool writeNewFile(const QString& path, QByteArrayView content, Readers readers)
{
    static std::atomic<int> written;
    const QFileInfo target(path);
    const QString temporary =
        target.dir().filePath(temporaryNameOf(target.fileName(), ::getpid(), written.fetch_add(1)));
    writeFile(temporary, content, readers);
    removeAbandonedTemporaries(target.dir(), QFileInfo(temporary).lastModified());
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(path);
    int taken = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (taken != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
        // A file system that cannot rename without replacing, such as NFS, can still make a link that does not.
        taken = ::link(from.constData(), to.constData());
        if (taken == 0)
            ::unlink(from.constData());
    }
    const int failure = taken == 0 ? 0 : errno;
    if (taken != 0)
        QFile::remove(temporary);
    if (failure == EEXIST)
        return false;
    if (failure != 0)
        throw Error(ErrorKind::FileAccess, "Az állomány nem írható: " + shown(path));
    return true;
}

void restrictToOwner(const QString& path)
{
    constexpr QFileDevice::Permissions groupRights =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup;
    if (isOwnFileWith(QFileInfo(path), (groupRights | otherAccountsRights) & ~ownersRights(path)))
        setRights(path, ownersRights(path));
}

void keepFilesFromOtherAccounts()
{
    const mode_t current = ::umask(S_IRWXO);
    ::umask(current | S_IRWXO);
}

void withdrawOthersRights(const QString& path)
{
    const QFileInfo file(path);
    if (isOwnFileWith(file, otherAccountsRights))
        setRights(path, file.permissions() & ~otherAccountsRights);
}

void appendToFile(const QString& path, QByteArrayView content)
{
    withdrawOthersRights(path);
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Unbuffered))
        throwWriteError(file);
    if (file.write(content.data(), content.size()) != content.size())
        throwDiskFull(path);
}

void copyFile(const QString& source, const QString& target)
{
    writeFile(target, readFile(source));
}

void moveFile(const QString& source, const QString& target)
{
    std::error_code failure;
    std::filesystem::rename(source.toStdU16String(), target.toStdU16String(), failure);
    if (failure == std::errc::cross_device_link) {
        copyFile(source, target);
        QFile::remove(source);
    } else if (failure) {
        throw Error(ErrorKind::FileAccess, "Az állomány nem cserélhető le: " + shown(target));
    }
}

QString safeFileName(QString name)
{
    static const QRegularExpression reserved(R"([\\/:*?"<>|\x00-\x1f])");
    return name.replace(reserved, "_");
}

void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw Error(ErrorKind::FileAccess, "A könyvtár nem hozható létre: " + shown(path));
}

} // namespace zan
