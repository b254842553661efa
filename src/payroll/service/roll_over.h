#pragma once

#include "payroll/rules/dictionaries.h"
#include "payroll/service/year_opening.h"
#include "rows/zanparm.h"
#include "rows/zantovar.h"

// What the year opening does to the copy of the closed year's data.
namespace zan::service {

struct RollOver {
    Database& db;
    int ev; ///< The new year.
    const Alkalmazo& employer;
    OpeningChoices choices;
    /// Told once the new year stands, since nothing is shown inside a transaction.
    QStringList& messages;

    Number oldMinimumWage = {};
    std::optional<Number> oldGuaranteedMinimum = {};
    Number newMinimumWage = {};
    /// The national average earnings of the closed year and of the new one, where the parameters have them.
    Number oldAverageWage = {};
    Number newAverageWage = {};
    /// Holds the minimums that pay is raised to.
    Zanparm current = {};

    Date eveleje() const { return {ev, 1, 1}; }
    /// Whoever has not left before the new year's first day works on in it, under notice or not.
    bool isStaying(const Zantovar& e) const { return e.zan44.isEmpty() || e.zan44 >= eveleje(); }
};

using Employees = std::vector<Zantovar*>;

/// Empties the closed year's results and carries the master data over. The caller holds the transaction.
void rollOver(RollOver& roll, Progress& progress);

void raiseWages(RollOver& roll, const Employees& active);

/// Moves an employee's contribution allowance and under-25 allowance on by a year.
void rollAllowances(const RollOver& roll, const Dictionaries& dictionaries, Zantovar& employee);
/// The tax allowances' monthly amounts follow the new year's law.
void rescaleTaxAllowances(const RollOver& roll);

} // namespace zan::service
