#include "payroll/install/sample_company.h"

#include "core/clock.h"
#include "core/prompter.h"
#include "payroll/company/company.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/open_months.h"
#include "payroll/run/batch.h"
#include "rows/bernap.h"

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

void payAndClose(Company& company, int month)
{
    const Month subject(company.ev(), month);
    const FixedClock lastDay(subject.lastDay());
    AgreeingClerk clerk;
    run::Batch batch(company, {subject, subject}, clerk, lastDay);
    if (!batch.startMonthEnd())
        throw Error("A mintacég " + hava(month).trimmed() + " havi bérszámfejtése nem indult el: " + clerk.lastText);
    while (!batch.atEnd()) {
        if (batch.step().outcome == run::Outcome::Failed)
            throw Error("A mintacég " + hava(month).trimmed() + " havi bérszámfejtése nem sikerült: " + clerk.lastText);
    }
    Database& db = company.db();
    db.setAll(db.from<Bernap>().where(&Bernap::honap, monthText(month)), &Bernap::hozar, true);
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
    for (int month = 1; month <= months; ++month)
        payAndClose(company, month);
}

} // namespace zan::install
