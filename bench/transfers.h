#pragma once

#include <functional>

namespace zan {
class Company;
}

namespace zan::test {

/// Adds so many sample persons to the company of 2025, closes January and February, computes March in one batch and
/// gives the employer an account at a bank whose group transfer file the transfers write.
void payMarchOfSampleFirm(Company& company, int persons);

/// Over 10,000 sample persons with March computed: the employees' transfers to the bank with the title box on and
/// their group transfer file, and the insurance-fee list, each against reading the rows that it uses.
void measureTransfers(const std::function<void(const char*, double)>& print);

} // namespace zan::test
