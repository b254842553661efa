/*
 * Brings a company to the state after a month end: runMonth by a real batch run, closeMonth by
 * setting the flag hozar on the month's rows without computing anything.
 */
#include "support/month_end.h"

#include "core/clock.h"
#include "payroll/rules/month_names.h"
#include "rows/bernap.h"
#include "support/scripted_prompter.h"

namespace zan::test {
namespace {

// Bypasses the queues of scripted answers, so no question fails the test. Message texts are still
// kept, because runMonth throws the last one as its error.
class AgreeingUser : public ScriptedPrompter {
    Answer showMessage(const Message& message) override
    {
        texts << message.text;
        return Answer::Yes;
    }
    int showChoice(const Choice&) override { return 1; }
};

} // namespace

void runMonth(Company& company, int month, std::optional<run::CommitGroup> grouping)
{
    const Month subject(company.ev(), month);
    // The clock stands on the month's last day, so the result does not depend on when the test
    // runs.
    const FixedClock clock(subject.lastDay());
    AgreeingUser user;
    run::Batch batch(company, {subject, subject}, user, clock);
    batch.grouping = grouping;
    if (!batch.startMonthEnd())
        throw Error(user.lastText());
    while (!batch.atEnd()) {
        if (batch.step().outcome == run::Outcome::Failed)
            throw Error(user.lastText());
    }
}

void closeMonth(Database& db, int month)
{
    db.setAll(db.from<Bernap>().where(&Bernap::honap, monthText(month)), &Bernap::hozar, true);
}

} // namespace zan::test
