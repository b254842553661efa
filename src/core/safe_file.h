#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Whole-file operations. Each throws an Error that names the file.
namespace zan {

QByteArray readFile(const QString& path);

/// Who may read a file that is written: whoever the process's umask lets, or, for secrets and personal data, only its
/// owner. In a folder that hands its group down (set-group-ID), that group shares the owner's rights, since it is
/// how several accounts share an installation.
enum class Readers { ByUmask, Owner };

/// Writes under a temporary name and renames, so that a failure leaves an earlier file whole.
void writeFile(const QString& path, QByteArrayView content, Readers readers = Readers::ByUmask);
/// The same for content that is made piece by piece. If `produce` throws, nothing changes.
void writeFile(const QString& path, const std::function<void(QIODevice&)>& produce, Readers readers = Readers::ByUmask);
/// Writes a file under a name that no file has yet: the content stands whole under a name of this process's own, and
/// takes the name in one step that fails where a file has it by then, as when another user took it at the same moment.
/// False when the name is taken; then nothing is written.
bool writeNewFile(const QString& path, QByteArrayView content, Readers readers = Readers::ByUmask);
/// Gives an existing file of this account the rights of Readers::Owner.
void restrictToOwner(const QString& path);

/// Pay data is never for every account of the machine: whatever the umask, what the process makes from now on gives
/// other accounts no rights, while the group keeps what the umask gives it, since a shared installation lives by its
/// group. Each program calls it as it starts.
void keepFilesFromOtherAccounts();
/// Takes other accounts' rights off an existing file of this account, as an earlier version or a wider umask left it,
/// since writing a file again keeps the rights that it had.
void withdrawOthersRights(const QString& path);

/// Appends in one write, so that several users can share a log. Makes the file if it is missing.
void appendToFile(const QString& path, QByteArrayView content);

/// Replaces `target` in the way of writeFile(). Not for an open database.
void copyFile(const QString& source, const QString& target);

/// Puts `source` in the place of `target` in one step, or by way of a copy when they are on different disks.
void moveFile(const QString& source, const QString& target);

/// With "_" for each character that a file system reserves, so that a person's name cannot steer a file elsewhere.
QString safeFileName(QString name);

/// Makes a folder and those above it, unless they exist.
void makeFolder(const QString& path);

} // namespace zan
