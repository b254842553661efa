#pragma once

#include "core/error.h"
#include "payroll/posting/cursors.h"
#include "payroll/posting/rate_texts.h"
#include "rows/zanatut.h"
#include "rows/zanparm.h"

#include <optional>
#include <variant>
#include <vector>

namespace zan {
class Clock;
class Rulebook;
struct Zanparm;
} // namespace zan

// The summary rows and posting lines of a tax year, laid out once when the posting opens: the titles, the obligation
// and deduction kinds, the payees, the rates of the year and the employer's return period make them.
namespace zan::posting {

/// The line of a summary row on the employer's return by its return period.
struct ReturnPeriod {
    bool monthly = false;
    bool quarterly = false;
    bool yearly = false;
    bool entrepreneur = false;

    /// a for a monthly return, b quarterly, c yearly, d otherwise.
    int line(int a, int b, int c, int d) const;
};

/// What the catalogue settles for the year, and every later step reads.
struct YearValues {
    RateTexts rates;
    ReturnPeriod period;
    int gnMnp = 0; ///< The private pension fund's deduction kind; 0 when there is none.
    int dimb = 0;  ///< The kind of the employer's payments into a fund.
    QString jogcim91;
    QString tbjogcim; ///< The row of the employer's social contribution.
    /// The parameters in force when the catalogue was laid out: January's, or July's from 2020. A copy, since the
    /// form keeps its catalogue after the rulebook that laid it out is gone.
    std::optional<Zanparm> parameters;
};

struct Catalogue {
    Summary summary;
    Postings postings;
    YearValues values;
    std::vector<Zanatut> payees; ///< In code order.
};

/// "Paraméter betöltési hiba," on the first line.
QString parameterLoadFailure();

/// The catalogue of the rulebook's year; a refusal when the year's parameters cannot be loaded.
std::variant<Catalogue, Refusal> layOutCatalogue(const Rulebook& rules, const Clock& clock);

/// The return period's flags of the employer.
ReturnPeriod returnPeriodOf(const Rulebook& rules);

} // namespace zan::posting
