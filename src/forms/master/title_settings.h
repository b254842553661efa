#pragma once

#include <QString>

namespace zan {
class Workspace;
}

namespace zan::master {

/// Opens the form of the payment titles on this one title.
void openTitleSettings(Workspace& workspace, int code, const QString& name);

} // namespace zan::master
