/*
 * Turns a layout and its data into a preview, a PDF or paper. run() binds both into a Job and then
 * previews it, streams it into a PDF, or renders it whole for output(), which decides between PDF
 * and paper by the printer's name. A cancel travels as an Abandoned exception from the progress
 * window, through the renderer or the writer, up to run() or to the preview's own handler. The
 * printer, the naming rule, the PDF folder and the preview switch last between runs, and
 * PrintOptions can override some of them for one run.
 */
#include "kit/printing.h"

#include "core/clock.h"
#include "core/code_page.h"
#include "core/prompter.h"
#include "core/safe_file.h"
#include "kit/layout_editor.h"
#include "kit/printer_choice.h"
#include "kit/report_preview.h"
#include "report/layout.h"
#include "report/page_painter.h"
#include "report/pdf.h"
#include "report/render.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QStandardPaths>

namespace zan {
namespace {

using namespace std::chrono_literals;

/// Thrown through a running report when the user has closed its window.
struct Abandoned {};

/// Thrown through a report that is being written when too many of its pages wait for the number of pages.
struct PagesWaiting {};

/// So many pages that wait for the number of pages are rather made twice, the first time only to count them.
constexpr std::size_t mostPagesWaiting = 50;

// The text may stand anywhere in the name, so a system printer with PDF in its name is also served
// by this program's own PDF writer instead of its driver.
bool isPdfName(const QString& printer)
{
    return printer.contains("PDF", Qt::CaseInsensitive);
}

// An empty result means that the user cancelled; the callers test for it.
QString chosenFile(QFileDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

/// Shows how far a report has come, once it takes long enough to need that.
class PageProgress {
public:
    explicit PageProgress(QWidget* parent) : m_parent(parent) { m_sinceShown.start(); }

    /// The total is 0 while it is not known. Throws Abandoned if the user cancels.
    void tell(const QString& text, std::size_t done, std::size_t total)
    {
        // Nothing is shown for the first 500 ms, then there are at least 50 ms between updates.
        // Calls in between return without handling events, so a cancel is noticed at the next
        // update.
        if (m_sinceShown.elapsed() < (m_dialog ? 50 : 500))
            return;
        if (!m_dialog) {
            m_dialog = std::make_unique<QProgressDialog>(QString(), "Mégsem", 0, 0, m_parent);
            m_dialog->setWindowTitle("Nyomtatás");
            m_dialog->setModal(true);
            // Otherwise the dialog would reset and hide itself on reaching its maximum, while the
            // work may still go on.
            m_dialog->setAutoReset(false);
            m_dialog->show();
        }
        m_dialog->setLabelText(QString("%1 %2. oldal").arg(text).arg(done));
        m_dialog->setMaximum(int(total));
        // The value stays within the maximum: 12 of 10 is shown as 10. With an unknown total both
        // are 0, which Qt shows as a busy bar.
        m_dialog->setValue(int(std::min(done, total)));
        QCoreApplication::processEvents();
        if (m_dialog->wasCanceled())
            throw Abandoned();
        m_sinceShown.restart();
    }

private:
    QWidget* m_parent;
    QElapsedTimer m_sinceShown;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace

// Holds references to what run() keeps on its stack, so a Job must not outlive that call. A const
// Job can still fill or replace the document, as streamPdf() does.
struct Printing::Job {
    const report::Layout& layout;
    const ReportData& data;
    const PrintOptions& options;
    report::Document& document;

    // Without takePage and pageTotals, which streamPdf() gives, the finished pages are left in the
    // document for the preview or output().
    void render(const Clock& clock, std::function<void()> pageDone,
                std::function<void(const report::Page&)> takePage = {}, std::vector<int> pageTotals = {}) const
    {
        report::render(
            layout, data, clock, document,
            {options.summaryOnly, options.pageCount, std::move(pageDone), std::move(takePage), std::move(pageTotals)});
    }

    // Looks at the first source alone, which must exist. A source without a name does not count as
    // an empty list, even with no rows.
    bool hasEmptyTable() const { return !data.sources()[0].name.isEmpty() && data.sources()[0].table.size() == 0; }
};

// The name has to contain "PDF", because isPdfName() is what leads its reports to the PDF writer.
QString Printing::builtInPdfPrinter()
{
    return "ZANTOVAR PDF";
}

// The prompter and the clock are kept by reference and must outlive this object. The main window
// may go first, since a QPointer holds it.
Printing::Printing(const QString& reportsFolder, QWidget* mainWindow, Prompter& prompter, const Clock& clock)
    : m_layouts(reportsFolder),
      m_mainWindow(mainWindow),
      m_prompter(prompter),
      m_clock(clock),
      m_pdfFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
{
}

// Defined here, where QPrinter is a complete type, as deleting the kept printers needs it.
Printing::~Printing() = default;

// A modal window that is open becomes the parent, so that the new dialog comes up over it and is
// not blocked by it.
QWidget* Printing::dialogParent() const
{
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : m_mainWindow.get();
}

ReportData Printing::completed(ReportData data) const
{
    if (commonData)
        data.inherit(commonData());
    return data;
}

PrintResult Printing::run(const QString& layoutName, ReportData data, const PrintOptions& options)
{
    const auto layout = m_layouts.load(layoutName);
    const ReportData all = completed(std::move(data));
    report::Document document;
    const Job job{*layout, all, options, document};
    try {
        // Comes before the test for an empty table, so an empty list can still be previewed;
        // printed directly, it ends with a notice.
        if (options.preview.value_or(m_preview))
            return showPreview(job);
        if (job.hasEmptyTable()) {
            m_prompter.notice("Nincs listázható adat.");
            return {};
        }
        // For a PDF nothing is rendered beforehand, because streamPdf() renders while it writes.
        // What goes on below is meant for paper and needs the whole document.
        if (isPdfName(printerOf(job)))
            return streamPdf(job, options.naming.value_or(m_pdfNaming));
        {
            // Lives in a block of its own, so that its window is gone before output() opens the
            // next one.
            PageProgress progress(dialogParent());
            job.render(m_clock, [&] { progress.tell("Összeállítás:", document.pages.size(), 0); });
        }
        return output(job, nullptr);
    } catch (const Abandoned&) {
        return {};
    }
}

PrintResult Printing::showPreview(const Job& job)
{
    m_prompter.notice("Nyomtatási kép összeállítása...", Prompter::untilKey);
    // A preview counts as a run even if nothing is printed from it. Only closing it while pages
    // are still being made ends in run() with false.
    PrintResult result{.ran = true};
    ReportPreview preview({m_prompter, m_clock}, job.document);
    // A failure is told over the preview, which stays open for another try.
    const auto attempt = [&](const std::function<PrintResult()>& step) {
        try {
            // Empty after printing on paper or a cancelled dialog, in which case the result keeps
            // the PDF written before, if any.
            if (const QString written = step().pdfFile; !written.isEmpty()) {
                result.pdfFile = written;
                m_prompter.notice(QDir::toNativeSeparators(written) + " elkészült");
            }
        } catch (const Error& error) {
            m_prompter.stop(error.message());
        } catch (const Abandoned&) {
            // Caught here, a cancel ends this one attempt; in run() it would end the preview too.
            m_prompter.notice("A nyomtatás megszakítva");
        }
    };
    // The preview handed on as the parent also makes outputOnPaper() show the print dialog, which
    // direct printing skips.
    preview.onPrint = [&] { attempt([&] { return output(job, &preview); }); };
    preview.onSave = [&] { attempt([&] { return outputPdf(job, PdfNaming::Ask, &preview); }); };

    const auto open = [&] {
        m_prompter.notice({}); // Takes the waiting notice away.
        preview.showModal();
        if (!job.hasEmptyTable())
            preview.setWindowState(Qt::WindowMaximized);
    };
    // A short report opens complete; a long one shows its first pages while the rest are made.
    QElapsedTimer sinceShown;
    sinceShown.start();
    job.render(m_clock, [&] {
        if (sinceShown.elapsed() < (preview.isVisible() ? 40 : 250))
            return;
        if (!preview.isVisible())
            open();
        preview.pagesAdded(false);
        QCoreApplication::processEvents();
        // The window was visible before the events were handled, so it can be hidden now only
        // because it was closed. The exception stops the rendering.
        if (!preview.isVisible())
            throw Abandoned();
        sinceShown.restart();
    });
    // A report made within 250 ms has not been opened yet, so it is complete by the time it is
    // shown.
    preview.pagesAdded(true);
    if (!preview.isVisible())
        open();
    // Blocks until the preview is closed, which keeps the local variables that its handlers refer
    // to alive.
    preview.exec();
    return result;
}

// The choice for this print comes first, then the layout's printer, then the run's. The first two
// are passed over if they are not available now; the last is returned unchecked, and
// outputOnPaper() tests it.
QString Printing::printerOf(const Job& job) const
{
    if (!job.options.printer.isEmpty() && printerNames().contains(job.options.printer))
        return job.options.printer;
    const QString& stored = job.layout.printer;
    return !stored.isEmpty() && printerNames().contains(stored) ? stored : printerName();
}

// Expects a document that is already rendered. The preview is null for direct printing.
PrintResult Printing::output(const Job& job, QWidget* preview)
{
    const QString printer = printerOf(job);
    if (isPdfName(printer))
        return outputPdf(job, job.options.naming.value_or(m_pdfNaming), preview ? preview : dialogParent());
    return {.ran = outputOnPaper(job, printer, preview)};
}

// The part is added under every rule but WithDateTime: the layout arfolyam with the part 12 gives
// arfolyam_12.pdf, and without a part arfolyam.pdf. For Ask and Join this is just the name
// proposed in the dialog.
QString Printing::pdfPathOf(const Job& job, PdfNaming naming) const
{
    QString name = job.layout.name;
    if (naming == PdfNaming::WithDateTime)
        name += m_clock.now().toString("_yyyyMMdd_HHmmss");
    else if (!job.options.documentPart.isEmpty())
        name += '_' + job.options.documentPart;

    const QString stem = QDir(m_pdfFolder).absoluteFilePath(safeFileName(name));
    // Time-stamped names step past existing files, from x.pdf to x_2.pdf and x_3.pdf. Under the
    // other rules the path is returned even if the file exists.
    QString path = stem + ".pdf";
    // Two lists can be made within one second.
    for (int serial = 2; naming == PdfNaming::WithDateTime && QFile::exists(path); ++serial)
        path = stem + QString("_%1.pdf").arg(serial);
    return path;
}

PrintResult Printing::outputPdf(const Job& job, PdfNaming naming, QWidget* parent)
{
    QString path;
    report::PdfOptions options;
    if (!choosePdfTarget(job, naming, parent, path, options))
        return {};
    PageProgress progress(parent);
    options.progress = [&](int done) { progress.tell("PDF készítése:", done, job.document.pages.size()); };
    report::writePdf(job.document, path, options);
    return {true, path};
}

// Tries to write the report in one pass. If too many pages wait, that attempt is dropped, the
// pages are counted, and the file is written again from the start with the totals known.
PrintResult Printing::streamPdf(const Job& job, PdfNaming naming)
{
    QString path;
    report::PdfOptions options;
    if (!choosePdfTarget(job, naming, dialogParent(), path, options))
        return {};
    PageProgress progress(dialogParent());
    options.progress = [&](int done) { progress.tell("PDF készítése:", done, 0); };
    // The pages that show the number of pages wait until the last one is made. Once many do, they are counted first
    // and made again, so that each goes into the file as it is made.
    const auto write = [&](std::vector<int> totals) {
        // Has to be read before the totals are moved into render(). It also keeps the second
        // attempt from throwing PagesWaiting, which would not be caught there.
        const bool counted = !totals.empty();
        // Pages left over from a dropped attempt would count as waiting, since the number taken
        // starts at 0 again.
        job.document = {};
        report::writePdf(path, options, [&](const report::PageTaker& take) {
            std::size_t taken = 0;
            const auto waiting = [&] {
                // With 60 pages made and 9 handed on, 51 are waiting, which is one too many.
                if (!counted && job.document.pages.size() - taken > mostPagesWaiting)
                    throw PagesWaiting();
            };
            const auto handOn = [&](const report::Page& page) {
                ++taken;
                take(job.document, page);
            };
            job.render(m_clock, waiting, handOn, std::move(totals));
        });
    };
    try {
        write({});
    } catch (const PagesWaiting&) {
        std::size_t made = 0;
        const auto counting = [&] { progress.tell("Összeállítás:", ++made, 0); };
        job.document = {};
        // Counts with the same options as render() uses, because the totals must fit the pages
        // that are made next.
        write(report::countPages(
            job.layout, job.data, m_clock,
            {.summaryOnly = job.options.summaryOnly, .pageCount = job.options.pageCount, .pageDone = counting}));
    }
    return {true, path};
}

// The path and the options are of use only if this returns true.
bool Printing::choosePdfTarget(const Job& job, PdfNaming naming, QWidget* parent, QString& path,
                               report::PdfOptions& options)
{
    path = pdfPathOf(job, naming);
    // Replaces the options whole, so callers must set their progress callback after this call.
    options = {.password = job.options.password};
    if (naming == PdfNaming::Ask || naming == PdfNaming::Join) {
        QDir().mkpath(m_pdfFolder); // Only proposed: the user can choose another if it cannot be made.
        QFileDialog dialog(parent, "Mentés PDF-be", path, "PDF dokumentum (*.pdf)");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("pdf");
        // Join asks its own question about an existing file below, so the dialog must not ask
        // about overwriting first.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, naming == PdfNaming::Join);
        path = chosenFile(dialog);
        if (path.isEmpty())
            return false;
    } else {
        // No dialog follows in which the user could choose another folder, so this one has to
        // exist.
        makeFolder(m_pdfFolder);
    }
    if (naming == PdfNaming::Join && QFile::exists(path)) {
        // Answers count from 1 in the order of the captions: 1 appends, 2 overwrites. An answer of
        // 0 gives up the whole PDF.
        const int answer =
            m_prompter.valasz({QDir::toNativeSeparators(path) + " már létezik.", {"A lista hozzáfűzése", "Felülírás"}});
        if (answer == 0)
            return false;
        options.append = answer == 1;
    }
    return true;
}

// Made once for a name and then kept, so that what the user sets through choosePrinter() is still
// there when outputOnPaper() reads the paper size and source.
QPrinter& Printing::systemPrinter(const QString& name)
{
    std::unique_ptr<QPrinter>& printer = m_systemPrinters[name];
    if (!printer)
        printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    return *printer;
}

// Returns false only if the user cancels the print dialog; a printer that is missing or fails
// throws.
bool Printing::outputOnPaper(const Job& job, const QString& name, QWidget* preview)
{
    // For a printer that it cannot find, Qt would silently take another one.
    if (!printerNames().contains(name))
        throw Error(ErrorKind::Printer, "A nyomtató nem érhető el: " + name);

    const report::Document& document = job.document;
    const QPageLayout layout = report::pageLayoutOf(document.paper);
    // A new printer for each job, so that a page range or number of copies chosen in the dialog
    // ends with the job and does not get into the kept printer.
    QPrinter printer(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    printer.setDocName(document.title.isEmpty() ? job.layout.name : document.title);
    printer.setFullPage(true);
    printer.setPaperSource(systemPrinter(name).paperSource());
    // A layout on A4 takes the paper size set for the printer; any other size, such as A5,
    // prevails over that setting. The orientation comes from the layout in both cases.
    const bool usualPaper = layout.pageSize().id() == QPageSize::A4;
    printer.setPageSize(usualPaper ? systemPrinter(name).pageLayout().pageSize() : layout.pageSize());
    printer.setPageOrientation(layout.orientation());

    std::span<const report::Page> pages = document.pages;
    if (preview) {
        QPrintDialog dialog(&printer, preview);
        dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies);
        dialog.setMinMax(1, int(pages.size()));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
            // Both page numbers count from the start of the document, so the end is cut first. For
            // pages 3 to 5 of 10, first(5) leaves 1 to 5 and subspan(2) leaves 3 to 5. The
            // minimums keep both cuts within the span.
            pages = pages.first(std::min<std::size_t>(printer.toPage(), pages.size()));
            pages = pages.subspan(std::min<std::size_t>(printer.fromPage() - 1, pages.size()));
        }
    }

    PageProgress progress(preview ? preview : dialogParent());
    const bool printed = report::PagePainter().print(printer, document.paper, pages, [&](int done) {
        try {
            progress.tell("Nyomtatás:", done, pages.size());
        } catch (const Abandoned&) {
            // Drops the print job before the exception leaves; otherwise the pages drawn so far
            // could still come out.
            printer.abort();
            throw;
        }
    });
    if (!printed || printer.printerState() == QPrinter::Error)
        throw Error(ErrorKind::Printer, "A nyomtatás nem sikerült: " + name);
    return true;
}

QString Printing::renderText(const QString& layout, ReportData data, int columns, int lines) const
{
    return report::renderText(*m_layouts.load(layout), completed(std::move(data)), m_clock, columns, lines);
}

// Makes a table with one row for each line and its page number, and runs it through the layout
// szoveg like any list. A text without lines leaves the table empty.
PrintResult Printing::printText(const QString& title, const QString& text, const PrintOptions& options)
{
    constexpr int tabWidth = 8;
    constexpr int widestLine = 260;
    DataTable lines{{{"sor", FieldType::Memo}, {"lap", FieldType::Number, 6}}};
    qsizetype longest = 0;
    int page = 0;
    // Form feeds separate the pages. Empty parts are skipped, so two form feeds in a row make no
    // blank page.
    for (const QString& pageText : QString(text).remove(u'\r').split(u'\f', Qt::SkipEmptyParts)) {
        ++page;
        // A final line break ends the last line and begins no new one: "a\nb\n" gives two rows.
        for (QString line : (pageText.endsWith(u'\n') ? pageText.chopped(1) : pageText).split(u'\n')) {
            // A tab reaches to the next multiple of 8: at position 3 it becomes 5 spaces, at
            // position 8 it becomes 8. They are replaced from the left, since each one shifts
            // those after it.
            for (qsizetype tab; (tab = line.indexOf(u'\t')) >= 0;)
                line.replace(tab, 1, QString(tabWidth - tab % tabWidth, u' '));
            longest = std::max(longest, line.size());
            lines.rows.push_back({line, page});
        }
    }
    // Lines wider than any list's are prose, which is wrapped instead of shrunk.
    ReportData data("sorok", std::move(lines));
    // A longest line of 300 characters is passed on as 0, one of 120 as 120.
    data.set("szovegcim", title).set("szelesseg", longest > widestLine ? 0 : longest);
    return run("szoveg", std::move(data), options);
}

// Asks the system at each call, so printers added or removed meanwhile are noticed by the checks
// before printing.
QStringList Printing::printerNames()
{
    return QStringList{builtInPdfPrinter()} + QPrinterInfo::availablePrinterNames();
}

// The name found is kept, so a later change of the system's default has no effect. Setting an
// empty name makes the next call search again.
QString Printing::printerName() const
{
    if (m_printerName.isEmpty())
        m_printerName = QPrinterInfo::defaultPrinterName();
    if (m_printerName.isEmpty())
        m_printerName = builtInPdfPrinter();
    return m_printerName;
}

// Tells of the run's printer; for a single report, printerOf() may still prefer another.
bool Printing::isPdfPrinter() const
{
    return isPdfName(printerName());
}

QString Printing::togglePreview()
{
    m_preview = !m_preview;
    return m_preview ? "Nyomtatási kép bekapcsolva" : "Nyomtatási kép kikapcsolva";
}

void Printing::choosePrinter()
{
    const auto settingsOf = [this](const QString& name) { return isPdfName(name) ? nullptr : &systemPrinter(name); };
    if (const auto chosen = askForPrinter({m_prompter, m_clock}, printerNames(), printerName(), settingsOf))
        setPrinter(*chosen);
    // Reached after a cancelled choice too, as the earlier printer is then still in force. Other
    // printers leave the naming rule as it was.
    if (printerName() != builtInPdfPrinter() && !printerName().startsWith("PDFCREATOR", Qt::CaseInsensitive))
        return;
    const int rule =
        m_prompter.valasz({.question = "\n",
                           .captions = {"Automatikus mentés listanév_dátumidő.pdf", "Automatikus mentés listanév.pdf",
                                        "Automatikus mentés NINCS: több lista egybefűzése"},
                           .title = "PDF-be nyomtatás fájlnév szabály?"});
    // The captions follow the order of PdfNaming from 1, so the answer is the value itself: 3 is
    // Join, and an answer of 0 is Ask.
    m_pdfNaming = static_cast<PdfNaming>(rule);
}

void Printing::printDialog()
{
    const int source = m_prompter.valasz(
        {.question = "Mit nyomtassunk?", .captions = {"Lista file", "Vágólap"}, .title = "Nyomtatás"});
    if (source == 1) {
        QFileDialog dialog(dialogParent(), "Nyomtatandó lista file", {},
                           "Lista file (*.txt *.lst *.prn *.log *.csv);;Minden file (*)");
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (const QString path = chosenFile(dialog); !path.isEmpty())
            printText(QFileInfo(path).fileName(), decodeUtf8Or(readFile(path), CodePage::Cp1250));
    } else if (source == 2) {
        printText("Vágólap", QGuiApplication::clipboard()->text());
    }
}

QString Printing::askForLayout()
{
    QFileDialog dialog(dialogParent(), "Válaszd ki a módosítandó listaképet", m_layouts.folder(),
                       "Listakép (*.rpt);;Közös részlet (*.inc)");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::FileName, "Listakép:");
    dialog.setLabelText(QFileDialog::Accept, "Módosít");
    return chosenFile(dialog);
}

void Printing::editLayout()
{
    const QString path = askForLayout();
    if (path.isEmpty())
        return;
    if (m_prompter.confirm("Töröljük a nyomtatóbeállítást?"))
        reportcleaner(path);
    else
        LayoutEditor({m_prompter, m_clock}, path, m_layouts).exec();
}

// A path that names no existing file leads to the file dialog; if that is cancelled, the empty
// name counts as not existing. A file that cannot be both read and written is left as it is.
void Printing::reportcleaner(const QString& path)
{
    const QFileInfo file(QFile::exists(path) ? path : askForLayout());
    if (!file.exists()) {
        m_prompter.notice(QDir::toNativeSeparators(path) + " nem létezik.", 1s);
    } else if (file.isReadable() && file.isWritable() && file.permission(QFile::WriteOwner)) {
        removePrinterSettings(file.filePath());
        m_prompter.notice(QDir::toNativeSeparators(file.filePath()) + " nyomtatóbeállítása törölve");
    }
}

} // namespace zan
