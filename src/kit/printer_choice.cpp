/*
 * Shows the printer names in a read-only list and returns the one the user accepts, by button or
 * by choosing a row. The paper button opens Qt's page setup for the printer that settingsOf gives
 * for the current row. Those settings go into that QPrinter itself, not into the result.
 */
#include "kit/printer_choice.h"

#include "kit/racs.h"
#include "kit/table_rows.h"
#include "kit/window.h"

#include <QPageSetupDialog>

namespace zan {
namespace {

class PrinterChoice : public Window {
public:
    PrinterChoice(const WindowContext& context, const QStringList& names, const QString& current,
                  const std::function<QPrinter*(const QString&)>& settingsOf)
        : Window(context, "frmNyomtato", "Nyomtatóbeállítás"), m_settingsOf(settingsOf)
    {
        setPreferredSize(420, 260);
        m_printers.setValues({names.begin(), names.end()});
        // Starts on the printer now in use, so that accepting at once keeps it.
        m_printers.seek([&](const QString& name) { return name == current; });
        const auto nameOf = [](const QString& name) { return name; };
        body().fill(
            racs("lstPrinters", m_printers)
                .columns(field(m_printers.column("nev", nameOf)).label("Nyomtató").wide())
                .readOnly()
                .fixedOrder()
                .iconBy([this](int row) { return m_printers.at(row).contains("PDF") ? "application-pdf" : "printer"; })
                .onChoose([this] { accept(); }));
        body().buttons(okButton().asDefault(), cancelButton(),
                       button("cmdPaper", "&Papír...", [this] { setPaper(); }).enabledIf([this] {
                           return chosen() && m_settingsOf(*chosen());
                       }));
    }

    const QString* chosen() const { return m_printers.row(); }

private:
    void setPaper() { QPageSetupDialog(m_settingsOf(*chosen()), this).exec(); }

    std::function<QPrinter*(const QString&)> m_settingsOf;
    ValueRows<QString>& m_printers = make<ValueRows<QString>>();
};

} // namespace

std::optional<QString> askForPrinter(const WindowContext& context, const QStringList& names, const QString& current,
                                     const std::function<QPrinter*(const QString&)>& settingsOf)
{
    PrinterChoice choice(context, names, current, settingsOf);
    // The name is copied into the result, since chosen() only points into the rows of the dialog,
    // which ends with this function.
    return choice.exec() && choice.chosen() ? std::optional(*choice.chosen()) : std::nullopt;
}

} // namespace zan
