#pragma once

#include "expr/expression.h"
#include "payroll/returns/export_desk.h"

#include <vector>

namespace zan::returns {

class RowList;

/// A row of the pension registry's definition table `nyenyi<year>_mezodef`.
struct NyenyiField {
    QString kod; ///< The record kind: the first two characters of a line of the text file.
    expr::Expression zanfield;
    QString zantable; ///< The list walked; empty for the persons.
    expr::Expression kulcstol;
    expr::Expression kulcsig;
    expr::Expression kizaro;
    expr::Expression atalakito;
    expr::Expression atalakitas;
    int maxHossz = 0;
    QStringList flags; ///< `T`, `SKIPREC`, `SKIPLAP`, `SKIP`, `F`

    bool has(const char* flag) const { return flags.contains(QString::fromLatin1(flag)); }

    // What the walk reads of the row, taken once.
    bool t = false;
    bool skipRec = false;
    bool skipLap = false;
    bool skip = false;
    bool f = false;
    /// A condition written as .T. or .F., which needs no evaluation.
    std::optional<bool> kizaroIs;
    std::optional<bool> atalakitoIs;
};

/// A line of the file, as the line cursor `nyenyi_exp` holds it.
struct NyenyiLine {
    QString taj; ///< The social-security number of the line's person.
    QString kod;
    QString txt;
};

enum class NyenyiFile { Text, Xml };

/// Throws an Error that names the table, and the kind of a row whose expression is no expression.
std::vector<NyenyiField> readNyenyiDefinition(const QString& path, const QString& name);

/// Walks the definition over the persons (the first list) and the lists that its rows name, each ordered by a key
/// that begins with the person's.
std::vector<NyenyiLine> walkNyenyi(const std::vector<NyenyiField>& fields, NyenyiFile file, const QString& name,
                                   const std::vector<const RowList*>& lists, const expr::Scope& scope,
                                   Progress* progress = nullptr);

/// One block for a person whose blocks follow each other: every relationship numbered on, the heading records of the
/// further blocks left out, and one closing record with the whole count. Persons without a number are never merged.
std::vector<NyenyiLine> mergeBlocks(std::vector<NyenyiLine> lines);

struct NyenyiExport {
    bool written = false;
    QString path;
    std::vector<NyenyiLine> lines;
};

/// `ZAN2NYE.TXT` for the registry's data program, in code page 852.
NyenyiExport nyenyi_export(const Exporting& exporting, const QString& definition,
                           const std::vector<const RowList*>& lists);
/// `NYENYI<year>_<company>.xml`, in Windows-1250, whose elements the definition's transforms make.
NyenyiExport nyenyi_to_xml(const Exporting& exporting, const QString& definition,
                           const std::vector<const RowList*>& lists);

/// The XML file's name for a company name: no full stops, "_" for blanks, quotes and what a file name cannot hold.
QString nyenyiXmlName(int year, const QString& companyName);

} // namespace zan::returns
