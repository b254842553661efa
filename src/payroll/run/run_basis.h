#pragma once

#include "payroll/rules/rulebook.h"
#include "payroll/run/payroll_run.h"

namespace zan::run {

/// The titles of absence pay. A code is 0 when no title has the words in its name, and 1 when several have.
struct AbsenceTitles {
    int betszab = 0;  ///< Sick leave
    int fizszab = 0;  ///< Paid leave
    int fizunnep = 0; ///< Paid holiday
};

/// The titles that the run books its own amounts under. They are known by words of their names.
struct SpecialTitles {
    AbsenceTitles ordinary;
    AbsenceTitles ofPensioners;
    int kerek = 0; ///< Cash rounding
};

SpecialTitles findSpecialTitles(const Titles& titles);

/// Whether exactly one title was found.
constexpr bool isUsable(int specialTitle)
{
    return specialTitle > noTitle;
}

/// What is the same for every person of a run.
struct RunBasis {
    /// Throws when the month lacks its parameters or its calendar.
    RunBasis(const Rulebook& rules, const RunRequest& request, Date today);

    const Rulebook& rules;
    RunRequest request;
    Date today;
    const Zanparm& par;
    Number jan_minber;
    const Bernap& calendar;
    SpecialTitles titles;
    Number jovhatar;  ///< Yearly income limit of the tax credit
    Number jovhatar2; ///< The same of the additional credit
};

} // namespace zan::run
