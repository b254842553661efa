#pragma once

#include "core/month.h"
#include "rows/zantovar.h"

#include <optional>

namespace zan {
class Prompter;
class Rulebook;
} // namespace zan

// What is derived among an employee's pay data.
namespace zan::employees {

/// "Ft/óra" or "Ft/hó".
QString basePayUnit(const Zantovar& employee);
/// "Ft/óra" or "Ft/nap".
QString absenceFeeUnit(const Zantovar& employee);
/// The label of zan53, which holds a teacher's weekly hours and everybody else's daily ones.
QString hoursCaption(const Zantovar& employee);

/// A teacher's, from the weekly hours; nobody else has one.
void computeHourlyFee(Zantovar& employee);
/// The contribution base follows the pay as long as the two were equal.
void basePayEntered(Zantovar& employee, const Number& before, Prompter& prompter);
void hoursEntered(Zantovar& employee, const Number& before, Prompter& prompter);
/// The work number is made of the year and the title's debit account.
void titleChosen(const Rulebook& rules, Zantovar& employee);

/// Whether zan105 counts quarters rather than months.
bool isAverageOfQuarters(const Zantovar& employee);
/// This year's once the wage card has worked it out, otherwise the one brought from last year.
Number monthlyAverage(const Zantovar& employee, int ev);
Number dailyAverage(const Zantovar& employee);

/// Switches the contribution base between the pay and the statutory minimum.
void toggleContributionBase(Zantovar& employee, const Number& minimumWage);

enum class ContributionBase { Minimum, DeclaredPay };
/// One person's share of the group setting. Who has an allowance keeps the base.
void setContributionBase(const Rulebook& rules, Zantovar& employee, ContributionBase base, const Number& minimumWage);

/// The month to propose for the absence fee, in two digits.
QString proposedAbsenceFeeMonth(const Zantovar& employee, int ev);
/// From "03" or "202412"; nothing if it names no month.
std::optional<Month> parseAbsenceFeeMonth(const QString& answer, int ev);

} // namespace zan::employees
