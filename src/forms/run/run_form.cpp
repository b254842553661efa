/*
 * Runs a payroll as a chain of timer ticks: start() builds a Batch from the chosen month, mode and
 * unit, and tick() announces a person, has the batch compute them and sets the timer for the next
 * turn. m_state steers what the light button does and which controls are open, while m_busy keeps
 * a start or a tick from being entered again under a dialog. Changing the month, mode or unit goes
 * through stop(), which drops the batch. goTo() moves the bar of the list to the person the batch
 * is dealing with.
 */
#include "forms/run/run_form.h"

#include "core/format.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "forms/run/payslip_print.h"
#include "forms/workspace.h"
#include "kit/text_viewer.h"
#include "payroll/run/minimum_wage_raise.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProgressBar>
#include <QScopedValueRollback>

namespace zan::run {
namespace {

using namespace std::chrono_literals;

/// How long a name is shown before its computation, unless the delay is 0.
constexpr auto announcementTime = 1s;
/// While a dialog of another window is open, the batch looks again after this long.
constexpr auto dialogWait = 100ms;

} // namespace

RunForm::RunForm(Workspace& workspace)
    : DataForm(workspace.windowContext(), workspace.db(), "zanhofel", "Állományi dolgozók havi bérének számfejtése"),
      m_workspace(workspace),
      m_months(db(), workspace.ho()),
      m_employees(rows<Zantovar>([this] { return readEmployees(); })),
      m_list(*this, "Racs1", m_employees, &Zantovar::zan11, &Zantovar::zan12),
      m_spinners(*this, workspace, m_months),
      m_light(make<TrafficLight>(m_state, [this] { lightPressed(); }))
{
    std::apply([this](auto... column) { m_employees.listing(column...); }, Payable::columns);
    // The filter dereferences m_payable, so readEmployees() and monthChanged() fill it before rows
    // are tested.
    m_employees.filter([this](const Zantovar& employee) { return m_payable->includes(employee); });
    m_list.takeOverBar();
    // A finished run may be started again at once, for a repeat run, without reopening the form.
    m_light.enabledIf([this] { return m_employees.hasRow() || !isIdle(); });

    setPreferredSize(1200, 560);
    addChoices(body());
    auto [list, details] = body().split(1, 2);
    addList(list);
    addPayTerms(details.group({}));
    addResults(details.group({}));
    addButtons();

    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // A failed tick has not set the timer again, and its rollback has cleared m_busy, so this
        // press gets past the guard in lightPressed() and turns Running into Paused.
        if (!perform([this] { tick(); }) && m_state == BatchState::Running)
            perform([this] { lightPressed(); }); // after a failure it waits for the user
    });
    qApp->installEventFilter(this);
}

bool RunForm::mayOpen(Workspace& workspace)
{
    const QString obstacle = obstacleToPayroll(workspace.company());
    if (!obstacle.isEmpty())
        workspace.prompter().inform(obstacle);
    return obstacle.isEmpty();
}

Month RunForm::month() const
{
    return {m_workspace.company().ev(), m_months.ho};
}

Query<Zantovar> RunForm::readEmployees()
{
    m_payable.emplace(m_workspace.company(), month());
    return db().from<Zantovar>().orderBy(&Zantovar::zan12, Order::Hungarian);
}

void RunForm::monthChanged()
{
    stop(BatchState::Ready);
    m_payable.emplace(m_workspace.company(), month());
    m_employees.refilter();
}

void RunForm::modeChanged()
{
    stop(BatchState::Ready);
}

void RunForm::unitChanged()
{
    stop(BatchState::Ready);
    if (!isMidMonth())
        m_employees.seek(&Zantovar::zan48, m_unit);
}

void RunForm::raiseWages()
{
    raiseMinimumWages(m_workspace.company(), month(), m_list.personId(), prompter());
    reloadAll();
}

void RunForm::lightPressed()
{
    if (m_busy)
        return;
    if (m_state == BatchState::Running) {
        m_state = BatchState::Paused;
        // The person announced has not been computed yet, so a resumed run announces them again.
        m_announced = false;
        m_timer.stop();
    } else if (m_state == BatchState::Paused) {
        // Done before the state changes, so a failure here leaves the run paused.
        m_batch->catchUp();
        m_state = BatchState::Running;
        m_timer.start(0ms);
    } else {
        start();
    }
}

