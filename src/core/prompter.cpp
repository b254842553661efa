/*
 * Puts every yes/no question, message and choice through ask() or valasz(), which give an untitled
 * one its icon's title before the derived class shows it.
 */
#include "core/prompter.h"

namespace zan {

QString titleOf(Icon icon)
{
    switch (icon) {
    case Icon::Stop: return "Kritikus hibaüzenet";
    case Icon::Exclamation: return "Figyelmeztető üzenet";
    case Icon::Information: return "Információs üzenet";
    case Icon::Question: return "Figyelmeztető kérdés";
    }
    // Reached only by a value cast from outside the enumeration; the title then stays empty.
    return {};
}

bool Prompter::confirm(const QString& question, Answer preselected, Icon icon)
{
    // Any answer other than Yes, even Cancel, counts as a refusal.
    return ask({question, icon, Buttons::YesNo, preselected}) == Answer::Yes;
}

Answer Prompter::askYesNoCancel(const QString& question, Answer preselected)
{
    return ask({question, Icon::Question, Buttons::YesNoCancel, preselected});
}

Answer Prompter::ask(Message message)
{
    if (message.title.isEmpty())
        message.title = titleOf(message.icon);
    return showMessage(message);
}

int Prompter::valasz(Choice choice)
{
    if (choice.title.isEmpty())
        choice.title = titleOf(choice.icon);
    return showChoice(choice);
}

} // namespace zan
