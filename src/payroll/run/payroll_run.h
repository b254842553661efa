#pragma once

#include "core/month.h"
#include "payroll/run/result_page.h"

#include <functional>
#include <memory>
#include <optional>

namespace zan {
class Clock;
class Company;
class Prompter;
struct Zantovar;
} // namespace zan

namespace zan::run {

enum class RunMode { MonthEnd, MidMonth };

struct RunRequest {
    Month month;   ///< The subject month.
    Month posting; ///< The month whose wage posting takes the payslips.
    RunMode mode = RunMode::MonthEnd;
    /// A month-end run can be held to one organisational unit (zan48).
    std::optional<int> unit = {};
};

enum class Outcome {
    Stored,
    PassedOver,   ///< Month-end: of another unit, or already paid in mid-month. Nothing was shown.
    Declined,     ///< The user did not want the payslip computed again.
    Reclassified, ///< The mid-month mark was cleared; the next month-end run computes the person.
    Failed,       ///< The user has been told who and why. The person's stored data are as they were.
};

struct PersonResult {
    Outcome outcome = Outcome::PassedOver;
    /// A mid-month run went over a payslip that was there before.
    bool repeated = false;
    ResultPage page = {};
};

/// The payroll of one month, person by person. It reads the parameters, titles, calendar and dictionaries once, so
/// make a new one for each start. A person is read, computed and stored in one transaction, and no question is asked
/// while that is open: any number of workstations may run the same month.
class PayrollRun {
public:
    PayrollRun(Company& company, const RunRequest& request, Prompter& prompter, const Clock& clock);
    ~PayrollRun();

    /// Called once for a person who is not passed over, before any question: the time to announce the name. The row
    /// holds the key, the name and the unit.
    std::function<void(const Zantovar&)> onPersonStarted;
    /// Asked once for each person after that. True lets the user type the tax advance.
    std::function<bool()> overrideRequested;

    /// Whether the employee is due a payslip at all is the caller's to decide. A person who cannot be computed is
    /// named, and the earlier data stay; but in a month-end run a fault of the whole file is thrown, since every
    /// later person would meet it too.
    PersonResult runPerson(const QString& zan11);

private:
    struct Private;
    std::unique_ptr<Private> m_private;
};

/// The file in which the `wendrik` client's deductions that differ from their fixed amount are listed.
QString deviationLogPath(const Company& company, Month month);

} // namespace zan::run
