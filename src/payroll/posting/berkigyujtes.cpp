#include "payroll/posting/collection.h"

#include "core/progress.h"
#include "payroll/posting/phases.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "store/database.h"
#include "store/query.h"

#include <optional>

namespace zan::posting {

RunOutcome berkigyujtes(const Rulebook& rules, const Clock& clock, Cursors& cursors, const RunOptions& options,
                        Progress& progress)
{
    Collection c(rules, clock, cursors, options.range);
    c.unitFilter = options.unitFilter;
    c.rounding = options.rounding;
    c.personFilter = static_cast<bool>(options.persons);
    RunOutcome outcome;
    try {
        const qint64 readAt = rules.db().changeStamp();
        holdRange(c, options);
        resetCursors(c);
        attachPayees(c);
        loadJanuaryAndFebruary(c);

        // The payslip scan, a posting month at a time, by person.
        for (int month = c.range.first; month <= c.range.last; ++month) {
            const std::vector<Berlist> payslips =
                rules.db().from<Berlist>().where(&Berlist::blt10, monthText(month)).orderBy(&Berlist::blt11).all();
            qint64 done = 0;
            for (const Berlist& payslip : payslips) {
                progress.setDone(++done, qint64(payslips.size()));
                if (!c.held.employee(payslip.blt11) || !c.held.chosen.contains(payslip.blt11))
                    continue;
                payslipHead(c, payslip, progress);
                postEarnings(c);
                postEmployerCharges(c);
                postRateRows(c);
                splitReturnRows(c);
                markPosted(c);
                endPayslip(c);
            }
        }

        headcount(c);
        personsWithoutPayslip(c, progress);

        // The payment items that the monthly payroll does not pay.
        for (int month = c.range.first; month <= c.range.last; ++month) {
            std::vector<Zanber> items =
                rules.db().from<Zanber>().where(&Zanber::ber10, monthText(month)).orderBy(&Zanber::ber11).all();
            c.szemszam.clear();
            for (Zanber& item : items) {
                if ((item.ber18 && !item.ber21) || item.ber12.trimmed().isEmpty())
                    continue;
                if (c.personFilter && !c.held.chosen.contains(item.ber11))
                    continue;
                collectItem(c, item, progress);
            }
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
        // What the run read is still what the database holds only if nothing but the run's own store wrote since.
        const bool unchanged = storeRun(c) == readAt;
        cursors.recipients.link(cursors.analytics.persons(),
                                unchanged ? std::optional(rules.db().changeStamp()) : std::nullopt);
    } catch (const StopRun& stop) {
        outcome.stop = Refusal{stop.text};
        return outcome;
    }
    outcome.notices = c.notices;
    return outcome;
}

} // namespace zan::posting
