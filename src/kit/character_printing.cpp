#include "kit/character_printing.h"

#include "core/safe_file.h"
#include "kit/printing.h"
#include "kit/text_viewer.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace zan {
namespace {

Options printerOptions()
{
    Options options;
    for (const QString& name : Printing::printerNames())
        options.push_back({name, name});
    return options;
}

class PrinterDialog : public Window {
public:
    PrinterDialog(const WindowContext& context, QString printer, const CharacterSettings& settings)
        : Window(context, "karprint", "Karakteres nyomtatás beállítása"),
          m_printer(std::move(printer)),
          m_density(static_cast<int>(settings.density)),
          m_orientation(settings.landscape ? 2 : 1),
          m_letterQuality(settings.letterQuality),
          m_widePaper(settings.widePaper)
    {
        body().row(combo(variable("cboPrinter", m_printer), printerOptions()).label("Nyomtató:").width(36));
        body().row(options(variable("optDensity", m_density), {"Normál (10)", "Sűrített (16)", "Elit (12)"})
                       .label("Karakter / hüvelyk:"));
        body().row(options(variable("optOrient", m_orientation), {"Álló", "Fekvő"}).label("Laphelyzet:"));
        if (m_widePaper)
            body().row(igenem(variable("chkWide", *m_widePaper)).label("Széles papír:"));
        body().row(igenem(variable("chkQuality", m_letterQuality)).label("Levélminőség:"));
        body().row(igenem(variable("chkKarprint", m_wanted))
                       .label("Karakteres nyomtatás:")
                       .tip("Nem: a lista grafikus nyomtatással készül"));
        body().buttons(okButton().asDefault(), cancelButton());
    }

    bool isWanted() const { return m_wanted; }
    const QString& printer() const { return m_printer; }
    CharacterSettings settings() const
    {
        return {static_cast<Density>(m_density), m_orientation == 2, m_letterQuality, m_widePaper};
    }

private:
    QString m_printer;
    int m_density;
    int m_orientation;
    bool m_letterQuality;
    std::optional<bool> m_widePaper;
    bool m_wanted = true;
};

} // namespace

PrinterAnswer CharacterPrinting::printpar(const CharacterSettings& settings)
{
    PrinterDialog dialog(m_context, m_printing.printerName(), settings);
    if (!dialog.exec())
        return {};
    if (!dialog.isWanted())
        return {.switchedOff = true};
    m_printing.setPrinter(dialog.printer());
    return {printinic(dialog.printer(), m_codePage, dialog.settings()), false, dialog.settings()};
}

void CharacterPrinting::lemlist(const QString& path, const std::optional<CharacterPrinter>& printer)
{
    const auto backToDefault = qScopeGuard([this] { m_printing.setPrinter({}); });
    if (!QFileInfo::exists(path))
        return;

    const QByteArray list = readFile(path);
    if (!showAndAsk(path, printer.value_or(CharacterPrinter()).readable(decode(list, CodePage::Cp1250))))
        return;
    const auto chosen = printer ? printer : printpar().printer;
    if (!chosen)
        return;
    if (list.isEmpty())
        m_context.prompter.notice("Üres a listafile !", Prompter::untilKey);
    else
        print(QFileInfo(path).completeBaseName(), printer ? list : chosen->setUp.toLatin1() + list, *chosen);
}

void CharacterPrinting::send(const QString& title, const QByteArray& text, const CharacterPrinter& printer)
{
    const auto backToDefault = qScopeGuard([this] { m_printing.setPrinter({}); });
    print(title, text, printer);
}

bool CharacterPrinting::showAndAsk(const QString& path, const QString& text)
{
    enum { Print = 1, Leave, ShowAgain };
    int answer = ShowAgain;
    while (answer == ShowAgain) {
        TextViewer(m_context, QFileInfo(path).fileName(), text).exec();
        answer = m_context.prompter.valasz(
            {"Indítja a listafile nyomtatását ?", {"Igen", "Nem, kilép", "Nem, megnézi mégegyszer"}, ShowAgain});
    }
    return answer == Print;
}

void CharacterPrinting::print(const QString& title, const QByteArray& list, const CharacterPrinter& printer)
{
    if (printer.kind == PrinterKind::Pdf)
        m_printing.printText(title, decode(list, CodePage::Cp1250), {.preview = false});
    else
        printRaw(printer.name, title, printer.job(list));
}

} // namespace zan
