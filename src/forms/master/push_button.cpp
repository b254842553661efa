/*
 * Puts a small button on a form's bar that runs the given push and shows its summary, if one comes
 * back.
 */
#include "forms/master/push_button.h"

#include "kit/text_viewer.h"

namespace zan::master {

Button& addPushButton(DataForm& form, std::function<Pushed()> push)
{
    // The form is held by reference, so it must outlive the button.
    const auto run = [&form, push = std::move(push)] {
        if (const Pushed summary = push())
            TextViewer(form.context(), summary->fileName, summary->text).exec();
    };
    return form.picbtns()
        .addButton("cmdRun", "!", run)
        .small()
        .tip("Frissítés az adatkönyvtárakban")
        .enabledIf([&form] { return !form.isEditing() && form.editedRows().hasRow(); });
}

} // namespace zan::master
