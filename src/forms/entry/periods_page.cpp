/*
 * Edits the absences and the leaves of a month through one template that both pages share. The two
 * day boxes are bound to plain strings, not to the row: showDays() fills them from the current
 * period, and takeDay() carries typed text back into it. The template's constructor only creates
 * the controls, so each derived constructor has to call layOut() to place them.
 */
#include "forms/entry/periods_page.h"

#include "core/text.h"
#include "forms/entry/entry_form.h"

namespace zan::entry {
namespace {

// An empty date gives an empty box, and the 5th of a month gives "05".
QString dayOf(Date date)
{
    return date.isEmpty() ? QString() : zeroPadded(date.day(), 2);
}

} // namespace

template <class Period>
PeriodsPage<Period>::PeriodsPage(EntryForm& form, Panel& panel, Query<Period> (*periodsOf)(const EntryContext&))
    : EntryPage(form, panel),
      m_periods(form.rows<Period>([this, periodsOf] { return periodsOf(entry()); })),
      m_grid(form.racs(Period::rowType().name(), m_periods)),
      m_kind(form.szotar(&Period::zan67)),
      m_from(dayBox("txtTol", m_fromDay))
{
    m_periods.onNew([this](Period& period) { preparePeriod(entry(), period); });
    m_periods.onMove([this] { showDays(); });
}

template <class Period>
Input& PeriodsPage<Period>::dayBox(const QString& name, QString& day)
{
    Input& box = m_form.textField(variable(name, day), 2).mask("99").gated();
    box.enabledIf([this] { return isAtWork(); });
    // Two characters fill the mask, so the focus then moves on without Enter.
    return box.onTyping([this, &box] {
        if (box.typedValue().text().size() == 2)
            m_form.advanceBeyond(box.widget());
    });
}

template <class Period>
void PeriodsPage<Period>::layOut(const Captions& captions)
{
    m_from.label(captions.period).check([this] { return takeDay(takeFirstDay<Period>, m_fromDay); });
    Input& to = dayBox("txtIg", m_toDay).label("-");
    to.check([this] { return takeDay(takeLastDay<Period>, m_toDay); });
    // The kind stays disabled until the period has a first day.
    m_kind.named("cboZan67").label(captions.kind).width(42).enabledIf([this] {
        return isAtWork() && !m_periods->zan65.isEmpty();
    });
    panel().row(m_from, to, m_kind);
    panel().row(m_form.field(&Period::zan139).named("txtJegyzet").wide().enabledIf([this] { return isAtWork(); }));

    const auto kindText = [this](const Period& period) { return m_kind.display(period.zan67); };
    m_grid.columns(m_form.field(&Period::zan65).label(captions.startColumn),
                   m_form.field(&Period::zan66).label(captions.endColumn),
                   m_form.field(m_periods.computed("kind", kindText)).label(captions.kindColumn).width(38),
                   m_form.field(&Period::zan139).wide());
    panel().fill(m_grid.readOnly().fixedOrder());
}

template <class Period>
bool PeriodsPage<Period>::isAtWork() const
{
    // The address comparison tells whether this page's rows are the ones the form is editing.
    // hasRow() has to come before the dereference that reads the deleted mark.
    return &m_form.editedRows() == &m_periods && m_periods.hasRow() && !m_periods->deleted;
}

template <class Period>
Verdict PeriodsPage<Period>::takeDay(TakeDay take, const QString& day)
{
    // A day that is not taken answers with a Refusal without text, and the box strings are not
    // refilled.
    if (!take(entry(), m_periods.edit(), day))
        return Refusal{};
    // Both days show as the period holds them, with two digits however they were typed.
    showDays();
    return {};
}

template <class Period>
void PeriodsPage<Period>::showDays()
{
    m_fromDay = dayOf(m_periods->zan65);
    m_toDay = dayOf(m_periods->zan66);
}

template <class Period>
void PeriodsPage<Period>::add()
{
    // The pin set here is released by editEnded().
    m_periods.pinWhileEditing();
    m_form.enterEditMode(true);
    m_periods.append();
    focusEditing();
}

template <class Period>
Verdict PeriodsPage<Period>::checkSave(FollowUp& followUp)
{
    return checkPeriods(entry(), m_periods.edit(), followUp);
}

// The member definitions are in a .cpp file, so these instantiations are what other translation
// units link against.
template class PeriodsPage<Zantavol>;
template class PeriodsPage<Zanszab>;

AbsencesPage::AbsencesPage(EntryForm& form, Panel& panel) : PeriodsPage(form, panel, absencesOfMonth)
{
    // The number is computed from the row and not stored; 3 shows as "3.". The column is added
    // before layOut() and so stands first in the grid.
    const auto sequence = [](const Zantavol& absence) { return QString::number(sequenceOf(absence)) + '.'; };
    m_grid.addColumn(form.field(m_periods.computed("sequence", sequence)).label("Sorszám").width(4));
    layOut({"Távolléti időszak:", "Oka:", "Távollét kezdete", "Távollét vége", "Távollét oka"});
    m_kind.onLeave([this] { offerForPayslip(entry(), m_periods.row()); });
}

void AbsencesPage::add()
{
    // Asked before edit mode starts, so a refusal leaves no appended row behind.
    if (const Verdict refusal = checkRoomForAbsence(entry()))
        return m_form.tell(*refusal, Told::Warning);
    PeriodsPage::add();
}

LeavesPage::LeavesPage(EntryForm& form, Panel& panel) : PeriodsPage(form, panel, leavesOfMonth)
{
    layOut({"Szabadság:", "Jogcíme:", "Szabadság kezdet", "Szabadság vége", "Szabadság jogcíme"});
}

} // namespace zan::entry