void RunForm::start()
{
    {
        // The block ends before the last line of the method because tick() returns at once while
        // m_busy is set.
        const QScopedValueRollback busy(m_busy, true);
        stop(BatchState::Ready);
        m_months.catchUp(db());
        RunRequest request{
            month(), {month().year(), m_months.felho}, isMidMonth() ? RunMode::MidMonth : RunMode::MonthEnd};
        if (m_unitFilter && !isMidMonth())
            request.unit = m_unit;
        m_batch.emplace(m_workspace.company(), request, prompter(), context().clock);
        // Reading the F8 request also clears it, so one press is answered with true once.
        m_batch->overrideRequested = [this] { return std::exchange(m_overrideRequested, false); };

        if (isMidMonth()) {
            if (!m_batch->startMidMonth(m_list.personId()))
                return;
        } else {
            reloadAll();
            // Taken in list order after the reload, so a batch position normally equals a row
            // number, which goTo() tries first.
            std::vector<Batch::Person> listed;
            for (int row = 0; row < m_employees.count(); ++row)
                listed.push_back({m_employees.at(row).zan11, m_employees.at(row).zan48});
            if (!m_batch->startMonthEnd(std::move(listed)))
                return;
            m_state = BatchState::Running;
            m_light.focus();
        }
    }
    // A mid-month run stays in Ready and ticks directly, while a month-end run first goes back to
    // the event loop.
    isMidMonth() ? tick() : m_timer.start(0ms);
}

void RunForm::stop(BatchState state)
{
    m_timer.stop();
    m_announced = false;
    m_state = state;
    // Noted before the batch is dropped, because closed() still needs to know whether a run was a
    // repeat.
    m_repeated = m_repeated || (m_batch && m_batch->isRepeat());
    if (state == BatchState::Ready)
        m_batch.reset();
}

void RunForm::tick()
{
    if (m_busy || !m_batch)
        return;
    // The work under a dialog, of this form or another, must find the data as it left them.
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal != this)
        return m_timer.start(dialogWait);

    const RefreshLater once(*this);
    const QScopedValueRollback busy(m_busy, true);
    // Asked before next(), which needs a person still to come. After the last month-end person the
    // timer is set once more, so their result stays for the delay before the run ends here.
    if (m_batch->atEnd())
        return finish();
    // With a delay of 1, one tick announces and the next computes; with 0, m_announced stays false
    // and the same tick does both. Somebody outside the unit is not announced but still goes
    // through compute().
    if (!std::exchange(m_announced, false)) {
        goTo(m_batch->position(), m_batch->next().zan11);
        if (m_batch->isInUnit(m_batch->next())) {
            announce();
            m_announced = m_delaySeconds > 0;
        }
        if (m_announced)
            return m_timer.start(announcementTime);
    }
    compute();
    if (isMidMonth())
        finish();
    else if (m_batch->isHalted())
        stop(BatchState::Paused); // the user has been told why, and may go on once it is mended
    else
        m_timer.start(std::chrono::seconds(m_delaySeconds));
}

void RunForm::announce()
{
    // Clears the previous figures before the new name appears above them. The name and the page
    // number come from the row under the bar, so goTo() has to run first.
    m_result = {};
    m_resultFilled = false;
    m_result.number = resultPageOf(m_employees->zan132);
    m_resultTitle = ' ' + trim(m_employees->zan12) + ' ';
    prompter().notice("Bérszámfejtés: " + trim(m_employees->zan12), announcementTime);
}

void RunForm::compute()
{
    // Without a delay, a tick computes a group of persons committed at once, and the window is drawn between groups:
    // a durable commit, or drawing the window, would cost more than paying a person.
    m_batch->grouping = m_delaySeconds == 0 && !isMidMonth() ? std::optional(CommitGroup{}) : std::nullopt;
    int taken = 0;
    QString zan11;
    std::optional<std::pair<int, QString>> stored;
    do {
        taken = m_batch->position();
        zan11 = m_batch->next().zan11;
        if (PersonResult result = m_batch->step(); result.outcome == Outcome::Stored) {
            m_result = std::move(result.page);
            m_resultFilled = true;
            stored = {taken, zan11};
        }
    } while (!m_batch->atEnd() && m_batch->hasUncommitted());

    if (m_batch->isHalted() && m_batch->position() < m_batch->size())
        return goTo(m_batch->position(), m_batch->next().zan11);
    // The bar visits the last person stored only to fetch their name for the title. If persons 4
    // and 5 are stored and 6 is not, the title names 5, matching m_result, and the bar ends on 6.
    if (stored) {
        goTo(stored->first, stored->second);
        m_resultTitle = ' ' + trim(m_employees->zan12) + ' ';
    }
    goTo(taken, zan11);
}

