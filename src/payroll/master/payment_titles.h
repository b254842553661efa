#pragma once

#include "core/month.h"
#include "rows/berjogcm.h"
#include "store/edit_buffer.h"

namespace zan {
struct Alkalmazo;
struct Zanparm;
} // namespace zan

// Keeping the payment titles.
namespace zan::master {

/// Why no further title can be made; the two buttons word it differently.
Verdict refuseNewTitle(const Database& db);
Verdict refuseTitleCopy(const Database& db);

/// Inside the save's transaction: gives new titles their codes, and takes the employer's charges off a title of
/// simplified employment.
Verdict completeTitles(EditBuffer& buffer);

/// A rubric of a certificate: a numeric column of `adolap` or `adobev` that is marked as one.
struct Rubric {
    QString column; ///< In capitals.
    QString caption;
};
std::vector<Rubric> rubricsOf(const Database& db, const QString& table);

Verdict checkPreferentialRate(const Berjogcm& title, const Zanparm& par);

/// One contribution flag of a title, and what it charges.
struct Charge {
    bool Berjogcm::*flag;
    std::function<QString(const Berjogcm&, const Zanparm&)> rate;
};
struct ChargeLine {
    QString label;
    std::vector<Charge> employer;
    std::vector<Charge> employee;
};
/// The contributions that exist in the employer's tax year.
std::vector<ChargeLine> chargeLines(const Database& db, const Alkalmazo& employer);

/// What the charge's box says with its flag ticked or clear: the rate that the payroll charges under the title in the
/// month, or "Nem". A title's flag of the single contribution stands for the four that it replaced until that began.
QString chargedCaption(const Charge& charge, Berjogcm title, const Zanparm& par, Month month, bool ticked);

} // namespace zan::master
