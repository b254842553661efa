/*
 * Finds folders from the place of the running program, so the current directory does not matter.
 */
#include "support/folders.h"

#include <QCoreApplication>
#include <QDir>

namespace zan::test {

QString buildFolder()
{
    // cleanPath folds the "/..": a program in /b/tests gives /b.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/..");
}

QString shareFolder()
{
    return buildFolder() + "/share";
}

} // namespace zan::test