void RunForm::finish()
{
    if (isMidMonth()) {
        stop(BatchState::Ready);
        // The payment just made changes who counts as paid in mid-month, so the answers are built
        // anew.
        m_payable.emplace(m_workspace.company(), month());
    } else {
        stop(BatchState::Finished);
        prompter().notice("Kész !");
        m_list.grid().focus();
    }
    showDeviations();
}

/// As a rule the person still stands where the batch found them, which saves a search through the list.
void RunForm::goTo(int position, const QString& zan11)
{
    if (position < m_employees.count() && m_employees.at(position).zan11 == zan11)
        m_employees.moveTo(position);
    else
        m_employees.seek(&Zantovar::zan11, zan11);
}

void RunForm::showDeviations()
{
    const QFileInfo log(deviationLogPath(m_workspace.company(), month()));
    if (m_workspace.company().switches().wendrik && log.exists()) {
        const QString text = QString::fromUtf8(readFile(log.filePath()));
        m_workspace.present("levonás_eltérések", std::make_unique<TextViewer>(context(), log.fileName(), text));
    }
}

void RunForm::showDetails()
{
    QStringList lines;
    for (const auto& [caption, amount] : m_result.details)
        lines << caption + ": " + formatNumber(amount);
    prompter().inform(lines.join('\n'));
}

void RunForm::print()
{
    const QScopedValueRollback busy(m_busy, true);
    if (m_state == BatchState::Finished)
        stop(BatchState::Ready);
    m_list.handOn(m_workspace.state());
    printPayslip(m_workspace, m_list.personId(), month(), {m_preview, m_characterPrinter, true});
}

void RunForm::activated()
{
    if (isIdle() && !m_busy)
        m_list.pickUp(m_workspace.state());
}

void RunForm::deactivated()
{
    m_list.handOn(m_workspace.state());
}

void RunForm::returned()
{
    if (m_busy)
        return;
    DataForm::returned();
    // A paused batch is left alone here, because lightPressed() catches it up on resuming.
    if (isIdle())
        m_months.catchUp(db());
    else if (m_state == BatchState::Running)
        m_batch->catchUp();
}

void RunForm::refreshing()
{
    const bool walking = m_batch && m_state != BatchState::Ready && m_batch->size() > 0;
    m_progress->setTextVisible(walking);
    // An idle bar gets the range 0 to 1, since Qt shows a range of 0 to 0 as a moving busy
    // indicator.
    m_progress->setRange(0, walking ? m_batch->size() : 1);
    m_progress->setValue(walking ? m_batch->position() : 0);
}

void RunForm::focusStart()
{
    m_spinners.spBer12.focus();
}

bool RunForm::mayClose()
{
    return !m_busy;
}

void RunForm::closed()
{
    // Comes first, as it adds the last batch to m_repeated.
    stop(BatchState::Ready);
    if (m_repeated)
        adviseServiceAfter("Bérszámfejtés ismétlés", prompter());
}

bool RunForm::eventFilter(QObject* watched, QEvent* event)
{
    // Installed on the application, the filter sees the events of other windows too, so it lets
    // through whatever is not a press in this one.
    const bool isKey = event->type() == QEvent::KeyPress;
    if ((!isKey && event->type() != QEvent::MouseButtonPress) || Window::of(qobject_cast<QWidget*>(watched)) != this)
        return false;
    const int key = isKey ? static_cast<QKeyEvent*>(event)->key() : 0;
    if (key == Qt::Key_Space && !m_result.details.empty() && !m_busy) {
        perform([this] { showDetails(); });
        // Swallowed, or Space would also press the focused button, such as the light after a
        // start.
        return true;
    }
    if (key == Qt::Key_F8)
        perform([this] { m_overrideRequested = true; });

    // A key or a click cuts the announcement short. In a batch it does its own work too: it may be the pause.
    if (m_announced)
        m_timer.start(0ms);
    // In mid-month the key or click that cuts the announcement short does nothing else.
    return key == Qt::Key_F8 || (m_announced && isMidMonth());
}

} // namespace zan::run
