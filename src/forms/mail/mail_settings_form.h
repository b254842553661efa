/*
 * Window for the mail settings; it holds the edited values beside the last saved ones to notice
 * unsaved changes.
 */
#pragma once

#include "forms/workspace.h"
#include "payroll/mail/mail_settings.h"

namespace zan::mail {

class SettingsForm : public Window {
public:
    explicit SettingsForm(Workspace& workspace);

private:
    bool save();
    bool mayClose() override;

    Workspace& m_workspace;
    Settings m_settings;
    Settings m_saved;
};

} // namespace zan::mail
