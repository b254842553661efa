#pragma once

#include "core/number.h"

#include <QString>

namespace zan {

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

/// One insured period with its sums, as the records export gives them to `nyenyi_jov`.
struct InsuredIncome {
    QString hotol;  ///< First month, two digits
    QString hoig;   ///< Last month and day, "mmdd"
    QString tavoka; ///< Kind of the period, as `tavoka` gives it
    Number halmjov, hfizny, nybmjar, st15alap, st25alap;
    int zan64 = 0; ///< The employee's allowance item
};

/// The 115 characters of the insured-period income record `nyenyi_jov`; `start` and `end` are "mmdd" of year `ev`
/// (`bizkezd` and `bizvege` of the period).
QString nyenyi_jov(int ev, const QString& start, const QString& end, const InsuredIncome& income);

/// The three-letter ISO code of a country from its two letters (DE gives DEU); a three-letter code stays, an empty one
/// gives HUN. A two-letter code that is not known stays as it is.
QString countryCode3(const QString& code);

/// A text as it may stand in an XML element or attribute value.
QString xmlEscaped(const QString& text);

} // namespace zan
