#pragma once

#include "core/data_table.h"
#include "rows/zanparm.h"

#include <QHash>

namespace zan {
class Company;
class Database;
} // namespace zan

// Which statutory rates a tax year has, under what names, and their printed sheet.
namespace zan::master {

/// Dates the first validity row 1 January, so that every month of the year finds its parameters.
void anchorFirstValidityRow(Database& db, int ev);

struct ParameterBox {
    /// A box keeps its name when it passes to a newer column.
    QString name;
    ColumnRef column;
    QString mask = {};
};

/// A caption, with the box that it names and those of the same kind that stand beside it.
struct ParameterLine {
    QString caption;
    std::vector<ParameterBox> boxes;
};

struct ParameterGroup {
    QString title;
    std::vector<ParameterLine> lines;
};

/// Limits, taxes, the person's contributions and the employer's charges, as this company's year has them.
std::vector<ParameterGroup> parameterGroups(const Company& company);

/// What columns held before the user went into their boxes, by column name.
using EarlierValues = QHash<QString, Value>;

/// The row as the parameter sheet shows it, by variable: cPAR_MINBER is " 266800 ->  290800" after that change. A
/// change from a blank value is not marked.
QHash<QString, QString> parameterTexts(const Database& db, const Zanparm& row, const EarlierValues& earlier);
/// A line of the sheet for each box: `csoport`, `megnev`, and in `valtozo` the name of its variable.
DataTable parameterSheetLines(const Company& company);

} // namespace zan::master
