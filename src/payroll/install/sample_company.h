#pragma once

#include "payroll/install/made_up_people.h"
#include "rows/alkalmazo.h"
#include "rows/zanalk.h"
#include "rows/zantovar.h"

namespace zan {
class Clock;
class Database;
class Installation;
} // namespace zan

namespace zan::install {

constexpr int mostSamplePersons = 100'000;

/// A made-up firm with every required datum.
Alkalmazo sampleEmployer(int year);

/// Adds `count` made-up persons to a company that holds its starting data, and their leave, sickness and payment
/// items of the year as a clerk would have entered them. No month is computed. One person in ten is a contractor, any
/// forty in a row cover every kind of case, and the same arguments always give the same rows.
void addSamplePersons(Database& db, int ev, int count);

/// How many months of the tax year a sample made today has computed and closed: those before the month that the login
/// proposes, so that a newcomer's first payroll run works.
int sampleMonthsClosed(int ev, const Clock& clock);
/// Runs the payroll of everybody for January to `months`, posts each month and closes it, as a clerk would have on its
/// last day, so that the return tables and the posting file hold the months closed.
void paySampleMonths(const Installation& installation, const Alkalmazo& employer, int months);

/// An unstored full-time employee on a monthly wage, there since before the tax year, with nothing special at all.
Zantovar plainEmployee(const Database& db, int ev, const MadeUpPerson& person, const Number& monthlyPay);
/// An unstored contractor, on commission all through the tax year.
Zanalk plainContractor(const Database& db, int ev, const MadeUpPerson& person);

} // namespace zan::install
