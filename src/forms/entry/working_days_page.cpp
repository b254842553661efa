/*
 * Edits the day counters of an employee's payslips, one row per month, with yearly sums and quotas
 * below the grid. Moving to another row makes the form follow that month, and a change of subject
 * makes the page seek the month's row, so row and subject month stay together. Editing is refused
 * in a closed month; otherwise it starts on the subject month's payslip, which is added if there
 * is none.
 */
#include "forms/entry/working_days_page.h"

#include "core/format.h"
#include "forms/entry/entry_form.h"
#include "payroll/rules/month_names.h"
#include "rows/zanszab.h"

namespace zan::entry {

WorkingDaysPage::WorkingDaysPage(EntryForm& form, Panel& panel)
    : EntryPage(form, panel),
      m_payslips(form.rows<Berlist>([this] { return payslipsOf(entry()); })),
      m_grid(form.racs("payslips", m_payslips))
{
    m_payslips.listing(&Berlist::blt00, Days::Unpaid, Days::Holiday, Days::Leave, Days::Sick, Days::Parental);
    m_payslips.sortBy(m_payslips.column(&Berlist::blt00).get);
    // Rows that edit() appends are filled in here.
    m_payslips.onNew([this](Berlist& payslip) { prepareCountersPayslip(entry(), payslip); });

    m_grid.fixedOrder().onRowChange([this] { m_form.followMonth(monthNumber(m_payslips->blt00)); });
    m_grid.addColumn(form.field(&Berlist::blt00).label("Hónap").readOnly());
    addCounter(Days::Unpaid, "Fiz.nélküli távollét", "99");
    addCounter(Days::Holiday, "Fizetett ünnep", "9");
    addCounter(Days::Leave, "Fiz. szabadság", "99").onLeave([this] {
        // The reminder comes only if leave days were entered and the database has the table in
        // which their kinds are kept.
        if (m_payslips->blt32 > 0 && m_form.db().has<Zanszab>()) {
            m_form.prompter().notice("A kivett fiz. szabadságok jogcíme a\n\"Szabadságok\" lapon rögzíthető!",
                                     Prompter::untilKey);
        }
    });
    addCounter(Days::Sick, "Betegszabadság", "99");
    addCounter(Days::Parental, "Szülői szabadság", "999");
    panel.fill(m_grid);

    std::vector<Item> totals = {total(Days::Unpaid, "txtBlt27", "Fiz.nélküli:"),
                                total(Days::Holiday, "txtBlt31", "Ünnep:"),
                                quota(Days::Holiday, "txtÜnnep"),
                                total(Days::Leave, "txtBlt32", "Szabadság:"),
                                quota(Days::Leave, "txtZan126"),
                                total(Days::Sick, "txtBlt33", "Betegszabadság:"),
                                quota(Days::Sick, "txtZan127")};
    // Databases without the zan98 column get neither the parental sum nor its quota.
    if (form.db().has(&Zantovar::zan98))
        totals.insert(totals.end(), {total(Days::Parental, "txtBlt47", "Szülői:"), quota(Days::Parental, "txtZan98")});
    panel.group("Összesen (keret):").addRow(totals);
}

// The counter is a pointer to a member of Berlist, so one function serves all the columns.
// Parental days get no checkCounter() call, but the closed month rule covers them as well.
Input& WorkingDaysPage::addCounter(DayCounter counter, const QString& heading, const QString& mask)
{
    Input& input = m_form.numberField(counter, mask).label(heading).width(16);
    m_grid.addColumn(input);
    if (counter != Days::Parental)
        undoing(input, [this, counter] { return checkCounter(entry(), counter, m_payslips.row().*counter); });
    return undoingIfClosed(input, [this] { return isClosed(); });
}

Input& WorkingDaysPage::total(DayCounter counter, const QString& name, const QString& label)
{
    // Summed from the rows in memory, so edits count before they are stored. Rows with 2, 0 and 3
    // days give 5.
    const auto sum = [this, counter] {
        Number days;
        for (int row = 0; row < m_payslips.count(); ++row)
            days += m_payslips.at(row).*counter;
        return days;
    };
    return m_form.numberField(computed(name, sum), "999").label(label);
}

Label& WorkingDaysPage::quota(DayCounter counter, const QString& name)
{
    const auto text = [this, counter] {
        // The quota is looked up only for a selected employee. Otherwise the label reads "(0)".
        const bool known = m_form.listsEmployees() && m_form.hasPerson();
        return QString("(%1)").arg(formatPlain(known ? yearlyQuota(entry(), counter) : 0));
    };
    return m_form.label(text).named(name);
}

bool WorkingDaysPage::isClosed() const
{
    return m_form.months().isClosed(m_payslips->blt10);
}

void WorkingDaysPage::standOnSubjectMonth()
{
    // With no payslip for the month nothing stays selected, so an edit cannot land in another
    // month's row.
    if (!m_payslips.seek(&Berlist::blt00, entry().month().text()))
        m_payslips.deselect();
}

void WorkingDaysPage::subjectChanged()
{
    // The month is sought after the reload, among the rows of the new subject.
    m_payslips.reload();
    standOnSubjectMonth();
}

bool WorkingDaysPage::mayEdit() const
{
    return m_form.hasPerson();
}

void WorkingDaysPage::edit()
{
    // The notice replaces edit mode altogether, and no row is added.
    if (isClosed())
        return m_form.prompter().notice(closedMonthText, std::chrono::seconds(5));
    m_form.enterEditMode(false);
    standOnSubjectMonth();
    // standOnSubjectMonth() has left no current row if the month has no payslip. The rows are
    // filtered again once the new one is among them.
    if (!m_payslips.hasRow()) {
        m_payslips.append();
        m_payslips.refilter();
    }
    focusEditing();
}

} // namespace zan::entry
