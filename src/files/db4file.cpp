/*
 * Overwrites the first byte of an existing file in place, leaving the rest.
 */
#include "files/db4file.h"

#include <QFile>

namespace zan {

bool db4file(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) && file.putChar('\x43') && file.flush();
}

} // namespace zan
