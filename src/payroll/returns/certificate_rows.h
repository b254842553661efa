#pragma once

#include "rows/beralk.h"
#include "rows/berlist.h"
#include "rows/zantavol.h"
#include "rows/zantovar.h"

#include <optional>
#include <vector>

namespace zan {
class Rulebook;
}

namespace zan::returns {

/// What the certificate cursors read of a person besides the contribution sheet: the employee's own row, and his
/// payslips, absences and ad-hoc payment totals of the tax year and of the year before. Only the columns that the
/// cursors read are filled, so these rows are never to be stored.
struct CertificateRows {
    QString azon;
    std::optional<Zantovar> employee; ///< None for a contractor.
    std::vector<Berlist> payslips;
    std::vector<Zantavol> absences;
    std::vector<Beralk> occasional;

    /// From the company's database of the year before, where it has one.
    bool hasLastYear = false;
    bool hasLastYearsAbsences = false; ///< Whether that database has zantavol.
    std::vector<Berlist> lastYearsPayslips;
    std::vector<Zantavol> lastYearsAbsences;
    std::vector<Beralk> lastYearsOccasional;
};

/// One person's rows.
CertificateRows certificateRows(const Rulebook& rules, const QString& personId);
/// The rows of many persons, in the order given, read with one query a table.
std::vector<CertificateRows> certificateRows(const Rulebook& rules, const std::vector<QString>& personIds);

} // namespace zan::returns
