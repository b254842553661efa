#pragma once

#include <QString>

namespace zan {
class Database;
struct Alkalmazo;
} // namespace zan

namespace zan::install {

/// The year that the base in share/start/ leads into.
constexpr int firstInstallableYear = 2011;

/// Fills a company's empty tables with what it needs to pay people in the employer's tax year: dictionaries,
/// parameters, tax bands, calendar, payment titles and the tax authority's payees.
void writeStartingData(Database& db, const Alkalmazo& employer, const QString& shareFolder);

} // namespace zan::install
