#pragma once

#include "net/smtp.h"
#include "payroll/mail/mail_settings.h"

// The three ways in which a mail can leave.
namespace zan::mail {

/// `cdoemail`. Port, security and the form of the login follow from the sender text.
MailFailure bySmtp(const Installation& installation, const Settings& settings, const QString& senderText,
                   const Mail& mail);

/// Whether this sender's mail goes through the outside command-line mailer, which must have been configured.
bool usesOutsideMailer(const Installation& installation, const QString& senderText);
/// It takes no blind copies.
MailFailure byOutsideMailer(const Installation& installation, const Settings& settings, const Mail& mail);
/// Writes the outside mailer's configuration, if it is installed and the sender is one of its.
void configureOutsideMailer(const Installation& installation, const Settings& settings);

/// Hands the mail to the desktop's mail program.
MailFailure byMailClient(const Mail& mail);

/// The files of a list between semicolons or commas. A comma in the name of an existing file is part of the name.
QStringList attachmentsIn(const QString& list);

} // namespace zan::mail
