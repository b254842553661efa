/*
 * Keeps the currencies and their dated exchange rates in forints, in two data forms that need the
 * same two tables. The rate form puts an entry sheet and a read-only list over one set of rows,
 * and its button opens the currency form beside it. Both forms read the currencies through one
 * query, so they list them in the same order, and both print by handing their rows to the report
 * layout.
 */
#include "forms/master/currency_forms.h"

#include "kit/printing.h"

#include <QMdiArea>

namespace zan::master {
namespace {

// Compared as text: the sheet does not offer this currency, and rates that carry it can be neither
// edited nor deleted.
const QString forint = "HUF";

Query<Deviza> currenciesOf(const Database& db)
{
    return db.from<Deviza>().orderBy(&Deviza::devizanem);
}

// Climbs from the widget through its parents and tiles the windows of each QMdiArea met on the
// way. A form that stands outside such an area is left as it is.
void tileWindowsAround(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (auto* area = qobject_cast<QMdiArea*>(widget))
            area->tileSubWindows();
    }
}

} // namespace

bool ExchangeRateForm::mayOpen(Workspace& workspace)
{
    const bool ready = workspace.db().has<Deviza>() && workspace.db().has<Arfolyam>();
    if (!ready)
        workspace.prompter().warn(
            "A devizás kifizetések tábláit az Adatbázis szerviz hozza létre; kérem, futtassa le.");
    return ready;
}

ExchangeRateForm::ExchangeRateForm(Workspace& workspace)
    : DataForm(workspace.windowContext(), workspace.db(), "arfolyam", "Deviza árfolyamváltozások"),
      m_workspace(workspace),
      m_rates(rows<Arfolyam>(
          [this] { return db().from<Arfolyam>().orderBy(&Arfolyam::devizanem).orderBy(&Arfolyam::arfo_datum); }))
{
    setPreferredSize(720, 420);
    Pages& pages = body().pages();
    addSheet(pages.add("Űrlap"));
    pages.add("Tallózás")
        .fill(racs("rates", m_rates)
                  .columns(field(&Arfolyam::devizanem), field(&Arfolyam::arfo_datum), field(&Arfolyam::arfolyam))
                  .readOnly());
    pages.setCurrent(1);
    // Has work only when a condition narrows the rates, and would disturb a row being edited.
    picbtns().cmdAll.enabledIf([this] { return !isEditing() && !m_rates.condition().isEmpty(); });
}

void ExchangeRateForm::addSheet(Panel& page)
{
    m_currency = &combo(&Arfolyam::devizanem, [this] {
        Options lines;
        for (const Deviza& currency : currenciesOf(db()).all())
            lines.push_back({currency.devizanem, currency.devizanem + "  " + currency.devizanev});
        return lines;
    });
    // Tests the option's value, since the label also holds the currency's name and would not equal
    // the bare code.
    m_currency->narrow([](const Option& line) { return line.value.text() != forint; }).named("cboDeviza");
    // Currencies may have been added in the other form since the list was filled, so it is read
    // again on each entry.
    m_currency->onEnter([this] { m_currency->reload(); });

    Button& currencies = button("cmdeviza", {}, [this] {
        m_workspace.openForm("deviza");
        tileWindowsAround(this);
    });
    currencies.icon("view-form-table").small().tip("Devizanemek karbantartása").status("Devizanemek karbantartása");
    page.row(m_currency, currencies.enabledIf([this] { return !m_workspace.isOpen("deviza"); }));
    page.row(field(&Arfolyam::arfo_datum).named("txtDatum"));
    page.row(field(&Arfolyam::arfolyam).named("txtArfolyam").width(14), "Ft");
}

bool ExchangeRateForm::mayEdit() const
{
    // hasRow() has to come first: with no rates there is no current row whose currency could be
    // read.
    return m_rates.hasRow() && m_rates->devizanem != forint;
}

void ExchangeRateForm::print()
{
    m_workspace.printing().run("arfolyam", {"arfolyam", m_rates.all()});
}

CurrencyForm::CurrencyForm(Workspace& workspace)
    : DataForm(workspace.windowContext(), workspace.db(), "deviza", "Devizanemek"),
      m_workspace(workspace),
      m_currencies(rows<Deviza>([this] { return currenciesOf(db()); }))
{
    setHelpTopic("arfolyam");
    setPreferredSize(720, 320);
    body().fill(racs("currencies", m_currencies)
                    .columns(field(&Deviza::devizanem).mask("!!!"),
                             field(&Deviza::devizanev).label("Deviza megnevezése"),
                             field(&Deviza::devizajel).label("Devizajel")));
}

void CurrencyForm::print()
{
    m_workspace.printing().run("deviza", {"deviza", m_currencies.all()});
}

} // namespace zan::master
