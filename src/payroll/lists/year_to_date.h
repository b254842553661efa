#pragma once

#include "payroll/lists/egyber.h"

namespace zan {
struct Zantovar;
}

namespace zan::lists {

YearToDate yearToDate(const Rulebook& rules, const Zantovar& person, int ho);

} // namespace zan::lists
