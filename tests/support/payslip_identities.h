#pragma once

#include <gtest/gtest.h>

namespace zan {
class Company;
struct Berlist;
} // namespace zan

namespace zan::test {

/// Whether a stored payslip adds up as the payroll run leaves it: the slots to their totals, and the totals to the
/// net pay. Use it as EXPECT_TRUE(addsUp(company, payslip)).
testing::AssertionResult addsUp(const Company& company, const Berlist& payslip);

/// The same for every payslip of the company.
testing::AssertionResult allPayslipsAddUp(const Company& company);

} // namespace zan::test
