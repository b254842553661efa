/*
 * Splits the payslips into one group per person, has a PDF written for each group, and passes the
 * result to the mailer, the document registry or a list of failures. A PDF that cannot be written
 * does not end the run: its error travels as text beside an empty file name, and the loop goes on
 * with the next person. The mailer exists only when sending by e-mail, so its presence decides
 * where failures are reported. Between persons the loop lets the windows paint and gives the user
 * a chance to stop with Esc.
 */
#include "forms/lists/payslip_pdfs.h"

#include "core/code_page.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "forms/workspace.h"
#include "kit/printing.h"
#include "kit/text_viewer.h"
#include "payroll/lists/document_registry.h"
#include "payroll/lists/payslip_mailer.h"
#include "payroll/lists/payslip_selection.h"
#include "payroll/rules/rulebook.h"
#include "rows/feladas.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>

namespace zan::lists {
namespace {

/// Lets the windows paint, and of all that the user has done meanwhile takes note of Esc only.
class EscapeWatch : public QObject {
public:
    static bool wasPressed()
    {
        // Installed on the application, the filter sees each event before its receiver does. It
        // lasts for this one round of processing, as the destructor of a QObject removes it again.
        EscapeWatch watch;
        qApp->installEventFilter(&watch);
        QCoreApplication::processEvents();
        return watch.m_pressed;
    }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt offers a key as ShortcutOverride before it becomes a shortcut or a KeyPress, so Esc
        // is noticed even where a shortcut would take it. The |= keeps an earlier Esc when another
        // key follows it.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
            m_pressed |= static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        // A close event is accepted unless told otherwise, so swallowing it is not enough: without
        // ignore() the window would close in the middle of the run.
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        // True withholds the event. Clicks and keys are dropped, so they cannot start another
        // action while the loop is running; paint events pass.
        return event->isInputEvent() || event->type() == QEvent::Shortcut;
    }

    bool m_pressed = false;
};

std::vector<std::span<const Payslip>> byPerson(std::span<const Payslip> payslips)
{
    std::vector<std::span<const Payslip>> persons;
    // The first payslip always matches itself, so no group is empty and the loop always advances.
    // Keys A, A, B give the groups {A, A} and {B}. The spans look into the caller's payslips,
    // which must outlive them.
    for (auto first = payslips.begin(), end = first; first != payslips.end(); first = end) {
        end = std::find_if(first, payslips.end(), [&](const Payslip& p) { return p.row.blt11 != first->row.blt11; });
        persons.emplace_back(first, end);
    }
    return persons;
}

// A failure text always comes with an empty file name.
struct Written {
    QString file;
    QString failure = {};
};

Written writePdf(Printing& printing, const ReportData& data, const Zantovar& person, PdfKey key, const QString& part)
{
    const QString password = pdfPassword(person, key);
    // A person without the password that the key calls for gets no PDF at all, rather than one
    // written without it.
    if (key != PdfKey::None && password.isEmpty())
        return {{}, "Hiányzik a titkosító kulcs: " + captionOf(key)};
    try {
        return {printing.run("zanber1", data, {.documentPart = part, .password = password}).pdfFile};
    } catch (const Error& error) {
        // Only an Error becomes a text for the caller; other exceptions end the whole run.
        return {{}, error.message()};
    }
}

void offerMailFolder(Workspace& workspace)
{
    const QString folder = mailFolder(workspace.company());
    if (!QFileInfo::exists(folder)
        && workspace.prompter().confirm(QDir::toNativeSeparators(folder) + " mappa még nem létezik, létrehozzuk?"))
        makeFolder(folder);
}

void showLog(Workspace& workspace, const QFileInfo& log)
{
    if (!log.exists())
        return;
    const QString text = decodeText(readFile(log.filePath())).trimmed();
    workspace.present("napló", std::make_unique<TextViewer>(workspace.windowContext(), log.fileName(), text));
}

} // namespace

bool writePayslipPdfs(Workspace& workspace, std::span<const Payslip> payslips, const PayslipPrint& print, PdfRun run)
{
    const Rulebook rules(workspace.company());
    const Month month = rules.month(print.ho);
    Prompter& prompter = workspace.prompter();
    // `run` is the function's own copy, so the caller learns of this answer only through the
    // return value.
    if (run.sending == Sending::None && !run.registers && workspace.db().has<Feladas>())
        run.registers = prompter.confirm("Nincs beállítva küldés a bérjegyzékre, lehet, hogy a feladáshoz kell?");
    std::optional<PayslipMailer> mailer;
    if (run.sending == Sending::Email) {
        offerMailFolder(workspace);
        mailer.emplace(workspace.company(), month, run.key, prompter);
        mailer->afterSmtp = [&] { workspace.writeErrorDumps(); };
    }
    workspace.printing().setPdfNaming(PdfNaming::WithDocumentPart);
    const auto parts = documentParts(workspace.db(), month, run.toCentralAddress ? u'#' : u'_');

    int counter = 0;
    QStringList failures;
    for (const std::span<const Payslip> own : byPerson(payslips)) {
        const Zantovar& person = own.front().person;
        const QString name = trimRight(person.zan12);
        const QString position = QString("%1/%2").arg(++counter, 10).arg(payslips.size());
        if (run.sending != Sending::None)
            prompter.notice(name + " részére bérjegyzék küldése...\n" + position + QString(11, u' ') + "Kilépés: ESC",
                            std::chrono::seconds(1));
        // Asked before anything is written for this person, so stopping leaves the earlier persons
        // fully dealt with. The check runs without sending too, since it is also what lets the
        // windows paint.
        if (EscapeWatch::wasPressed() && prompter.confirm("Megszakítja a bérjegyzék küldéseket?"))
            break;

        const QString part = parts.value(person.zan11);
        const Written pdf = writePdf(workspace.printing(), payslipReport(rules, own, print), person, run.key, part);
        const QString address = run.toCentralAddress ? workspace.company().employer().e_mail : person.zan97;
        // With a mailer a failure goes into its log, which is shown at the end; without one, as
        // for FTP, it is gathered for the closing warning.
        if (mailer && pdf.file.isEmpty())
            mailer->logUnwritten(name, pdf.failure);
        else if (mailer)
            mailer->send(name, address.trimmed(), pdf.file);
        else if (!pdf.failure.isEmpty())
            failures << name + ": " + pdf.failure;
        if (run.registers)
            registerDocument(workspace.db(), prompter, month, part, pdf.file);
    }

    // Reached after an Esc as well, so the log of what was done until then is still shown.
    if (mailer)
        showLog(workspace, QFileInfo(mailer->logFile()));
    // The message counts every failure but lists at most ten: with 14 it says 14 and shows the
    // first ten.
    if (!failures.isEmpty())
        prompter.warn(QString("%1 bérjegyzék PDF-be írása sikertelen\n").arg(failures.size())
                      + failures.mid(0, 10).join('\n'));
    return run.registers;
}

} // namespace zan::lists
