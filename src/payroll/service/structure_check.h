#pragma once

#include "core/disposal.h"

#include <functional>

namespace zan {
class Clock;
class Company;
class Progress;
class Prompter;
} // namespace zan

namespace zan::service {

struct StructureCheckOptions {
    /// Called once each table's name has been shown, for a run that is to be slow enough to read.
    std::function<void()> pause = {};
    /// Where the stray files of the company folder go.
    Disposal disposal = Disposal::ToTrash;
};

/// Makes every table of the company match its structure file, and runs the upgrade rules of the tax year. The only
/// question is whether a column that no list names may be dropped; all are asked before anything changes.
///
/// The caller holds the company exclusively, and reads the parameters afresh afterwards. A failure throws and leaves
/// the company as it was.
void checkStructure(Company& company, Prompter& prompter, Progress& progress, const Clock& clock,
                    const StructureCheckOptions& options = {});

} // namespace zan::service
