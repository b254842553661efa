#pragma once

#include "payroll/company/company.h"
#include "payroll/service/yearly_values.h"

namespace zan {
class Progress;
class Prompter;
} // namespace zan

// Carrying one company from its closed tax year into the next.
namespace zan::service {

// In the order of the form's options, counted from 1.
enum class EmployeesToCarry { All = 1, WithoutLeavers, None };
enum class ContractorsToCarry { All = 1, PaidLastYear, None };
enum class WageRaise { OldToNewMinimum = 1, ByOccupation, None, Expected };

struct OpeningChoices {
    EmployeesToCarry employees = EmployeesToCarry::All;
    ContractorsToCarry contractors = ContractorsToCarry::All;
    WageRaise raise = WageRaise::OldToNewMinimum;
};

WageRaise proposedRaise(int closedYear);
/// The state's table of expected raises existed for 2012 and 2013.
bool offersExpectedRaise(int closedYear);
/// Whether the main company is in the new year already; a further company then takes the year's law from it.
bool isMainCompanyOpened(const Company& closed);
/// Whether a structure check of the new year has files to work from.
bool hasStructureFiles(const Company& closed);

/// The checks and questions before an opening; it tells why when it refuses. If it agrees, the company is held
/// exclusively until the caller shares it again.
bool mayOpenYear(Company& closed, Prompter& prompter);

struct OpenedYear {
    Alkalmazo employer;
    /// The parameters and the calendar are the program's own, for the user to check.
    bool hasBuiltInValues = false;
    /// The closed year's amounts that stand in the new year's parameters until the user sets them.
    std::vector<YearlyAmount> keptAmounts = {};
};

/// What the user is told last: that the year stands and, where the program gave its values, what to check and set.
QString closingMessage(const OpenedYear& opened);

/// Makes and registers the new year, and then tells what the user should know of it. The closed year is only read.
/// Until its last step no new year can be seen, so that after a failure or a kill it can simply be run again.
OpenedYear openYear(Company& closed, const OpeningChoices& choices, Prompter& prompter, Progress& progress);

} // namespace zan::service
