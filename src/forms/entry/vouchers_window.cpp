/*
 * Edits the vouchers of one month directly in a grid, under a lock file that keeps a second user
 * out. Typing changes the buffered rows and recomputes the two tax columns. Closing first commits
 * the open cell, then drops blank rows and checks the changed ones, and then lets the base class
 * decide. A closed month is opened for reading only.
 */
#include "forms/entry/vouchers_window.h"

#include "payroll/entry/obligations.h"
#include "payroll/rules/other_obligations.h"

namespace zan::entry {

VouchersWindow::VouchersWindow(const WindowContext& context, const EntryContext& entry, Month month)
    : DataForm(context, entry.db(), "beregyeb", {}),
      m_month(month),
      m_lock(entry.rules.company().folder() + "/beregyeb.lock"),
      m_vouchers(rows<Beregyeb>([this] { return vouchersOf(db(), m_month); })),
      m_grid(racs("vouchers", m_vouchers))
{
    // The lock is a member, so it is held as long as the window exists and is released with it.
    // Failing to get it aborts the construction.
    if (!m_lock.tryLock())
        throw Error(ErrorKind::Busy, "Az egyéb kötelezettségek bizonylatait más felhasználó használja.");
    const bool closed = isMonthClosed();
    setWindowTitle(month.toString() + ". havi egyéb kötelezettségek bizonylati adatainak "
                   + (closed ? "megjelenítése" : "rögzítése"));
    setHelpTopic("zanber");
    setPreferredSize(1180, 420);
    m_grid.fixedOrder().widget()->setFont(QFont("Courier New", 9));

    // The rules are captured by reference, so the object behind entry.rules has to outlive the
    // window.
    const auto computeTaxes = [this, &rules = entry.rules] {
        egy04_valid(m_vouchers.edit(), rules.parameters(m_month.number()));
    };
    // Hands back the same input, so that width and handlers can be chained after the check.
    const auto filled = [](Input& input) -> Input& {
        return input.check([&input] { return input.value().isBlank() ? Refusal{"Nincs kitöltve"} : Verdict(); },
                           Told::Notice);
    };
    filled(addColumn(&Beregyeb::egy01, "Bizonylat azonosító").width(23));
    filled(addColumn(&Beregyeb::egy00, "Dátum").width(12)).onEnter([this, subject = entry.month()] {
        egy00_when(m_vouchers.edit(), subject);
    });
    filled(addColumn(&Beregyeb::egy02, "Megnevezés").wide());
    // The type and the base both feed the taxes, so a change of either recomputes them. The tax
    // columns below are read-only because they are derived.
    addColumn(&Beregyeb::egy03, "Típusa (B/E/R)")
        .mask("!")
        .check([this] { return egy03_valid(m_vouchers.row()); })
        .onChange(computeTaxes);
    addColumn(&Beregyeb::egy04, "Kötelezettség alapja").mask("99,999,999,999").width(20).onLeave(computeTaxes);
    addColumn(&Beregyeb::egy05, "SZJA kötelezettség").mask("99,999,999,999").width(20).readOnly();
    addColumn(&Beregyeb::egy06, "SZOCHO kötelezettség").mask("99,999,999,999").width(20).readOnly();
    body().fill(m_grid);

    picbtns().browsingOnly();
    picbtns().cmdPrint.hidden();
    // Returning here leaves a closed month without the means to add or delete rows.
    if (closed) {
        m_grid.readOnly();
        return;
    }
    m_grid.adding("Dupla kattintás vagy Insert: új bizonylat").deleting();
    picbtns().addButton("cmdNew", "Új", [this] { m_grid.addRow(); }).icon("list-add").key(QKeySequence("F2")).tip("F2");
    // Unfinished typing is discarded first, so it does not end up in the row being marked.
    // Pressing F8 again on a marked row takes the mark off. The button skips the checks, so a row
    // with a faulty cell can still be deleted.
    const auto remove = [this] {
        dropTyping();
        m_grid.toggleDeleted(m_vouchers.current());
    };
    picbtns()
        .addButton("cmdRemove", "Töröl", remove)
        .icon("edit-delete")
        .key(QKeySequence("F8"))
        .tip("F8")
        .skipChecks();
}

Input& VouchersWindow::addColumn(Binding binding, const QString& heading)
{
    Input& input = field(std::move(binding)).label(heading).ungated();
    m_grid.addColumn(input);
    return input;
}

bool VouchersWindow::isMonthClosed() const
{
    return Calendar(db(), m_month.year()).isClosed(m_month.number());
}

Verdict VouchersWindow::beforeStore()
{
    // Asked again at storing, because the month may have been closed since the window opened.
    return isMonthClosed() ? Refusal{closedMonthText} : Verdict();
}

/// A row that was added and never filled in goes; one that is half filled in keeps the window open.
bool VouchersWindow::dropBlankOrRefuse()
{
    for (int row = 0; row < m_vouchers.count(); ++row) {
        const Beregyeb& voucher = m_vouchers.at(row);
        if (voucher.deleted || !buffer().isChanged(voucher))
            continue;
        // A row equal to a default-constructed one holds nothing worth keeping.
        if (sameValues(voucher, Beregyeb())) {
            buffer().remove(voucher);
        } else if (const Verdict refusal = checkVoucher(voucher)) {
            // The faulty row becomes current, so the message refers to what the user sees.
            m_vouchers.moveTo(row);
            tell(*refusal);
            return false;
        }
    }
    return true;
}

bool VouchersWindow::mayClose()
{
    // A value still in the open cell is not yet in its row, so it has to be committed before the
    // rows are checked. If that fails, the window stays open.
    if (hasTyping() && !commitTyping())
        return false;
    dropTyping();
    return dropBlankOrRefuse() && DataForm::mayClose();
}

} // namespace zan::entry
