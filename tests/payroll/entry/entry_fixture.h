#pragma once

#include "payroll/entry/day_counters.h"
#include "payroll/entry/entry_context.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

namespace zan::test {

/// Checks and stores a buffer as the form does. Gives the text of the refusal, however it was told; empty when stored.
inline QString saveAsTheFormDoes(const entry::EntryContext& entry, WorkMonths& months, const ScriptedPrompter& user,
                                 const std::function<Verdict(entry::FollowUp&)>& check)
{
    entry::FollowUp followUp = [] { return Verdict(); };
    Verdict refusal = check(followUp);
    if (!refusal) {
        refusal = entry.buffer.save(
            [&] {
                Verdict late = followUp();
                return late ? late : entry::checkClosedMonths(entry.buffer, months);
            },
            {}, [&] { return entry::adoptStoredPayslips(entry); });
    }
    return !refusal ? QString() : refusal->text.isEmpty() ? user.lastText() : refusal->text;
}

/// A clerk at the monthly entry, without the window. The employee earns 2,000 forints an hour of the general month.
struct EntryFixture {
    explicit EntryFixture(int year = 2025, int month = 2) : data(year), months(data.db(), month) {}

    entry::EntryContext ofEmployee() { return {rules, buffer, user, months, &employee, nullptr}; }
    entry::EntryContext ofContractor() { return {rules, buffer, user, months, nullptr, &contractor}; }

    /// A pending item of the subject month.
    Zanber& addItem(const QString& personId, int title, bool monthly, const Number& days = 0)
    {
        Zanber& item = buffer.add<Zanber>();
        item.ber11 = personId;
        item.ber10 = item.ber12 = rules.month(months.ho).text();
        item.ber18 = monthly;
        item.ber27 = title;
        item.ber29 = days;
        return item;
    }

    Berlist addPayslip(const QString& month, const Number& leave = 0, const Number& sick = 0)
    {
        Berlist payslip;
        payslip.blt11 = employee.zan11;
        payslip.blt00 = payslip.blt10 = month;
        payslip.blt32 = leave;
        payslip.blt33 = sick;
        data.db().insert(payslip);
        return payslip;
    }

    QString save(const std::function<Verdict(entry::FollowUp&)>& check)
    {
        return saveAsTheFormDoes(ofEmployee(), months, user, check);
    }

    /// A second clerk at the same employee's month, with a buffer and answers of his own and the employee as he read
    /// him when he began.
    struct Colleague {
        explicit Colleague(EntryFixture& first)
            : rules(first.rules), buffer(first.data.db()), months(first.months), employee(first.employee)
        {
        }

        entry::EntryContext ofEmployee() { return {rules, buffer, user, months, &employee, nullptr}; }
        QString save(const std::function<Verdict(entry::FollowUp&)>& check)
        {
            return saveAsTheFormDoes(ofEmployee(), months, user, check);
        }

        const Rulebook& rules;
        EditBuffer buffer;
        ScriptedPrompter user;
        WorkMonths months;
        Zantovar employee;
    };

    TestCompany data;
    Zantovar employee = data.addEmployee("Teszt Elek", 348'000);
    Zanalk contractor = data.addContractor();
    Rulebook rules{data.company()};
    EditBuffer buffer{data.db()};
    ScriptedPrompter user;
    WorkMonths months;
};

inline QString textOf(const Verdict& verdict)
{
    return verdict ? verdict->text : QString();
}

} // namespace zan::test
