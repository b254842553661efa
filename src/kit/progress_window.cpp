/*
 * Shows a dialog for long work, driven by the work itself. setText() and setDone() store the state
 * and call breathe(), which shows it and handles events, first after 400 ms and then at least 80
 * ms apart. No thread stands behind it, so work that calls neither leaves the window unpainted.
 */
#include "kit/progress_window.h"

#include "kit/window.h"

#include <QApplication>
#include <QProgressBar>
#include <QProgressDialog>

namespace zan {
namespace {

constexpr int firstShownAfterMs = 400;
constexpr int shownEveryMs = 80;

} // namespace

ProgressWindow::ProgressWindow(const QString& title, bool cancellable)
    : m_dialog(std::make_unique<QProgressDialog>(title, cancellable ? "Megszakít" : QString(), 0, 0, frontWindow())),
      m_text(title),
      m_cancellable(cancellable)
{
    m_dialog->setObjectName("folyamat");
    m_dialog->setWindowTitle(title);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setMinimumWidth(440);
    m_dialog->reset(); // Stops the timer by which it would show itself.
    m_sinceShown.start();
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::setText(const QString& text)
{
    m_text = text;
    breathe();
}

void ProgressWindow::setDone(qint64 done, qint64 total)
{
    // In thousandths: 5 of 8 gives 625. An unknown total gives -1, which breathe() shows as a busy
    // bar.
    m_permille = total > 0 ? int(done * 1000 / total) : -1;
    breathe();
}

bool ProgressWindow::isCancelled() const
{
    return m_cancellable && m_dialog->wasCanceled();
}

void ProgressWindow::breathe()
{
    if (m_sinceShown.elapsed() < (m_dialog->isVisible() ? shownEveryMs : firstShownAfterMs) || isCancelled())
        return;
    m_dialog->setLabelText(m_text);
    // The dialog's own setValue() would take the user's input in.
    auto* bar = m_dialog->findChild<QProgressBar*>();
    bar->setMaximum(m_permille < 0 ? 0 : 1000);
    bar->setValue(m_permille);
    const bool blocking = m_dialog->isVisible();
    m_dialog->show();
    // User input is let in only if the modal dialog was already visible to keep it from the other
    // windows, and if there is something to cancel.
    QApplication::processEvents(m_cancellable && blocking ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    m_sinceShown.restart();
}

} // namespace zan
