#pragma once

#include <QString>

namespace zan {

class Company;
class Registry;

/// Where the company's printed lists are saved.
QString pdfFolderOf(const Company& company);

/// Whether the data themselves show that the installation serves several businesses: by the registry, or by a further
/// folder below the year's own.
bool holdsSeveralCompanies(const Registry& registry, int year);

} // namespace zan
