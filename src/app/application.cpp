#include "app/application.h"

#include "app/desktop_panel.h"
#include "app/main_window.h"
#include "app/registry_repair.h"
#include "core/format.h"
#include "core/safe_file.h"
#include "forms/company/login_form.h"
#include "forms/company_printing.h"
#include "forms/error_text.h"
#include "kit/data_form.h"
#include "kit/printing.h"
#include "kit/text_viewer.h"
#include "payroll/company/company_folders.h"
#include "payroll/company/installation.h"
#include "payroll/company/login.h"
#include "payroll/company/program.h"
#include "payroll/master/calendar_amendment.h"
#include "store/company_lock.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace zan {

using namespace std::chrono_literals;
using Outcome = LoginResult::Outcome;

Application::Application(const Installation& installation, const Clock& clock, Prompter& prompter)
    : m_installation(installation),
      m_clock(clock),
      m_prompter(prompter),
      m_title(systemTitle(installation)),
      m_errors(installation, clock, prompter),
      m_editing(prompter),
      m_commands(*this),
      m_window(std::make_unique<MainWindow>(m_commands, installation.shippedFolder("help")))
{
    keepFilesFromOtherAccounts();
    m_printing = makePrinting(*this, m_window.get());
    m_window->panel().setPreviewText("Nyomtatási kép alap eszköztárral");
    m_window->onClosed = [this] {
        m_ended = true;
        m_waitingSteps.clear();
        if (onEnded)
            onEnded();
    };
    m_errors.showLogged = [this](const QString& block) { TextViewer(windowContext(), errorFiles::log, block).exec(); };
    m_stepTimer.setInterval(20ms);
    connect(&m_stepTimer, &QTimer::timeout, this, [this] { runWaitingStep(); });
    qApp->installEventFilter(this);
    showCompany();
}

Application::~Application()
{
    qApp->removeEventFilter(this);
}

bool Application::start()
{
    try {
        m_installationLock = std::make_unique<CompanyLock>(m_installation.folder(), Access::Shared);
    } catch (const Error&) {
        // An update holds it for a moment; this copy then only cannot update itself.
    }
    m_window->showMaximized();
    m_prompter.notice("Alap eszköztár", Prompter::refusalTime);
    if (!attempt([this] { login(); }))
        quit();
    return !m_ended;
}

void Application::quit()
{
    m_window->close();
}

// The login

void Application::login()
{
    const std::optional<Alkalmazo> earlierEmployer = m_company ? std::optional(m_company->employer()) : std::nullopt;
    const bool workedAlone = m_worksAlone;
    closeCompany();
    m_updateChecked = false;
    m_window->panel().setLive(false);
    const auto revive = qScopeGuard([this] { guarded([this] { showCompany(); }); });

    LoginResult result = askForLogin({m_role, m_year});
    switch (result.outcome) {
    case Outcome::EndProgram: return quit();
    case Outcome::GoBack:
        if (!goBackTo(earlierEmployer))
            return quit();
        m_worksAlone = workedAlone;
        return afterLogin(false);
    case Outcome::Entered:
        m_role = result.role;
        adopt(std::move(result.company));
        return afterLogin(result.structureCheck);
    case Outcome::CheckAllCompanies:
        whenNoWindowIsOpen([this, year = result.year] { openForm("StruCheckAll", {.key = year}); });
        backToLogin();
        m_role = result.role;
        m_year = result.year;
    }
}

LoginResult Application::askForLogin(const EarlierLogin& earlier)
{
    m_prompter.notice("Cégválaszték betöltése...", Prompter::untilKey);
    QElapsedTimer watch;
    watch.start();
    const std::unique_ptr<Registry> registry = openRegistry();
    if (!registry)
        return {Outcome::GoBack};
    const std::vector<Alkalmazo> offered = registry->offered();
    if (offered.empty()) {
        m_prompter.notice("Hiányzó vagy hibás adatmappák, kilépek!", 5s);
        return {Outcome::EndProgram};
    }
    const QString loaded = QString("Cégválaszték betöltése...Kész%1mp").arg(watch.elapsed() / 1000, 3);
    m_prompter.notice(hasSeveralCompanies(offered) ? loaded : QString(), Prompter::refusalTime);

    LoginForm form(*this, *registry, earlier);
    form.exec();
    return form.takeResult();
}

