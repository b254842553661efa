#pragma once

#include "core/date.h"

#include <vector>

namespace zan {
class Installation;
}

// The authorities' code lists that lie beside the program. A list whose file is missing is empty.
namespace zan::master {

struct Code {
    QString code;
    QString name;
    Date validUntil = {};

    bool hasEndedBefore(int year) const { return !validUntil.isEmpty() && validUntil.year() < year; }
};
using CodeList = std::vector<Code>;

CodeList gaJogvi(const Installation& installation);  ///< Legal relationships.
CodeList galkmin(const Installation& installation);  ///< Employment qualities.
CodeList gaOrszag(const Installation& installation); ///< Countries.
CodeList gaFeor(const Installation& installation);   ///< Occupations.

/// Null when the list lacks it.
const Code* findCode(const CodeList& list, const QString& code);

} // namespace zan::master
