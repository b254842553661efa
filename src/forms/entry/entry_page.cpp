/*
 * Supplies the defaults the entry pages inherit: editing only when a row exists, rereading the
 * rows for a new subject, and input checks that put a refused value back.
 */
#include "forms/entry/entry_page.h"

#include "forms/entry/entry_form.h"

namespace zan::entry {

EntryContext EntryPage::entry() const
{
    return m_form.entry();
}

void EntryPage::edit()
{
    if (!rows().hasRow())
        return m_form.prompter().notice("Nincs mit módosítani !", Prompter::refusalTime);
    m_form.enterEditMode(false);
    focusEditing();
}

void EntryPage::subjectChanged()
{
    rows().reload();
    rows().moveTo(0);
}

Input& EntryPage::undoing(Input& input, Input::Check check)
{
    return input.check([this, &input, check]() -> Verdict {
        // An unchanged value passes without asking the check, so an input of a closed month can
        // still be walked through.
        const Verdict refusal = input.value() == input.oldValue() ? Verdict() : check();
        if (!refusal)
            return {};
        input.restore();
        m_form.prompter().notice(refusal->text, Prompter::refusalTime);
        return Refusal{};
    });
}

Input& EntryPage::undoingIfClosed(Input& input, Condition closed)
{
    return undoing(input, [closed] { return closed() ? Refusal{closedMonthText} : Verdict(); });
}

} // namespace zan::entry
