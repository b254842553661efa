#pragma once

#include <QStringList>

namespace zan::test {

/// What a program writes to its standard output, read as UTF-8. Throws with its error output if it fails.
QString outputOf(const QString& program, const QStringList& arguments);

/// The same for a script run by the system's Python, which has the outside readers of our file formats.
QString runPython(const QString& script, const QStringList& arguments = {});

} // namespace zan::test
