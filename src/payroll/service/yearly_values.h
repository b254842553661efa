#pragma once

#include "payroll/service/upgrade.h"

// The statutory numbers of each tax year. A new year is a new entry in the tables of yearly_values.cpp.
namespace zan::service {

/// The last tax year whose values are built in.
int lastBuiltInYear();

/// Starts a year's parameters from those of the year before: only the last row is kept, dated 1 January of the new
/// year, and it gets the values with which the new year opens. For a year without built-in values the row keeps the
/// closed year's values.
void openParameters(Database& db, int newYear);

/// An amount of the law that is set anew every year, as the clerk is told of it.
struct YearlyAmount {
    QString name;
    Number value;
};

/// The yearly amounts that `openParameters` left as the closed year had them, since no value of the new year is built
/// in: the minimum wage, the guaranteed minimum, the limit of the allowances of the young, the health service fee.
/// Only those that the parameters have and that the closed year set; not one that the structure check writes later in
/// the year, such as a minimum wage raised from February, before which the closed year's holds.
std::vector<YearlyAmount> amountsKeptAtOpening(const Database& db, int newYear);

/// Writes the year's entry over the first rows of `zanparm`, as every structure check does.
void writeParameters(Database& db, int year);

/// Changes `adotabla` in the years in which the bands changed.
void writeTaxBands(Database& db, int year);

/// The monthly fee of the private pension fund return, as six digits.
QString fundFee(int year);

/// Carries a database that holds the law of the year before to that of `upgrade.ev`: parameters, tax bands,
/// dictionary items and the tax authority's payees. Payment titles and persons are left alone.
void applyYearlyValues(const Upgrade& upgrade);

} // namespace zan::service
