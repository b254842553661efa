#pragma once

#include <QStringList>

namespace zan {
class Company;
class Database;
class Installation;
class Progress;
} // namespace zan

namespace zan::service {

/// What is wrong with the file, the unique keys and the relations, a line for each finding.
QStringList findFaults(const Database& db, Progress& progress);

/// `valdbc.txt` in the program folder.
QString validationReportPath(const Installation& installation);

/// Writes the findings into the report, and gives its text. Nothing is mended.
QString validate(const Company& company, Progress& progress);

} // namespace zan::service
