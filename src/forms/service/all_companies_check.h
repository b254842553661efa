#pragma once

#include "forms/workspace.h"

namespace zan::service {

/// `StruCheckAll`: runs the database service on every company of the year given as the key, and shows each one's
/// report for a moment, in which the user can speed the walk up or end it.
void checkAllCompanies(Workspace& workspace, const FormArguments& arguments);

} // namespace zan::service
