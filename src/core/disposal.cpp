/*
 * Removes a path by the Qt call that fits it and turns a failure into an Error.
 */
#include "core/disposal.h"

#include "core/error.h"

#include <QDir>
#include <QFile>

namespace zan {

void disposeOf(const QString& path, Disposal disposal)
{
    // removeRecursively() goes on after a failure, so a throw can leave a folder partly emptied.
    const bool gone = disposal == Disposal::ToTrash ? QFile::moveToTrash(path)
                      : QFileInfo(path).isDir()     ? QDir(path).removeRecursively()
                                                    : QFile::remove(path);
    if (!gone) {
        const QString what = disposal == Disposal::ToTrash ? "Nem helyezhető a lomtárba: " : "Nem törölhető: ";
        throw Error(ErrorKind::FileAccess, what + QDir::toNativeSeparators(path));
    }
}

} // namespace zan
