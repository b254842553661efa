#pragma once

#include "core/error.h"
#include "payroll/rules/lookup_arrays.h"
#include "rows/alkalmazo.h"

namespace zan {

class Installation;

/// The ninth digit of a tax number is 3 for the firms under the simplified business tax (EVA), and only for them.
bool isEvaTaxNumber(const QString& ado);

/// What the folder field of a new company starts with: `data\2025\`.
QString proposedDir(int year);

enum class DirFault { None, OutsideYear, Unnamed, Taken };

/// The form in which a typed folder is stored: backslashes, none at the end, and no blanks.
QString tidyDir(const QString& typed);
DirFault checkNewDir(const Installation& installation, int year, const QString& typed);
QString messageOf(DirFault fault);

/// The start file of the tax authority's form-filling program in the folder, in any letter case: `abevjava_start.bat`,
/// or `abevjava_start` where the program is installed for Linux. Empty when there is none.
QString abevStarter(const Installation& installation, const QString& folder);
/// Whether the folder holds that start file.
bool holdsAbevStarter(const Installation& installation, const QString& folder);

/// The rules for saving a registry row. Among several companies the year's main one may stay incomplete, since it
/// can serve as a mere pattern for the others.
Verdict checkEmployer(const Alkalmazo& employer, bool severalCompanies);

/// The return periods of `bevido`.
const std::vector<CodeAndName>& gaTipus();
/// The county health-fund offices of `oep_megye`.
const std::vector<CodeAndName>& gaOEPmegye();

} // namespace zan
