#pragma once

#include "core/error.h"
#include "rows/zantovar.h"

namespace zan {
class Company;
class Database;
class Prompter;
} // namespace zan

// A leaver who enters again gets a new row; the old one stays as the record of the earlier employment. A copy is all
// or nothing. It tells its steps in notices, and a refusal names the step that failed.
namespace zan::employees {

/// Whether the income certificate of the employment has been collected, to be the new entry's brought-in sheet.
bool hasExitSheet(const Company& company, const Zantovar& leaver);

struct ReEntry {
    QString personId;
    Verdict refusal;
};

/// In this company, under a derived identifier.
ReEntry enterAgain(Company& company, const Zantovar& leaver, Date today, Prompter& prompter);

bool holdsCompany(const QString& folder);
/// In the company of another data folder, under the same identifier and without the certificate.
ReEntry enterElsewhere(const Company& company, const Zantovar& leaver, const QString& folder, Date today,
                       Prompter& prompter);

} // namespace zan::employees
