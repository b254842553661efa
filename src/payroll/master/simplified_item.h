#pragma once

#include "core/number.h"
#include "payroll/returns/abev_export.h"
#include "rows/zanalk.h"
#include "rows/zanber.h"

#include <optional>

namespace zan {
class Clock;
class Company;
class Database;
class Installation;
class Prompter;
class Rulebook;
class Titles;
struct Zanparm;
} // namespace zan

// The payment item of a simplified-employment period and the period's registration with the tax authority (form
// T1042E, T1041E before August 2010).
namespace zan::master {

namespace ExemptBasis {
inline constexpr int MinimumWage = 1;
inline constexpr int GuaranteedMinimum = 2;
} // namespace ExemptBasis

/// The basis proposed for an item that has none: the minimum wage for an occupation that begins with 8 or 9, the
/// guaranteed wage minimum for any other, an empty one included.
int proposedExemptBasis(const QString& feor);

/// A film extra's daily cap: 12 % of the minimum wage, rounded to hundreds.
Number filmExtraDailyCap(const Zanparm& par);

/// The first title in code order of tax type 8; 0 when there is none.
int firstSimplifiedTitle(const Titles& titles);

/// The period's item: the person's, of the start's subject month, dated within the period. With `sameKind` it must
/// also be of the contractor's kind.
std::optional<Zanber> periodItem(const Database& db, const Zanalk& contractor, bool sameKind = false);

/// What the gross payment box leads to.
struct GrossPayment {
    /// The item now current: new and unstored, or the stored one of amount 0 filled in. Nothing when no item is
    /// current afterwards.
    std::optional<Zanber> item;
    QString message;
    bool refused = false; ///< The amount must be changed: the focus stays in the box.
};
/// Takes an amount above 0 for the period: checks the month, the kind, a film extra's cap and an item already paid,
/// then fills the period's item, a new one numbered as the monthly entry numbers it. Nothing is written.
GrossPayment takeGrossPayment(const Rulebook& rules, const Zanalk& contractor, const Number& amount, int basis,
                              Date today);

/// Sets the title and what follows from its tax type: the small-amount flag, the rate, the tax treatment and the tax
/// advance of the end's month.
void chooseTitle(const Rulebook& rules, Zanber& item, int title);

/// The form code that the registration exports: this year's ("25T1042E"), else last year's definition table; "41E"
/// for "42E" before August 2010. Empty when neither table ships.
QString simplifiedFormCode(const Installation& installation, int ev);
QString simplifiedFormCode(const QString& shippedCode, Date start);

/// The tax identifier of a private-person employer: the first employee in identifier order whose name, blanks
/// trimmed and case ignored, lies within the employer's name. Empty when there is none.
QString employerTaxIdWithin(const Database& db, const QString& fnev);

/// The period's item made ready for the export, and stored.
struct PreparedReport {
    Zanber item;
    bool cancellation = false; ///< `bejelleg` "T"; "U" otherwise.
    QString bejelleg() const { return cancellation ? "T" : "U"; }
};
/// Checks the period, asks whether an item already reported is to be cancelled, and stores the item: the one found,
/// or a new one with the amount, the title (the first of tax type 8 when none was chosen) and the basis given. A new
/// item is refused in a closed month. `pending` is the item as the dialog holds it, changes not yet written: when it
/// is the one found, it is stored with them. Nothing when the click ends.
std::optional<PreparedReport> prepareReport(const Rulebook& rules, Prompter& prompter, const Zanalk& contractor,
                                            const Number& gross, int title, int basis, Date today,
                                            const Zanber* pending = nullptr);

/// Writes the import file of the form from its definitions over the contractor and the item. They see `bejelleg`,
/// `zan138` (the private-person employer's tax identifier), `hovege` (the start month's last day), and `nSorsz`,
/// `nDataSess` and `lcRec`, which are empty.
returns::AbevExport exportReport(Company& company, const Clock& clock, Prompter& prompter,
                                 const returns::ExportDesk& desk, const QString& formCode, const Zanalk& contractor,
                                 const PreparedReport& report);

/// The question after the export; No is preselected.
QString reportConfirmation(const PreparedReport& report);

/// The user's Yes: a registration marks only `ber45` of the item; a cancellation clears the contractor's period and
/// kind and deletes the item.
void confirmReport(Database& db, Zanalk& contractor, const PreparedReport& report);

} // namespace zan::master
