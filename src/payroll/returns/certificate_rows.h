#pragma once

#include "rows/zantovar.h"

#include <optional>
#include <vector>

namespace zan {
class Rulebook;
}

namespace zan::returns {

/// The columns of a payslip (berlist) that the certificates read.
struct CertificatePayslip {
    QString blt00; ///< Subject month.
    Number blt24;  ///< Health insurance base.
    Number blt25;  ///< Pension base.
    Date blt35;    ///< The month's absence: first day.
    Date blt36;    ///< Last day.
    int blt46 = 0; ///< Employment quality.
};

/// An absence (zantavol).
struct CertificateAbsence {
    Date zan65;    ///< First day.
    Date zan66;    ///< Last day; empty while it lasts.
    int zan67 = 0; ///< Reason, an item of ZAN67.
};

/// A month's ad-hoc payments (beralk).
struct CertificateOccasional {
    QString ho_00; ///< Month.
    Number ho_25;  ///< Pension base.
    Number ho_26;  ///< Health insurance base.
};

/// What the certificate cursors read of a person besides the contribution sheet: the employee's own row, and his
/// payslips, absences and ad-hoc payment totals of the tax year and of the year before, each in stored order. Of the
/// employee only the columns that the cursors read are filled, so his row is never to be stored.
struct CertificateRows {
    QString azon;
    std::optional<Zantovar> employee; ///< None for a contractor.
    std::vector<CertificatePayslip> payslips;
    std::vector<CertificateAbsence> absences;
    std::vector<CertificateOccasional> occasional;

    /// From the company's database of the year before, where it has one.
    bool hasLastYear = false;
    bool hasLastYearsAbsences = false; ///< Whether that database has zantavol.
    std::vector<CertificatePayslip> lastYearsPayslips;
    std::vector<CertificateAbsence> lastYearsAbsences;
    std::vector<CertificateOccasional> lastYearsOccasional;
};

/// One person's rows.
CertificateRows certificateRows(const Rulebook& rules, const QString& personId);
/// The rows of many persons, in the order given, read with one query a table.
std::vector<CertificateRows> certificateRows(const Rulebook& rules, const std::vector<QString>& personIds);

} // namespace zan::returns
