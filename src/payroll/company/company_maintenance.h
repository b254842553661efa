#pragma once

#include "core/disposal.h"
#include "payroll/company/registry.h"

namespace zan {

/// Makes a new company's folder and registers it; a failure leaves neither behind. Its database has the dictionaries,
/// titles, payees and parameters of the year's main company (or of the first one that has data), and nothing of that
/// company's people or money.
void createCompany(Registry& registry, Alkalmazo& employer);

/// Copies the tables and settings that lie beside a company's database, such as next year's calendar. A file that the
/// target has already stays.
void copyCompanionFiles(const QString& sourceFolder, const QString& targetFolder);
/// Opens every month, and zeroes the months' obligations and the payees' monthly amounts.
void reopenMonths(Database& db);

/// Only a company inside the year's folder can go, never the main one.
bool canDeleteCompany(const Alkalmazo& employer);

/// Marks the registry row deleted and removes the company's folder. Throws a Busy error while anyone has the company
/// open. If the files cannot be removed, the row stays.
void deleteCompany(Registry& registry, Alkalmazo employer, Disposal disposal);

/// The first deleted company of the year whose folder has come back, and is not another company's by now.
std::optional<Alkalmazo> restorableCompany(const Registry& registry, int year);

} // namespace zan
