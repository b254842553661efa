#pragma once

#include <QString>

namespace zan {

class Installation;
class Prompter;
class SingleInstance;

// The checks before the main window. Those that return false end the program.

/// The installation that this start is meant for: the one that `ZANTOVAR_HOME` names, else the one in the current
/// folder, else the user's own.
QString installationFolder(const QString& currentFolder);

/// Asks before going on when the program was started outside its folder and the folders above it.
bool confirmStartFolder(const Installation& installation, const QString& currentFolder, Prompter& prompter);

bool checkTemporaryFolder(const Installation& installation, Prompter& prompter);

/// Asks whether a second copy is really wanted, and calls the first one forward if not.
bool confirmSecondCopy(const Installation& installation, const SingleInstance& instance, Prompter& prompter);

/// Erases what earlier runs have left in the program's own temporary folder. It stops at the first file that will
/// not go.
void clearWorkFiles(const Installation& installation, Prompter& prompter);

} // namespace zan
