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

/// A row of the pension registry's definition table.
struct RecordsDefinition {
    const char* kod;
    const char* zanfield;
    const char* dinamikus = "";
    const char* zantable = "";
    const char* kulcstol = "";
    const char* kulcsig = "";
    const char* atalakito = ".F.";
    const char* atalakitas = "";
    int maxHossz = 30;
};

/// The records definition table of a year ("nyenyi2010"), put where the installation keeps its own reports.
void writeRecordsDefinition(const Installation& installation, const QString& name,
                            std::initializer_list<RecordsDefinition> rows);

} // namespace zan::test
