#pragma once

#include "core/data_table.h"
#include "payroll/returns/certificate_rows.h"
#include "payroll/returns/jarlap.h"
#include "payroll/rules/persons.h"

#include <span>

// The work cursors of the certificates that the contribution sheets print: each call appends the one row of a person,
// and makes the cursor, with its columns in their order, where the caller has none yet. The caller keeps the rows of
// all listed persons and lets the cursor go after printing; a cursor `mv` of one layout is not to be filled by another.
// `sheet` is the person's lines of the contribution sheet; lines of other persons are passed over.
namespace zan {
class Rulebook;
}

namespace zan::returns {

/// bizt_ido into `bizt`: up to three insured periods of the tax year, split where the employment quality of the
/// payslips changes, each with its pension and health insurance bases and contributions and whether private fund
/// fees were paid. An employee without a sheet line is insured for his employment within the year.
void bizt_ido(const Rulebook& rules, DataTable& bizt, const CertificateRows& person, PersonKind kind,
              std::span<const Jarlap> sheet);

/// mv_tavido into `mv`: up to ten periods of lost time from the sheet, as "mm.dd" texts, those that follow on each
/// other joined.
void mv_tavido(const Rulebook& rules, DataTable& mv, const CertificateRows& person, std::span<const Jarlap> sheet);

/// mv_oepb1 into `mv`: up to twenty absences of this and last year with their reasons, those of one reason that follow
/// on each other joined, and the contribution base of each month of both years.
void mv_oepb1(const Rulebook& rules, DataTable& mv, const CertificateRows& person);

/// mv_idoszak into `mv`: up to twelve periods of the employment within the tax year between the absences, as "mm.dd"
/// texts.
void mv_idoszak(const Rulebook& rules, DataTable& mv, const CertificateRows& person);

} // namespace zan::returns
