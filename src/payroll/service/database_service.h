#pragma once

#include "payroll/service/archives.h"
#include "payroll/service/structure_check.h"

namespace zan::service {

enum class ArchiveWork { None = 1, BackUp, Restore };

struct ServiceChoices {
    ArchiveWork work = ArchiveWork::None;
    Archive archive = {};
    bool validate = false; ///< The structure check and the validation.
    bool rebuild = true;
    bool pack = false;
};

/// What the service needs of the program around it.
struct ServiceSetting {
    Prompter& prompter;
    Progress& progress;
    const Clock& clock;
    StructureCheckOptions structureCheck = {};
    std::function<void(const QString&)> showReport = {};
    std::function<void()> forgetPrinterSettings = {};
    /// Called when the company's registry row may have changed.
    std::function<void()> employerChanged = {};
};

/// Takes the company exclusively, or tells the user that this cannot be done.
bool takeForService(Company& company, Prompter& prompter);

/// Restores, checks, packs and backs up, in this order, whichever are chosen. False when the restore or the backup
/// has failed, which the user has then been told; any other failure throws. No step follows a failed one.
bool runService(Company& company, const ServiceChoices& choices, const ServiceSetting& setting);

} // namespace zan::service
