/*
 * Shows and edits one person's totals for one month, for employees and for contractors. The person
 * kind selects the list, the page selects payroll or occasional totals, and a change of person,
 * month or kind leads to readTotals(), which reloads both row sets. editedRows() decides from
 * m_page which set is shown and edited. Before storing, the form looks for a row added meanwhile
 * and for a closed month.
 */
#include "forms/entry/totals_form.h"

#include "forms/month_spinners.h"
#include "forms/workspace.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/open_months.h"

namespace zan::entry {
namespace {

// Only a row that is on screen and not yet stored can clash. The database is then asked whether
// that person and month already have totals of type R.
template <class R>
bool wasAddedMeanwhile(const Database& db, const Rows<R>& totals)
{
    return totals.hasRow() && !totals->isStored() && totalsOf<R>(db, totals->all11, totals->ho_00).exists();
}

} // namespace

// The query is a lambda, so each run takes the person and month selected at that time. New rows
// get the same two keys, so the next reload finds them again.
template <class R>
Rows<R>& TotalsForm::totalsRows()
{
    return rows<R>([this] { return totalsOf<R>(db(), persons().personId(), monthText(m_ho)); }).onNew([this](R& row) {
        row.all11 = persons().personId();
        row.ho_00 = monthText(m_ho);
    });
}

TotalsForm::TotalsForm(Workspace& workspace)
    : DataForm(workspace.windowContext(), workspace.db(), "berrogz",
               "Összesített jövedelmi és adózási adatok megjelenítése, rögzítése"),
      m_workspace(workspace),
      m_ho(workspace.ho()),
      m_employees(rows<Zantovar>([this] { return db().from<Zantovar>().orderBy(&Zantovar::zan12, Order::Hungarian); })),
      m_contractors(rows<Zanalk>([this] { return db().from<Zanalk>().orderBy(&Zanalk::alk12, Order::Hungarian); })),
      m_payroll(totalsRows<Berall>()),
      m_occasional(totalsRows<Beralk>()),
      m_employeeList(*this, "Racs1", m_employees, &Zantovar::zan11, &Zantovar::zan12),
      m_contractorList(*this, "Racs2", m_contractors, &Zanalk::alk11, &Zanalk::alk12)
{
    const Company& company = workspace.company();
    m_employees.listing(&Zantovar::zan11, &Zantovar::zan12, &Zantovar::zan44);
    // Employees stay listed if zan44 is empty or falls on or after 1 January of the company's
    // year. For 2024, 2024-01-01 stays and 2023-12-31 drops out.
    m_employees.filter([eveleje = Date(company.ev(), 1, 1)](const Zantovar& employee) {
        return employee.zan44.isEmpty() || employee.zan44 >= eveleje;
    });
    m_contractors.listing(&Zanalk::alk11, &Zanalk::alk12);
    m_employees.onMove([this] { readTotals(); });
    m_contractors.onMove([this] { readTotals(); });

    const auto ofEmployees = [this] { return m_personKind == Employees; };
    Input& kind = options(variable("optÁllandó", m_personKind), {"Főállású", "Megbízott"}).browsingOnly();
    Input& page = options(variable("optHavi", m_page), {"Havi bér összesítő", "Eseti kif. összesítő"})
                      .optionEnabledIf(Payroll, ofEmployees);
    Input& month = subjectMonthSpinner(*this, workspace, m_ho).label("Tárgyhó :");

    setPreferredSize(1160, 460);
    auto [list, details] = body().split(1, 0);
    list.row(kind.onChange([this] { personKindChanged(); }), gap, month.onChange([this] { readTotals(); }));
    list.fill(m_employeeList.grid().visibleIf(ofEmployees));
    list.fill(m_contractorList.grid().visibleIf(std::not_fn(ofEmployees)));
    details.row(page.browsingOnly().enabledIf(ofEmployees));
    addPage(details.group({}), m_payroll, payrollTotalsFields(company));
    addPage(details.group({}), m_occasional, occasionalTotalsFields(company));

    m_employeeList.takeOverBar();
    for (Button* unused : {&picbtns().cmdPrint, &picbtns().cmdAll, &picbtns().cmdFind})
        unused->hidden();
    picbtns().cmdAdd.visibleIf([this] { return isEditing(); });
}

/// In two columns, which Enter goes down one after the other. The long label of ho_08 has a line of its own.
void TotalsForm::addPage(Panel& page, StoredRows& totals, const std::vector<TotalsField>& fields)
{
    const auto isShown = [this, &totals] { return &editedRows() == &totals; };
    auto [left, right] = page.visibleIf(isShown).grow().split(1, 1);
    for (int index = 0; const TotalsField& amount : fields) {
        Binding binding = totals.column(amount.column);
        // Without a current row the item is negative, and the original getter is then bypassed for
        // an empty value.
        binding.get = [get = binding.get](int item) { return item < 0 ? Value() : get(item); };
        Input& box = field(binding).label(amount.label).mask("9,999,999,999").width(11).visibleIf(isShown);
        // ho_08 goes to the page itself and does not advance the index. With 11 fields including
        // it, the half is 5, so the left column gets five boxes and the right one the other five.
        Panel& place = amount.column.name() == "ho_08" ? page : index++ < std::ssize(fields) / 2 ? left : right;
        place.row(gap, box);
    }
}

void TotalsForm::personKindChanged()
{
    // Contractors have no payroll page, so the page is forced over before the totals are read.
    // Going back to employees leaves the page as it is.
    if (m_personKind == Contractors)
        m_page = Occasional;
    (m_personKind == Employees ? m_employeeList : m_contractorList).takeOverBar();
    readTotals();
}

void TotalsForm::readTotals()
{
    // The guard lives until the function returns and so spans both reloads.
    const RefreshLater once(*this);
    m_payroll.reload();
    m_occasional.reload();
}

RowSource& TotalsForm::editedRows() const
{
    // The two row sets have different types, so one branch is cast to give the conditional a
    // common type.
    return m_page == Payroll ? static_cast<RowSource&>(m_payroll) : m_occasional;
}

void TotalsForm::edit()
{
    enterEditMode(false);
    // A month without totals gets its row here, and onNew() stamps the person and the month on it.
    if (!editedRows().hasRow())
        editedRows().append();
    focusEditing();
}

void TotalsForm::focusEditing()
{
    control("ho_13")->focus();
}

/// A second row of the month would be counted twice.
Verdict TotalsForm::beforeStore()
{
    // Both sets are checked, whichever page is in front.
    if (wasAddedMeanwhile(db(), m_payroll) || wasAddedMeanwhile(db(), m_occasional))
        return Refusal{"Ehhez a hónaphoz közben már készült összesítő.\nVesse el a módosítást, és azt javítsa!"};
    if (areTotalsInClosedMonth(db(), persons().personId(), monthText(m_ho)))
        return Refusal{closedMonthText};
    return {};
}

// The selected person travels between forms in the workspace state: it is picked up here and
// handed on in deactivated().
void TotalsForm::activated()
{
    (m_personKind == Employees ? m_employeeList : m_contractorList).pickUp(m_workspace.state());
}

void TotalsForm::deactivated()
{
    persons().handOn(m_workspace.state());
}

} // namespace zan::entry
