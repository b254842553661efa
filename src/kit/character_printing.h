#pragma once

#include "kit/window.h"
#include "report/character_printer.h"

namespace zan {

class Printing;

/// What the user did in the printer dialog. After cancelling, both members are unset.
struct PrinterAnswer {
    std::optional<CharacterPrinter> printer = {};
    /// The user wants the layouts instead: the caller clears its "Karakteres nyomtatás" box.
    bool switchedOff = false;
    CharacterSettings settings = {}; ///< Those chosen with the printer.
};

/// The dialogs around a list for a character printer.
///
///     CharacterPrinting printing(windowContext, workspace.printing(), par.par_prc);
///     if (const auto printer = printing.printpar({Density::Condensed}).printer) {
///         writeListFile(path, printer->setUp + lines + printer->ujlap);
///         printing.lemlist(path, printer);
///     }
class CharacterPrinting {
public:
    CharacterPrinting(const WindowContext& context, Printing& printing, QString par_prc)
        : m_context(context), m_printing(printing), m_codePage(std::move(par_prc))
    {
    }

    /// Asks for the printer, starting from the current one and these settings. The chosen one becomes current.
    PrinterAnswer printpar(const CharacterSettings& settings = {});

    /// Shows a list file and prints it on request; then the default printer is current again. Without a printer the
    /// file is plain text, and the user is asked for one.
    void lemlist(const QString& path, const std::optional<CharacterPrinter>& printer = {});

    /// Sends a text in code page 1250 to the printer that printpar() gave, without showing it first, as a form that
    /// is filled in by the lines; then the default printer is current again. A PDF printer makes a PDF of it; a printer
    /// that refuses the job throws.
    void send(const QString& title, const QByteArray& text, const CharacterPrinter& printer);

private:
    bool showAndAsk(const QString& path, const QString& text);
    void print(const QString& title, const QByteArray& list, const CharacterPrinter& printer);

    WindowContext m_context;
    Printing& m_printing;
    QString m_codePage;
};

} // namespace zan
