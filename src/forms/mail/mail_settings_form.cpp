/*
 * Edits a working copy of the stored mail settings, to which the window's fields are bound. Saving
 * first demands four of the fields, then writes the copy to the installation and makes it the new
 * baseline. Closing compares the copy with that baseline and offers to save if they differ.
 */
#include "forms/mail/mail_settings_form.h"

#include "forms/mail/send_form.h"
#include "payroll/employees/checks.h"
#include "payroll/mail/mail_routes.h"

#include <QLineEdit>
#include <QPushButton>

namespace zan::mail {

SettingsForm::SettingsForm(Workspace& workspace)
    : Window(workspace.windowContext(), "email_setup", "Email beállítások"),
      m_workspace(workspace),
      m_settings(loadSettings(workspace.installation())),
      m_saved(m_settings)
{
    setHelpTopic("email");
    const auto line = [this](const QString& name, QString& value, const QString& label) -> TextInput& {
        TextInput& input = textField(variable(name, value));
        input.label(label).width(40);
        return input;
    };
    body().row(line("txtServer", m_settings.server, "Kimenő kiszolgáló:"));
    body().row(line("txtName", m_settings.senderName, "Feladó neve:"));
    TextInput& address = line("txtEmail", m_settings.senderEmail, "Email címe:");
    body().row(address.check([&address] { return employees::checkEmail(address.text()); }));
    body().row(line("txtLogon", m_settings.logon, "Azonosító:"));

    TextInput& password = line("txtPassword", m_settings.password, "Jelszó:").password();
    Button& reveal = button("cmdShow", "??", {}).small().tip("Lenyomva tartva a jelszó látható");
    // The button gets an empty action, because a click is reported only after the release. The
    // password has to turn readable on the press and be masked again on the release.
    const auto* held = static_cast<QPushButton*>(reveal.widget());
    connect(held, &QPushButton::pressed, this, [&password] { password.lineEdit()->setEchoMode(QLineEdit::Normal); });
    connect(held, &QPushButton::released, this, [&password] { password.password(); });
    body().row(password, reveal);
    body().row(igenem(variable("chkSaveCopy", m_settings.saveMail))
                   .label("Levélmentés")
                   .tip("A levelek a gép levelezőprogramján át mennek, amely megőrzi a másolatukat"));

    // The test takes only the recipient and the copy flag from what is typed here. SendForm loads
    // the server and the logon itself, so those count as they were last saved.
    body().buttons(
        button("cmdTest", "Önteszt",
               [this] { SendForm::selfTest(m_workspace, m_settings.senderEmail.trimmed(), m_settings.saveMail); }),
        button("cmdSave", "Mentés", [this] { save(); }).icon("document-save"),
        cancelButton("Bezárás").named("cmdClose"));
}

bool SettingsForm::save()
{
    const Refusal required[] = {{"Kérem töltse ki a 'Kimenő kiszolgáló:' nevét", "txtServer"},
                                {"Kérem töltse ki az 'Email címe:'-t", "txtEmail"},
                                {"Kérem töltse ki a 'Azonosító:' rovatot", "txtLogon"},
                                {"Kérem töltse ki a 'Jelszó:' rovatot", "txtPassword"}};
    if (!areFilled(*this, required))
        return false;
    saveSettings(m_workspace.installation(), m_settings);
    // Without this new baseline, mayClose() would still ask about changes that are already stored.
    m_saved = m_settings;
    configureOutsideMailer(m_workspace.installation(), loadSettings(m_workspace.installation()));
    prompter().notice("A beállítások elmentve.");
    return true;
}

bool SettingsForm::mayClose()
{
    commitTyping();
    const Answer answer = m_settings == m_saved ? Answer::No : prompter().askYesNoCancel("Menti a változtatásokat?");
    // Cancel keeps the window open, and so does a Yes that save() refuses, for instance because
    // the password is empty.
    return answer == Answer::No || (answer == Answer::Yes && save());
}

} // namespace zan::mail
