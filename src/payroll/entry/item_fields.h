#pragma once

#include "payroll/entry/entry_context.h"

// What follows in a payment item from the user's choices.
namespace zan::entry {

inline const QString missingTitleText = QStringLiteral("A kifizetés jogcímét megadni kötelező !");

/// Fills in a new item of the person and the months.
void prepareItem(const EntryContext& entry, Zanber& item, bool monthly, Date today);
/// Whether it is stored with a posting month that is closed.
bool isLocked(const EntryContext& entry, const Zanber& item);
void recomputeTax(const EntryContext& entry, Zanber& item);

bool offersTitle(const EntryContext& entry, const Zanber& item, int title);
void titleChosen(const EntryContext& entry, Zanber& item);

/// A title that is taxed at source allows no tax treatment.
bool hasFixedTreatment(const EntryContext& entry, const Zanber& item);
bool offersTreatment(const EntryContext& entry, const Zanber& item, int treatment);
void treatmentChosen(const EntryContext& entry, Zanber& item);

/// Whether the person is a contractor in simplified employment.
bool isSimplified(const EntryContext& entry);
/// Whether the person's commission is an insured relationship, which is reported to the tax authority.
bool isInsuredCommission(const EntryContext& entry);
/// ber49, or while that is not set, what the contractor's occupation suggests.
int exemptionBasis(const EntryContext& entry, const Zanber& item);

Verdict checkAmount(const EntryContext& entry, const Zanber& item);
void amountChanged(const EntryContext& entry, Zanber& item);
Verdict checkCostRatio(const Zanber& item);
/// Gives an item without a rate the one of its title.
void suggestRate(const EntryContext& entry, Zanber& item);

// A contractor's work period, whose dates and days complete each other. The refusals have been told.

Verdict periodStartLeft(const EntryContext& entry, Zanber& item);
void periodEndEntered(Zanber& item);
Verdict periodEndLeft(const EntryContext& entry, Zanber& item);
/// An empty end follows from the start and the days.
void fillPeriodEnd(Zanber& item);
/// The days follow from the two dates, where both are given.
void countPeriodDays(Zanber& item);

/// Offers to turn a monthly item into an occasional one or back, or to balance an occasional one by a negative
/// monthly copy, and does what is chosen.
void offerMove(const EntryContext& entry, Zanber& item);

/// Zeroes the person's totals of occasional payments of the month, for when the last such payment goes.
void clearOccasionalTotals(const EntryContext& entry);

} // namespace zan::entry
