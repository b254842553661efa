#pragma once

#include <QStringList>

// The line expressions of own lists: terms joined so that their texts stand one blank apart.
namespace zan::ownlists {

/// What stands between two terms of a line.
inline const QString termSeparator = QStringLiteral("+\" \"+");

/// The terms in their order; none for a blank line.
QStringList lineTerms(const QString& line);
QString joinTerms(const QStringList& terms);

/// The qualified field that a `TRANS_FORM("TABLE.FIELD", ...)` term names, in upper case; empty for any other term.
QString termField(const QString& term);

/// `TRANS_FORM("TABLE.FIELD",13,0,"mask")`.
QString fieldTerm(const QString& qualifiedField, const QString& width, int decimals, const QString& mask);

/// The line cut back at its last plus sign, again and again, until it is at most `most` characters long.
QString wholeTermsWithin(const QString& line, int most);

} // namespace zan::ownlists
