#pragma once

#include "core/clock.h"
#include "core/progress.h"
#include "payroll/service/structure_check.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

namespace zan::service {

/// A company of one tax year with nothing but its tables, and a structure check to run on it.
class CheckedCompany : public test::TestCompany {
public:
    explicit CheckedCompany(int year) : TestCompany(year, test::Content::Empty) {}

    void check()
    {
        SilentProgress progress;
        checkStructure(company(), prompter, progress, clock, {.disposal = Disposal::ForGood});
    }

    void changeEmployer(const std::function<void(Alkalmazo&)>& change)
    {
        Alkalmazo employer = company().employer();
        change(employer);
        company().setEmployer(employer);
    }

    template <class R>
    R add(const std::function<void(R&)>& fill)
    {
        R row = db().newRow<R>();
        fill(row);
        db().insert(row);
        return row;
    }

    /// The row as it is stored now.
    template <class R>
    R now(R row)
    {
        db().reload(row);
        return row;
    }

    ScriptedPrompter prompter;
    FixedClock clock{Date(2025, 9, 1)};
};

} // namespace zan::service
