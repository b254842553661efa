#pragma once

#include "core/number.h"

namespace zan {

/// An amount in words, to the hundredth: 2500 is "kettőezer-ötszáz". The language is "angol", "német", or anything
/// else for Hungarian. Throws if the amount has more than twelve whole digits.
QString valintxt(const Number& amount, const QString& language = {});

} // namespace zan
