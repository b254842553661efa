#pragma once

#include "expr/expression.h"

#include <QString>

#include <vector>

class QIODevice;

namespace zan {
class Progress;
}

namespace zan::returns {

class Cursors;

/// A row of a form's field-definition table `<form code>_mezodef`.
struct AbevField {
    QString lap;   ///< The page; the rows of one repeating page share it.
    QString eazon; ///< Only whether it is empty counts.
    int kod = 0;   ///< The field code in front of the value.
    expr::Expression zanfield;
    int maxHossz = 0;  ///< How long a text may be.
    QString dinamikus; ///< The flags of the walk, as written.

    bool has(QStringView flag) const { return dinamikus.contains(flag); }

    // What the walk reads of the row, taken once.
    bool t = false; ///< On a repeating page; a TOP row is one too.
    bool skip = false;
    bool f = false;
    bool top = false;
    bool setsRowText = false; ///< The expression mentions `lcDinsor`.
    bool switches = false;    ///< The expression mentions `lnDinsor`: the row switches the source.
    QString child;            ///< The alias after SKIP, from the sixth character on.
    QString prefix;           ///< What a line begins with: "201=", or "201[" on a repeating page.
    QString source;           ///< The alias of a switch, from the second character on.
};

struct AbevDefinition {
    QString name;     ///< As the caller gave it, for the messages.
    QString formCode; ///< `nyomtatvan` as stored.
    /// A table with the electronic identifiers is walked in their order; the others in page order.
    bool byEazon = false;
    std::vector<AbevField> fields; ///< In the order of the walk.
};

/// Throws an Error that names the table, and the page and code of a row whose expression is no expression.
AbevDefinition readAbevDefinition(const QString& path, const QString& name);

/// The lines of the import file, as the line cursor `abev_exp` holds them. A return of many persons has hundreds of
/// thousands of lines, so each keeps only its value, in one buffer for all, and the kind of line it is: the field's
/// code and what the line begins with ("201[", then the page and "]=" on a repeating page).
class AbevLines {
public:
    std::size_t size() const { return m_lines.size(); }
    bool empty() const { return m_lines.empty(); }
    /// The page; 0 for the header and the static fields.
    int dlap(std::size_t i) const { return m_lines[i].dlap; }
    /// The order: 0 to 4 for the header, 10000 + the field code for a field.
    int kod(std::size_t i) const { return kindOf(i).kod; }
    /// The whole line.
    QString txt(std::size_t i) const;
    /// The repeating page of a repeating field's line ("B"); empty for the others.
    QString d_lap(std::size_t i) const { return kindOf(i).page < 0 ? QString() : m_pages[kindOf(i).page]; }

    /// The number that stands for a repeating page in kind().
    int page(const QString& lap);
    /// The repeating pages of the lines, by the numbers that page() gave.
    const std::vector<QString>& pages() const { return m_pages; }
    int pageOf(std::size_t i) const { return kindOf(i).page; }
    /// The number that stands for a kind of line in add(): the lines of a field, or a header line. A line on a
    /// repeating page has the page's number and "]=" after `prefix`.
    int kind(int kod, const QString& prefix, int page = -1);

    void reserve(std::size_t lines, qsizetype characters);
    void add(int dlap, int kind, QStringView value);
    /// Puts the lines in page order, and by code within a page; lines of equal page and code keep their order.
    void sort();
    /// Moves the lines from `first` on in front of the others, keeping their order.
    void moveToFront(std::size_t first);

    /// Writes the lines as the file has them, in Windows-1250.
    void write(QIODevice& file) const;

private:
    struct Kind {
        int kod;
        QString prefix;
        int page;
    };
    struct Line {
        int dlap;
        int kind;
        quint32 from; ///< Where the value begins in m_text.
        quint32 length;
    };
    const Kind& kindOf(std::size_t i) const { return m_kinds[m_lines[i].kind]; }
    QStringView value(const Line& line) const { return QStringView(m_text.data() + line.from, line.length); }

    std::vector<char16_t> m_text;
    std::vector<Line> m_lines;
    std::vector<Kind> m_kinds;
    std::vector<QString> m_pages;
};

/// Walks the definition over the lists of `cursors`, whose selected list is the source, and gives the field lines
/// in the order made. The source that the walk has switched to is selected at the end, where the walk left it.
/// An expression that fails throws an Error that names the table, the page and the code.
AbevLines walkAbev(const AbevDefinition& definition, Cursors& cursors, Progress* progress = nullptr);

/// The text of a value in the file: whole numbers, nothing for 0, yyyymmdd for a date, .T. or .F.
QString abevText(const Value& value, int maxHossz);

} // namespace zan::returns
