#pragma once

#include "core/date.h"

// The employer's allowances for a person entering the labour market: a new entrant (kind 40) and a mother of three or
// more children (kind 41). The social contribution tax and the small business tax grant them for the same spans.
namespace zan {

enum class EntryBand {
    None, ///< The allowance no longer holds.
    Full, ///< The whole band.
    Half, ///< Half of it.
};

/// Which share of the band the allowance of `kind` gives `days` after its start, for an employment that started on
/// `hired`. Kinds other than 40 and 41 have none here.
EntryBand entryBand(int kind, int days, Date hired);

} // namespace zan