std::unique_ptr<Registry> Application::openRegistry()
{
    for (;;) {
        try {
            auto registry = std::make_unique<Registry>(m_installation);
            registry->upgrade();
            return registry;
        } catch (const Error& error) {
            m_errors.writeDumps(circumstances());
            m_prompter.notice({});
            if (error.kind() != ErrorKind::Busy) {
                m_prompter.inform(
                    QString("Tábla nyitási hiba\nHibakód: %1\n%2").arg(errorCode(error)).arg(error.message()));
                if (error.kind() == ErrorKind::Damaged && offerRegistryRebuild(m_installation, m_prompter))
                    continue;
                return nullptr;
            }
            const Answer answer = m_prompter.ask({"Párhuzamos belépés", Icon::Question, Buttons::AbortRetryIgnore});
            if (answer == Answer::Abort)
                quit();
            if (answer != Answer::Retry)
                return nullptr;
        }
    }
}

bool Application::goBackTo(const std::optional<Alkalmazo>& employer)
{
    if (m_ended || !employer || !QFileInfo::exists(m_installation.companyDatabasePath(employer->dir)))
        return false;
    switchCompany(*employer);
    return true;
}

void Application::afterLogin(bool structureCheck)
{
    constexpr int unattended = 1;
    if (structureCheck)
        whenNoWindowIsOpen([this] { openForm("addzip", {.extra = {unattended}}); });
    else if (!m_printing->preview())
        togglePreview();
}

void Application::backToLogin()
{
    whenNoWindowIsOpen([this] { login(); });
}

// The open company

Company& Application::company()
{
    if (!m_company)
        throw Error("Nincs nyitott adatbázis, átlépés szükséges.");
    return *m_company;
}

void Application::closeCompany()
{
    m_window->workArea().deleteClosed();
    m_company.reset();
    m_worksAlone = false;
}

void Application::adopt(std::unique_ptr<Company> company)
{
    closeCompany();
    m_company = std::move(company);
    m_year = m_company->ev();
    enterYear(m_year);
    m_worksAlone = zan::worksAlone(*m_company);
    m_printing->setPdfFolder(pdfFolderOf(*m_company));
    master::amendCalendar(*m_company, m_prompter);
}

void Application::switchCompany(const Alkalmazo& employer)
{
    const Registry registry(m_installation);
    if (m_company && isSameDir(m_company->employer().dir, employer.dir)) {
        m_company->setEmployer(employer);
        m_company->setSwitches(clientSwitchesOf(registry, employer));
        m_worksAlone = zan::worksAlone(*m_company);
    } else {
        adopt(openCompany(registry, employer));
    }
    showCompany();
}

void Application::showCompany()
{
    DesktopPanel& panel = m_window->panel();
    const QString logo = m_company ? m_company->employer().logo_file : QString();
    if (m_company)
        m_window->setCompanyCaption(m_title, m_year, m_company->employer().fnev.trimmed());
    else
        m_window->setCaption(m_title + "  (verzió: " + programVersion() + ")");
    panel.setPicture(logo.isEmpty() ? logo : m_installation.resolve(logo));
    panel.setVersion(programVersion(), m_company && m_company->switches().wendrik);
    panel.setLive(m_role != Role::None);
    checkForUpdate();
    m_window->buildMenu();
}

void Application::endWorkingAlone()
{
    m_worksAlone = false;
    m_window->refreshCommands();
}

void Application::togglePreview()
{
    m_window->panel().setPreviewText(m_printing->togglePreview());
    m_window->refreshCommands();
}

// The windows

bool Application::isOpen(const QString& name) const
{
    return m_window->workArea().isOpen(name);
}

FtpHooks Application::ftpHooks()
{
    return {.notice = [this](const QString& text) { m_prompter.notice(text); },
            .ask =
                [this](const QString& title, const QString& question) {
                    return m_prompter.ask({.text = question,
                                           .icon = Icon::Question,
                                           .buttons = Buttons::YesNo,
                                           .preselected = Answer::Yes,
                                           .title = title})
                           == Answer::Yes;
                },
            .keepAlive = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }};
}

// Once a login, before the menu of the login is built.
void Application::checkForUpdate()
{
    if (m_role == Role::None || std::exchange(m_updateChecked, true))
        return;
    m_updateOffer =
        ProgramUpdate(m_installation, m_prompter, ftpHooks(), m_updateKey).check(workFolder(m_installation));
}

