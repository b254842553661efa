#pragma once

#include "kit/control.h"

#include <functional>
#include <vector>

namespace zan {

class Application;

/// One thing that the user can ask for, from the menu or from the desktop panel.
struct Command {
    QString id;          ///< Names the menu bar, and with "cmd" in front the button. Empty for a separator.
    QString prompt = {}; ///< With & before the access letter.
    QString status = {};
    QString key = {};
    QString icon = {};

    /// What it does: `run`, or else it opens the form that `form` names, or else the form named like the command.
    std::function<void()> run = {};
    std::function<QString()> form = {};

    Condition when = {};       ///< Unless this holds, the bar is greyed out.
    Condition buttonWhen = {}; ///< The panel's condition, where it is not the menu's.
    Condition present = {};    ///< Unless this holds when the menu is built, the bar is left out.
    Condition checked = {};
    std::function<QString()> changingPrompt = {};
    std::function<QString()> changingStatus = {};
    bool needsCompany = true;
    bool greyWhileOpen = true; ///< Otherwise the bar brings its open form forward.

    bool isSeparator() const { return id.isEmpty(); }
    QString caption() const { return changingPrompt ? changingPrompt() : prompt; }
    QString statusText() const { return changingStatus ? changingStatus() : status; }
    QString formName() const { return run ? QString() : form ? form() : id; }
};

/// A pad of the menu bar with its popup.
struct Pad {
    QString id;
    QString prompt;
    QString status;
    std::vector<Command> commands;
    /// A pad without a popup, which runs its one command itself.
    bool direct = false;
};

/// Every command of the program: the one table behind both the menu and the desktop panel.
class CommandTable {
public:
    explicit CommandTable(Application& app);

    const std::vector<Pad>& pads() const { return m_pads; }
    const Command& at(const QString& id) const;

    bool isPresent(const Command& command) const;
    /// Whether the menu bar can be chosen now.
    bool canChoose(const Command& command) const;
    /// Whether the button can be pressed now. It stays live while its form is open, to bring that forward.
    bool canPress(const Command& command) const;

    void press(const Command& command) const;
    /// False when the command's form is not open.
    bool bringForward(const Command& command) const;

private:
    bool holds(const Command& command, const Condition& condition) const;
    bool isBuilt(const Command& command) const;

    Application& m_app;
    std::vector<Pad> m_pads;
};

/// The content of the table.
std::vector<Pad> menuPads(Application& app);

} // namespace zan
