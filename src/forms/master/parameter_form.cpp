/*
 * Builds the window with the tax bands, the rates and the payroll calendar, and sends the bar,
 * printing and focus to the page in front. The validity row shown on the rates page links the
 * parts: loadShownRow() hands it to the calculator at the start, before a push and after a save.
 * pageShown() has to follow a change of page, because it decides which rows the bar moves in.
 */
#include "forms/master/parameter_form.h"

#include "forms/master/push_button.h"
#include "kit/table_rows.h"
#include "payroll/company/registry.h"

namespace zan::master {

ParameterForm::ParameterForm(Workspace& workspace)
    : DataForm(workspace.windowContext(), workspace.db(), "zanparm",
               "Adótábla, levonási paraméterek, számfejtési naptár adatai"),
      m_workspace(workspace),
      m_pages(body().pages()),
      m_taxSides(m_pages.add("Adótábla").split(1, 1)),
      m_bands(*this, std::get<0>(m_taxSides)),
      m_calculator(workspace, *this, std::get<0>(m_taxSides), std::get<1>(m_taxSides)),
      m_rates(workspace, *this, m_pages.add("Levonási paraméterek")),
      m_calendar(workspace, *this, m_pages.add("Számfejtési naptár")),
      m_noRows(make<TableRows>(DataTable{}))
{
    // The rates page has already been built by the member list above, so its rows are read again
    // after this call, and the calculator gets its row last.
    anchorFirstValidityRow(db(), workspace.company().ev());
    m_rates.rows().reload();
    loadShownRow();
    m_pages.onChange([this] { pageShown(); });
    setUpBar();
    pageShown();
    setMinimumSize(1040, 600);
    resize(minimumSize());
}

void ParameterForm::setUpBar()
{
    Picbtns& bar = picbtns();
    for (Button* unused : {&bar.cmdFind, &bar.cmdAll, &bar.cmdDelete})
        unused->hidden();
    bar.cmdAdd.visibleIf([this] { return isEditing(); });
    const auto push = [this] {
        loadShownRow();
        return pushParameters(m_workspace.company(), prompter());
    };
    addPushButton(*this, push)
        .tip(isMainCompany(m_workspace.company().employer()) ? "Frissítés az adatkönyvtárakban is" : "Frissítés")
        .enabledIf([this] { return m_pages.current() == RatePage && !isEditing(); });
}

void ParameterForm::pageShown()
{
    const int page = m_pages.current();
    // The calendar has no rows to step through; an empty list keeps the bar from moving in the
    // rows of a page that is out of sight.
    setMainRows(page == TaxPage ? m_bands.rows() : page == RatePage ? m_rates.rows() : m_noRows);
    // One editing session covers several bands, so the user must be able to move between them,
    // unlike the validity rows that RatesPage pins.
    m_bands.rows().pinWhileEditing(false);
    if (page == DayPage)
        m_calendar.goToToday();
}

void ParameterForm::print()
{
    switch (m_pages.current()) {
    case TaxPage: return m_calculator.print();
    case RatePage: return m_rates.print();
    default: return m_calendar.print();
    }
}

void ParameterForm::loadShownRow()
{
    m_calculator.load(m_rates.rows().row());
}

void ParameterForm::editEnded(bool saved)
{
    // A cancelled edit stores no new rates, so the calculator keeps the row it has.
    if (saved)
        loadShownRow();
}

void ParameterForm::focusEditing()
{
    if (m_pages.current() == TaxPage)
        m_bands.focus();
    else
        DataForm::focusEditing();
}

void ParameterForm::focusStart()
{
    // Out of editing, the first page serves for calculating, so the calculator gets the focus;
    // during editing the base class chooses.
    if (m_pages.current() == TaxPage && !isEditing())
        m_calculator.focus();
    else
        DataForm::focusStart();
}

} // namespace zan::master
