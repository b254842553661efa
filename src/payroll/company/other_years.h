#pragma once

#include <QString>

// A company's folder in another tax year, as the registry's `dir` holds it. Empty for one outside a year's folder.
namespace zan {

class Company;

/// The name that a year opening gives: a year in the company's own folder name moves on too.
QString renamedDir(const Company& company, int year);
/// Where to look for that year's data: the renamed folder, unless there is only one that has kept the company's name.
QString dirInYear(const Company& company, int year);

} // namespace zan
