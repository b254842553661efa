/*
 * Prints a character list in one pass: the printer dialogue comes first, since the list text is
 * built from the chosen printer, its settings and the current time. Only a chosen printer leads to
 * the file in the company's folder, which is then handed to lemlist.
 */
#include "forms/lists/character_output.h"

#include "forms/workspace.h"
#include "kit/character_printing.h"
#include "payroll/company/login.h"
#include "rows/zanparm.h"

namespace zan::lists {

CharacterOutcome writeCharacterList(Workspace& workspace, const QString& fileName, const CharacterSettings& start,
                                    const std::function<QString(const CharacterJob&)>& listFor)
{
    Company& company = workspace.company();
    CharacterPrinting printing(workspace.windowContext(), workspace.printing(), openingParameters(company).par_prc);
    const PrinterAnswer answer = printing.printpar(start);
    if (answer.printer) {
        const QString path = company.folder() + '/' + fileName;
        writeListFile(path, listFor({*answer.printer, answer.settings, workspace.clock().now()}));
        printing.lemlist(path, answer.printer);
        return CharacterOutcome::Written;
    }
    // Without a printer, switchedOff tells a request for the layout from a plain cancel.
    return answer.switchedOff ? CharacterOutcome::SwitchedOff : CharacterOutcome::Cancelled;
}

bool printCharacterList(Workspace& workspace, const QString& fileName, const CharacterSettings& start,
                        const std::function<QString(const CharacterJob&)>& listFor)
{
    // A cancel also gives true, so the caller does not go on to the layout.
    return writeCharacterList(workspace, fileName, start, listFor) != CharacterOutcome::SwitchedOff;
}

} // namespace zan::lists
