#pragma once

#include "payroll/lists/character_lists.h"

namespace zan {
class Workspace;
}

namespace zan::lists {

enum class CharacterOutcome { Written, Cancelled, SwitchedOff };

/// Asks for the printer, writes the list into the company's folder, shows it and prints it on request; unless the user
/// cancels the printer's choice or asks for the layout instead.
CharacterOutcome writeCharacterList(Workspace& workspace, const QString& fileName, const CharacterSettings& start,
                                    const std::function<QString(const CharacterJob&)>& listFor);
/// The same; false if the user has asked for the layout instead.
bool printCharacterList(Workspace& workspace, const QString& fileName, const CharacterSettings& start,
                        const std::function<QString(const CharacterJob&)>& listFor);

} // namespace zan::lists
