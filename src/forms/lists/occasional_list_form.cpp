/*
 * Lets the user choose a month, payees, payment title, currency and layout, then settles, totals
 * and prints the matching payments. The fields write into m_choice and a few separate members, and
 * choice() turns these into the selection that the payroll functions receive. print() drives the
 * run: it may switch the month kind, settles and totals under a progress window, shows the sums
 * and hands the rows to printRows(). That method takes the cash summary from m_totals, so
 * showTotals() has to run before it.
 */
#include "forms/lists/occasional_list_form.h"

#include "forms/month_spinners.h"
#include "forms/workspace.h"
#include "kit/printing.h"
#include "kit/progress_window.h"
#include "payroll/lists/document_registry.h"
#include "payroll/lists/regular_items.h"
#include "payroll/rules/kinds.h"
#include "payroll/rules/law.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"

namespace zan::lists {

OccasionalListForm::OccasionalListForm(Workspace& workspace)
    : Window(workspace.windowContext(), "zanber2", "Megbízások, eseti kifizetések havi jegyzéke"),
      m_workspace(workspace)
{
    // Set before addFilters() ties the fields to m_choice, so the form opens on the workspace's
    // month and today's date.
    m_choice.month = workspace.ho();
    m_choice.workDay = workspace.clock().today();

    auto [choices, totals, cash] = body().split(1, 0, 0);
    addFilters(choices.group("Szűrés"));
    addOutput(choices.group("Nyomtatás").grow());
    addTotals(totals.group("Összesítések:").grow());
    cash.group("Készpénz címletezés:").fill(m_cimletek.list());
    setPreferredSize(1040, 500);
    body().buttons(button("print", "Nyomtatás indítása", [this] { print(); }),
                   button("exit", "Kilépés", [this] { dismiss(); }));
}

void OccasionalListForm::addFilters(Panel& panel)
{
    panel.row(subjectMonthSpinner(*this, m_workspace, m_choice.month).label("Hónap:"),
              options(variable("optHo", m_monthKind), {"számfejtési", "feladási"}).onChange([this] {
                  m_choice.findsByPostingMonth = m_monthKind == PostingMonth;
              }));
    panel.row(options(variable("optKik", m_group), payeeGroupCaptions()));
    // In company years after this limit the switch is not built, and m_choice.smallAmounts keeps
    // its initial value.
    if (m_workspace.company().ev() <= law::flatRatePaymentsUntil.year()) {
        panel.row(igenem(variable("chkKis", m_choice.smallAmounts))
                      .captions("csak", "nélkül")
                      .label("Kis összegű kifizetések")
                      .onChange([this] {
                          // titleLines() gives a different list for each state of the switch. The
                          // old title is dropped first, as it could be missing from the reloaded
                          // list.
                          m_choice.title = noTitle;
                          m_titles->reload();
                      }));
    }
    panel.section().row(igenem(variable("chkBer27", m_filtersTitle))
                            .captions("Szűrve", "Mindenki")
                            .label("A kifizetés jogcíme szerint:"));
    m_titles = &combo(variable("cboBer27", m_choice.title), [this] { return titleLines(); });
    panel.row(m_titles->wide().enabledIf([this] { return m_filtersTitle; }));

    Panel& narrowing = panel.section();
    if (offersCurrencyFilter(m_workspace.db())) {
        narrowing.row(
            combo(variable("cboDeviza", m_choice.currency), [this] { return currencyLines(); }).label("Devizaszűrő:"));
    }
    // The field holds today's date even while hidden, so choice() has to clear the day when it is
    // not asked for.
    narrowing.row(dateField(variable("txtDatum", m_choice.workDay)).label("Munkavégzés napja:").visibleIf([this] {
        return asksForWorkDay();
    }));
}

void OccasionalListForm::addOutput(Panel& panel)
{
    panel.row(options(variable("optMenu", m_listKind), {"Soros jegyzék", "Egyéni jegyzék"}));
    panel.row(checkBox(variable("chkPreview", m_preview), "Nyomtatási kép:"));
}

void OccasionalListForm::addTotals(Panel& panel)
{
    const auto lines = [this] { return occasionalTotalLines(m_workspace.company().ev(), m_choice.smallAmounts); };
    std::size_t at = 0;
    for (const OccasionalTotalLine& line : lines()) {
        const auto amount = [this, total = line.amount] { return round(m_totals.*total); };
        // The row is built once, but its label looks the caption up again by index, so it follows
        // the small-amounts switch. Both variants of the line list must therefore have an entry at
        // this index. Rounding affects the displayed figure, while m_totals keeps the exact one.
        panel.row(numberField(computed(line.name, amount), "99,999,999,999").label([lines, at] {
            return lines()[at].caption.trimmed();
        }));
        ++at;
    }
}

Options OccasionalListForm::titleLines() const
{
    const Titles titles(m_workspace.db());
    Options lines;
    for (const Berjogcm& title : titles.all()) {
        // The noTitle line stays in both states. With the switch on, a SmallAmount title passes
        // (true == true) and an ordinary one fails (false == true); with it off the results swap.
        if (title.jog10 == noTitle || (title.jog13 == TaxType::SmallAmount) == m_choice.smallAmounts)
            lines.push_back({title.jog10, title.jog11});
    }
    return lines;
}

Options OccasionalListForm::currencyLines() const
{
    // The blank first line means no currency filter; printRows() tests for this empty code.
    Options lines{{QString(), QString()}};
    for (const QString& code : foreignCurrencies(m_workspace.db()))
        lines.push_back({code, code});
    return lines;
}

bool OccasionalListForm::asksForWorkDay() const
{
    // No chosen line counts as no. The kind is read from the title's text, not its code, so
    // rewording a title can change the answer.
    const Option* title = m_titles->chosenLine();
    return static_cast<PayeeGroup>(m_group) == PayeeGroup::Contractors && title
           && titleKindsOf(title->text).has(SpecialTitle::SimplifiedEmployment);
}

OccasionalChoice OccasionalListForm::choice() const
{
    // Works on a copy, so a title or day left out here is still in its field when the user
    // switches it back on.
    OccasionalChoice chosen = m_choice;
    chosen.group = static_cast<PayeeGroup>(m_group);
    chosen.individual = m_listKind == IndividualList;
    if (!m_filtersTitle)
        chosen.title = noTitle;
    if (!asksForWorkDay())
        chosen.workDay = {};
    return chosen;
}

void OccasionalListForm::print()
{
    offerPostingMonth();
    const OccasionalChoice chosen = choice();
    const Rulebook rules(m_workspace.company());
    // Done before settling and collecting, so both work on the tables as this step leaves them.
    if (m_monthKind == PayrollMonth)
        rollRegularItemsForward(rules.db(), chosen.month);

    std::optional<OccasionalTotals> totals;
    DataTable rows;
    {
        // The inner block closes the progress window before any message or printing. Without
        // totals no rows are collected, so the form shows zero sums and the no-data message.
        ProgressWindow progress(windowTitle());
        totals = settleAndTotal(rules, chosen, prompter(), progress);
        if (totals)
            rows = occasionalRows(rules, chosen);
    }
    showTotals(totals.value_or(OccasionalTotals()));
    if (rows.rows.empty())
        prompter().inform("Nincsenek listázható adatok !\n" + conditionText(rules, chosen));
    else
        printRows(rules, chosen, std::move(rows));
    m_workspace.printing().setPdfNaming(PdfNaming::Ask);
}

void OccasionalListForm::offerPostingMonth()
{
    // Accepting changes m_monthKind before print() tests it, so the regular items are not rolled
    // forward and printRows() treats the list as a posting one.
    if (m_monthKind == PayrollMonth && m_workspace.db().table("feladas") && m_workspace.printing().isPdfPrinter()
        && prompter().confirm("PDF-be nyomtatás lehet, hogy a feladáshoz kell?"))
        m_monthKind = PostingMonth;
}

void OccasionalListForm::showTotals(const OccasionalTotals& totals)
{
    m_totals = totals;
    m_cimletek.show(totals.cash);
    refresh();
}

void OccasionalListForm::printRows(const Rulebook& rules, const OccasionalChoice& chosen, DataTable rows)
{
    const OccasionalHeadings headings = headingsOf(rules, chosen);
    const bool felho = m_monthKind == PostingMonth;
    const auto run = [&](const QString& layout, ReportData data) {
        data.set("listacim", headings.listacim).set("szűrés", headings.szures).set("csoport", headings.csoport);
        data.set("mBer27", headings.mBer27).set("lcKik", QString::number(m_group));
        data.set("felho", felho).set("ho", monthText(chosen.month));
        return m_workspace.printing().run(layout, std::move(data),
                                          {.preview = m_preview,
                                           .naming = PdfNaming::WithDocumentPart,
                                           .documentPart = QString::number(rules.ev()) + monthText(chosen.month)});
    };

    const QString table = chosen.smallAmounts ? "zanber3" : "zanber2";
    // The individual list adds "e" to the layout name alone: a small-amounts run uses layout
    // "zanber3e" with table "zanber3".
    const PrintResult printed = run(chosen.individual ? table + "e" : table, {table, std::move(rows)});
    if (felho && !chosen.smallAmounts)
        registerDocument(rules.db(), prompter(), rules.month(chosen.month), headings.listacim, printed.pdfFile);
    // The cash summary accompanies the row list, and is left out when a currency is chosen.
    if (!chosen.individual && chosen.currency.isEmpty())
        run("cimletossz", {"egyber", cashSummary(m_totals, rules.ev(), chosen.smallAmounts)});
}

} // namespace zan::lists
