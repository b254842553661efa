#pragma once

#include "rows/zanparm.h"

#include <optional>

// The employee's tax credit and the tax-base supplement.
namespace zan {

class Rulebook;

enum class CreditLimit {
    Withdrawal, ///< jovhatar: above it the credit is taken back.
    Additional, ///< jovhatar2: the same for the additional credit.
};

/// A yearly income limit of the tax credit, not rounded.
Number adojov_hatar(const Rulebook& rules, const Zanparm& par, CreditLimit limit = CreditLimit::Withdrawal);

/// The tax credit of a month; negative when credit already granted is taken back.
Number adojov_2000(const Rulebook& rules, const Zanparm& par, int month, const Number& yearBase, const Number& wage,
                   const Number& creditSoFar);
/// The tax credit of a whole year.
Number adojov_2000(const Rulebook& rules, const Zanparm& par, const Number& yearBase);

/// In 2012 the tax-base supplement begins at this yearly income.
inline constexpr int supplementYearlyLimit = 2'424'000;

/// What the supplement of 2012 depends on.
struct SupplementTerms {
    int method = 0;
    std::optional<Number> limit;    ///< Of TaxMethod::OwnSupplementLimit.
    std::optional<Number> monthTax; ///< TaxMethod::Cumulative works back from the tax withheld...
    std::optional<Number> yearBase; ///< ...or else goes by the base of the year so far.
};

/// The tax base with the supplement of 2010 to 2012; in other years the gross itself.
Number szuper_brutto(const Zanparm& par, int ev, const Number& gross, const SupplementTerms& terms = {});

} // namespace zan
