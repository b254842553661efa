/*
 * Sets up a company with March computed and times three collections over it: the employees' bank
 * transfers, the insurance-fee list and the registration rows. Each is divided by the time of
 * reading whole rows from the tables named beside it, and the ratio is printed. Every timed
 * collection builds its own Rulebook, so that cost is part of each figure. The setup stands apart
 * because the measurement of the whole process over the windows starts from the same company.
 */
#include "transfers.h"
#include "measuring.h"

#include "core/error.h"
#include "payroll/install/sample_company.h"
#include "payroll/rules/rulebook.h"
#include "payroll/transfers/employee_transfers.h"
#include "payroll/transfers/fee_list.h"
#include "payroll/transfers/registration.h"
#include "rows/adjbev.h"
#include "rows/berlist.h"
#include "rows/zanalk.h"
#include "rows/zanatut.h"
#include "rows/zanlevon.h"
#include "support/month_end.h"
#include "support/test_company.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace zan::test {

void payMarchOfSampleFirm(Company& company, int persons)
{
    // The persons must exist before any month is handled, and the months go in calendar order:
    // January and February are closed before March is computed.
    install::addSamplePersons(company.db(), 2025, persons);
    closeMonth(company.db(), 1);
    closeMonth(company.db(), 2);
    runMonth(company, 3, run::CommitGroup{});
    // The employer is fetched whole, changed in two fields and stored again, so its other data
    // stay as they were. The bank's name and the account number are set together because they have
    // to name the same bank.
    Alkalmazo employer = company.employer();
    employer.bank1 = "Sberbank Magyarország Zrt.";
    employer.bank2 = "14100000-10000001-00000000";
    company.setEmployer(employer);
}

void measureTransfers(const std::function<void(const char*, double)>& print)
{
    constexpr int persons = 10'000;
    constexpr int march = 3;
    TestCompany company;
    payMarchOfSampleFirm(company.company(), persons);
    const Database& db = company.db();

    // Shared by all three readings and assigned anew in each, so every printed line reports its
    // own count. The lambdas hand their counts out through captured variables, as milliseconds
    // returns only the time.
    qint64 rows = 0;
    // Payslips are read for March alone, the other three tables whole.
    const double reading = milliseconds([&] {
        rows = static_cast<qint64>(db.from<Zantovar>().all().size() + db.from<Zanlevon>().all().size()
                                   + db.from<Berlist>().where(&Berlist::blt00, "03").all().size()
                                   + db.from<Zanatut>().all().size());
    });
    const QTemporaryDir folder;
    std::size_t written = 0;
    const double transferring = milliseconds([&] {
        const Rulebook rules(company.company());
        transfers::EmployeeChoice choice{.month = march, .byTitle = true, .title = 2};
        choice.fund = transfers::fundKinds(rules.dictionaries());
        const auto selected = transfers::selectPairs(rules, choice);
        // The pairs are a reference into selected, which must stay a named local until the items
        // are made from them. A selection that was refused makes std::get throw.
        const auto& pairs = std::get<transfers::EmployeeSelection>(selected).pairs;
        // A fixed moment instead of the machine's clock keeps the input the same on every run.
        const QDateTime now(QDate(2025, 3, 31), QTime(10, 0));
        const auto checked = transfers::checkItems(transfers::ordererOf(rules),
                                                   transfers::sberbankItems(rules, choice, pairs, Date(2025, 3, 31)));
        // A refusal leaves the timed work as an exception, so no ratio is printed for transfers
        // that were never written.
        if (const auto* refusal = std::get_if<Refusal>(&checked))
            throw Error("The transfers were refused: " + refusal->text);
        const auto& items = std::get<std::vector<BankItem>>(checked);
        transfers::writeSberbank(rules, folder.path(), now, march, items);
        written = items.size();
    });
    // An empty selection would finish quickly and give a flattering ratio, so it counts as a
    // failure.
    if (written == 0)
        throw Error("The transfers found nothing");
    std::fprintf(stderr, "  %lld rows read in %.0f ms, %zu transfers selected and written in %.0f ms\n",
                 static_cast<long long>(rows), reading, written, transferring);
    print("transfers_vs_read", transferring / reading);

    const double readingPayslips = milliseconds([&] {
        rows = static_cast<qint64>(db.from<Berlist>().where(&Berlist::blt00, "03").all().size()
                                   + db.from<Zantovar>().all().size());
    });
    // Only the kind of the result is looked at: anything other than a finished run ends the
    // measurement.
    const double collecting = milliseconds([&] {
        const Rulebook rules(company.company());
        if (!std::holds_alternative<transfers::FeeListRun>(transfers::dijfiz(rules, march)))
            throw Error("The insurance-fee list was refused");
    });
    std::fprintf(stderr, "  %lld rows read in %.0f ms, the insurance-fee list collected in %.0f ms\n",
                 static_cast<long long>(rows), readingPayslips, collecting);
    print("fee_list_vs_read", collecting / readingPayslips);

    // No month filter here: the payslips and return rows are read whole, together with all persons
    // and the Zanalk rows.
    const double readingPersons = milliseconds([&] {
        rows = static_cast<qint64>(db.from<Zantovar>().all().size() + db.from<Zanalk>().all().size()
                                   + db.from<Adjbev>().all().size() + db.from<Berlist>().all().size());
    });
    std::size_t registered = 0;
    const double registering = milliseconds([&] {
        const Rulebook rules(company.company());
        registered = transfers::bejelent(rules, {.month = march, .startsAndEnds = false}).rows.size();
    });
    std::fprintf(stderr, "  %lld rows read in %.0f ms, %zu registration rows gathered in %.0f ms\n",
                 static_cast<long long>(rows), readingPersons, registered, registering);
    print("registration_vs_read", registering / readingPersons);
}

} // namespace zan::test
