/*
 * Shows the obligation sums in a grid, one row for each month, and ties the current row to the
 * posting month of the form: moving in the grid sets felho, entering the page seeks the row of
 * felho, and leaving it chooses the subject month again. The column headings are functions over
 * m_captions, which browsing() fetches for the current month. Amounts can be typed, or collected
 * from the vouchers recorded in a window of their own.
 */
#include "forms/entry/obligations_page.h"

#include "forms/entry/entry_form.h"
#include "forms/entry/vouchers_window.h"
#include "payroll/entry/obligations.h"
#include "payroll/rules/law.h"
#include "payroll/rules/month_names.h"

namespace zan::entry {
namespace {

struct AmountColumn {
    Number Bernap::*amount;
    const char* status;
};

// The position of a column here is also the index of its caption in m_captions, so the order must
// match what obligationCaptions() returns.
constexpr AmountColumn amountColumns[] = {
    {&Bernap::ho_04, "Cégautó SZJA havi összege EHO és munkaadói járulék kötelezettséggel"},
    {&Bernap::ho_05, "TB-köteles természetbeni juttatás havi összege"},
    {&Bernap::ho_06, "EHO-köteles természetbeni juttatás havi összege"},
    {&Bernap::ho_07, "Cégautó SZJA havi összege csak EHO kötelezettséggel"},
    {&Bernap::ho_08, "10% EHO kötelezettség"},
    {&Bernap::ho_09, "Társasházi kifizetés utáni 15% szja"},
};

/// A long heading breaks at the blank nearest to its middle.
QString inTwoLines(QString heading)
{
    constexpr int longestLine = 20;
    const qsizetype middle = heading.size() / 2;
    const qsizetype before = heading.lastIndexOf(' ', middle);
    const qsizetype after = heading.indexOf(' ', middle);
    // With 30 characters the middle is 15; blanks at 12 and 17 are 3 and 2 away, so the break
    // comes at 17. On a tie the later blank wins. Without any blank the result is -1 and the
    // heading stays as it is, as do headings of up to 20 characters.
    const qsizetype blank = after < 0 || (before >= 0 && middle - before < after - middle) ? before : after;
    return heading.size() > longestLine && blank >= 0 ? heading.replace(blank, 1, '\n') : heading;
}

} // namespace

ObligationsPage::ObligationsPage(EntryForm& form, Panel& panel)
    : EntryPage(form, panel),
      m_months(form.rows<Bernap>([&form] { return form.db().from<Bernap>().orderBy(&Bernap::honap); })),
      m_grid(form.racs("obligations", m_months)),
      m_hasColumns(form.db().has(&Bernap::ho_04) && form.db().has(&Bernap::ho_05) && form.db().has(&Bernap::ho_06))
{
    // Without the columns the page is just this message, and mayEdit() refuses editing by the same
    // flag.
    if (!m_hasColumns) {
        panel.fill(form.label("A táblázat mezőhiány miatt nem látható, Adatbázis szervíz funkcióval a hiányzó mezők "
                              "létrejöhetnek.")
                       .wrapped());
        return;
    }
    const QString heading = obligationsHeading(entry().rules.employer());
    Input& month = form.field(&Bernap::honap).label("Hónap").readOnly();
    m_grid.fixedOrder().status(heading).addColumn(month);
    m_grid.onRowChange([this] {
        WorkMonths& months = m_form.months();
        // The posting month never goes below the lowest one allowed: on the row of month 2 with 4
        // as the lowest, felho becomes 4.
        months.felho = std::max(monthNumber(m_months->honap), months.lowestPosting());
    });
    addAmountColumns();

    std::vector<Item> top = {form.label(heading).named("lblEgyebkot").bold(), gap};
    if (form.db().has<Beregyeb>()) {
        month.tip("Dupla Kattintás:\negyéb kötelezettségek bizonylati adatai");
        m_grid.onHeadingDoubleClick(month, [this] { showVouchers(); });
        top.emplace_back(form.button("cmdVouchers", "Bizonylatok...", [this] { showVouchers(); }));
    }
    panel.addRow(top).fill(m_grid);
}

void ObligationsPage::addAmountColumns()
{
    for (int index = 0; const auto& [amount, status] : amountColumns) {
        const bool carTax =
            entry().month() <= law::companyCarTaxUntil && (amount == &Bernap::ho_04 || amount == &Bernap::ho_07);
        Input& input = m_form.numberField(amount, carTax ? "99,999" : "9,999,999").status(status);
        // The index is captured by value, as it goes on counting. Until browsing() has filled the
        // captions, value() gives an empty heading instead of failing.
        m_grid.addColumn(input.label([this, index] { return inTwoLines(m_captions.value(index)); }));
        undoingIfClosed(input, [this] { return m_months->hozar; });
        if (amount == &Bernap::ho_04 || amount == &Bernap::ho_05) {
            input.onLeave([this] {
                if (const Verdict failure = deriveSocialTax(entry().rules, m_months.edit()))
                    m_form.tell(*failure, Told::Stop);
            });
        }
        ++index;
    }
}

void ObligationsPage::browsing()
{
    m_captions = obligationCaptions(entry().rules, monthNumber(m_months->honap));
}

void ObligationsPage::showPostingMonth()
{
    m_months.seek(&Bernap::honap, monthText(m_form.months().felho));
}

void ObligationsPage::left()
{
    // Moving through the rows has changed felho, so the choice is made anew from the subject
    // month.
    m_form.months().choose(m_form.months().ho);
}

/// The page has no rows to add.
void ObligationsPage::add()
{
    // The items page must be in front first, or the form would send the request back to this page.
    m_form.turnToItems();
    m_form.add();
}

void ObligationsPage::showVouchers()
{
    const Month month = entry().rules.month(monthNumber(m_months->honap));
    VouchersWindow window(m_form.context(), entry(), month);
    // Asked before the window opens, so that deleting the last voucher there still leads to
    // collecting, and the month does not keep the old sums.
    const bool hadVouchers = vouchersOf(m_form.db(), month).exists();
    window.exec();
    // Amounts typed by hand stay in a month that has nothing to do with vouchers.
    if (window.isMonthClosed() || (!hadVouchers && !vouchersOf(m_form.db(), month).exists()))
        return;
    if (!m_form.isEditing())
        m_months.reload();
    // During an edit the sums join the working copy and wait for its save; otherwise they go onto
    // freshly read rows and are stored at once.
    collectVouchers(entry().rules, m_months.edit());
    if (!m_form.isEditing())
        m_form.storeOrDiscard();
}

} // namespace zan::entry
