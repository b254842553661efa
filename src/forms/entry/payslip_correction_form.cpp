/*
 * Shows the calculated payslip of one employee for one month and lets parts of it be corrected, or
 * the whole of it deleted. The list is narrowed to employees who have a payslip in month(), and
 * m_payslip follows its current row. The amounts are read-only on the form itself; the editor of
 * the whole row, reached by right click, opens further columns. Both ways of storing meet in
 * beforeStore(), which tests the closed months again. The person is picked up from the workspace
 * on activation and handed back on deactivation.
 */
#include "forms/entry/payslip_correction_form.h"

#include "forms/month_spinners.h"
#include "forms/run/payslip_print.h"
#include "forms/workspace.h"
#include "kit/edit_windows.h"
#include "payroll/entry/payslip_correction.h"
#include "payroll/rules/unpaid_days.h"
#include "payroll/rules/vocabulary.h"

namespace zan::entry {
namespace {

const QString amountMask = "999,999,999";
constexpr int shownSlots = 6;
/// Old payslips keep the three contributions in the first deduction slots.
constexpr int contributionSlots = 3;

} // namespace

PayslipCorrectionForm::PayslipCorrectionForm(Workspace& workspace)
    : DataForm(workspace.windowContext(), workspace.db(), "zanberj",
               "Állományi dolgozók számfejtett bérjegyzékének javítása"),
      m_workspace(workspace),
      m_ho(workspace.ho()),
      m_employees(rows<Zantovar>([this] { return readEmployees(); })),
      m_payslip(rows<Berlist>([this] { return payslipOf(db(), m_employees->zan11, month()); })),
      m_list(*this, "Racs1", m_employees, &Zantovar::zan11, &Zantovar::zan12)
{
    m_employees.listing(&Zantovar::zan11, &Zantovar::zan12);
    // Looks up m_withPayslip as it is at the time of filtering, so that set has to be renewed
    // before the list is.
    m_employees.filter([this](const Zantovar& employee) { return m_withPayslip.contains(employee.zan11); });
    // The payslip query reads zan11 of the current employee, so it must run again whenever the
    // list moves.
    m_payslip.following(m_employees);

    setPreferredSize(1120, 600);
    auto [list, details] = body().split(2, 5);
    list.row(subjectMonthSpinner(*this, workspace, m_ho).onChange([this] { monthChanged(); }));
    list.fill(m_list.grid());

    addPayTerms(details);
    auto [wages, allowances] = details.split(1, 1);
    addSlots(wages.group("Bértételek:"), SlotGroup::WageItems);
    addSlots(allowances.group("Adóköteles pótlékok:"), SlotGroup::Allowances);
    auto [deductions, taxFree] = details.split(1, 1);
    addSlots(deductions.group("Levonások:"), SlotGroup::Deductions);
    addSlots(taxFree.group("Adómentes juttatások:"), SlotGroup::TaxFree);
    addTotals(details);
    setUpBar();
}

void PayslipCorrectionForm::addPayTerms(Panel& panel)
{
    const auto payUnit = [this]() -> QString { return PayForm::isHourly(m_employees->zan134) ? "Ft/óra" : "Ft/hó"; };
    const auto isTeacher = [this] { return m_employees->zan134 == PayForm::Teacher; };
    const auto isPensioner = [this] { return m_employees->zan125; };
    panel.row(field(&Zantovar::zan116).label("Alapbér:").mask(amountMask).readOnly(), label(payUnit).named("lblFt_ho"),
              szotar(&Zantovar::zan134).label("Bérforma:").wide().readOnly(),
              field(&Zantovar::zan55).label("Óradíj:").mask("999,999").readOnly().visibleIf(isTeacher),
              field(&Zantovar::zan128).label("Nyugdíj:").mask("9,999,999").readOnly().visibleIf(isPensioner));
}

// Lays out every slot in advance and lets the conditions decide what is seen. A slot with a zero
// amount is hidden entirely; a used one shows either the title or the contribution text, never
// both.
void PayslipCorrectionForm::addSlots(Panel& panel, SlotGroup group)
{
    const bool ofDeductions = group == SlotGroup::Deductions;
    for (int slot = 1; slot <= shownSlots; ++slot) {
        const SlotColumns columns = slotColumns(group, slot);
        const auto code = [this, columns] { return m_payslip.row().*columns.code; };
        const auto isUsed = [this, columns] { return !(m_payslip.row().*columns.amount).isZero(); };
        // Slot 2 of the deductions with a code from firstContributionSlotCode upwards shows the
        // contribution text. The same code in slot 4, or in another group, shows the ordinary
        // title.
        const auto isContribution = [=] {
            return ofDeductions && slot <= contributionSlots && code() >= firstContributionSlotCode;
        };

        Input& title = ofDeductions ? szotar(columns.code) : szojogszurt(columns.code);
        title.label("").wide().visibleIf([=] { return isUsed() && !isContribution(); });
        // The text is computed from the code, and its name is built on that of the title, which
        // keeps the two inputs of a slot apart.
        Input& contribution =
            field(computed(title.objectName() + "Text", [=] { return contributionSlotName(code()); }));
        contribution.wide().visibleIf([=] { return isUsed() && isContribution(); });
        panel.row(title, contribution, field(columns.amount).label("").mask(amountMask).readOnly().visibleIf(isUsed));
    }
    panel.grow();
}

void PayslipCorrectionForm::addTotals(Panel& panel)
{
    const auto total = [this](Number Berlist::*column, const QString& caption) -> Input& {
        return field(column).label(caption).mask(amountMask).readOnly();
    };
    Input& posting = field(&Berlist::blt10).label("Feladás:").mask("99").width(4);
    // Only blt10 and blt53 can be typed in among these fields. The posting month is tested here as
    // it is typed and once more in beforeStore().
    posting.check([this] { return checkPostingMonth(db(), m_payslip->blt10); }, Told::Warning);
    Input& hours = field(&Berlist::blt53).label("Napi munkaidő hossza:").mask("99.9").width(4);

    panel.cells(total(&Berlist::blt16, "Bruttó adóalap"), total(&Berlist::blt23, "Nettó kifizetés"), posting);
    panel.cells(total(&Berlist::blt19, "Nettó adóelőleg"), total(&Berlist::blt199, "Nettó átutalás"), hours,
                label("óra").visibleIf([&hours] { return hours.isWanted(); }));
}

void PayslipCorrectionForm::setUpBar()
{
    m_list.takeOverBar();
    Picbtns& bar = picbtns();
    // The list on the left does the moving between employees, so the buttons for that are taken
    // off the bar.
    for (Button* unused : {&bar.cmdTop, &bar.cmdPrev, &bar.cmdNext, &bar.cmdEnd, &bar.cmdFind, &bar.cmdAll})
        unused->hidden();
    bar.cmdAdd.visibleIf([this] { return isEditing(); });
    bar.cmdEdit.onRightClick([this] { editWholeRow(); });
    bar.cmdPrint.onRightClick([this] { editWholeRow(); });
}

Month PayslipCorrectionForm::month() const
{
    // The year is that of the company; only the month is chosen on this form.
    return {m_workspace.company().ev(), m_ho};
}

Query<Zantovar> PayslipCorrectionForm::readEmployees()
{
    // Besides making the query this renews the set the filter works from, so a reload of the
    // employees also notices payslips made or deleted since.
    m_withPayslip = employeesWithPayslip(db(), month());
    return db().from<Zantovar>().orderBy(&Zantovar::zan12, Order::Hungarian);
}

void PayslipCorrectionForm::monthChanged()
{
    const RefreshLater once(*this);
    m_withPayslip = employeesWithPayslip(db(), month());
    // The set above must be of the new month by now. The payslip is reloaded separately, because
    // the same employee may stay current and then nothing else would fetch the other month.
    m_employees.refilter();
    m_payslip.reload();
}

void PayslipCorrectionForm::editWholeRow()
{
    if (!m_payslip.hasRow())
        return;
    // An administrator may change any column, everybody else only blt40.
    const auto editable = [this](ColumnRef column) { return context().administrator || column == &Berlist::blt40; };
    if (const Verdict frozen = checkNotFrozen(db(), m_payslip.row()))
        return tell(*frozen);
    // The editor works on a copy, so cancelling it or answering No leaves the row of the form
    // untouched.
    Berlist edited = m_payslip.row();
    if (!editRecord(context(), db(), windowTitle(), edited, editable)
        || !askAsForm("Menthetők a bérjegyzék változtatásai?"))
        return;
    m_payslip.edit() = edited;
    // Inside the edit mode this ends the running edit with a store; outside it the change is
    // stored on its own.
    isEditing() ? store() : storeOrDiscard();
}

bool PayslipCorrectionForm::mayEdit() const
{
    // The row is tested first, as the frozen check reads it.
    return m_payslip.hasRow() && !checkNotFrozen(db(), m_payslip.row());
}

/// Another user may have closed either month since the editing began. The whole row's editor stores outside the edit
/// mode, and is refused the same.
Verdict PayslipCorrectionForm::beforeStore()
{
    // Without a row, or without a stored original to compare with, there is nothing to test.
    const Berlist* original = m_payslip.hasRow() ? m_payslip.original() : nullptr;
    if (!original)
        return {};
    const Berlist& stored = *original;
    // Judged by the stored payslip and not by the edited one, whose posting month may just have
    // been changed.
    if (Verdict frozen = checkNotFrozen(db(), stored))
        return frozen;
    // Only a new posting month is tested: changing 4 to 5 asks about 5, while leaving 4 asks
    // nothing more.
    if (m_payslip->blt10 != stored.blt10) {
        if (Verdict refusal = checkPostingMonth(db(), m_payslip->blt10))
            return refusal;
    }
    // Comes last, so that a refused store leaves the buffer as the user had it.
    keepEnteredUnpaidDays(buffer());
    return {};
}

void PayslipCorrectionForm::remove()
{
    if (!askAsForm("Valóban törölni akarja a számfejtést a bérjegyzékből ?"))
        return;
    if (const Verdict refusal = deletePayslip(db(), m_list.personId(), month()))
        tell(*refusal, Told::Notice);
    // Runs after a refusal as well, so the form shows what is really stored in either case.
    reloadAll();
}

void PayslipCorrectionForm::print()
{
    run::printPayslip(m_workspace, m_list.personId(), month());
}

void PayslipCorrectionForm::activated()
{
    m_list.pickUp(m_workspace.state());
}

void PayslipCorrectionForm::deactivated()
{
    m_list.handOn(m_workspace.state());
}

bool PayslipCorrectionForm::askAsForm(const QString& question)
{
    // Any answer other than Yes counts as a no, so callers can simply turn back on false.
    return prompter().ask({question, Icon::Question, Buttons::YesNo, Answer::Yes, windowTitle()}) == Answer::Yes;
}

} // namespace zan::entry
