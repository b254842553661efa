/*
 * Runs other programs to their end and returns what they print; runPython goes through outputOf,
 * so both fail by throwing.
 */
#include "support/outside_program.h"

#include "core/error.h"

#include <QProcess>

namespace zan::test {

QString outputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Also catches a program that cannot be started or runs longer than two minutes.
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw Error(program + " failed: " + QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString runPython(const QString& script, const QStringList& arguments)
{
    // With "-X utf8" Python writes UTF-8 under any locale, as outputOf expects.
    return outputOf("/usr/bin/python3", QStringList{"-X", "utf8", "-c", script} + arguments);
}

} // namespace zan::test
