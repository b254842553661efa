// Qt prints only what it has painted, so a raw job goes to the spooler of the operating system: here, CUPS.

#include "core/error.h"
#include "report/character_printer.h"

#include <QProcess>

namespace zan {

void printRaw(const QString& printerName, const QString& title, const QByteArray& bytes)
{
    QProcess spooler;
    spooler.start("lp", {"-d", printerName, "-t", title, "-o", "raw"});
    if (!spooler.waitForStarted())
        throw Error(ErrorKind::PrinterDriver, "A nyomtatási sor programja (lp) nem indítható");

    spooler.write(bytes);
    spooler.closeWriteChannel();
    if (!spooler.waitForFinished() || spooler.exitStatus() != QProcess::NormalExit || spooler.exitCode() != 0) {
        const QString reason = QString::fromLocal8Bit(spooler.readAllStandardError()).trimmed();
        throw Error(ErrorKind::Printer, QString("A nyomtató nem fogadta a listát: %1\n%2").arg(printerName, reason));
    }
}

} // namespace zan
