#pragma once

#include "payroll/contributions/person_year.h"
#include "payroll/returns/jarlap.h"

#include <optional>
#include <vector>

namespace zan {
class Database;
class Dictionaries;
class Rulebook;
} // namespace zan

namespace zan::contributions {

/// The two forms of the sheet. The second knows the single social-security contribution as a contribution of its own;
/// the first shows it split into its pension and health parts.
enum class Variant { Berjar, Berjar2 };

/// The deduction kinds (items of LEV11) that the sheet counts as pension fund fees; 0 is a kind that was not found,
/// and matches nothing.
struct FundKinds {
    int privateFund = 0;         ///< gnMnp: the private pension fund's membership fee.
    int supplementaryFund = 0;   ///< gnKnp: the employee's supplementary fee.
    int employersSupplement = 0; ///< gnMkp: the employer's supplement.
};

/// The first item of each kind, an item counting for one kind at the most (Dictionaries::pensionFundItems()).
FundKinds findFundKinds(const Dictionaries& dictionaries);

/// What computing a sheet writes into the tables.
struct SheetWrites {
    std::vector<Zantavol> addedAbsences;
    /// The month's first absence that takes the payslip's interval and reason: as read, as it is to be.
    std::vector<std::pair<Zantavol, Zantavol>> changedAbsences;
    /// Payslips whose empty employment quality takes the employee's: record number and quality.
    std::vector<std::pair<RecNo, int>> qualities;

    bool isEmpty() const { return addedAbsences.empty() && changedAbsences.empty() && qualities.empty(); }
};

struct Sheet {
    std::vector<returns::Jarlap> lines; ///< In order of month and kind, the year's summary last.
    SheetWrites writes;
};

/// bérjártöltés: the person's contribution sheet of the tax year. Nothing when a month has no parameters.
std::optional<Sheet> berjartoltes(const Rulebook& rules, const PersonYear& person, Variant variant,
                                  const FundKinds& funds);

/// Stores what the computation asks for, in one transaction.
void storeSheetWrites(Database& db, const SheetWrites& writes);

/// "Paraméter betöltési hiba," and "járulék-kigyűjtés nem végezhető!", the stop box of a month without parameters.
QString parameterFailureOfSheets();

} // namespace zan::contributions
