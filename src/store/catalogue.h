#pragma once

#include "core/data_table.h"
#include "core/value.h"

#include <QStringList>
#include <vector>

namespace zan {

/// What the catalogue knows of a column.
struct Column : Field {
    QString comment;
    QString mask;
    Value defaultValue;    ///< Null where there is none.
    QString rule;          ///< An expression over the row that must hold whenever the column is written.
    QString message;       ///< What a broken rule says; behind a leading "=" it is an expression over the row.
    int since = 0;         ///< The first tax year that has the column.
    bool optional = false; ///< Only a switch of the employer brings it into a database.

    Value blank() const;
    bool isIn(int year) const { return !optional && since <= year; }
};

struct Tag {
    QString name;
    QStringList columns;
    bool unique = false; ///< Among the live rows.
    /// False where no query looks rows up by it: an index costs every commit that touches its columns.
    bool indexed = true;
};

struct Relation {
    QString column;
    QString parentTable;
    QString parentColumn;
};

/// A table as schema/ describes it, or as one database holds it.
struct Table {
    QString name;
    QString caption;
    std::vector<Column> columns;
    std::vector<Tag> tags;
    std::vector<Relation> relations;
    int since = 0;
    bool optional = false;
    bool inRegistry = false;

    /// Null when there is no such column. Letter case does not count.
    const Column* column(const QString& columnName) const;
    bool isIn(int year) const { return !optional && !inRegistry && since <= year; }

    /// The table with only the columns that a company of this tax year starts with.
    Table ofYear(int year) const;
};

} // namespace zan
