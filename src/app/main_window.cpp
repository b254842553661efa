/*
 * Builds the main window around the work area and its backdrop panel, and makes the menu from the
 * command table. A chosen bar goes to the table's press(), while refreshCommands() brings the
 * state of the bars and of the panel back in line with the table. That happens when the work area
 * changes, when a pad opens and when an accessory is shown or hidden. An event filter on the whole
 * application handles the keys and hide events that the window would not get by itself.
 */
#include "app/main_window.h"

#include "app/calendar_window.h"
#include "app/command_table.h"
#include "app/desktop_panel.h"
#include "kit/calculator.h"
#include "kit/help_viewer.h"
#include "kit/look.h"

#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

namespace zan {

MainWindow::MainWindow(const CommandTable& commands, const QString& helpFolder)
    : m_commands(commands),
      m_helpFolder(helpFolder),
      m_workArea(new WorkArea),
      m_panel(new DesktopPanel(commands, nullptr))
{
    setObjectName("mainWindow");
    QApplication::setWindowIcon(themeIcon("accessories-calculator"));
    setMinimumSize(800, 580);
    resize(1366, 740);
    setCentralWidget(m_workArea);
    m_workArea->setBackdrop(m_panel);
    m_workArea->onChanged = [this] { guarded([this] { refreshCommands(); }); };
    statusBar()->setSizeGripEnabled(false);

    auto* helpKey = new QShortcut(QKeySequence("Alt+H"), this);
    connect(helpKey, &QShortcut::activated, this, [this] { menuBar()->setActiveAction(menuBar()->actions().last()); });
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    // The deletions below send events of their own; the filter and the callback go first so that
    // neither runs on a half-destroyed window.
    qApp->removeEventFilter(this);
    m_workArea->onChanged = {};
    delete m_calendar;
    delete m_calculator;
    delete m_workArea;
}

void MainWindow::buildMenu()
{
    // Both lists point at actions of the old menu, so they are emptied before those go.
    m_bars.clear();
    m_windowEntries.clear();
    // A bar of the old menu may be the very thing that asked for the new one, so it goes only later.
    for (QAction* pad : menuBar()->actions()) {
        if (!pad->menu()) {
            pad->setObjectName({});
            continue;
        }
        for (QAction* old : pad->menu()->actions()) {
            // The old actions live on until the event loop deletes them. Without a name they are
            // not found by bar(), and without shortcuts they do not make the new bars' keys
            // ambiguous.
            old->setObjectName({});
            old->setShortcuts({});
        }
        pad->menu()->setObjectName({});
        pad->menu()->deleteLater();
    }
    menuBar()->clear();
    for (const Pad& pad : m_commands.pads())
        addPad(pad);
    refreshCommands();
}

void MainWindow::addPad(const Pad& pad)
{
    // A direct pad has no menu: its first command sits on the menu bar itself, and the pad is left
    // out when that command is not present.
    if (pad.direct) {
        const Command& command = pad.commands.front();
        if (!m_commands.isPresent(command))
            return;
        QAction* action = menuBar()->addAction(command.caption());
        action->setObjectName(command.id);
        action->setStatusTip(command.statusText());
        // The lambda and m_bars hold on to the command itself, not to a copy, so the table's
        // commands must stay in place as long as this menu is in use.
        connect(action, &QAction::triggered, this, [this, &command] { m_commands.press(command); });
        m_bars.emplace_back(action, &command);
        return;
    }
    QMenu* menu = menuBar()->addMenu(pad.prompt);
    menu->setObjectName(pad.id);
    menu->menuAction()->setStatusTip(pad.status);
    for (const Command& command : pad.commands) {
        if (m_commands.isPresent(command))
            addBar(*menu, command);
    }
    connect(menu, &QMenu::aboutToShow, this, [this] { guarded([this] { refreshCommands(); }); });
    // When the user moves from pad to pad the menu bar may already have the focus; the widget
    // remembered earlier is then kept.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        if (QWidget* focused = focusWidget(); focused && focused != menuBar())
            m_focusBeforeMenu = focused;
    });
    // Another pad may open at once (Left, Right), or the chosen bar may have moved the focus itself.
    connect(menu, &QMenu::aboutToHide, this, [this] { QTimer::singleShot(0, this, [this] { leaveMenuBar(); }); });
    if (pad.id == "padWindow")
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { listWindows(*menu); });
}

