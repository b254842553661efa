#pragma once

#include "core/month.h"

#include <QStringList>

namespace zan {

class Rulebook;
struct Zantovar;

/// Computes the absence fee from the pay of the six months up to `upTo`, reaching into the previous year, and puts it
/// into zan112, zan113 and zan140 of the row, which the caller saves. Returns false, and leaves the row alone, when
/// there is nothing to compute a fee from. `trace` gets a line for everything that was counted.
bool tavdij(const Rulebook& rules, Zantovar& employee, Month upTo, QStringList* trace = nullptr);

} // namespace zan
