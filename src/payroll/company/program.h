#pragma once

#include <QString>
#include <QStringList>

namespace zan {

class Installation;

/// Versions compare as texts. The middle part is the latest tax year that the program handles.
QString programVersion();
int latestTaxYear();

/// The title of the program: the `TITLE` of config.fpw if that names the product, else the standard one.
QString systemTitle(const Installation& installation);

/// The program's own subfolder of the temporary folder, private to the user. Start-up clears it.
QString workFolder(const Installation& installation);

/// What the error handler writes into the program folder. A backup takes these along to the developer.
namespace errorFiles {
inline const QString log = "hibanaplo.txt";
inline const QString memory = "hibamemoria.txt";
inline const QString status = "hibastatusz.txt";
inline const QStringList all = {log, memory, status};
} // namespace errorFiles

/// The structure version that the latest update information names; empty when there is none.
QString publishedStructureVersion(const Installation& installation);
/// Raises the version stamp in `data\ver.dbf` to this program's. It is never lowered, nor made when it is missing.
void raiseInstalledVersion(const Installation& installation);

/// The operating system's name of the user.
QString userName();

/// Starts an outside program that goes on by itself, in the folder, with nothing to read and nowhere to write. False
/// when it cannot be started.
bool startDetached(const QString& program, const QStringList& arguments, const QString& folder);

} // namespace zan
