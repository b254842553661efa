#pragma once

#include "app/work_area.h"

#include <QMainWindow>

namespace zan {

class CommandTable;
class DesktopPanel;
class HelpViewer;
struct Command;
struct Pad;
struct WindowContext;

/// The one window of the program: the menu, the work windows over the desktop panel, and the status line.
class MainWindow : public QMainWindow {
public:
    MainWindow(const CommandTable& commands, const QString& helpFolder);
    ~MainWindow() override;

    WorkArea& workArea() { return *m_workArea; }
    DesktopPanel& panel() { return *m_panel; }

    /// Makes the menu afresh for the open company.
    void buildMenu();
    /// Makes the bars and the buttons follow the state of the moment.
    void refreshCommands();

    void setCaption(const QString& text) { setWindowTitle(text); }
    /// The title with the tax year, and the company's name off to the right.
    void setCompanyCaption(const QString& title, int year, const QString& companyName);

    /// Opens the help at the topic of the window that the user is in.
    void showHelp();
    void showCalendar(const WindowContext& context);
    void showCalculator(const WindowContext& context);
    bool isAccessoryShown() const;
    /// False when a window stays open, for the sake of an edit.
    bool closeAllWindows();

    /// The window has closed, and with it the program.
    std::function<void()> onClosed;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addPad(const Pad& pad);
    void addBar(QMenu& menu, const Command& command);
    void listWindows(QMenu& menu);
    void leaveMenuBar();
    void showAccessory(QPointer<QWidget>& accessory, const std::function<QWidget*()>& make);
    QAction* bar(const QString& id) const;

    const CommandTable& m_commands;
    QString m_helpFolder;
    WorkArea* m_workArea;
    DesktopPanel* m_panel;
    std::vector<std::pair<QAction*, const Command*>> m_bars;
    QList<QAction*> m_windowEntries;
    QPointer<HelpViewer> m_help;
    QPointer<QWidget> m_focusBeforeMenu;
    QPointer<QWidget> m_calendar;
    QPointer<QWidget> m_calculator;
};

} // namespace zan
