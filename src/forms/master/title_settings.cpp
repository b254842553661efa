/*
 * Opens the titles form narrowed to one code.
 */
#include "forms/master/title_settings.h"

#include "core/text.h"
#include "forms/workspace.h"

namespace zan::master {

void openTitleSettings(Workspace& workspace, int code, const QString& name)
{
    // The filter pads the code to two characters: 7 gives "jog10= 7" and 12 gives "jog10=12". The
    // key is not padded.
    workspace.openForm("berjogcm", {.title = capitalised(trim(name)) + " jogcím beállításai",
                                    .filter = QString("jog10=%1").arg(code, 2),
                                    .key = QString::number(code),
                                    .order = "jogcimkod"});
}

} // namespace zan::master
