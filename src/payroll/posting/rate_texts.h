#pragma once

#include "core/month.h"
#include "core/number.h"

#include <QString>

namespace zan {
class Database;
struct Zanparm;
} // namespace zan

// The rates that the texts of the summary rows carry. Every text that holds a rate, and every search for such a text,
// is built from these, so that both read alike.
namespace zan::posting {

/// The rate right-aligned in `width` characters with the decimal comma: rateText(18.5, 4, 1) is "18,5".
QString rateText(const Number& value, int width, int decimals = 0);
/// The value of a rate text; 0 for an empty one.
Number rateValue(const QString& text);

/// The rates of a month: each empty where the law of the month has none.
struct RateTexts {
    QString tbj;  ///< The employee's social-security contribution.
    QString ny1;  ///< The pension contribution.
    QString ny2;  ///< Its part that stays with the state fund for a private-fund member.
    QString eg;   ///< The employee's health contribution, or its in-kind part.
    QString eg2;  ///< Its cash part.
    QString mp;   ///< The employee's labour-market contribution.
    QString mpj;  ///< The employer's labour-market contribution.
    QString ebt;  ///< The employer's in-kind health contribution.
    QString ebp;  ///< The employer's cash health contribution.
    QString ebtk; ///< The reduced rates of the second half of 2009.
    QString ebpk;
    QString egbk;
    QString egb; ///< The employer's contribution less its pension part.
    QString nyb; ///< Its pension part.
    QString eho; ///< The health contribution on certain payments.
    QString eho2;
    QString eho4;

    bool operator==(const RateTexts&) const = default;
};

/// As the form lays out its summary rows, from the parameters of January.
RateTexts catalogueRates(const Database& db, const Zanparm& parameters, int ev);

/// As the collection takes them for each payslip row or item, from the parameters of its subject month. The texts
/// that a month does not rebuild keep their values from `before`; so does tbj for an item.
RateTexts monthRates(const Database& db, const Zanparm& parameters, Month subject, const RateTexts& before,
                     bool forItem = false);

} // namespace zan::posting
