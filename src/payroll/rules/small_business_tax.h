#pragma once

#include "core/number.h"

// The small-business tax (KIVA) of an employer who pays it.
namespace zan {

struct Alkalmazo;

/// The rate in per cent: the employer's own `adokulcs` while he is taxed so, or else the year's.
Number kivaRate(const Alkalmazo& employer, int ev);

} // namespace zan
