#pragma once

#include "core/month.h"
#include "rows/berado.h"
#include "rows/zanparm.h"

#include <span>
#include <vector>

// Who and what is exempt. From which year an allowance applies, and up to what amount, is the caller's matter.
namespace zan {

class Database;
struct Alkalmazo;

/// A person's allowance records, in stored order.
std::vector<Berado> taxAllowancesOf(const Database& db, const QString& personId);

/// The first record of a kind that has not expired before the month; null when there is none.
const Berado* validAllowance(std::span<const Berado> records, int kind, Month month);

bool gy4anya(const Database& db, const QString& personId, Month month);
bool am25kedv(const Database& db, const QString& personId, Month month);
bool anya30kedv(const Database& db, const QString& personId, Month month);
/// The monthly limit of the under-25 allowance, by youngAllowanceLimit(); -1 for a person without that allowance.
Number am25limit(const Database& db, const Zanparm& par, const QString& personId, Month month);

/// What an allowance of the young (under 25, mothers under 30) exempts at most in a month: its amount, or without one
/// the year's average earnings, to which the law limits both; an amount above the average exempts up to the average.
Number youngAllowanceLimit(const Number& amount, const Zanparm& par);
Number youngAllowanceLimit(const Berado& record, const Zanparm& par);

// Whether the allowance covers the income of a title, by the title's return field jog16.
bool gy4kedv_jogcim(const QString& returnField);
bool am25kedv_jogcim(const QString& returnField);
bool anya30kedv_jogcim(const QString& returnField);

/// The record of an exempting allowance (of mothers of four, of the young under 25, of mothers under 30) that the
/// person holds in the month, when the allowance covers income of a title with that return field; null otherwise.
/// An allowance of the young or of mothers under 30 exempts up to youngAllowanceLimit().
const Berado* exemptingAllowance(std::span<const Berado> records, int kind, const QString& returnField, Month month);

/// The monthly personal allowance of a person with a disability in a tax year: from 2021 a third of the minimum wage in
/// force on the year's first day, to the forint; before, 5 % of it.
Number disabledPersonsAllowance(int ev, const Number& minimumWageOfFirstDay);

/// Whether the contribution relief of spring 2020 applies to a person of this employment-quality code.
bool jarkedv(const Alkalmazo& employer, const QString& employmentCode, Month month);

} // namespace zan
