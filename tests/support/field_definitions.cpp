/*
 * Definition tables for forms and records are built in memory from short lists and written as
 * dBase files into the installation's reports folder. Both functions work the same way: columns
 * first, then one table row for each definition, then the folder and the file. The values in a row
 * are matched to the columns by position alone.
 */
#include "support/field_definitions.h"

#include "core/data_table.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "payroll/company/installation.h"

namespace zan::test {

void writeDefinition(const Installation& installation, const QString& code, std::initializer_list<Definition> rows)
{
    DataTable table{{{"nyomtatvan", FieldType::Text, 20},
                     {"lap", FieldType::Text, 13},
                     {"kod", FieldType::Number, 5},
                     {"zanfield", FieldType::Text, 200},
                     {"max_hossz", FieldType::Number, 3},
                     {"dinamikus", FieldType::Text, 20}}};
    // The order here is that of the columns, not of the struct, where dinamikus stands before
    // maxHossz.
    for (const Definition& row : rows)
        table.rows.push_back({code, row.lap, row.kod, row.zanfield, row.maxHossz, row.dinamikus});
    makeFolder(installation.folder() + "/reports");
    // A slash in the code would be read as a folder in the path, so it is taken out of a copy:
    // "25/A" gives 25A_mezodef.dbf, while the rows keep the code as it was given.
    writeDbase(installation.folder() + "/reports/" + QString(code).remove('/') + "_mezodef.dbf", table);
}

void writeRecordsDefinition(const Installation& installation, const QString& name,
                            std::initializer_list<RecordsDefinition> rows)
{
    DataTable table{{{"kod", FieldType::Text, 2},
                     {"zanfield", FieldType::Text, 200},
                     {"zantable", FieldType::Text, 10},
                     {"kulcstol", FieldType::Text, 60},
                     {"kulcsig", FieldType::Text, 60},
                     {"kizaro", FieldType::Text, 60},
                     {"atalakito", FieldType::Text, 60},
                     {"atalakitas", FieldType::Text, 200},
                     {"max_hossz", FieldType::Number, 3},
                     {"dinamikus", FieldType::Text, 20}}};
    for (const RecordsDefinition& row : rows) {
        // The kizaro column is ".F." in each row, since the struct has no field for it. A new
        // column needs its value at the same place here.
        table.rows.push_back({row.kod, row.zanfield, row.zantable, row.kulcstol, row.kulcsig, ".F.", row.atalakito,
                              row.atalakitas, row.maxHossz, row.dinamikus});
    }
    makeFolder(installation.folder() + "/reports");
    // The name goes into the path unchanged, unlike the form code above, so it must not contain a
    // slash.
    writeDbase(installation.folder() + "/reports/" + name + "_mezodef.dbf", table);
}

} // namespace zan::test
