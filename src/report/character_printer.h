#pragma once

#include "core/code_page.h"

#include <QString>

// Plain-text lists for printers that are driven by control codes. A list is written as a text that begins with the
// printer's `setUp` and ends with its `ujlap`, saved with writeListFile(), and handed to CharacterPrinting::lemlist().
namespace zan {

/// Characters per inch: 10, about 16, and 12.
enum class Density { Normal = 1, Condensed = 2, Elite = 3 };

struct CharacterSettings {
    Density density = Density::Elite;
    bool landscape = false;
    bool letterQuality = true;
    std::optional<bool> widePaper = {}; ///< Set for a list that has a narrow form too; only then is the user asked.
};

enum class PrinterKind { Epson, Hp, Pdf, Other };

/// A printer with its control strings. Those that end in "ki" switch their namesake off.
struct CharacterPrinter {
    QString name;
    PrinterKind kind = PrinterKind::Pdf;
    CodePage prc = CodePage::Cp437;

    QString setUp;  ///< What a list begins with: the reset, the page, the quality and the density.
    QString symset; ///< Reset and character set.
    QString ujlap;  ///< New page.
    QString normal, condsd;
    QString elit, elitki;
    QString bold, boldki;
    QString wide, wideki;
    QString high, highki;
    QString page80; ///< Eight lines to the inch.

    /// A list as the reader will see it, without this printer's control strings.
    QString readable(QString list) const;

    /// What is sent for the content of a list file: the printer's code page, and one page feed at the end.
    QByteArray job(const QByteArray& listFile) const;
};

/// The control strings of a printer, whose kind its name tells. `par_prc` is the year's printer code page.
CharacterPrinter printinic(const QString& printerName, const QString& par_prc, const CharacterSettings& settings = {});

/// In code page 1250, with CR LF for each "\n".
void writeListFile(const QString& path, QString list);

/// Hands the bytes to the system's spooler as one job that no driver touches. Throws if it is not taken.
void printRaw(const QString& printerName, const QString& title, const QByteArray& bytes);

} // namespace zan
