#pragma once

#include "core/error.h"
#include "rows/zanlst.h"

#include <QStringList>

namespace zan {
class CompanyScope;
class Database;
} // namespace zan

// What the definition editor makes of the tables and fields that the user chose.
namespace zan::ownlists {

struct EditorChoice {
    QString firstTable;
    QString secondTable; ///< Empty for a list of one table.
    QString firstKey;
    QString secondKey;
    /// "Kapcsolat": the user confirmed the keys.
    bool linked = false;
    /// "1:N"
    bool oneToMany = false;
    /// The qualified name of the field that orders the list, without the first table's name.
    QString orderField;
    /// Qualified field names ("ZANTOVAR.ZAN11") in line order.
    QStringList chosen;
};

/// The fields of a table that the editor offers, qualified, in the table's order: all but its general fields.
QStringList offeredFields(const Database& db, const QString& table);

/// The order field that a chosen field gives: its name without the first table's.
QString orderFieldOf(const QString& qualifiedField, const QString& firstTable);

/// Writes the tables, keys, order, lines, headers and line width into the definition ("Kész"). The widths of the
/// terms' texts are measured on the first rows of the tables. A field that takes the header past 200 characters or a
/// line past 512 is the last one taken.
Verdict buildDefinition(const Database& db, CompanyScope& scope, const EditorChoice& choice, Zanlst& into);

/// What the editor starts from for a stored definition: its own tables and keys, every field that any term of its
/// lines names, in the tables' field order, the first table's first, and the order field.
EditorChoice choiceOf(const Database& db, const Zanlst& definition);

} // namespace zan::ownlists
