#pragma once

namespace zan::test {

/// Working out a whole flat-rate sheet and storing its two tables, against writing the same finished tables.
double flatRateVsWrite();

} // namespace zan::test
