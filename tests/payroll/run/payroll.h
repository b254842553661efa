#pragma once

#include "core/clock.h"
#include "payroll/posting/context.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/vocabulary.h"
#include "payroll/run/payroll_run.h"
#include "payroll/run/person_month.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

#include <functional>

namespace zan {

void PrintTo(const Slot& slot, std::ostream* stream);

} // namespace zan

namespace zan::run {

namespace title = install::title;
namespace deduction = install::deduction;

using Slots = std::vector<Slot>;

/// A company with one employee, and the clerk who pays him. Years before those that can be installed get the law of
/// 2008 with the titles of today's codes.
class Payroll {
public:
    explicit Payroll(int year = 2025, const Number& monthlyPay = 400'000);

    Database& db() { return test.db(); }

    // Master data and recorded items. Each is stored at once; `change` sets further columns first.
    void employee(const std::function<void(Zantovar&)>& change);
    void item(int month, int title, const Number& amount, const std::function<void(Zanber&)>& change = {});
    void allowance(int title, const Number& amount, const Number& percent = 0);
    void relief(int kind, const Number& amount, const std::function<void(Berado&)>& change = {});
    void deduction(int kind, const Number& amount, const Number& percent = 0,
                   const std::function<void(Zanlevon&)>& change = {});
    /// An absence of the person within one month, stored under that month's sequence digit.
    void absence(Date from, Date to, int sequence);
    /// Types the days into a counter of the month's payslip and saves it, as the working-day page does.
    void daysOff(int month, Number Berlist::*counter, const Number& days);
    void certificate(const std::function<void(Adolap&)>& change, int sheet = 1);
    void close(int month);
    void client(bool ClientSwitches::*which);

    /// Changes every row of a table.
    template <class R, class T>
    void set(T R::*column, const std::type_identity_t<T>& value)
    {
        db().setAll(db().from<R>(), column, value);
    }
    template <class R>
    R first()
    {
        return db().from<R>().first().value();
    }

    /// Runs the month twice, and fails the test unless the payslip adds up and the repeat changes nothing.
    Berlist pay(int month);
    PersonResult runOnce(int month);
    PersonResult runMidMonth(int month, int posting);

    Berlist payslip(int month);
    Berall totals(int month);
    std::vector<Zanber> items(int month);
    /// Posts the month as the posting window does; fails the test if the posting stops.
    posting::Cursors post(int month);
    /// A column of the person's row in a return's table; 0 where the return holds no row of his.
    template <class R>
    Number returnField(const char* column)
    {
        const std::optional<R> row = db().from<R>().where(&R::zan11, id).first();
        return row ? row->get(QString::fromLatin1(column)).number() : Number();
    }
    /// Every live row that a run may touch, for comparing.
    std::string storedData();

    const int ev;
    test::TestCompany test;
    ScriptedPrompter user;
    FixedClock clock;
    QString id;
    ResultPage page; ///< Of the last pay().
};

/// The posting summary's row whose text begins so; an empty row where the summary has none.
posting::SummaryRow summaryRow(posting::Cursors& cursors, const char* text);

/// What the person gets, before the rounding of cash.
Number netPay(const Berlist& payslip);

} // namespace zan::run