void MainWindow::addBar(QMenu& menu, const Command& command)
{
    if (command.isSeparator()) {
        menu.addSeparator();
        return;
    }
    QAction* action = menu.addAction(command.icon.isEmpty() ? QIcon() : themeIcon(command.icon), command.caption());
    action->setObjectName(command.id);
    action->setStatusTip(command.statusText());
    action->setShortcut(QKeySequence(command.key));
    // Just makes the bar checkable; refreshCommands() sets the mark.
    action->setCheckable(command.checked != nullptr);
    connect(action, &QAction::triggered, this, [this, &command] { m_commands.press(command); });
    m_bars.emplace_back(action, &command);
}

QAction* MainWindow::bar(const QString& id) const
{
    // The search is recursive, so it finds direct pads as well as bars inside the menus. The
    // result is null when the id is not in the menu.
    return menuBar()->findChild<QAction*>(id);
}

void MainWindow::listWindows(QMenu& menu)
{
    // Deleting an action also takes it out of the menu, so the list can be rebuilt at each
    // opening.
    qDeleteAll(std::exchange(m_windowEntries, {}));
    for (QWidget* window : m_workArea->windows()) {
        // The separator comes only with the first window and takes place 0 in the list. The size
        // is therefore 1 for the first window and 2 for the second, which gives their numbers and
        // access keys.
        if (m_windowEntries.isEmpty())
            m_windowEntries << menu.addSeparator();
        // A single & would be swallowed as the mark of an access key.
        const QString title = window->windowTitle().replace('&', "&&");
        QAction* entry = menu.addAction(QString("&%1 %2").arg(m_windowEntries.size()).arg(title));
        entry->setCheckable(true);
        entry->setChecked(window == m_workArea->activeWindow());
        // With the window as context, the connection ends when the window is destroyed.
        connect(entry, &QAction::triggered, window, [this, window] { m_workArea->bringForward(window); });
        m_windowEntries << entry;
    }
}

/// A pad closed by Esc leaves the menu bar with the focus and no pad lit, where Tab would walk unseen pads. The
/// keyboard goes back to the work instead.
void MainWindow::leaveMenuBar()
{
    // Another pad is open, or the focus has already moved elsewhere; both are left alone.
    if (QApplication::activePopupWidget() || focusWidget() != menuBar())
        return;
    menuBar()->setActiveAction(nullptr);
    // The remembered widget may have been hidden or disabled by the chosen command and could then
    // not take the focus.
    if (m_focusBeforeMenu && m_focusBeforeMenu->isVisible() && m_focusBeforeMenu->isEnabled())
        m_focusBeforeMenu->setFocus(Qt::MenuBarFocusReason);
    else
        menuBar()->clearFocus();
}

void MainWindow::refreshCommands()
{
    for (const auto& [action, command] : m_bars) {
        action->setEnabled(m_commands.canChoose(*command));
        if (command->checked)
            action->setChecked(command->checked());
    }
    m_panel->refresh();
}

void MainWindow::setCompanyCaption(const QString& title, int year, const QString& companyName)
{
    constexpr int pixelsPerCharacter = 6;
    const QString left = QString("%1 %2.").arg(title).arg(year);
    // Pushes the company name to the right with blanks, at an assumed 6 pixels per character. At a
    // width of 1366 there is room for 227 characters; a left part of 9 and a name of 10 leave 227
    // - 20 = 207 blanks. Long texts still get 2.
    const qsizetype blanks = width() / pixelsPerCharacter - (left.size() + 1 + companyName.size());
    setCaption(left + QString(std::max<qsizetype>(blanks, 2), ' ') + companyName);
}

