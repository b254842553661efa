/*
 * Shows the monthly incomes of one person at a time and prints them for that person or for the
 * whole listed group. A move in either person grid, or a changed group, kind or period, ends in
 * showCurrent, which has collect fill m_list for a person not yet held and then copies the rows to
 * the month grid. choice() turns the option fields into the IncomeChoice that m_list works by, so
 * a new value has to be passed to m_list.choose before anything is collected. Printing collects
 * first and then takes the report's months from m_list.
 */
#include "forms/lists/income_list_form.h"

#include "core/clock.h"
#include "core/data_table.h"
#include "forms/workspace.h"
#include "kit/printing.h"
#include "kit/progress_window.h"
#include "payroll/rules/persons.h"

#include <QComboBox>
#include <QSet>

namespace zan::lists {
namespace {

const QStringList reasons = {"Jelen igazolást a dolgozó saját kérésére állítottuk ki.",
                             "Kereseti kimutatást az éves szja bevalláshoz adtuk ki."};
// In the order of the labels of optKerkim, because choice() uses the option's number as the index;
// change the two together.
constexpr int certificatePeriods[] = {3, 6, 12};
const QString amountMask = "99,999,999";

} // namespace

IncomeListForm::IncomeListForm(Workspace& workspace)
    : DataForm(workspace.windowContext(), workspace.db(), "zanjov",
               "Összesített jövedelmi adatok megjelenítése, nyomtatása"),
      m_workspace(workspace),
      m_rules(workspace.company()),
      m_list(
          m_rules, workspace.clock().today(),
          [this](int year, const QString& why) {
              prompter().warn(
                  QString("A %1. évi adatok nem olvashatók, ezért hónapjai üresen maradnak.\n%2").arg(year).arg(why));
          }),
      m_employees(rows<Zantovar>([this] { return db().from<Zantovar>().orderBy(&Zantovar::zan12, Order::Hungarian); })),
      m_contractors(rows<Zanalk>([this] { return db().from<Zanalk>().orderBy(&Zanalk::alk12, Order::Hungarian); })),
      m_employeeList(*this, "Racs1", m_employees, &Zantovar::zan11, &Zantovar::zan12),
      m_contractorList(*this, "Racs3", m_contractors, &Zanalk::alk11, &Zanalk::alk12),
      m_months(make<ValueRows<IncomeRow>>())
{
    const int ev = workspace.company().ev();
    const Date eveleje(ev, 1, 1);
    const Date evvege(ev, 12, 31);
    m_employees.listing(&Zantovar::zan11, &Zantovar::zan12, &Zantovar::zan44);
    // The filter reads m_group at each test, so a change of group needs a refilter. The last day
    // of the year counts as still employed: for 2023, a zan44 of 2023-12-30 puts the person among
    // those who left, 2023-12-31 among the active. One from before 1 January appears in neither
    // group.
    m_employees.filter([this, eveleje, evvege](const Zantovar& e) {
        if (m_group == static_cast<int>(IncomeGroup::Left))
            return !e.zan44.isEmpty() && e.zan44 >= eveleje && e.zan44 < evvege;
        return e.zan44.isEmpty() || e.zan44 >= evvege;
    });
    m_contractors.listing(&Zanalk::alk11, &Zanalk::alk12);
    // Someone who is also an employee is left out of the contractors. The employee ids are
    // gathered once, when the form is built, and not again at each refilter.
    m_contractors.filter([employees = personIdsIn(db().from<Zantovar>(), &Zantovar::zan11)](const Zanalk& c) {
        return !employees.contains(c.alk11);
    });
    m_employees.onMove([this] { showCurrent(); });
    m_contractors.onMove([this] { showCurrent(); });

    setPreferredSize(1280, 600);
    auto [list, details] = body().split(1, 3);
    list.row(options(variable("optKik", m_group), {"Főállású aktív", "Főállású kilépett", "Megbízott"}, Qt::Vertical)
                 .onChange([this] { groupChanged(); }));
    // Both grids stand in the same panel, and the chosen group decides which one is seen.
    list.fill(m_employeeList.grid().visibleIf([this] { return !ofContractors(); }));
    list.fill(m_contractorList.grid().visibleIf([this] { return ofContractors(); }));
    addChoices(details);
    addCertificate(details);
    addMonthGrid(details);
    details.buttons(
        button("cmdPrint", "Nyomtatás indítása", [this] { print(); }).enabledIf([this] { return mayPrint(); }),
        button("cmdExit", "Kilépés", [this] { dismiss(); }));

    // The form has its own print and exit buttons, so the bar's two are renamed, to keep the names
    // cmdPrint and cmdExit for the form's, and hidden.
    Picbtns& bar = picbtns();
    bar.browsingOnly();
    bar.cmdPrint.named("barPrint").hidden();
    bar.cmdExit.named("barExit").hidden();
    m_employeeList.takeOverBar();
    showCurrent();
}

void IncomeListForm::addChoices(Panel& panel)
{
    Spinner& from = monthSpinner(variable("spBer1", m_from));
    Spinner& to = monthSpinner(variable("spBer12", m_to));
    // A contractor's list and the certificate have their own months.
    const auto ownsMonths = [this] { return !ofContractors() && !isCertificate(); };
    from.onChange([this] { choiceChanged(); }).enabledIf(ownsMonths);
    to.onChange([this] { choiceChanged(); }).enabledIf(ownsMonths);
    Input& kind = options(variable("optKimut", m_kind), {"Tárgyévi", "Kereseti kimutatás"});
    kind.onChange([this] { choiceChanged(); }).enabledIf([this] { return !ofContractors(); });
    panel.row(from.label("Hónapok:"), "-", to, gap, kind, gap,
              options(variable("optEgyedi", m_whom), {"Mindenki", "Egyedi"}));
}

void IncomeListForm::addCertificate(Panel& panel)
{
    Panel& certificate = panel.section().visibleIf([this] { return isCertificate(); });
    Input& period = options(variable("optKerkim", m_period), {"3", "6", "12"});
    certificate.row(period.onChange([this] { choiceChanged(); }), "hónapra", gap,
                    igenem(variable("chkKerkim", m_detailed)).captions("részletes", "egyszerű"));

    // Free text beside the two usual sentences, so a plain editable list.
    m_reason = new QComboBox;
    m_reason->setObjectName("cbOkerkim");
    m_reason->setEditable(true);
    // No completion and no insertion: a typed reason stays as the user wrote it and does not join
    // the usual sentences.
    m_reason->setCompleter(nullptr);
    m_reason->setInsertPolicy(QComboBox::NoInsert);
    m_reason->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_reason->addItems(reasons);
    // Filling an empty combo box selects its first item. Taking the selection back leaves the
    // reason blank, so that printCollected can insist on a deliberate one.
    m_reason->setCurrentIndex(-1);
    certificate.row("Kiadás oka:", m_reason);
}

void IncomeListForm::addMonthGrid(Panel& panel)
{
    const int ev = m_rules.ev();
    // From 2020 the health and labour market contributions share one column and the social
    // security contribution gets its own; earlier years show the first two separately.
    const bool single = ev >= 2020;
    const auto amount = [this](const QString& name, const QString& caption, auto get) -> Input& {
        return numberField(m_months.column(name, get), amountMask).label(caption).width(10);
    };
    Racs& grid = racs("Racs2", m_months).readOnly().fixedOrder();
    grid.columns(textField(m_months.column("hónap", &IncomeRow::honap), 8).label("Hónap"),
                 amount("nyugdíj", "Nyugdíj+ más\njövedelem", &IncomeRow::nyugdij),
                 amount("bruttó", "Bruttó\njövedelem", &IncomeRow::brutto),
                 amount("adóalap", "Adóalap", &IncomeRow::adoalap), amount("szja", "Szja-előleg", &IncomeRow::szja),
                 amount("nyugjár", "Ny.bizt.járulék", &IncomeRow::nyug));
    if (single) {
        grid.columns(amount("eugyjár", "Eg.bizt.járulék +\nM.piaci járulék",
                            [ev](const IncomeRow& row) { return row.eugyShown(ev); }),
                     amount("tbjár", "T.bizt.járulék", &IncomeRow::tbjar));
    } else {
        grid.columns(amount("eugyjár", "Eg.bizt.járulék", &IncomeRow::eugy),
                     amount("mvjár", "M.piaci járulék", &IncomeRow::allmvjar));
    }
    grid.columns(amount("letiltás", "Letiltás, egyéb\nlevonás", &IncomeRow::letiltas),
                 amount("nettó", "Nettó \njövedelem", [ev](const IncomeRow& row) { return row.netto(ev); }));
    // Rows that are not months, such as the total, stand out in bold.
    grid.boldIf([this](int row) { return !m_months.at(row).isMonth(); }).keepsColumns();
    panel.fill(grid);
}

StoredRows& IncomeListForm::personRows() const
{
    // The two row sets have different types, so one is cast to the common base to give the
    // conditional a single type.
    return ofContractors() ? static_cast<StoredRows&>(m_contractors) : m_employees;
}

// Follows the grid of the chosen group, so printing for everyone means everyone in that group, in
// the order shown.
std::vector<QString> IncomeListForm::listedPersons() const
{
    std::vector<QString> ids;
    if (ofContractors()) {
        for (int row = 0; row < m_contractors.count(); ++row)
            ids.push_back(m_contractors.at(row).alk11);
    } else {
        for (int row = 0; row < m_employees.count(); ++row)
            ids.push_back(m_employees.at(row).zan11);
    }
    return ids;
}

IncomeChoice IncomeListForm::choice() const
{
    // Options count from 1: m_period 2 gives index 1, a certificate of 6 months. The clamp keeps
    // the index within the array whatever the field holds.
    return {.group = static_cast<IncomeGroup>(m_group),
            .kind = static_cast<IncomeKind>(m_kind),
            .from = m_from,
            .to = m_to,
            .certificateMonths = certificatePeriods[std::clamp(m_period, 1, 3) - 1]};
}

void IncomeListForm::groupChanged()
{
    const RefreshLater once(*this);
    // Contractors have no certificate, and the kind cannot be changed while they are shown. It is
    // set back before choice() reads it.
    if (ofContractors())
        m_kind = static_cast<int>(IncomeKind::YearList);
    m_list.choose(choice());
    personRows().refilter();
    persons().takeOverBar();
    if (personRows().count() > 0)
        personRows().moveTo(0);
    else
        m_list.clear();
    showCurrent();
}

void IncomeListForm::choiceChanged()
{
    m_rules.refresh(); // the persons collected anew see today's parameters and titles
    m_list.choose(choice());
    showCurrent();
}

// Does nothing for an empty id or a person already held, so browsing back costs no new reading. To
// get fresh figures the list has to be emptied first, as print does for a single person.
void IncomeListForm::collect(const QString& personId)
{
    if (personId.isEmpty() || m_list.holds(personId))
        return;
    if (ofContractors()) {
        m_list.collect(personId, nullptr);
    } else {
        const std::optional<Zantovar> employee = findEmployee(db(), personId);
        // An employee whose record is not found is still collected, with a null pointer as for
        // contractors.
        m_list.collect(personId, employee ? &*employee : nullptr);
    }
}

void IncomeListForm::showCurrent()
{
    const QString personId = persons().personId();
    collect(personId);
    // Taken only after collect, which may have just added this person's rows.
    const std::vector<IncomeRow>& rows = m_list.rowsOf(personId);
    m_months.setValues(rows);
    // Puts the grid on the total row, so the sum is in view first.
    m_months.seek([](const IncomeRow& row) { return row.honap == totalKey; });
    refresh();
}

bool IncomeListForm::mayPrint() const
{
    if (m_whom == 2)
        return m_list.hasAnyRow();
    const QString personId = persons().personId();
    return !personId.isEmpty() && hasMonthlyTotals(db(), personId, ofContractors());
}

void IncomeListForm::print()
{
    if (!settle())
        return;
    // Everyone is 1. Persons already browsed are held, so collect passes over them and reads only
    // the rest.
    if (m_whom == 1) {
        const std::vector<QString> listed = listedPersons();
        ProgressWindow progress(windowTitle());
        for (std::size_t at = 0; at < listed.size(); ++at) {
            progress.setDone(qint64(at), qint64(listed.size()));
            collect(listed[at]);
        }
    } else {
        // A single person is worked out again from current parameters; without the clear, collect
        // would return at once with the held rows.
        m_rules.refresh();
        m_list.clear();
        collect(persons().personId());
    }
    // The grid is filled again, so that it shows the same figures as the printout.
    showCurrent();
    printCollected();
}

void IncomeListForm::printCollected()
{
    std::vector<QString> printed;
    // Persons without any rows are dropped here, so they get no empty page.
    for (const QString& personId : m_whom == 1 ? listedPersons() : std::vector<QString>{persons().personId()}) {
        if (!m_list.rowsOf(personId).empty())
            printed.push_back(personId);
    }
    const bool certificate = isCertificate() && !ofContractors();
    const QString reason = m_reason->currentText().trimmed();
    // The reason is asked for only when there is somebody to print; otherwise the message about
    // missing data below is the one that applies.
    if (certificate && reason.isEmpty() && !printed.empty())
        return prompter().inform("Kérem a kiadás okát beállítani!");
    if (printed.empty())
        return prompter().inform("Nincsenek listázható adatok!");

    // The yearly list is printed in detail whatever m_detailed holds; only a certificate can be
    // reduced to its summary.
    const bool detail = !certificate || m_detailed;
    ReportData data("szemely", incomePersons(db(), printed, ofContractors()));
    // The month rows hang on their person through azon, the key on both sides.
    data.child("zanjov", m_list.table(printed), "azon", "azon");
    data.set("kiadoka", m_reason->currentText()).set("detail", detail);
    data.set("hónapok", QString::number(choice().certificateMonths));
    m_workspace.printing().run(certificate ? "zankim" : "zanjov", std::move(data), {.summaryOnly = !detail});
}

void IncomeListForm::activated()
{
    // The selected person travels between forms in the workspace's state: taken over here before
    // the months are shown, and handed on in deactivated.
    persons().pickUp(m_workspace.state());
    showCurrent();
}

void IncomeListForm::deactivated()
{
    persons().handOn(m_workspace.state());
}

} // namespace zan::lists
