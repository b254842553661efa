/*
 * Turns a caught exception into a message, a record on disk and an Outcome that tells the caller
 * how to go on. handle() converts the exception to an Error, lets wordingOf() choose the text and
 * the treatment, and writes the dump files before it opens a dialog. The treatment then decides
 * the path: a retriable failure is put as a question, a told one is just shown, and a logged one
 * goes through report() and log() into the log file. status() supplies the same description of the
 * run to the status dump and to the log.
 */
#include "app/error_handler.h"

#include "core/clock.h"
#include "core/format.h"
#include "core/prompter.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "forms/error_text.h"
#include "payroll/company/installation.h"
#include "payroll/company/program.h"

#include <QStorageInfo>
#include <QSysInfo>

namespace zan {
namespace {

const QString stars(50, '*');

/// How one kind of failure is put to the user.
struct Wording {
    // Told ends in Abandon once the message is closed, Retriable lets the user choose the outcome,
    // and Logged also appends a report to the log file.
    enum Treatment { Told, Retriable, Logged };

    QString text;
    Treatment treatment;
};

QString missingFileText(QString text)
{
    const QString missing = "nem létezik";
    const QString explained = missing + " vagy fejlesztés alatt";
    // "a.dbf nem létezik" becomes "a.dbf nem létezik vagy fejlesztés alatt"; a text without the
    // phrase gets a second line that says the same of "A fájl".
    return text.contains(missing) ? text.replace(missing, explained) : text + "\nA fájl " + explained;
}

// registryReachable matters just for the kinds that have no case of their own.
Wording wordingOf(const Error& error, bool registryReachable)
{
    const QString& text = error.message();
    switch (error.kind()) {
    case ErrorKind::FileMissing: return {missingFileText(text), Wording::Told};
    case ErrorKind::Overflow:
        return {"Numerikus túlcsordulási hiba: a számított adat nem fér az adatmezőbe\n" + text, Wording::Logged};
    case ErrorKind::FileInUse:
        return {"Külső állományműveleti hiba: ha nyitva van a külső állomány, zárja be, és ismételjen\n" + text,
                Wording::Retriable};
    case ErrorKind::Duplicate:
        return {"Egyedi azonosítót nem lehet duplázni, kérem a törölteket eltávolítani\n" + text, Wording::Logged};
    case ErrorKind::Rule: return {text + "\nAdatmező érvényességi hiba", Wording::Told};
    case ErrorKind::Refused: return {text, Wording::Told};
    case ErrorKind::FileAccess:
    case ErrorKind::Busy: return {text + "\nÁllomány elérési hiba", Wording::Retriable};
    case ErrorKind::Printer: return {text + "\nNyomtató elérési hiba", Wording::Retriable};
    case ErrorKind::PrinterDriver: return {text + "\nNyomtató meghajtó betöltési hiba", Wording::Retriable};
    default: break;
    }
    // With the installation out of reach, an unnamed failure is put down to the lost folder. It is
    // Told, not Logged, since the log file lies in that same folder.
    if (!registryReachable)
        return {text + "\nMunkakönyvtár lekapcsolva ?", Wording::Told};
    return {"Hibakód: " + padLeft(QString::number(errorCode(error)), 10) + "\nHibaüzenet: " + text, Wording::Logged};
}

QString messageOf(const Error& error, const Wording& wording)
{
    // The three values go in with a single arg() call, so a "%2" inside the error text is not
    // taken for a placeholder.
    return QString("%1\n\nEljárás:    %2\nSorszám:         %3\n")
        .arg(wording.text, procedureOf(error), QString::number(error.location().line()));
}

// Expects bare \n line ends; the files get \r\n and UTF-8.
QByteArray asFileText(QString text)
{
    return text.replace('\n', "\r\n").toUtf8();
}

} // namespace

ErrorHandler::ErrorHandler(const Installation& installation, const Clock& clock, Prompter& prompter)
    : m_installation(installation), m_clock(clock), m_prompter(prompter)
{
}

ErrorHandler::Outcome ErrorHandler::handle(const std::exception& failure, const Circumstances& circumstances)
{
    const Error error = asError(failure);
    const Wording wording = wordingOf(error, m_installation.exists());
    const QString message = messageOf(error, wording);
    // Done for all treatments, and before the dialog, so the dumps are there even if the program
    // is ended while the message is still up.
    writeDumps(circumstances);

    if (wording.treatment == Wording::Retriable) {
        const Answer answer = m_prompter.ask(
            {message, Icon::Exclamation, Buttons::AbortRetryIgnore, Answer::Retry, titleOf(Icon::Question)});
        // Whatever is neither Retry nor Abort, such as Ignore, abandons the operation.
        return answer == Answer::Retry   ? Outcome::Retry
               : answer == Answer::Abort ? Outcome::ShutDown
                                         : Outcome::Abandon;
    }

    const bool logged = wording.treatment == Wording::Logged;
    // Only an administrator is asked whether to save. Other users see the same two buttons, but a
    // logged failure is recorded even if they press Cancel.
    const bool mayDecline = logged && circumstances.administrator;
    const Answer answer = m_prompter.ask({mayDecline ? message + "\nHibakörnyezet mentése?" : message,
                                          Icon::Exclamation, Buttons::OkCancel, Answer::Ok, titleOf(Icon::Stop)});
    // A Told failure stops here whatever the answer; a Logged one stops here only when an
    // administrator declines.
    if (!logged || (mayDecline && answer != Answer::Ok))
        return Outcome::Abandon;
    return log(report(error, message, circumstances), circumstances.administrator);
}

// After a successful save an administrator's run is shut down, while other users just lose the
// current operation.
ErrorHandler::Outcome ErrorHandler::log(const QString& report, bool administrator)
{
    try {
        appendToFile(m_installation.resolve(errorFiles::log), asFileText(report));
    } catch (const Error& error) {
        // A failed save is reported and ends in Abandon for administrators too, without showLogged
        // or the closing notice.
        m_prompter.warn("A hibaüzenet mentése nem sikerült.\n" + error.message());
        return Outcome::Abandon;
    }
    // showLogged may be unset, and calling an empty std::function would throw. It receives the
    // text with \n line ends, not the bytes written to the file.
    if (administrator && showLogged)
        showLogged(report);
    m_prompter.inform("A mentett hibaüzenet az Adatbázis szervízből történő adatmentéssel elküldhető a fejlesztőnek");
    return administrator ? Outcome::ShutDown : Outcome::Abandon;
}

// handle() calls this before it has told the user anything, so an Error that escaped from here
// would take the place of the one being reported.
void ErrorHandler::writeDumps(const Circumstances& circumstances) const
{
    try {
        // What was in memory may be anybody's pay.
        writeFile(m_installation.resolve(errorFiles::memory), asFileText(circumstances.variables.join('\n') + '\n'),
                  Readers::Owner);
        writeFile(m_installation.resolve(errorFiles::status), asFileText(status(circumstances)), Readers::Owner);
    } catch (const Error& error) {
        // Most likely the very fault that is being reported, which must still reach the user.
        qWarning("%s", error.what());
    }
}

// Builds one block of the log: a blank line, then the facts between two rows of stars. status()
// ends in a line break, which is why the caller's name can be appended to it directly and still
// starts its own line.
QString ErrorHandler::report(const Error& error, const QString& message, const Circumstances& circumstances) const
{
    const QString company = circumstances.companyName.isEmpty() ? "" : "  Cég: " + circumstances.companyName;
    const QStringList lines = {
        "",
        stars,
        "Dátum: " + formatDateTime(m_clock.now()) + "  Verzió: " + programVersion() + company,
        "Gép # user neve: " + QSysInfo::machineHostName() + " # " + userName()
            + "  Könyvtár: " + QDir::toNativeSeparators(m_installation.folder()),
        "",
        "Operációs rendszer: " + QSysInfo::prettyProductName(),
        "",
        message,
        QString::number(errorCode(error)),
        error.message(),
        QFileInfo(error.location().file_name()).fileName(),
        status(circumstances) + "Hívó program : " + error.location().function_name(),
        "Szabad lemezterület: " + formatNumber(QStorageInfo(m_installation.folder()).bytesAvailable()),
        stars,
    };
    return lines.join('\n') + '\n';
}

QString ErrorHandler::status(const Circumstances& circumstances) const
{
    QStringList lines;
    // Lists the last opened window first but keeps the numbers of the opening order: three windows
    // come out as 3, 2, 1.
    for (qsizetype slot = circumstances.windows.size(); slot > 0; --slot)
        lines << QString("%1. Nyitott ablak: %2").arg(slot, 2).arg(circumstances.windows[slot - 1]);
    if (!circumstances.control.isEmpty())
        lines << "Hívó objektum: " + circumstances.control;
    // Tests whether there is an editing state at all; an empty one still gets its line.
    if (circumstances.editState)
        lines << "Adatkezelési állapot: " + *circumstances.editState;
    lines << QString("Utolsó gomb : %1").arg(circumstances.lastKey);
    if (circumstances.database.isEmpty())
        lines << "Nincs nyitott adatbázis";
    else
        lines << "Aktív adatbázis: " + circumstances.database
              << "Nyitott adatbázis: ZANTOVAR " + circumstances.database;
    return lines.join('\n') + '\n';
}

} // namespace zan
