#pragma once

#include "core/code_page.h"
#include "core/value.h"

#include <QString>

#include <map>

namespace zan {

/// The variables of a dBase memory file (.mem), by name in lower case: texts, numbers, dates and logicals. Written
/// from the format's published layout: it has not been tried on files of the programs that wrote them. Throws an
/// Error that names the file when it cannot be read or is no such file.
std::map<QString, Value> readMemoryVariables(const QString& path, CodePage codePage);

/// The same from memory; `name` is for the messages.
std::map<QString, Value> parseMemoryVariables(QByteArrayView content, const QString& name, CodePage codePage);

} // namespace zan
