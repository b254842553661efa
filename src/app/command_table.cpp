#include "app/command_table.h"

#include "app/application.h"
#include "app/main_window.h"

namespace zan {

CommandTable::CommandTable(Application& app) : m_app(app), m_pads(menuPads(app)) {}

const Command& CommandTable::at(const QString& id) const
{
    for (const Pad& pad : m_pads) {
        if (const auto found = std::ranges::find(pad.commands, id, &Command::id); found != pad.commands.end())
            return *found;
    }
    throw Error("Ismeretlen parancs: " + id);
}

bool CommandTable::holds(const Command& command, const Condition& condition) const
{
    return (!command.needsCompany || m_app.hasCompany()) && (!condition || condition()) && isBuilt(command);
}

// A bar whose form is not in the form table yet stays grey, and lights up by itself once the form is registered.
bool CommandTable::isBuilt(const Command& command) const
{
    return command.run || m_app.hasForm(command.formName());
}

bool CommandTable::isPresent(const Command& command) const
{
    return !command.present || holds(command, command.present);
}

bool CommandTable::canChoose(const Command& command) const
{
    return holds(command, command.when) && !(command.greyWhileOpen && m_app.isOpen(command.formName()));
}

bool CommandTable::canPress(const Command& command) const
{
    return holds(command, command.buttonWhen ? command.buttonWhen : command.when);
}

void CommandTable::press(const Command& command) const
{
    m_app.attempt([&] {
        if (command.run)
            command.run();
        else if (!bringForward(command))
            m_app.openForm(command.formName());
    });
}

bool CommandTable::bringForward(const Command& command) const
{
    return m_app.hasCompany() && m_app.mainWindow().workArea().bringForward(command.formName());
}

} // namespace zan
