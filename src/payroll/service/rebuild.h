#pragma once

namespace zan {
class Company;
class Progress;
class Prompter;
} // namespace zan

namespace zan::service {

/// Builds every tag afresh and applies the tables' own rules: the year's calendar file, the own lists offered in
/// `zanlst.inp`, the first currencies. With `pack` the deleted rows go for good, in the registry too.
///
/// The caller holds the company exclusively. A failure throws and leaves the company as it was.
void rebuildTables(Company& company, bool pack, Prompter& prompter, Progress& progress);

} // namespace zan::service
