/*
 * Looks up one person's items and payslip for a month by running queries through the edit buffer.
 * The functions that peek hand back copies, while openPayslip and takePayslip hand out the
 * buffer's own working rows for the caller to write to. isListed decides from dates and employment
 * data whether an employee is offered, and checkClosedMonths tests the pending rows against the
 * closed months before a save goes through.
 */
#include "payroll/entry/entry_context.h"

#include "payroll/entry/payslip_correction.h"
#include "payroll/rules/vocabulary.h"
#include "rows/zanszab.h"
#include "rows/zantavol.h"

namespace zan::entry {
namespace {

/// Whether a changed row passes the test, as it was or as it is to be.
template <class R, class Test>
bool anyPending(const EditBuffer& buffer, Test test)
{
    // The cast holds because pendingRows is asked for R's own row type. The row as it was is
    // tested too, so that moving a row out of a closed month is caught like moving one in; a new
    // row has no original to test.
    return std::ranges::any_of(buffer.pendingRows(R::rowType()), [&](const Row* pending) {
        const R& row = static_cast<const R&>(*pending);
        const R* stored = buffer.original(row);
        return test(row) || (stored && test(*stored));
    });
}

} // namespace

std::vector<Zanber> EntryContext::items() const
{
    return buffer.peek(db().from<Zanber>().where(&Zanber::ber11, personId()).where(&Zanber::ber12, month().text()));
}

std::optional<Berlist> EntryContext::payslip() const
{
    const std::vector<Berlist> rows = buffer.peek(payslipOf(db(), personId(), month()));
    return rows.empty() ? std::nullopt : std::optional(rows.front());
}

Berlist* EntryContext::openPayslip() const
{
    const std::vector<Berlist*> rows = buffer.rows(payslipOf(db(), personId(), month()));
    return rows.empty() || months.isClosed(rows.front()->blt10) ? nullptr : rows.front();
}

Berlist& EntryContext::takePayslip(Month month, const std::function<void(Berlist&)>& prepare) const
{
    const std::vector<Berlist*> rows = buffer.rows(payslipOf(db(), personId(), month));
    const auto stored = std::ranges::find_if(rows, [](const Berlist* row) { return row->isStored(); });
    if (stored != rows.end())
        return **stored;
    if (!rows.empty())
        return *rows.front();
    Berlist& payslip = buffer.add<Berlist>();
    prepare(payslip);
    return payslip;
}

Refusal EntryContext::refuse(const QString& text) const
{
    prompter.inform(text);
    return {};
}

bool isListed(const Zantovar& employee, Month month)
{
    const bool hasEntered = !employee.zan43.isEmpty() && employee.zan43 <= month.lastDay();
    const bool hasLeft =
        !employee.zan44.isEmpty() && employee.zan44 < month.firstDay() && employee.zan44.month() != month.number();
    // In March, someone away from 10 February and back on 20 March is listed; with a return on 5
    // April, or none given, he is not. A return on 31 March passes by the month number, since it
    // is not before the last day.
    const bool awayAtStart = !employee.zan65.isEmpty() && employee.zan65 <= month.firstDay();
    const bool comesBack =
        !employee.zan66.isEmpty() && (employee.zan66 < month.lastDay() || employee.zan66.month() == month.number());
    return hasEntered && !hasLeft && (!awayAtStart || comesBack) && employee.zan132 > noItem
           && (hasEmploymentQuality(employee.zan46) || employee.zan133 > noTitle);
}

Verdict checkClosedMonths(const EditBuffer& buffer, WorkMonths& months)
{
    // Must come first, since the isClosed tests below read these months.
    months.catchUp(buffer.db());
    const auto inClosedMonth = [&buffer](const Row& row) { return isInClosedMonth(buffer.db(), row); };
    // Items and payslips are tested twice, by their posting month and by isInClosedMonth; a
    // calendar row is judged by its own hozar flag.
    if (anyPending<Zanber>(buffer, [&](const Zanber& item) { return months.isClosed(item.ber10); })
        || anyPending<Berlist>(buffer, [&](const Berlist& payslip) { return months.isClosed(payslip.blt10); })
        || anyPending<Bernap>(buffer, [](const Bernap& month) { return month.hozar; })
        || anyPending<Zanber>(buffer, inClosedMonth) || anyPending<Berlist>(buffer, inClosedMonth)
        || anyPending<Zantavol>(buffer, inClosedMonth) || anyPending<Zanszab>(buffer, inClosedMonth))
        return Refusal{closedMonthText};
    return {};
}

} // namespace zan::entry
