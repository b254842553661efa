#include "payroll/posting/collection.h"

#include "core/progress.h"
#include "payroll/posting/phases.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "store/database.h"
#include "store/query.h"
#include "store/transaction.h"

#include <QScopeGuard>

#include <optional>

namespace zan::posting {
namespace {

/// How many payslip rows or payment items the scans read at a time: a large company's month is not held whole.
constexpr std::size_t rowsAtOnce = 500;

} // namespace

RunOutcome berkigyujtes(const Rulebook& rules, const Clock& clock, Cursors& cursors, const RunOptions& options,
                        Progress& progress)
{
    Collection c(rules, clock, cursors, options.range);
    c.unitFilter = options.unitFilter;
    c.rounding = options.rounding;
    c.personFilter = static_cast<bool>(options.persons);
    RunOutcome outcome;
    // Until this run has come to its end, the cursors hold nothing that a close may post.
    cursors.reading = {};
    try {
        // The run writes as it goes and stores the rest after its last phase, all in one transaction, which holds the
        // write lock from the first reading: a stop or a failure leaves the database as it was.
        Database& db = rules.db();
        Transaction transaction(db);
        const qint64 readAt = db.changeStamp();
        holdRange(c, options);
        resetCursors(c);
        attachPayees(c);
        loadJanuaryAndFebruary(c);

        // The payslip scan, a posting month at a time, by person.
        for (int month = c.range.first; month <= c.range.last; ++month) {
            QString inHand;
            const auto payslips = db.from<Berlist>().where(&Berlist::blt10, monthText(month));
            payslips.eachByKey(&Berlist::blt11, rowsAtOnce, [&](const Berlist& payslip, qint64 done, qint64 total) {
                progress.setDone(done, total);
                if (payslip.blt11 != inHand)
                    leavePerson(c, std::exchange(inHand, payslip.blt11));
                if (!c.held.employee(payslip.blt11) || !c.held.chosen.contains(payslip.blt11))
                    return;
                payslipHead(c, payslip, progress);
                postEarnings(c);
                postEmployerCharges(c);
                postRateRows(c);
                splitReturnRows(c);
                markPosted(c);
                endPayslip(c);
            });
            leavePerson(c, inHand);
        }

        headcount(c);
        personsWithoutPayslip(c, progress);

        // The payment items that the monthly payroll does not pay.
        for (int month = c.range.first; month <= c.range.last; ++month) {
            c.szemszam.clear();
            db.from<Zanber>()
                .where(&Zanber::ber10, monthText(month))
                .eachByKey(&Zanber::ber11, rowsAtOnce, [&](Zanber& item, qint64, qint64) {
                    if (isCollected(c, item))
                        collectItem(c, item, progress);
                });
        }

        for (int month = c.range.first; month <= c.range.last; ++month) {
            minimumWageMonth(c, month);
            benefitsLiableToContributions(c, month);
            monthlyRounding(c, month);
        }
        periodRounding(c);
        secondMonthlyLoop(c);
        closingTotals(c);
        openBalances(c);

        noteMissingRows(c);
        closeCursors(c);
        // What the run read is still what the database holds only if nothing but the run's own writes changed it since.
        const bool unchanged = storeRun(c) == readAt;
        // Taken before the commit, since after it another user's write could already be in the stamp; a commit that
        // fails leaves nothing that a close may post.
        cursors.reading.taken(db);
        auto unread = qScopeGuard([&] { cursors.reading = {}; });
        transaction.commit();
        unread.dismiss();
        cursors.recipients.link(cursors.analytics.persons(),
                                unchanged ? std::optional(db.changeStamp()) : std::nullopt);
    } catch (const StopRun& stop) {
        outcome.stop = Refusal{stop.text};
        return outcome;
    }
    outcome.notices = c.notices;
    return outcome;
}

} // namespace zan::posting
