#pragma once

#include <QString>

namespace zan::returns {

/// The insured person as the pension registry's identity record has it.
struct InsuredPerson {
    QString zan11;       ///< Person identifier
    QString zan137;      ///< Social-security number (TAJ)
    QString zan12;       ///< Name
    QString zan14;       ///< Birth name
    QString zan21;       ///< Mother's name
    QString zan13;       ///< Birthplace
    QString citizenship; ///< `kod41` of the person's ZAN22 item
};

/// The 187 characters of `nyenyi_bizt`.
QString nyenyi_bizt(const InsuredPerson& person);

/// The three-letter ISO code of a country from its two letters (DE gives DEU); a three-letter code stays, an empty one
/// gives HUN. A two-letter code that is not known stays as it is.
QString countryCode3(const QString& code);

/// A text as it may stand in an XML element or attribute value.
QString xmlEscaped(const QString& text);

} // namespace zan::returns
