#pragma once

#include <QString>

#include <initializer_list>

namespace zan {
class Installation;
}

namespace zan::test {

/// A row of a form's field-definition table.
struct Definition {
    const char* lap;
    int kod;
    const char* zanfield;
    const char* dinamikus = "";
    int maxHossz = 40;
};

/// The field-definition table of a form ("25T1041"), put where the installation keeps its own reports.
void writeDefinition(const Installation& installation, const QString& code, std::initializer_list<Definition> rows);

} // namespace zan::test
