#pragma once

#include "payroll/run/payroll_run.h"

#include <vector>

namespace zan::run {

/// Why no payroll can be run in this company at all; empty if it can.
QString obstacleToPayroll(const Company& company);

/// One start of the payroll: its checks, and then a walk over the persons. A person who cannot be computed is named,
/// and the walk goes on.
///
///     Batch batch(company, {month, month}, prompter, clock);
///     for (batch.startMonthEnd(); !batch.atEnd();)
///         batch.step();
class Batch {
public:
    struct Person {
        QString zan11;
        int zan48 = 0;
    };

    Batch(Company& company, const RunRequest& request, Prompter& prompter, const Clock& clock);

    // A start that is refused or called off says so itself, returns false, and leaves the batch at its end.

    /// Over everybody who is payable, in name order.
    bool startMonthEnd();
    /// Over the payable persons in the caller's order.
    bool startMonthEnd(std::vector<Person> payable);
    bool startMidMonth(const QString& zan11);

    /// See PayrollRun.
    std::function<bool()> overrideRequested;

    const RunRequest& request() const { return m_request; }
    int size() const { return int(m_persons.size()); }
    /// Of the next person, among those that the batch started with.
    int position() const { return m_position; }
    bool atEnd() const { return m_position >= size(); }
    const Person& next() const { return m_persons[m_position]; }
    /// Persons of other units have their turn too, but nothing is computed.
    bool isInUnit(const Person& person) const { return !m_request.unit || person.zan48 == *m_request.unit; }

    /// Computes and stores the next person.
    PersonResult step();
    /// After a pause: takes note of the parameters, titles and persons that were changed meanwhile.
    void catchUp();

    /// Whether the user has agreed to go over payslips that were there before.
    bool isRepeat() const { return m_repeat; }

private:
    bool passesCommonChecks();
    bool hasBeenRun(const std::vector<Person>& payable) const;
    bool skipsAnOpenMonth(qint64 payableCount) const;
    QString wayOut() const;
    void skipThoseNotDue();

    Company& m_company;
    RunRequest m_request;
    Prompter& m_prompter;
    const Clock& m_clock;
    std::optional<PayrollRun> m_run;
    std::vector<Person> m_persons;
    std::vector<bool> m_due;
    int m_position = 0;
    bool m_repeat = false;
};

} // namespace zan::run
