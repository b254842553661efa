#pragma once

#include "core/error.h"
#include "rows/adotabla.h"

#include <span>

// The rules that keep the income-tax bands contiguous, and tbl14 the sum of the lower bands' tax.
namespace zan::master {

/// The live bands, lowest first.
using Bands = std::span<Adotabla* const>;

inline constexpr int highestBandBound = 9'999'999;

/// Whether there is room for another band above the last.
bool mayAppendBand(Bands bands);
/// Starts a band where the one before it ends, with the tax of those before it, and carries the tax on. For a new band,
/// and for the one that has moved into the place of a deleted one.
void joinBand(Bands bands, std::size_t index);

/// Whether the upper bound that the band holds fits its own lower bound and the next band.
Verdict checkUpperBound(Bands bands, std::size_t index);
/// After a band's upper bound was accepted: the next one starts above it.
void carryUpperBound(Bands bands, std::size_t index);
/// Works out tbl14 of the bands above this one.
void carryTax(Bands bands, std::size_t index);

} // namespace zan::master
