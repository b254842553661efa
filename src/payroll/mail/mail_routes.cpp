#include "payroll/mail/mail_routes.h"

#include "core/code_page.h"
#include "core/error.h"
#include "core/safe_file.h"
#include "payroll/company/installation.h"
#include "payroll/company/trace.h"

#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamWriter>

namespace zan::mail {
namespace {

const QString mailer = "SendEmail.exe";
const QString mailerConfiguration = "SendEMail.exe.config";
const QString letterFile = "emailbody.txt";
constexpr int longestRunMs = 180'000;
constexpr int handOverMs = 3'000;

struct Run {
    QString output;
    MailFailure failure;
};

Run run(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted())
        return {{}, "Failure to load application - Nem sikerült az alkalmazás indítása"};
    if (!process.waitForFinished(longestRunMs))
        return {{}, "Application is busy - Az alkalmazás zárolva vagy foglalt"};
    Run result{decodeText(process.readAll()).trimmed(), {}};
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        result.failure = QString("%1 - ismeretlen végrehajtási hibakód").arg(process.exitCode(), 10);
    return result;
}

/// A mail program may keep its starter running for as long as its window is open. One that has not failed at once
/// has got the mail, and is left to run.
MailFailure handOver(const QString& program, const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(program, arguments, QIODevice::ReadOnly);
    const bool started = process->waitForStarted();
    if (started && !process->waitForFinished(handOverMs)) {
        QProcess* running = process.release();
        QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
        return {};
    }
    if (started && process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0)
        return {};
    return "A levelezőprogram nem indítható. " + decodeText(process->readAllStandardError()).trimmed();
}

} // namespace

MailFailure bySmtp(const Installation& installation, const Settings& settings, const QString& senderText,
                   const Mail& mail)
{
    const Provider provider = providerOf(installation, senderText);
    const QString port = settings.server.section(':', 1);
    const QString authorities = installation.setting("mail/authorities");
    const SmtpServer server{settings.server.section(':', 0, 0),
                            port.isEmpty() ? provider.port : port.toInt(),
                            provider.tls   ? SmtpSecurity::StartTls
                            : provider.ssl ? SmtpSecurity::Tls
                                           : SmtpSecurity::StartTlsIfOffered,
                            provider.shortLogin ? settings.logon.section('@', 0, 0) : settings.logon,
                            settings.password,
                            authorities.isEmpty() ? QString() : installation.resolve(authorities)};
    return sendBySmtp(server, settings.logon.contains('@') ? settings.logon : settings.senderEmail, mail);
}

bool usesOutsideMailer(const Installation& installation, const QString& senderText)
{
    return providerOf(installation, senderText).outsideMailer
           && QFileInfo::exists(installation.resolve(mailerConfiguration));
}

MailFailure byOutsideMailer(const Installation& installation, const Settings& settings, const Mail& mail)
{
    if (MailFailure fault = checkMail(mail))
        return fault;
    QStringList arguments = {"-f", settings.senderEmail, "-t", addressesIn(mail.to).join(';')};
    if (!addressesIn(mail.cc).isEmpty())
        arguments << "-c" << addressesIn(mail.cc).join(';');
    arguments << "-s" << mail.subject.simplified();
    if (!mail.attachments.isEmpty())
        arguments << "-a" << mail.attachments.join(';');
    arguments << "-bf" << letterFile;

    writeFile(installation.resolve(letterFile), encode(mail.body, CodePage::Cp1250));
    dump(installation, mailer + " \"" + arguments.join("\" \"") + '"', "emailcmd.log");
    const Run result = run(installation.resolve(mailer), arguments, installation.folder());
    writeFile(installation.resolve("sendemail.log"), result.output.toUtf8());
    // The mailer is silent when it has sent the mail.
    if (result.output.isEmpty())
        return result.failure;
    return result.failure ? *result.failure + '\n' + result.output : result.output;
}

void configureOutsideMailer(const Installation& installation, const Settings& settings)
{
    const QString passwordTool = installation.resolve("Password.exe");
    if (!providerOf(installation, settings.senderEmail).outsideMailer
        || !QFileInfo::exists(installation.resolve(mailer)) || !QFileInfo::exists(passwordTool))
        return;
    const Run encoded = run(passwordTool, {"-e", settings.password}, installation.folder());
    if (encoded.failure)
        throw Error("A levélküldő program jelszava nem kódolható (Password.exe): " + encoded.failure->trimmed());

    const std::pair<const char*, QString> values[] = {
        {"host", settings.server}, {"port", "587"},    {"user", settings.senderEmail}, {"password", encoded.output},
        {"usessl", "T"},           {"acceptall", "F"}, {"encoding", "windows-1250"}};
    QByteArray content;
    QXmlStreamWriter xml(&content);
    xml.setAutoFormatting(true);
    xml.writeProcessingInstruction("xml", R"(version="1.0" encoding="utf-8")");
    xml.writeStartElement("configuration");
    xml.writeStartElement("appSettings");
    for (const auto& [key, value] : values) {
        xml.writeEmptyElement("add");
        xml.writeAttribute("key", key);
        xml.writeAttribute("value", value);
    }
    xml.writeEndDocument();
    writeFile(installation.resolve(mailerConfiguration), content.trimmed());
}

MailFailure byMailClient(const Mail& mail)
{
    if (MailFailure fault = checkMail(mail))
        return fault;
    const QString program = QStandardPaths::findExecutable("xdg-email");
    if (program.isEmpty())
        return "Ezen a gépen nincs levelezőprogram.";
    QStringList arguments = {"--utf8", "--subject", mail.subject.simplified(), "--body", mail.body};
    for (const QString& address : addressesIn(mail.cc))
        arguments << "--cc" << address;
    for (const QString& address : addressesIn(mail.bcc))
        arguments << "--bcc" << address;
    for (const QString& path : mail.attachments)
        arguments << "--attach" << QFileInfo(path).absoluteFilePath();
    return handOver(program, arguments + addressesIn(mail.to));
}

QStringList attachmentsIn(const QString& list)
{
    QStringList files;
    for (const QString& part : list.split(';')) {
        for (const QString& file : QFileInfo(part.trimmed()).isFile() ? QStringList{part} : part.split(','))
            files << file.trimmed();
    }
    files.removeAll("");
    return files;
}

} // namespace zan::mail