bool Application::hasUpdater() const
{
    return QFileInfo(updateSettings(m_installation).updater).isExecutable();
}

void Application::runUpdate()
{
    if (isAnyWindowOpen()) {
        m_prompter.ask({.text = "Frissítés előtt minden ablakot zárjon be",
                        .icon = Icon::Information,
                        .title = "Frissítési üzenet"});
        return;
    }
    if (!m_installationLock)
        m_installationLock = std::make_unique<CompanyLock>(m_installation.folder(), Access::Shared);
    if (ProgramUpdate(m_installation, m_prompter, ftpHooks(), m_updateKey).run(*m_installationLock, m_year)) {
        m_updateOffer.reset();
        quit();
    }
}

bool Application::isAnyWindowOpen() const
{
    return !m_window->workArea().windows().empty();
}

void Application::present(const QString& name, std::unique_ptr<QWidget> window)
{
    // Behind a dialog the user could not reach a work window.
    auto* form = dynamic_cast<Window*>(window.get());
    if (form && QApplication::activeModalWidget())
        form->exec();
    else
        m_window->workArea().add(name, std::move(window));
}

void Application::whenNoWindowIsOpen(std::function<void()> step)
{
    m_waitingSteps.push_back(std::move(step));
    m_stepTimer.start();
}

void Application::runWaitingStep()
{
    if (m_waitingSteps.empty())
        return m_stepTimer.stop();
    if (m_runningOperations > 0 || isAnyWindowOpen() || QApplication::activeModalWidget())
        return;
    const std::function<void()> step = std::move(m_waitingSteps.front());
    m_waitingSteps.pop_front();
    attempt(step);
}

// Failures

bool Application::attempt(const std::function<void()>& operation)
{
    const QScopedValueRollback running(m_runningOperations, m_runningOperations + 1);
    for (;;) {
        try {
            operation();
            return true;
        } catch (const std::exception& failure) {
            if (!handleFailure(failure))
                return false;
        }
    }
}

bool Application::eventFilter(QObject* watched, QEvent* event)
{
    // The kit runs each of the user's actions as an event of its own, see guarded().
    if (event->type() == QEvent::User) {
        attempt([&] { watched->event(event); });
        return true;
    }
    // Only keys that type nothing are remembered for the error log: a letter could belong to a password.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        m_lastKey = key >= Qt::Key_Escape ? key : 0;
    }
    return false;
}

bool Application::handleFailure(const std::exception& failure)
{
    // While the message is up, the window behind it may fail again at every repaint.
    if (m_handlingFailure) {
        qWarning("%s", failure.what());
        return false;
    }
    const QScopedValueRollback handling(m_handlingFailure, true);
    m_prompter.notice({});
    const ErrorHandler::Outcome outcome = m_errors.handle(failure, circumstances());
    if (outcome == ErrorHandler::Outcome::ShutDown)
        quitSoon();
    return outcome == ErrorHandler::Outcome::Retry;
}

/// Once the failed operation has unwound. A dialog that will not close keeps the program running.
void Application::quitSoon()
{
    QTimer::singleShot(0, this, [this] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            quit();
        else if (dialog->close())
            quitSoon();
    });
}

Circumstances Application::circumstances()
{
    Circumstances now{.administrator = isAdministrator(), .lastKey = m_lastKey};
    for (const QWidget* window : m_window->workArea().windows())
        now.windows << window->objectName();
    if (const Window* form = Window::of(QApplication::focusWidget())) {
        now.control = form->objectName() + '.' + QApplication::focusWidget()->objectName();
        if (const auto* data = dynamic_cast<const DataForm*>(form))
            now.editState = data->isAdding() ? "AddMode" : data->isEditing() ? "EditMode" : "";
    }
    now.variables = {"rendszer = " + m_title, "verzio = " + programVersion(), QString("ev = %1").arg(m_year),
                     QString("ho = %1").arg(state().ho.value_or(0))};
    if (m_company) {
        now.companyName = m_company->employer().fnev;
        now.database = m_company->db().path();
        const Alkalmazo& employer = m_company->employer();
        for (int column = 0; column < employer.type().columnCount(); ++column)
            now.variables << employer.type().column(column).name + " = " + formatValue(employer.get(column));
    }
    return now;
}

} // namespace zan
