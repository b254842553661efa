#pragma once

#include "report/layout_folder.h"
#include "report/report_data.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <optional>

class QPrinter;

namespace zan::report {
struct PdfOptions;
}

namespace zan {

class Clock;
class Prompter;

/// How the PDF printer names its file (`npdfile`).
enum class PdfNaming {
    Ask = 0,
    WithDateTime = 1,     ///< zanber0a_20250331_140509.pdf
    WithDocumentPart = 2, ///< zanber0a_202503.pdf
    Join = 3,             ///< Asks, and can append the list to an existing file.
};

struct PrintOptions {
    std::optional<bool> preview = {}; ///< The run's preview switch, unless given.
    bool summaryOnly = false;
    int pageCount = 0; ///< The pages of one record's document; the layout reads it as `report.pagecount`.
    std::optional<PdfNaming> naming = {}; ///< The run's rule, unless given.
    QString documentPart = {};            ///< The part of the PDF's name that tells the document (`cbizszam`).
    QString password = {};                ///< Protects a PDF unless empty.
    QString printer = {};                 ///< The printer that the user chose for this print, unless the run's.
};

struct PrintResult {
    bool ran = false;
    QString pdfFile = {}; ///< The PDF that this run wrote, if any (`pdfile`).

    explicit operator bool() const { return ran; }
};

/// Where every report goes, and the printer and preview settings of the program's run.
///
///     printing.run("arfolyam", {"arfolyam", rates});
class Printing {
public:
    /// The name of the PDF printer that is always offered.
    static QString builtInPdfPrinter();

    Printing(const QString& reportsFolder, QWidget* mainWindow, Prompter& prompter, const Clock& clock);
    ~Printing();

    /// Previews or prints a layout (`DoReport`), and returns when that is over. A previewed report makes a PDF only if
    /// the user prints or saves it, and an empty table is not printed. A missing or broken layout and a failed write
    /// throw.
    PrintResult run(const QString& layout, ReportData data, const PrintOptions& options = {});
    /// The layout as plain text, in pages of so many characters and lines.
    QString renderText(const QString& layout, ReportData data, int columns, int lines) const;
    /// Previews or prints a text as it stands, in a fixed-width font.
    PrintResult printText(const QString& title, const QString& text, const PrintOptions& options = {});

    const LayoutFolder& layouts() const { return m_layouts; }
    bool layoutExists(const QString& layout) const { return m_layouts.exists(layout); }

    /// Gives what every layout can read besides its caller's data: the employer's columns, `ev`, the parameters, and
    /// functions such as `szoertek`. Asked anew at every run.
    std::function<ReportData()> commonData;
    /// Where the PDFs with automatic names go; made when first needed.
    void setPdfFolder(const QString& folder) { m_pdfFolder = folder; }

    /// The preview switch (`glPreview`).
    bool preview() const { return m_preview; }
    void setPreview(bool on) { m_preview = on; }

    /// The built-in PDF printer, then the system's.
    static QStringList printerNames();
    /// The system's default printer until another is chosen; the built-in one where there is none.
    QString printerName() const;
    void setPrinter(const QString& name) { m_printerName = name; }
    /// Whether reports become PDF files: the printer's name contains "PDF".
    bool isPdfPrinter() const;

    PdfNaming pdfNaming() const { return m_pdfNaming; }
    void setPdfNaming(PdfNaming naming) { m_pdfNaming = naming; }

    // The bars of the printing menu.

    /// "Nyomtatási kép ?". Returns the status text to show.
    QString togglePreview();
    /// "Nyomtatóbeállítás".
    void choosePrinter();
    /// "Nyomtatás...": a list file or the clipboard.
    void printDialog();
    /// "Nyomtatás módosítás...".
    void editLayout();

    /// Disables the printer setting stored in a layout file, and says so. Asks for the file if `path` names none.
    void reportcleaner(const QString& path = {});

private:
    struct Job;

    QWidget* dialogParent() const;
    ReportData completed(ReportData data) const;
    PrintResult showPreview(const Job& job);
    PrintResult output(const Job& job, QWidget* preview);
    PrintResult outputPdf(const Job& job, PdfNaming naming, QWidget* parent);
    /// Writes each page into the PDF as soon as it is made, so that a long report is never held whole.
    PrintResult streamPdf(const Job& job, PdfNaming naming);
    /// Where a PDF goes, asked of the user if the rule says so; false if they cancel.
    bool choosePdfTarget(const Job& job, PdfNaming naming, QWidget* parent, QString& path, report::PdfOptions& options);
    QString printerOf(const Job& job) const;
    bool outputOnPaper(const Job& job, const QString& printerName, QWidget* preview);
    QString pdfPathOf(const Job& job, PdfNaming naming) const;
    QPrinter& systemPrinter(const QString& name);
    QString askForLayout();

    LayoutFolder m_layouts;
    QPointer<QWidget> m_mainWindow;
    Prompter& m_prompter;
    const Clock& m_clock;
    QString m_pdfFolder;
    bool m_preview = true;
    PdfNaming m_pdfNaming = PdfNaming::Ask;
    mutable QString m_printerName; ///< Found when first needed, because asking the system can be slow.
    std::map<QString, std::unique_ptr<QPrinter>> m_systemPrinters; ///< They keep the paper that the user set.
};

} // namespace zan
