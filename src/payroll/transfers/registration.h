#pragma once

#include "core/data_table.h"
#include "core/date.h"

#include <optional>

// The month's changes of the insured persons for the health insurance's registry: who started or ended an insured
// relationship, whose insurance broke off or resumed, whose job code or working hours changed.
namespace zan {
class Installation;
class Rulebook;
} // namespace zan

namespace zan::transfers {

struct RegistrationChoice {
    int month = 1;
    /// The box of starts and ends: off, every employee stands in each of the three sets.
    bool startsAndEnds = false;
    /// For a student cooperative's T1044D: only its members, and, with a date, only the starts and ends of that day.
    bool cooperative = false;
    Date day;
};

/// `bejelent`: a row per person and reason, in the order of name, family name and relationship code.
DataTable bejelent(const Rulebook& rules, const RegistrationChoice& choice);

/// The columns of the review that the user strikes rows in, with their headings; the dates as yyyy.mm.dd.
DataTable registrationReview(const DataTable& rows);

/// The J08 file's name for a report number.
QString j08Name(const Rulebook& rules, int month, int reportNumber);
/// The report number of the next J08 file in the folder: one more than the year's files there, and on from there to
/// the first number that no file of the year has.
int nextJ08Number(const Rulebook& rules, const QString& folder);

/// Writes the J08 file of the rows, whole or not at all, in code page 1252. Gives its path.
QString writeJ08(const Rulebook& rules, const QString& folder, int month, const DataTable& rows, Date today);

/// Keeps the folder of the reporting program in every registry row of the year that has none, in one transaction.
void saveRegistrationFolder(const Installation& installation, int ev, const QString& folder);

} // namespace zan::transfers
