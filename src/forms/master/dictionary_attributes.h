#pragma once

#include "forms/workspace.h"
#include "kit/data_form.h"
#include "rows/zankodszo.h"

namespace zan::master {

/// The fields of every dictionary whose items have attributes. Only those of the current item's dictionary show.
void addAttributeFields(DataForm& form, Panel& panel, Rows<Zankodszo>& items, Workspace& workspace);

} // namespace zan::master
