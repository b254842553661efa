#pragma once

#include "rows/alkalmazo.h"

namespace zan::test {

class TestCompany;

/// A registry row that passes every check, for a company in a subfolder of the year.
Alkalmazo completeEmployer(int year, const QString& subfolder, const QString& name);

/// Adds such a company to the installation, made from the main one as the login would make it.
Alkalmazo addCompany(TestCompany& main, const QString& subfolder, const QString& name);

/// Registers a copy of the main company as the main company of another year.
Alkalmazo addYear(TestCompany& main, int year);

} // namespace zan::test