void MainWindow::showHelp()
{
    // A modal dialog takes precedence over the active work window, both for the topic and as the
    // viewer's owner.
    QWidget* dialog = QApplication::activeModalWidget();
    QWidget* inUse = dialog ? dialog : m_workArea->activeWindow();
    const Window* form = Window::of(inUse);
    const QString topic = form ? form->helpTopic() : inUse ? inUse->objectName() : QString();
    // Beside a modal dialog, only a window of its own can be used.
    QWidget* owner = dialog ? dialog : this;
    // A viewer that belongs to another owner is not moved but deleted, and a new one is made
    // below.
    if (m_help && m_help->parentWidget() != owner)
        delete m_help;
    if (!m_help)
        m_help = new HelpViewer(m_helpFolder, owner);
    m_help->showTopic(topic);
}

void MainWindow::showCalendar(const WindowContext& context)
{
    showAccessory(m_calendar, [&] { return new CalendarWindow(context); });
}

void MainWindow::showCalculator(const WindowContext& context)
{
    showAccessory(m_calculator, [&] { return new Calculator(context); });
}

// Makes the accessory at its first use and afterwards shows the same one again. The position is
// set just at the making, so a place chosen by the user is kept.
void MainWindow::showAccessory(QPointer<QWidget>& accessory, const std::function<QWidget*()>& make)
{
    if (!accessory) {
        accessory = make();
        // Qt::Tool keeps it a window of its own although it is now a child, which is why its
        // geometry is worked out in screen coordinates.
        accessory->setParent(this, Qt::Tool);
        const QRect area(m_workArea->mapToGlobal(QPoint()), m_workArea->size());
        const Qt::Alignment corner = Qt::AlignRight | (accessory == m_calendar ? Qt::AlignTop : Qt::AlignBottom);
        const QRect inset = area.marginsRemoved({40, 40, 40, 40});
        accessory->setGeometry(QStyle::alignedRect(Qt::LeftToRight, corner, accessory->sizeHint(), inset));
    }
    accessory->show();
    accessory->raise();
    accessory->activateWindow();
    // Showing an accessory can change the marks of its commands; eventFilter() does the same when
    // one is hidden.
    refreshCommands();
}

bool MainWindow::isAccessoryShown() const
{
    return (m_calendar && m_calendar->isVisible()) || (m_calculator && m_calculator->isVisible());
}

bool MainWindow::closeAllWindows()
{
    for (QWidget* accessory : {m_calendar.data(), m_calculator.data()}) {
        if (accessory)
            accessory->close();
    }
    // The accessories do not affect the result: they are closed even if the work area then
    // refuses, and that refusal keeps the main window open.
    return m_workArea->closeAll();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->setAccepted(closeAllWindows());
    if (event->isAccepted() && onClosed)
        onClosed();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    // A key event passes the window object before it reaches a widget. Waiting for the widget
    // keeps one F1 from opening the help twice.
    case QEvent::KeyPress:
        // The menu's keys do not reach into a modal dialog.
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 || !watched->isWidgetType()
            || !QApplication::activeModalWidget())
            return false;
        showHelp();
        return true;
    case QEvent::Shortcut: {
        // S is the help pad's letter, but Alt+S is the key of the database service.
        QAction* service = bar("addzip");
        // The shared key may be delivered to the menu bar or to the action, so both are watched.
        // Other shortcuts pass through.
        if ((watched != menuBar() && watched != service)
            || static_cast<QShortcutEvent*>(event)->key() != service->shortcut())
            return false;
        if (service->isEnabled())
            service->trigger();
        // The key is used up even when the service is disabled, so that it does not open the help
        // pad instead.
        return true;
    }
    // Sent when an accessory is itself hidden, also by its own close button. The event is passed
    // on, as the accessory still has to handle it.
    case QEvent::HideToParent:
        if (watched == m_calendar || watched == m_calculator)
            guarded([this] { refreshCommands(); });
        return false;
    default: return false;
    }
}

} // namespace zan
