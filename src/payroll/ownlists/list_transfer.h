#pragma once

#include "core/prompter.h"
#include "payroll/master/push.h"
#include "rows/zanlst.h"

namespace zan {
class Company;
class Database;
} // namespace zan

// Own lists that leave the company: the transfer file that a rebuild of another company imports, and the copy into
// every other company of the year.
namespace zan::ownlists {

/// The file beside the program that a rebuild of any company reads.
inline const QString transferFileName = QStringLiteral("zanlst.inp");

/// The definitions with every column that the database has, memos included.
DataTable transferTable(const Database& db, const std::vector<Zanlst>& lists);

/// Writes the transfer file whole, replacing an earlier one, and tells what was written: "<name> lista export kész!"
/// for one, "<n> db lista export kész!" for marked ones. A file that cannot be written throws and leaves the earlier.
void writeTransferFile(Company& company, const std::vector<Zanlst>& lists, bool marked, Prompter& prompter);

/// Copies the definition into the other companies of the year that have a database, overwriting a list of the same
/// name and, if the user says so, inserting it where there is none. A company whose lists cannot be had for itself
/// is named in the summary, and the copy goes on.
master::Pushed copyToEveryCompany(Company& company, const Zanlst& list, Prompter& prompter);

} // namespace zan::ownlists
