#pragma once

#include "rows/zanalk.h"
#include "store/edit_buffer.h"

// The checks of a contractor's master data.
namespace zan::master {

bool isInSimplifiedEmployment(const Zanalk& contractor);

// What follows from an entry.
void pensionerTicked(Zanalk& contractor, Date today);
void feorChosen(Zanalk& contractor);
/// Simplified employment of no stated kind is casual work.
void defaultEmploymentKind(Zanalk& contractor);

/// For a new row: no other contractor, and no employee, may have the identifier.
Verdict checkNewIdentifier(const Database& db, const Zanalk& contractor);
Verdict checkRelationshipEnd(const Zanalk& contractor);
/// Before saving. A row that is an employee's further relationship is not put to this.
Verdict checkContractor(const Database& db, const Zanalk& contractor);

/// Only a further relationship, or one of kind 41, has a period of its own.
bool hasOwnPeriod(const Database& db, const Zanalk& contractor);
/// The deduction kind that marks a payee as a private pension fund; 0 when the dictionary has none.
int pensionFundKind(const Database& db);
bool offersTaxMethod(int year, int method);
bool offersPensionerStatus(int year, const Zanalk& contractor, int status, int lastStatus);

/// Inside the save's transaction: the person's other rows follow an edited identifier.
Verdict followIdentifier(EditBuffer& buffer, const Zanalk& contractor);

/// Whether deleting the contractor takes payment items with it. Those of a further relationship are the employee's.
bool losesPaymentsIfDeleted(const Database& db, const Zanalk& contractor);
/// Whether any of the person's payment items belongs to a closed month, which keeps them.
bool paidInAClosedMonth(const Database& db, const QString& personId);
/// The payment items and their monthly totals.
void removePayments(Database& db, const QString& personId);
/// Inside the save's transaction: a deleted contractor leaves no payments that belong to nobody. One paid in a closed
/// month is refused.
Verdict removePaymentsOfDeleted(EditBuffer& buffer);

} // namespace zan::master
