#include "payroll/install/sample_company.h"

#include "core/clock.h"
#include "core/progress.h"
#include "core/prompter.h"
#include "payroll/company/company.h"
#include "payroll/lists/occasional_list.h"
#include "payroll/posting/catalogue.h"
#include "payroll/posting/collection.h"
#include "payroll/posting/month_close.h"
#include "payroll/posting/opening.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/open_months.h"
#include "payroll/rules/rulebook.h"
#include "payroll/run/batch.h"

namespace zan::install {

namespace {

/// The clerk of the sample, who takes every run as it is offered and says yes to each question.
class AgreeingClerk final : public Prompter {
public:
    QString lastText;

protected:
    Answer showMessage(const Message& message) override
    {
        lastText = message.text;
        return message.buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
    }
    void showNotice(const QString& text, Duration) override { lastText = text; }
    int showChoice(const Choice&) override { return 1; }
    std::optional<Value> showInput(const QString&, const Value& value, bool) override { return value; }
};

/// "A mintacég május havi bérfeladása nem sikerült: ..."
[[noreturn]] void fail(int month, const QString& what, const QString& why)
{
    throw Error("A mintacég " + hava(month).trimmed() + " havi " + what + ": " + why);
}

void pay(Company& company, int month, AgreeingClerk& clerk, const Clock& clock)
{
    const Month subject(company.ev(), month);
    run::Batch batch(company, {subject, subject}, clerk, clock);
    if (!batch.startMonthEnd())
        fail(month, "bérszámfejtése nem indult el", clerk.lastText);
    while (!batch.atEnd()) {
        if (batch.step().outcome == run::Outcome::Failed)
            fail(month, "bérszámfejtése nem sikerült", clerk.lastText);
    }
}

/// The month's list of the payments outside the monthly wage, which settles the contractors' fees, so that the posting
/// carries their tax and contributions.
void listOccasionalPayments(Company& company, int month, AgreeingClerk& clerk)
{
    const Rulebook rules(company);
    SilentProgress progress;
    lists::settleAndTotal(rules, {.month = month}, clerk, progress);
}

/// The wage posting of the month, which fills its return tables, and the close, which writes the posting file and
/// brings the absence pay up to the month.
void postAndClose(Company& company, int month, AgreeingClerk& clerk, const Clock& clock)
{
    const Rulebook rules(company);
    if (const Verdict refused = posting::returnKeyIsCurrent(rules.db()))
        fail(month, "bérfeladása nem sikerült", refused->text);
    auto laidOut = posting::layOutCatalogue(rules, clock);
    if (const Refusal* refused = std::get_if<Refusal>(&laidOut))
        fail(month, "bérfeladása nem sikerült", refused->text);
    posting::Cursors cursors;
    cursors.catalogue = std::get<posting::Catalogue>(std::move(laidOut));
    SilentProgress progress;
    const posting::RunOutcome outcome =
        posting::berkigyujtes(rules, clock, cursors, {.range = {month, month}}, progress);
    if (outcome.stop)
        fail(month, "bérfeladása nem sikerült", outcome.stop->text);
    if (posting::closeMonth(rules, clerk, cursors, {.month = month, .today = clock.today()})
        != posting::CloseOutcome::Closed)
        fail(month, "lezárása nem sikerült", clerk.lastText);
}

} // namespace

int sampleMonthsClosed(int ev, const Clock& clock)
{
    return proposedMonth(ev, clock.today()) - 1;
}

void paySampleMonths(const Installation& installation, const Alkalmazo& employer, int months)
{
    if (months <= 0)
        return;
    Company company(installation, employer, Access::Exclusive);
    AgreeingClerk clerk;
    for (int month = 1; month <= months; ++month) {
        // As a clerk would have on the month's last day.
        const FixedClock lastDay(Month(company.ev(), month).lastDay());
        pay(company, month, clerk, lastDay);
        listOccasionalPayments(company, month, clerk);
        postAndClose(company, month, clerk, lastDay);
    }
}

} // namespace zan::install
