#pragma once

#include "expr/expression.h"
#include "payroll/returns/export_desk.h"

#include <vector>

class QIODevice;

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
    QString dinamikus; ///< The flags `T`, `SKIPREC`, `SKIPLAP`, "SKIP " and `F`, in capitals, as parts of the text.

    bool has(QStringView flag) const { return dinamikus.contains(flag); }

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

/// The lines of a registry file, as the line cursor `nyenyi_exp` holds them. A file of many persons has hundreds of
/// thousands of lines, so each keeps only its value, in one buffer for all, and how the line is made of it.
class NyenyiLines {
public:
    std::size_t size() const { return m_lines.size(); }
    bool empty() const { return m_lines.empty(); }
    /// The social-security number of the line's person.
    const QString& taj(std::size_t i) const { return m_tajs[m_lines[i].person]; }
    const QString& kod(std::size_t i) const { return m_kods[m_lines[i].kind]; }
    /// The whole line.
    QString txt(std::size_t i) const;

    /// The number that stands for a person's social-security number in add(). Lines that follow each other have the
    /// same number when they have the same social-security number.
    int person(const QString& taj);
    /// The number that stands for a record kind in add().
    int kind(const QString& kod);
    void reserve(std::size_t lines, qsizetype characters);
    /// A record: its kind when `withKind`, and the value, padded with blanks to `width`, then "|".
    void addRecord(int person, int kind, bool withKind, QStringView value, int width);
    /// A line as it stands.
    void add(int person, int kind, QStringView text);

    /// Writes the lines as the file has them.
    void write(QIODevice& file, CodePage page) const;

private:
    friend NyenyiLines mergeBlocks(NyenyiLines lines);

    struct Line {
        int person;
        int kind;
        quint32 from; ///< Where the value begins in m_text.
        quint32 length;
        int width;     ///< A record's width without the bar; -1 for a line as it stands.
        bool withKind; ///< A record that begins with its kind.
    };
    QStringView value(const Line& line) const { return QStringView(m_text.data() + line.from, line.length); }
    /// The line in the place of line `i`.
    void replace(std::size_t i, QStringView text);
    /// txt() into a text that is there already.
    void compose(std::size_t i, QString& text) const;

    std::vector<char16_t> m_text;
    std::vector<Line> m_lines;
    std::vector<QString> m_tajs;
    std::vector<QString> m_kods;
};

enum class NyenyiFile { Text, Xml };

/// Throws an Error that names the table, and the kind of a row whose expression is no expression.
std::vector<NyenyiField> readNyenyiDefinition(const QString& path, const QString& name);

/// Walks the definition over the persons (the first list) and the lists that its rows name, each ordered by a key
/// that begins with the person's.
NyenyiLines walkNyenyi(const std::vector<NyenyiField>& fields, NyenyiFile file, const QString& name,
                       const std::vector<const RowList*>& lists, const expr::Scope& scope,
                       Progress* progress = nullptr);

/// One block for a person whose blocks follow each other: every relationship numbered on, the heading records of the
/// further blocks left out, and one closing record with the whole count. Persons without a number are never merged.
NyenyiLines mergeBlocks(NyenyiLines lines);

struct NyenyiExport {
    bool written = false;
    QString path;
    NyenyiLines lines;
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
