#pragma once

#include "rows/berado.h"
#include "rows/zangyer.h"
#include "rows/zanlevon.h"
#include "rows/zantovar.h"

#include <optional>

namespace zan {
class Database;
class Prompter;
class Rulebook;
struct Alkalmazo;
} // namespace zan

// What follows in a person's data from a field that was just filled in, and what a list offers. Pay is in pay_data.h.
namespace zan::employees {

/// The last day of the month in which the person reaches that age; empty without a birth date.
Date endOfBirthdayMonth(const QString& personId, int age);

// A new entry

/// A new person is a Hungarian citizen until the clerk says otherwise, as the imports and the dependants take him.
void startNewEmployee(Zantovar& employee);
/// The earlier employment of the same person: the first row of that name, if it has the same sex and birth date.
std::optional<Zantovar> earlierEntryOf(const Database& db, const Zantovar& employee);
/// Every text but the identifier and the name.
void takeOverPersonalData(Zantovar& employee, const Zantovar& earlier);
void proposeBirthName(Zantovar& employee);
/// The beginning that the tax identifier offers, left as it stands, is no identifier: the field stays empty.
void taxIdLeft(Zantovar& employee);

// Pension

void pensionerFlagChanged(Zantovar& employee, Date today);
bool hasPensionerStatus(const Zantovar& employee, int ev);
/// `highest` is the dictionary's last item.
bool isPensionerStatusOffered(const Zantovar& employee, int ev, int item, int highest);

// The employment

/// A student cooperative's member keeps other figures in the leave columns, and none is computed.
bool isCooperativeMember(const Alkalmazo& employer, const Zantovar& employee);
void computeLeaveQuotas(const Rulebook& rules, Zantovar& employee);
void startEntered(const Rulebook& rules, Zantovar& employee, Date before);
void endEntered(Zantovar& employee);
void absenceStartEntered(Zantovar& employee);
void jobChosen(const Rulebook& rules, Zantovar& employee);
void occupationEntered(Zantovar& employee);

// Child rows

bool isTaxAllowanceOffered(const Rulebook& rules, const Zantovar& employee, int kind);
/// The personal allowance of the disabled takes the minimum wage of the year's first day, whatever the month.
void taxAllowanceChosen(const Rulebook& rules, const Zantovar& employee, Berado& allowance);
void proposeTaxAllowanceAmount(const Rulebook& rules, int month, Berado& allowance);
bool mayClaimContributionRelief(const Berado& allowance, int ev);
/// A family allowance above the pay is likely to be claimed alone.
void askWhetherClaimedAlone(Zantovar& employee, const Berado& allowance, Prompter& prompter);

void payeeChosen(const Rulebook& rules, Zanlevon& deduction, Prompter& prompter);
void dependantsTaxIdEntered(Zangyer& dependant);

} // namespace zan::employees
