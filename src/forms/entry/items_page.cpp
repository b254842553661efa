/*
 * Lists one person's payment items of a month in a grid and edits the current one through inputs
 * bound to its columns. The constructor sets up the rows, then the grid columns, then the editor
 * rows below; the checks and handlers of the inputs pass the working copy to the payroll
 * functions, which do the calculating. The performance and overtime percents are variables of the
 * page, worked out again from the row when it moves, when its title or treatment changes and in
 * browsing(). A save goes through checkSave() and then editEnded(), which follows the item to its
 * new month or list.
 */
#include "forms/entry/items_page.h"

#include "core/clock.h"
#include "forms/entry/attendance_sheet.h"
#include "forms/entry/entry_form.h"
#include "forms/master/title_settings.h"
#include "forms/workspace.h"
#include "kit/printing.h"
#include "payroll/entry/attendance.h"
#include "payroll/entry/item_fields.h"
#include "payroll/entry/item_save.h"
#include "payroll/entry/person_payments.h"
#include "payroll/rules/law.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/payment_list.h"
#include "rows/arfolyam.h"
#include "rows/deviza.h"

#include <QKeyEvent>

namespace zan::entry {
namespace {

/// A date from which Enter goes straight to a button, while Tab still reaches the fields after it.
class LastDateInput : public DateInput {
public:
    LastDateInput(Window& window, Binding binding, Button& next) : DateInput(window, std::move(binding)), m_next(next)
    {
    }

