#pragma once

#include "core/prompter.h"
#include "payroll/rules/open_months.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/work_months.h"
#include "rows/berlist.h"
#include "rows/zanalk.h"
#include "rows/zanber.h"
#include "rows/zantovar.h"
#include "store/edit_buffer.h"

namespace zan::entry {

/// One person's subject month in the monthly entry. Whatever is read through it sees the pending changes.
struct EntryContext {
    const Rulebook& rules;
    EditBuffer& buffer;
    Prompter& prompter;
    const WorkMonths& months;
    /// Exactly one of these two is set.
    const Zantovar* employee = nullptr;
    const Zanalk* contractor = nullptr;

    Database& db() const { return buffer.db(); }
    const QString& personId() const { return employee ? employee->zan11 : contractor->alk11; }
    Month month() const { return rules.month(months.ho); }
    const Zanparm& par() const { return rules.parameters(months.ho); }
    const Bernap& calendar() const { return rules.calendar().month(months.ho); }
    const Berjogcm& titleOf(const Zanber& item) const { return rules.titles().title(item.ber27); }

    /// The person's items of the subject month, of both kinds.
    std::vector<Zanber> items() const;
    /// The payslip row of the subject month.
    std::optional<Berlist> payslip() const;
    /// Its working copy; null when there is no such row, or it is posted to a closed month.
    Berlist* openPayslip() const;
    /// The working copy of the person's payslip row of a month: one that is stored, as the database holds it now,
    /// before one that only the buffer has; where there is neither, a new one that `prepare` fills in. Ask it inside
    /// the save's transaction, since a payroll run or another user may have made the row since the buffer looked.
    Berlist& takePayslip(Month month, const std::function<void(Berlist&)>& prepare) const;

    /// Tells the text in an information box, and refuses without a further word.
    Refusal refuse(const QString& text) const;
};

/// What a save does besides storing what was typed. It runs inside the save's transaction, so a refused save leaves
/// no trace of it; it refuses what only the transaction can tell, such as a number that another user took meanwhile.
using FollowUp = std::function<Verdict()>;

/// Whether the employee is offered for the monthly items of the month.
bool isListed(const Zantovar& employee, Month month);

/// Refuses pending changes to items, payslips and calendar rows that belong to a closed month by now. Ask it inside the
/// save's transaction, since another user may close a month at any time.
Verdict checkClosedMonths(const EditBuffer& buffer, WorkMonths& months);

} // namespace zan::entry
