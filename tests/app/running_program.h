#pragma once

#include "app/application.h"
#include "app/main_window.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

namespace zan::test {

inline const QString adminPassword = "fonok";
inline const QString privilegedPassword = "iranytu";
inline const QString userPassword = "berezes";

/// A work window that may hold an unsaved edit.
class PlainForm : public Window {
public:
    PlainForm(Workspace& workspace, const QString& name);
    bool refusesToClose = false;

private:
    bool mayClose() override { return !refusesToClose; }
};

/// The program as it runs, except that a file it would open with the desktop's program is only noted.
class ProgramUnderTest : public Application {
public:
    using Application::Application;
    bool launchWithDesktop(const QString& path) override
    {
        openedFiles.push_back(path);
        return true;
    }

    std::vector<QString> openedFiles;
};

/// The real application over an installation of 2025, with a scripted user for its messages.
class RunningProgram : public testing::Test {
protected:
    using Steps = std::function<void(QWidget& dialog)>;

    RunningProgram();

    /// Starts the program and takes these steps at the login.
    bool start(Steps atLogin);
    void startAs(const QString& password);
    /// Presses F2 and takes these steps at the login.
    void relogin(Steps atLogin);

    /// Lets a PlainForm answer to that name, whatever the form table has.
    void provideForm(const QString& name);
    /// Null for a bar that the menu lacks.
    QAction* bar(const QString& id) { return app->mainWindow().findChild<QAction*>(id); }
    /// The ids of those bars that can be chosen.
    QString liveBars(const QStringList& ids);
    /// Chooses the bar and gives the window it opened.
    Window& open(const QString& name);
    /// Leaves the window by Esc; an Error when it stays open.
    void leave(Window& form);
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    QByteArray programFile(const QString& name);
    /// Backs the company up by the service window's "mentése" and gives the archive it named.
    QString backUp();
    /// Adds a sole proprietor's company of the year, in which he works alone, and opens it with him as its only
    /// person; its returns go into the folder given, if any.
    Alkalmazo openSoleProprietorship(const QString& returnsFolder = {});

    TestCompany data;
    FixedClock clock{Date(2025, 3, 15)};
    ScriptedPrompter user;
    std::unique_ptr<ProgramUnderTest> app;
};

} // namespace zan::test
