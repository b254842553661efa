/*
 * Starts the program and keeps exceptions from ending it unexplained. run() checks the folders,
 * settles whether this is the first copy, then builds the Application and enters the event loop; a
 * refusal at any step returns before the loop. Failures inside events are caught in notify(),
 * those outside them in main().
 */
#include "app/application.h"
#include "app/main_window.h"
#include "app/single_instance.h"
#include "app/start_up.h"
#include "forms/error_text.h"
#include "kit/dialog_prompter.h"
#include "kit/look.h"
#include "payroll/company/installation.h"
#include "payroll/company/program.h"

#include <QDeadlineTimer>
#include <QThread>

namespace zan {
namespace {

/// The last net, for a failure in an event that no form has guarded. Such an event cannot be repeated.
class CatchingApplication : public QApplication {
public:
    using QApplication::QApplication;

    // Qt does not support exceptions that pass through its event loop, so they have to stop here.
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& failure) {
            if (goApp)
                goApp->handleFailure(failure);
            else
                qWarning("%s", failure.what());
            // Reports the event as handled.
            return true;
        }
    }

    // The Application is a local of run(). Once that returns, this pointer is null and later
    // failures go to qWarning.
    QPointer<Application> goApp;
};

/// A notice that says why the program ends would otherwise go with it before anyone could read it.
void waitForNotice(const DialogPrompter& prompter)
{
    const QDeadlineTimer longest(std::chrono::seconds(5));
    while (!prompter.shownNotice().isEmpty() && !longest.hasExpired()) {
        // The main event loop is not running at this point, so the notice is painted and closed
        // only through this call.
        QApplication::processEvents();
        QThread::msleep(20);
    }
}

int run(CatchingApplication& qt, const Clock& clock, Prompter& prompter)
{
    const Installation installation(installationFolder(QDir::currentPath()));
    // A non-empty first argument suppresses the question about the start folder.
    const bool skipFolderQuestion = !QApplication::arguments().value(1).isEmpty();
    if (!skipFolderQuestion && !confirmStartFolder(installation, QDir::currentPath(), prompter))
        return EXIT_SUCCESS;
    if (!checkTemporaryFolder(installation, prompter))
        return EXIT_FAILURE;

    SingleInstance instance(workFolder(installation));
    // The claim must come before the clearing, as it tells whether another copy may be using the
    // work files.
    if (instance.claim())
        clearWorkFiles(installation, prompter); // a second copy leaves the first one's files alone
    else if (!confirmSecondCopy(installation, instance, prompter))
        return EXIT_SUCCESS;

    Application goApp(installation, clock, prompter);
    qt.goApp = &goApp;
    instance.onCalled = [&goApp] {
        goApp.mainWindow().showMaximized();
        goApp.mainWindow().raise();
        goApp.mainWindow().activateWindow();
    };
    if (!goApp.start())
        return EXIT_SUCCESS;
    // Closing the last window does not end the loop, because main() turns that off; this call
    // does.
    goApp.onEnded = [] { QApplication::exit(EXIT_SUCCESS); };
    return QApplication::exec();
}

} // namespace
} // namespace zan

int main(int argc, char** argv)
{
    zan::prepareLocale();
    zan::CatchingApplication qt(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    zan::applyLook(qt);
    const zan::SystemClock clock;
    zan::DialogPrompter prompter(clock);
    try {
        // clock and prompter are created outside run(), so they outlive the Application and can
        // still show its last notice.
        const int status = zan::run(qt, clock, prompter);
        zan::waitForNotice(prompter);
        return status;
    } catch (const std::exception& failure) {
        prompter.stop(zan::asError(failure).message());
        return EXIT_FAILURE;
    }
}
