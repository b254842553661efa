#pragma once

#include "core/error.h"
#include "core/prompter.h"
#include "payroll/run/payroll_run.h"

#include <chrono>
#include <vector>

namespace zan {
class Transaction;
}

namespace zan::run {

/// When a batch without a delay commits: a durable commit costs more than computing a person.
struct CommitGroup {
    int persons = 50;
    std::chrono::milliseconds time{100};
};

/// Why no payroll can be run in this company at all; empty if it can.
QString obstacleToPayroll(const Company& company);

/// One start of the payroll: its checks, and then a walk over the persons. A person who cannot be computed is named,
/// and the walk goes on; a fault of the whole file (not writable, the disk full, busy, damaged) is told once and
/// halts the walk at the first person that it left untouched.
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
    /// Persons who wait for their commit are given up, as a kill would lose them.
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // A start that is refused or called off says so itself, returns false, and leaves the batch at its end.

    /// Over everybody who is payable, in name order.
    bool startMonthEnd();
    /// Over the payable persons in the caller's order.
    bool startMonthEnd(std::vector<Person> payable);
    bool startMidMonth(const QString& zan11);

    /// See PayrollRun.
    std::function<bool()> overrideRequested;
    /// Unset, each person is committed at once. Set, persons are committed a group at a time: when it is full, at the
    /// end, and before anything is asked. Each person stands whole or not at all, and a kill loses only the persons
    /// after the last commit. Any change counts from the next person.
    std::optional<CommitGroup> grouping;

    const RunRequest& request() const { return m_request; }
    int size() const { return int(m_persons.size()); }
    /// Of the next person, among those that the batch started with.
    int position() const { return m_position; }
    bool atEnd() const { return m_halted || m_position >= size(); }
    const Person& next() const { return m_persons[m_position]; }
    /// Persons of other units have their turn too, but nothing is computed.
    bool isInUnit(const Person& person) const { return !m_request.unit || person.zan48 == *m_request.unit; }

    /// Computes and stores the next person.
    PersonResult step();
    /// Whether persons wait for their commit. The caller must not wait for the user meanwhile.
    bool hasUncommitted() const { return m_group != nullptr; }
    /// Stopped by a fault of the whole file, with the next person the first whom it left untouched.
    bool isHalted() const { return m_halted; }
    /// After a pause or a halt: takes note of the parameters, titles and persons that were changed meanwhile.
    void catchUp();

    /// Whether the user has agreed to go over payslips that were there before.
    bool isRepeat() const { return m_repeat; }

private:
    bool passesCommonChecks();
    bool hasBeenRun(const std::vector<Person>& payable) const;
    bool skipsAnOpenMonth(qint64 payableCount) const;
    QString wayOut() const;
    void skipThoseNotDue();
    void openGroup();
    bool isGroupDue() const;
    void commitGroup();
    void keepWhatIsWhole() noexcept;
    void halt(const Error& fault);
    int untouched() const;

    /// Before the user is asked anything, commits the persons computed so far.
    class Asking : public Prompter {
    public:
        explicit Asking(Batch& batch) : m_batch(batch) {}

    protected:
        Answer showMessage(const Message& message) override;
        void showNotice(const QString& text, Duration time) override;
        int showChoice(const Choice& choice) override;
        std::optional<Value> showInput(const QString& prompt, const Value& value, bool masked) override;

    private:
        Batch& m_batch;
    };

    Company& m_company;
    RunRequest m_request;
    Prompter& m_prompter;
    Asking m_asking{*this};
    const Clock& m_clock;
    std::optional<PayrollRun> m_run;
    std::vector<Person> m_persons;
    std::vector<bool> m_due;
    int m_position = 0;
    bool m_repeat = false;
    bool m_halted = false;

    std::unique_ptr<Transaction> m_group;
    int m_groupStart = 0; ///< The position of its first person.
    int m_groupSize = 0;
    std::chrono::steady_clock::time_point m_groupOpened;
};

} // namespace zan::run
