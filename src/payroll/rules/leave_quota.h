#pragma once

#include "core/date.h"

// The yearly quotas, in proportion when the employment starts or ends in the tax year.
namespace zan {

class Dictionaries;

enum class LeaveQuota { ByAge, BaseOnly };

/// Paid leave.
int fizszab_nap(int ev, const QString& personId, Date start, Date end, LeaveQuota quota = LeaveQuota::ByAge);
/// Sick leave, by the employment quality.
int betszab_nap(const Dictionaries& dictionaries, int ev, Date start, Date end, int zan46);

} // namespace zan