    bool keyPressed(QKeyEvent& event) override
    {
        if (isEnterKey(event))
            m_next.focus();
        // Tab gives false here and so keeps its usual way to the next field.
        return isEnterKey(event);
    }

private:
    // Held by reference, so the button must outlive the input.
    Button& m_next;
};

// Compares with the old value of the box, so typing the same number again still counts as
// Unchanged.
Typed typedIn(const Input& box)
{
    return box.value() == box.oldValue() ? Typed::Unchanged : Typed::Changed;
}

Options foreignCurrencies(const Database& db)
{
    // The blank first line lets the user choose no foreign currency. With EUR, HUF and USD stored,
    // the list is blank, EUR, USD.
    Options lines = {{"", ""}};
    for (const Deviza& currency : db.from<Deviza>().orderBy(&Deviza::devizanem).all()) {
        if (currency.devizanem != "HUF")
            lines.push_back({currency.devizanem, currency.devizanem + ' ' + currency.devizanev});
    }
    return lines;
}

} // namespace

ItemsPage::ItemsPage(EntryForm& form, Panel& panel)
    : EntryPage(form, panel),
      m_items(form.rows<Zanber>([this] { return listedItems(); })),
      m_grid(form.racs("items", m_items))
{
    m_items.pinWhileEditing(); // Only the current item goes through the checks of the save.
    // A new row gets its person, month and kind from the state of the form at the moment it is
    // added, not from when the page was built.
    m_items.onNew([this](Zanber& added) {
        prepareItem(entry(), added, m_form.listsMonthlyItems(), m_form.context().clock.today());
    });
    m_items.onMove([this] { resetPercents(); });

    makeColumns();
    panel.fill(m_grid.fixedOrder());
    makeTitleRows();
    makeTimeRows();
    makeCurrencyRow();
}

// The rows hold this as a function, so person, month and kind are read each time the query is
// made. ber18 separates the two lists: true for monthly items, false for occasional ones.
Query<Zanber> ItemsPage::listedItems() const
{
    return m_form.db()
        .from<Zanber>()
        .where(&Zanber::ber11, entry().personId())
        .where(&Zanber::ber12, entry().month().text())
        .where(&Zanber::ber18, m_form.listsMonthlyItems())
        .orderBy(&Zanber::ber13);
}

bool ItemsPage::isOpen() const
{
    return !isLocked(entry(), m_items.row());
}

// Hands out the test and not its present answer, because the inputs are built once while the row
// under them changes.
Condition ItemsPage::ifOpen() const
{
    return [this] { return isOpen(); };
}

Condition ItemsPage::ifEmployee() const
{
    return [this] { return m_form.listsEmployees(); };
}

// Both percents are read from the item, so callers that change the item must do that first and
// call this afterwards.
void ItemsPage::resetPercents()
{
    m_performance = performancePercent(entry(), m_items.row());
    m_overtime = overtimePercent(entry(), m_items.row());
}

Input& ItemsPage::numberBox(Binding binding, const QString& name, const QString& mask)
{
    // The switch is read while the box is made, so a later change of it does not alter boxes that
    // exist already.
    const bool likeCalculator = entry().rules.switches().korvet;
    return (likeCalculator ? m_form.txtnumber(binding, mask) : m_form.numberField(binding, mask)).named(name).gated();
}

// The columns of the grid are all made through here, so a changed value in a locked item is taken
// back with a notice. That guard matters most for ber13 and ber14, which stay enabled on a locked
// item.
Input& ItemsPage::cell(Input& input, const QString& heading)
{
    m_grid.addColumn(input);
    return undoingIfClosed(input.label(heading), [this] { return !isOpen(); });
}

void ItemsPage::makeColumns()
{
    // Both conditions hold only for occasional items; the second one also wants the item to be
    // open.
    const auto occasional = [this] { return !m_items->ber18; };
    const auto openOccasional = [this] { return !m_items->ber18 && isOpen(); };

    cell(m_form.field(&Zanber::ber13).mask("99/999999/99").wide(), "Munkaszám");
    // The amount is judged only on an open item; on a locked one this check passes whatever the
    // box holds.
    cell(numberBox(&Zanber::ber14, "ber14", "99 999 999"), "Bruttó kifizetés")
        .check([this] { return isOpen() ? checkAmount(entry(), item()) : Verdict(); }, Told::Warning)
        .onChange([this] { amountChanged(entry(), item()); });
    cell(m_form.field(&Zanber::ber23), "Rendszeres?").enabledIf(ifOpen()).onChange([this] {
        using namespace std::chrono_literals;
        // Only occasional items give a notice. For a monthly item neither branch applies,
        // whichever way the box was changed.
        if (!m_items->ber18 && m_items->ber23)
            m_form.prompter().notice("Ez a tétel a következő hónap számfejtéséhez átmásolódik !", 2s);
        else if (!m_items->ber18)
            m_form.prompter().notice("Rendszeres jelzés törölve !", 1s);
    });
    // The limit itself is included: the column is made when the month of the entry is that month
    // or an earlier one.
    if (entry().month() <= law::flatRatePaymentsUntil)
        cell(m_form.field(&Zanber::ber21), "Kis össz.?").readOnly();
    cell(m_form.field(&Zanber::ber30), "Költség%")
        .enabledIf([this] { return m_items->ber19 == TaxAllowance::IndependentActivity; })
        .check([this] { return isOpen() ? checkCostRatio(item()) : Verdict(); }, Told::Warning)
        .onChange([this] { recomputeTax(entry(), item()); });

    Input& rate = cell(m_form.numberField(&Zanber::ber28, "99.9%"), "Adókulcs").enabledIf(openOccasional);
    // The suggestion comes on entering and the tax follows on leaving, but only if the rate
    // differs from its old value, so passing through an unchanged rate leaves the tax alone.
    rate.onEnter([this] { suggestRate(entry(), item()); }).onLeave([this, &rate] {
        if (rate.value() != rate.oldValue())
            recomputeTax(entry(), item());
    });
    // Enabled on a locked item too, unlike its neighbours; a change there is taken back by the
    // guard set in cell().
    cell(m_form.field(&Zanber::ber20), "SZJA előleg").enabledIf(occasional);
    cell(m_form.field(&Zanber::ber25), "Átut.").enabledIf(openOccasional);
    cell(m_form.field(&Zanber::ber24), "Automatikus?").readOnly();
    cell(m_form.field(&Zanber::ber10).mask("99"), "Feladási hó").readOnly();
}

void ItemsPage::makeTitleRows()
{
    // An item with ber24 set keeps its title and treatment even while it is open, since both
    // combos use this condition.
    const auto changeable = [this] { return !m_items->ber24 && isOpen(); };

    Combo& title = m_form.szojog(&Zanber::ber27);
    // What is offered depends on the current item, so the same list can narrow differently from
    // one row to the next.
    title.narrow(
        [this](const Option& line) { return offersTitle(entry(), m_items.row(), line.value.number().toInt()); });
    // The title is applied to the item first, because the percents are then worked out from the
    // changed item.
    title.named("cboBer27").label("A kifizetés jogcíme:").width(38).enabledIf(changeable).onChange([this] {
        titleChosen(entry(), item());
        resetPercents();
    });
    Button& settings = m_form.button("cmdJogcím", "...", [this] { openTitleSettings(); }).small();
    settings.tip("Jogcím beállítások").status("Jogcím beállítások ablak megnyitása a beállított jogcímmel");
    // The settings window opens on the title of the item, so there must be one.
    settings.enabledIf([this] { return m_items->ber27 > noTitle; });
    Input& quality =
        m_form.field(&Zanber::ber38).named("txtBer38").label("Alkalmazás minősége kód:").mask("999").ltrim();
    quality.enabledIf(ifOpen()).visibleIf([this] { return m_form.listsEmployees() && !m_form.listsMonthlyItems(); });
    panel().row(title, settings, quality);

    // Decides which of two inputs is seen: the exemption basis for a simplified entry whose
    // database has ber49, the treatment combo in every other case. They use the condition and its
    // opposite, so they are never visible together.
    const auto hasBasis = [this] { return isSimplified(entry()) && m_form.db().has(&Zanber::ber49); };
    Combo& treatment = m_form.szotar(&Zanber::ber19);
    treatment.narrow(
        [this](const Option& line) { return offersTreatment(entry(), m_items.row(), line.value.number().toInt()); });
    treatment.named("cboBer19")
        .label("Adókedvezménye:")
        .width(38)
        .enabledIf(changeable)
        .visibleIf(std::not_fn(hasBasis));
    // Where the entry and the title leave no choice of treatment, the combo is not admitted, and
    // the attempt itself sets ber19 to None.
    treatment.admitIf([this] {
        const bool fixed = hasFixedTreatment(entry(), m_items.row());
        if (fixed)
            item().ber19 = TaxAllowance::None;
        return !fixed;
    });
    treatment.onChange([this] {
        treatmentChosen(entry(), item());
        resetPercents();
    });
    // The option shown is worked out by exemptionBasis() and need not be the stored ber49; only a
    // choice by the user writes ber49.
    const Binding basis = m_items.computed(
        "optBer49", [this](const Zanber& shown) { return exemptionBasis(entry(), shown); },
        [](Zanber& edited, int chosen) { edited.ber49 = chosen; });
    panel().row(treatment);
    panel().row(m_form.options(basis, {"Min.bér", "Gar.bérmin."})
                    .label("Mentesítés alapja:")
                    .visibleIf(hasBasis)
                    .enabledIf(ifOpen()));
}

Input& ItemsPage::makePeriodEnd()
{
    // Enter leads from here straight to cmdAdd, past the fields that follow in the row.
    Input& end = m_form.make<LastDateInput>(m_items.column(&Zanber::ber44), m_form.picbtns().cmdAdd);
    end.named("txtBer44").label("-").tip("Munkavégzés vége").onEnter([this] { periodEndEntered(item()); });
    return end.check([this] { return periodEndLeft(entry(), item()); });
}

void ItemsPage::makeTimeRows()
{
    Input& days = numberBox(&Zanber::ber29, "txtBer29", "999").enabledIf(ifOpen());
    days.label([this] { return m_form.listsEmployees() ? "Munkanapok:" : "Naptári napok:"; });
    // The check is told whether the days were typed or merely passed, and gets the performance
    // percent because the two boxes belong together.
    days.check([this, &days] { return ber29valid(entry(), item(), m_performance, typedIn(days)); }, Told::Warning);
    Input& performance = numberBox(variable("txtTelnap", m_performance), "txtTelnap", "999%").label("Teljesítmény:");
    performance.onLeave([this, &performance] { telnapvalid(entry(), item(), m_performance, typedIn(performance)); });
    Button& attendance = m_form.button("cmdÓra", "Munkaórák:", [this] { showAttendance(); }).small();
    attendance.tip("Jelenléti ív megjelenítése, rögzítése").visibleIf(ifEmployee());
    Input& hours = numberBox(&Zanber::ber31, "txtMora", "999.99").label("");
    Input& overtime = numberBox(variable("txtTulpot", m_overtime), "txtTulpot", "999%").label("Mértéke:");
    // Hours and overtime share one check. The pointer is captured by value, so each check keeps
    // its own box while the loop variable moves on.
    for (Input* box : {&hours, &overtime})
        box->check([this, box] { return moravalid(entry(), item(), m_overtime, typedIn(*box)); }, Told::Warning);
    for (Input* input : {&performance, &hours, &overtime})
        input->visibleIf(ifEmployee()).enabledIf(ifOpen());

    Input& start = m_form.field(&Zanber::ber43).named("txtBer43").label("Munkavégzés:").tip("Munkavégzés kezdete");
    start.check([this] { return periodStartLeft(entry(), item()); });
    Input& end = makePeriodEnd();
    // Employees see performance, hours and overtime in this row, other persons the start and end
    // of the work. The conditions are opposites, so the two sets never show together; the days
    // stay visible for both.
    for (Input* input : {&start, &end})
        input->visibleIf(std::not_fn(ifEmployee())).enabledIf(ifOpen());
    panel().row(days, performance, attendance, hours, overtime, start, end);

    Input& invoiced = m_form.checkBox(&Zanber::ber47, "Számlás").named("chkBer47").tip("Számlás kifizetés?");
    Input& midMonth = m_form.checkBox(&Zanber::ber48, "Hóközi").named("chkBer48").tip("Hóközi kifizetés?");
    for (Input* input : {&invoiced, &midMonth})
        input->visibleIf([this] { return !m_form.listsMonthlyItems(); }).enabledIf(ifOpen());
    // These two show m_monthTotal, which only browsing() refreshes, so they keep their earlier
    // sums while an item is being edited.
    panel().row(m_form.numberField(variable("txtHavinap", m_monthTotal.days), "999").label("Havi napok:").readOnly(),
                m_form.numberField(variable("txtHaviora", m_monthTotal.hours), "999.99").label("Havi órák:").readOnly(),
                invoiced, midMonth);
}

void ItemsPage::makeCurrencyRow()
{
    const Database& db = m_form.db();
    // The row is tested first, since takesCurrency() needs one to look at.
    const auto shown = [this] { return m_items.hasRow() && takesCurrency(entry(), m_items.row()); };
    // Collected in a vector because the currency combo and the exchange rate join only if their
    // tables exist in the database.
    std::vector<Item> row;
    if (db.has<Deviza>()) {
        Combo& currency = m_form.combo(&Zanber::ber32, [&db] { return foreignCurrencies(db); });
        // Read again at each entry, so currencies recorded in the meantime can be chosen.
        currency.named("cboDeviza").label("Devizában:").width(14).onEnter([&currency] { currency.reload(); });
        row.emplace_back(currency.visibleIf(shown).enabledIf(ifOpen()));
    }
    Input& hourly = m_form.numberField(&Zanber::ber33, "999.99").named("txtBer33").label("Órabér:");
    hourly.onLeave([this, &hourly] { currencyRateLeft(entry(), item(), m_overtime, typedIn(hourly)); });
    row.emplace_back(hourly.visibleIf(shown).enabledIf(ifOpen()));

    // Merely leaving it sets the amount, so Tab and Enter pass it by.
    Input& amount = m_form.numberField(&Zanber::ber34, "99999.99").skippedByTab();
    amount.named("txtBer34").label("Összeg:").visibleIf(shown);
    // A sum can be typed only without an hourly rate: with ber33 at 12.50 the box is disabled, at
    // 0 it is enabled if the item is open.
    amount.enabledIf([this] { return m_items->ber33.isZero() && isOpen(); }).onLeave([this, &amount] {
        currencyAmountLeft(entry(), item(), typedIn(amount));
    });
    row.emplace_back(amount);

    if (db.has<Arfolyam>()) {
        const Binding rate = computed("txtArfo", [this] { return exchangeRate(entry(), m_items.row()); });
        row.emplace_back(m_form.numberField(rate, "9,999.9999 Ft").label("Árfolyam:").visibleIf(shown));
        Button& rates = m_form.button("cmdArfo", "...", [this] { m_form.workspace().openForm("arfolyam"); }).small();
        row.emplace_back(rates.tip("Árfolyam rögzítése").status("Árfolyam rögzítése, módosítása").visibleIf(shown));
    }
    panel().addRow(row);
}

// Runs outside edit mode only, so percents typed during an edit are not overwritten halfway. The
// totals come from the listed rows, hence from the monthly or the occasional items and not from
// both together.
void ItemsPage::browsing()
{
    resetPercents();
    m_monthTotal = workedTime(entry().rules, m_items.all());
}

// A posting month of 0 means the item is not posted yet and may be edited. A posted item may be
// edited while its month is open: with 5 in ber10 the answer depends on whether month 5 is closed.
bool ItemsPage::mayEdit() const
{
    const int posted = monthNumber(m_items->ber10);
    return m_items.hasRow() && (posted == 0 || !entry().rules.calendar().isClosed(posted));
}

void ItemsPage::add()
{
    m_form.turnToItems();
    // New items belong to the posting month. With ho at 3 and felho at 4 the form goes over to
    // month 4 before anything is added.
    if (const WorkMonths& months = m_form.months(); months.ho != months.felho)
        m_form.chooseMonth(months.felho);
    // Tested only after the change of month, because the person may be missing from the list of
    // the month just chosen.
    if (!m_form.hasPerson())
        return m_form.prompter().inform("A dolgozó a feladási hónapban nem szerepel a listán!");
    m_form.enterEditMode(true);
    m_items.append();
    focusEditing();
}

void ItemsPage::remove()
{
    if (!m_form.confirmRemove())
        return;
    m_items.setDeleted(true);
    // The row has to be marked as deleted before the count. Removing the only occasional item then
    // gives 0 and clears the totals, while with another one left they stay. All this comes before
    // the store below.
    if (!m_form.listsMonthlyItems() && m_items.liveCount() == 0)
        clearOccasionalTotals(entry());
    m_form.storeOrDiscard();
}

void ItemsPage::print()
{
    PersonPayments list = listPayments(entry(), m_items.row());
    // Only the rows are moved out of the list; its subject, tb_alap and layout are still read
    // further down.
    ReportData data(list.tableName, std::move(list.rows));
    data.set("listacim", list.subject + " egyéni jegyzéke").set("mBer27", list.subject).set("szűrés", "");
    data.set("lcKik", "1").set("felho", false).set("ho", entry().month().text()).set("tb_alap", list.tb_alap);
    data.set("lMagnyug", m_form.db().has(&Zanber::ber35));
    m_form.workspace().printing().run(list.layout, data);
}

void ItemsPage::moveItem()
{
    offerMove(entry(), item());
    // The move may have been declined, so the list is switched only if the item is now of the
    // other kind. Otherwise it would vanish from the rows on show.
    if (m_items->ber18 != m_form.listsMonthlyItems())
        m_form.listItems(m_items->ber18);
}

Verdict ItemsPage::checkSave(FollowUp& followUp)
{
    // A pointer and not a copy, so that editEnded() also sees what the answers to the questions of
    // the save change in the item afterwards.
    m_saved = &item();
    return checkItem(entry(), item(), followUp);
}

/// The answers of the save may have sent the item to another month or among the occasional ones.
void ItemsPage::editEnded(bool saved)
{
    if (!saved)
        return;
    // Copied out before the month or the list changes, since either may replace the rows and the
    // working copy with them. Relies on checkSave() having set the pointer, and clears it for the
    // next save.
    const Zanber stored = *std::exchange(m_saved, nullptr);
    if (monthNumber(stored.ber12) != m_form.months().ho)
        m_form.followMonth(monthNumber(stored.ber12));
    if (stored.ber18 != m_form.listsMonthlyItems())
        m_form.listItems(stored.ber18);
    // Changing the month or the list can lose the position, so the item is found again by its
    // record number.
    m_items.seek([&](const Zanber& listed) { return listed.recno == stored.recno; });
}

void ItemsPage::openTitleSettings()
{
    master::openTitleSettings(m_form.workspace(), m_items->ber27, entry().rules.titles().name(m_items->ber27));
}

void ItemsPage::showAttendance()
{
    if (const Verdict refusal = prepareAttendance(entry(), m_items.row(), m_form.context().clock.today()))
        return m_form.tell(*refusal);
    AttendanceSheet(m_form.context(), entry()).exec();
    // The attended days and hours go into the item only while it is being edited and open.
    // Otherwise the sheet can be shown, but the item keeps its own figures.
    if (m_form.isEditing() && isOpen()) {
        const WorkedTime attended = attendedTime(entry());
        item().ber29 = attended.days;
        item().ber31 = attended.hours;
    }
}

} // namespace zan::entry
