#pragma once

#include "forms/workspace.h"
#include "payroll/mail/mail_routes.h"

#include <span>

namespace zan::mail {

/// Writes and sends one mail, to the developer unless told otherwise. A backup opens it with the archive's path and
/// whether it goes to the developer as the extra arguments.
class SendForm : public Window {
public:
    SendForm(Workspace& workspace, const FormArguments& arguments);

    /// To the sender's own saved address a test mail goes at once; for any other the form opens.
    static void selfTest(Workspace& workspace, const QString& recipient, bool keepCopy);

private:
    void readSettings();
    void describeBackup();
    void attach();
    void openSettings();
    bool usesOutsideMailer() const;

    void send();
    void sendByOutsideMailer();
    void sendByMailClient();
    void report(const QString& text);

    Workspace& m_workspace;
    Settings m_settings;
    QString m_from;
    QString m_attachments;
    Mail m_mail;
    bool m_keepCopy = false;
};

/// Tells of the first of these fields that is empty, and goes to it.
bool areFilled(Window& window, std::span<const Refusal> fields);

} // namespace zan::mail
