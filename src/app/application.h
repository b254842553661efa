#pragma once

#include "app/command_table.h"
#include "app/edit_commands.h"
#include "app/error_handler.h"
#include "forms/workspace.h"
#include "payroll/company/program_update.h"

#include <QTimer>

#include <deque>

namespace zan {

class MainWindow;
class Registry;
struct EarlierLogin;
struct LoginResult;

/// `goApp`: the one application object of a run. It holds the login, the open company and the main window.
class Application : public QObject, public Workspace {
public:
    Application(const Installation& installation, const Clock& clock, Prompter& prompter);
    ~Application() override;

    /// Shows the main window and runs the login. False when the user has left without logging in.
    bool start();
    /// Runs the login; leaving it may end the program.
    void login();
    /// Closes the windows and ends the program, unless a window stays open for the sake of an edit.
    void quit();
    bool hasEnded() const { return m_ended; }
    std::function<void()> onEnded;

    MainWindow& mainWindow() { return *m_window; }
    EditCommands& editing() { return m_editing; }
    bool isAnyWindowOpen() const;
    void togglePreview();

    /// What the update check found when the menu was last built.
    const std::optional<UpdateOffer>& updateOffer() const { return m_updateOffer; }
    bool hasUpdater() const;
    /// The pad "Frissítés": on success the updater runs and the program ends.
    void runUpdate();
    /// The key that the update information must be signed with: the developer's, unless a test brings its own.
    void setUpdateKey(QByteArray key) { m_updateKey = std::move(key); }

    /// Hands a failure to the error handler. True when the user wants the operation repeated.
    bool handleFailure(const std::exception& failure);

    const Installation& installation() const override { return m_installation; }
    const Clock& clock() const override { return m_clock; }
    Prompter& prompter() override { return m_prompter; }
    Printing& printing() override { return *m_printing; }
    bool hasCompany() const override { return m_company != nullptr; }
    Company& company() override;
    Role role() const override { return m_role; }
    bool worksAlone() const override { return m_worksAlone; }
    void endWorkingAlone() override;
    void switchCompany(const Alkalmazo& employer) override;
    void backToLogin() override;
    bool isOpen(const QString& name) const override;
    void writeErrorDumps() override { m_errors.writeDumps(circumstances()); }
    void present(const QString& name, std::unique_ptr<QWidget> window) override;
    void whenNoWindowIsOpen(std::function<void()> step) override;
    bool attempt(const std::function<void()>& operation) override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    LoginResult askForLogin(const EarlierLogin& earlier);
    std::unique_ptr<Registry> openRegistry();
    bool goBackTo(const std::optional<Alkalmazo>& employer);
    void closeCompany();
    void adopt(std::unique_ptr<Company> company);
    void showCompany();
    void afterLogin(bool structureCheck);
    FtpHooks ftpHooks();
    void checkForUpdate();
    void runWaitingStep();
    void quitSoon();
    Circumstances circumstances();

    const Installation& m_installation;
    const Clock& m_clock;
    Prompter& m_prompter;
    const QString m_title;
    ErrorHandler m_errors;
    EditCommands m_editing;

    Role m_role = Role::None;
    int m_year = 0;
    std::unique_ptr<Company> m_company;
    bool m_worksAlone = false;

    // The windows come after the company, so that they go before it.
    CommandTable m_commands;
    std::unique_ptr<Printing> m_printing;
    std::unique_ptr<MainWindow> m_window;

    /// Every running copy holds the installation folder shared, so that the update can tell when it is alone.
    std::unique_ptr<CompanyLock> m_installationLock;
    std::optional<UpdateOffer> m_updateOffer;
    bool m_updateChecked = false;
    QByteArray m_updateKey = developersKey();

    std::deque<std::function<void()>> m_waitingSteps;
    QTimer m_stepTimer;
    int m_runningOperations = 0;
    int m_lastKey = 0;
    bool m_handlingFailure = false;
    bool m_ended = false;
};

} // namespace zan
