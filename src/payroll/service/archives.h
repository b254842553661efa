#pragma once

#include "core/error.h"
#include "rows/alkalmazo.h"

#include <optional>

namespace zan {
class Company;
class Installation;
class Progress;
class Prompter;
} // namespace zan

// Backup and restore. The caller holds the company exclusively; the further companies are taken here, and one that
// someone has open makes a Busy error.
namespace zan::service {

struct Archive {
    QString path;
    bool withSubfolders = false; ///< Every company of the year, for the main company.
};

/// `zantovar2025.zip` for the main company, `kft2025.zip` for the one in `data\2025\kft`.
QString defaultArchiveName(const Company& company);
/// Whether the company is the main one of a year that has, or may get, further ones.
bool offersSubfolders(const Company& company);

/// Packs the company's data with its registry row, and tests the archive. A failure throws, and an earlier archive of
/// that name then stays as it was.
void backUp(Company& company, const Archive& archive, Prompter& prompter, Progress& progress);

/// Replaces the company's data and registry row with the archive's, all or nothing, and gives the number of files.
/// company.employer() is the restored row afterwards. An archive of another tax year is refused, and one of another
/// firm is restored only if the user says so; nothing when the user does not.
std::optional<int> restore(Company& company, const Archive& archive, Prompter& prompter, Progress& progress);
/// The rows of the registry copy that a backup holds; none when it holds none.
std::vector<Alkalmazo> registryRowsOf(const Installation& installation, const QString& archive, Progress& progress);

/// After a restore with subfolders: offers the flat-rate sheets that were saved on the same day.
void offerSheetRestore(const Company& company, const Archive& archive, Prompter& prompter, Progress& progress);

} // namespace zan::service
