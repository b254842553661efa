#pragma once

#include "rows/zanalk.h"
#include "store/edit_buffer.h"

// The checks of a contractor's master data.
namespace zan::master {

bool isInSimplifiedEmployment(const Zanalk& contractor);

/// For a new row: no other contractor, and no employee, may have the identifier.
Verdict checkNewIdentifier(const Database& db, const Zanalk& contractor);
Verdict checkRelationshipEnd(const Zanalk& contractor);
/// Before saving. A row that is an employee's further relationship is not put to this.
Verdict checkContractor(const Database& db, const Zanalk& contractor);

/// Only a further relationship, or one of kind 41, has a period of its own.
bool hasOwnPeriod(const Database& db, const Zanalk& contractor);
bool offersTaxMethod(int year, int method);
bool offersPensionerStatus(int year, const Zanalk& contractor, int status, int lastStatus);

/// Inside the save's transaction: the person's other rows follow an edited identifier.
Verdict followIdentifier(EditBuffer& buffer, const Zanalk& contractor);

} // namespace zan::master
