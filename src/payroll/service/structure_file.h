#pragma once

#include "store/catalogue.h"

#include <QByteArray>

namespace zan::service {

/// The columns of one table, as its structure file `<table>.ext` lists them: one line of fixed-width fields each.
struct StructureList {
    /// In file order, with name, type, width, decimals, caption and comment.
    std::vector<Column> columns;
    /// Names listed without a type or a width: such a column is neither added, changed nor dropped.
    QStringList untouched = {};
    /// A file of the DOS edition. Its captions only fill in those that are missing.
    bool fromDos = false;

    bool names(const QString& column) const;
};

/// Throws an Error that names `fileName`, and the line where one is at fault.
StructureList parseStructureFile(const QByteArray& content, const QString& fileName);
StructureList readStructureFile(const QString& path);

QByteArray structureFileContent(const StructureList& list);

/// The letter that a structure file writes for the type: C, N, D, L, M or Y.
QChar structureTypeLetter(FieldType type);
/// The longest column name that a structure file can hold.
constexpr int structureNameWidth = 10;

} // namespace zan::service
