#pragma once

namespace zan {

class Installation;
class Prompter;

/// When the employer registry cannot be opened: offers the administrator to make it anew from the company folders,
/// or from the registry copy of a backup. True when it has been made.
bool offerRegistryRebuild(const Installation& installation, Prompter& prompter);

} // namespace zan
