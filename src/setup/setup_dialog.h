#pragma once

#include "kit/window.h"
#include "payroll/install/installer.h"

#include <QPointer>

namespace zan {

class HelpViewer;

/// Asks for the passwords and the firm's data, and makes the installation. On an existing one, whose firm the plan
/// then holds, it lets the administrator change them.
class SetupDialog : public Window {
public:
    SetupDialog(const WindowContext& context, const Installation& installation, install::Plan plan);

private:
    void addPasswordPage(Panel& page);
    void addFirmPage(Panel& page);
    void addClientPage(Panel& page);
    void addUpdatePage(Panel& page);
    Input& passwordField(const QString& name, QString& text, const QString& label);
    Input& firmField(ColumnRef column);
    Binding firmBinding(ColumnRef column);

    Verdict checkPasswords() const;
    Verdict checkFirm() const;
    void confirm();
    void store();
    void showHelp();

    const Installation m_installation;
    const bool m_isNew;
    const Alkalmazo m_storedEmployer;
    install::Plan m_plan;
    int m_year;
    QString m_presentPassword;
    QString m_repeatedPassword;
    QString m_users;
    QString m_alternativeUsers;
    QPointer<HelpViewer> m_help;
    /// The update server: host, port, user, password; and whether below "www", and passive transfers.
    QString m_updateHost, m_updatePort, m_updateUser, m_updatePassword;
    bool m_updateWww = false;
    bool m_updatePassive = false;
};

} // namespace zan
