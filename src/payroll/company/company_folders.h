#pragma once

#include <QString>

namespace zan {

class Company;
class Installation;
class Registry;

/// A folder's name as Windows keeps it, which drops the trailing dots and spaces: on a network share `pdf. ` is the
/// folder `pdf`. A name of nothing but dots and spaces stays as it is, to be refused where a name is checked.
QString folderName(const QString& name);
/// The folders' names, each as `folderName` gives it.
QStringList folderNames(QStringList steps);
/// Whether the name is of that kind, such as `.` or `..`.
bool isDotsOnly(const QString& name);

/// Where the company's printed lists are saved.
QString pdfFolderOf(const Company& company);

/// Whether the folder (a `dir` value of the year) is, or lies inside, one that the program keeps for a company of the
/// year in that company's own folder, such as its PDF folder or a restore's: it is no place for another company.
bool isInKeptFolder(const Installation& installation, int year, const QString& dir);
/// Whether the folder (a `dir` value of the year) is the PDF folder of the company in the folder above it, where a
/// company could be made before that was refused.
bool isPdfFolderOfCompanyAbove(const Installation& installation, int year, const QString& dir);

/// Whether the data themselves show that the installation serves several businesses: by the registry, or by a further
/// folder below the year's own.
bool holdsSeveralCompanies(const Registry& registry, int year);

} // namespace zan
