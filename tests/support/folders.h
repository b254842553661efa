#pragma once

#include <QString>

namespace zan::test {

/// The folder of the built programs.
QString buildFolder();

/// The files that ship beside the program.
QString shareFolder();

} // namespace zan::test
