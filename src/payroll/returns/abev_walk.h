#pragma once

#include "expr/expression.h"

#include <QString>

#include <vector>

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

/// A line of the import file, as the line cursor `abev_exp` holds it.
struct AbevLine {
    int dlap = 0; ///< The page; 0 for the header and the static fields.
    int kod = 0;  ///< The order: 0 to 4 for the header, 10000 + the field code for a field.
    QString txt;
    QString d_lap; ///< The page of a repeating field.
};

/// Walks the definition over the lists of `cursors`, whose selected list is the source, and gives the field lines
/// in the order made. The source that the walk has switched to is selected at the end, where the walk left it.
/// An expression that fails throws an Error that names the table, the page and the code.
std::vector<AbevLine> walkAbev(const AbevDefinition& definition, Cursors& cursors, Progress* progress = nullptr);

/// The text of a value in the file: whole numbers, nothing for 0, yyyymmdd for a date, .T. or .F.
QString abevText(const Value& value, int maxHossz);

} // namespace zan::returns
