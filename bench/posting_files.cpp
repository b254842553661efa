/*
 * Times two exports of the posting against a bare write of the same kind of output and prints each
 * as a ratio, so the figure shows how much the preparation adds to the file itself. Each part sets
 * up its own cursors outside the timed work, lays out the finished records or bytes once, and then
 * times both variants on the same path in a temporary folder. The deductions also need a company
 * with stored persons and deductions, because their export finds its recipients through rows
 * loaded from the database beforehand.
 */
#include "posting_files.h"
#include "measuring.h"

#include "core/error.h"
#include "core/identifiers.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "payroll/posting/month_close.h"
#include "payroll/posting/posting_transfers.h"
#include "payroll/rules/rulebook.h"
#include "rows/zanalk.h"
#include "rows/zanlevon.h"
#include "rows/zantovar.h"
#include "store/database.h"
#include "store/transaction.h"
#include "support/test_company.h"

#include <QTemporaryDir>

#include <cstdio>

namespace zan::test {

namespace {

/// The best of a few runs, so that a stray pause of the machine does not decide the figure.
double fastest(const std::function<void()>& work)
{
    // The first run seeds the minimum, so the loop starts at 1 and the work runs five times in
    // all. Whatever is passed in must therefore bear being repeated on the same data and the same
    // path.
    double best = milliseconds(work);
    for (int run = 1; run < 5; ++run)
        best = std::min(best, milliseconds(work));
    return best;
}

/// A month's posting file of 2,000 lines in 400 account pairs, against writing its finished records.
void measurePostingFile(const std::function<void(const char*, double)>& print)
{
    posting::Cursors cursors;
    for (int line = 0; line < 2'000; ++line)
        cursors.postings().append(
            {.bookdate = Date(2025, 3, 31),
             .bookassets = QString("5%1.%2").arg(line % 40, 2, 10, QChar('0')).arg(line % 10 + 10 * (line / 400)),
             .bookliabil = "471.000",
             .booksum1 = Number::scaled(100'000 + line * 37, 2),
             .bookdesc = "Sor " + QString::number(line),
             .bookbank = line % 2,
             .bookline = line % 100,
             .bookpart = "JOG11",
             .bookwork = "1"});
    const QTemporaryDir folder;
    const QString path = folder.filePath("zan2book.dbf");
    // The table is laid out once before any timing, so the first figure covers the dBASE file
    // alone. The second one unifies the descriptions and lays the table out again in each of its
    // runs.
    const DataTable finished = posting::postingFileTable(cursors.postings());
    const double writing = fastest([&] { writeDbase(path, finished); });
    const double posting = fastest([&] {
        posting::makeDescriptionsUniform(cursors.postings());
        writeDbase(path, posting::postingFileTable(cursors.postings()));
    });
    std::fprintf(stderr, "  %zu records written in %.1f ms, the posting file of 2000 lines in %.1f ms\n",
                 finished.rows.size(), writing, posting);
    print("postingfile_vs_dbase", posting / writing);
}

/// Seven digits and the check digit that makes them a valid group of an account.
QString withCheckDigit(const QString& digits)
{
    // Only 0 to 8 are tested. The 9 is returned unchecked as the one digit left, which relies on
    // checkcdv accepting exactly one check digit for any seven digits.
    for (int last = 0; last < 9; ++last)
        if (checkcdv(digits + QString::number(last)))
            return digits + QString::number(last);
    return digits + u'9';
}

/// The deductions' Budapest file of 10,000 analytic rows, merged by account, against writing its finished lines.
void measureDeductionsFile(const std::function<void(const char*, double)>& print)
{
    TestCompany company;
    Alkalmazo employer = company.company().employer();
    employer.bank1 = "Budapest Bank";
    employer.bank2 = "10100008-10000001-00000000";
    company.company().setEmployer(employer);
    const Rulebook rules(company.company());
    posting::Cursors cursors;
    // Every analytic row below is appended under this index, and the export later picks its rows
    // by it.
    const int summary = cursors.summary().append({.jogkod = 2, .jogcim = "letiltás", .mindossz = 1});
    {
        Transaction transaction(company.db());
        for (int person = 0; person < 10'000; ++person) {
            const Zantovar employee = company.addEmployee(QString("Dolgozó %1").arg(person, 5, 10, QChar('0')));
            Zanlevon deduction = company.db().newRow<Zanlevon>();
            deduction.zan11 = employee.zan11;
            deduction.lev11 = 2;
            // The remainder makes persons 17 and 5017 share the account group built from 0000017,
            // so 10,000 deductions fall on 5,000 accounts and the export has something to merge.
            deduction.lev21 = "11773016-" + withCheckDigit(QString("%1").arg(person % 5'000, 7, 10, QChar('0')));
            company.db().insert(deduction);
            // The person's index in the analytics comes first, since the analytic row refers to
            // its person by that index and to its deduction by record number.
            const int index = cursors.analytics.personIndex({employee.zan11, employee.zan12, {}, {}});
            posting::AnalyticRow& row = cursors.analytics.append(summary, posting::Group::Employee, index, 3);
            row.osszeg = 5'000 + person;
            row.lev_rn = static_cast<int>(deduction.recno);
        }
        transaction.commit();
    }
    // The run reads the persons and their deductions and keeps what their transfers use; the export reads nothing.
    const Database& db = company.db();
    // These rows are loaded after the commit, so that they include every person and deduction
    // inserted above.
    cursors.recipients = posting::RecipientRows(db.from<Zantovar>().all(), db.from<Zanalk>().all(),
                                                db.from<Zanlevon>().all(), db.has("zanlevon", "jan30"));
    // Linking has to wait until the analytics hold all their persons. The change stamp is taken
    // with nothing written since the rows were loaded, so it belongs to the same state of the
    // database.
    cursors.recipients.link(cursors.analytics.persons(), db.changeStamp());
    const QTemporaryDir folder;
    const QString path = folder.filePath("budapest.txt");
    const posting::Range march{3, 3};
    const Date today(2025, 4, 2);
    // Kept as a function so that each timed export selects and merges the rows anew instead of
    // reusing one finished result.
    const auto make = [&] {
        return posting::deductionTransfers(rules, cursors, summary,
                                           posting::deductionRowsOf(cursors, summary, cursors.analytics.order()), march,
                                           today, true);
    };
    const posting::Transfers made = make();
    // One untimed pass yields the bytes for the bare write. Should the bank file come back as
    // anything but bytes, std::get throws and the measurement ends without a figure.
    const QByteArray finished = std::get<QByteArray>(
        posting::bankFileBytes(rules, BankLayout::Budapest, BankFileUse::Deductions, made, {path}, march, today));
    const double writing = fastest([&] { writeFile(path, finished); });
    const double exporting = fastest([&] {
        writeFile(path, std::get<QByteArray>(posting::bankFileBytes(
                            rules, BankLayout::Budapest, BankFileUse::Deductions, make(), {path}, march, today)));
    });
    // Two rows share each account, so 10,000 rows have to leave 5,000 items. With any other number
    // the ratio would describe a different job, hence the stop before it is printed.
    if (made.items.size() != 5'000)
        throw Error("The deductions were not merged by account");
    std::fprintf(stderr, "  %zu lines written in %.1f ms, the deductions' file of 10000 rows in %.1f ms\n",
                 made.items.size(), writing, exporting);
    print("bankfile_vs_write", exporting / writing);
}

} // namespace

void measurePostingFiles(const std::function<void(const char*, double)>& print)
{
    measurePostingFile(print);
    measureDeductionsFile(print);
}

} // namespace zan::test
