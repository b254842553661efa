#pragma once

#include "core/error.h"
#include "rows/zanalk.h"

#include <vector>

namespace zan {
class Database;
}

// The period of a simplified employment and its limits: at most 5 days at a time, 15 in a month and 90 in a year
// (120 from 2024).
namespace zan::master {

/// The days worked in one subject month, over all the person's payment items.
struct WorkedDays {
    QString honap;
    int napok = 0;
};
std::vector<WorkedDays> workedDays(const Database& db, const QString& personId);
int totalDays(const std::vector<WorkedDays>& days);

int yearlyDayLimit(int ev);
inline constexpr int monthlyDayLimit = 15;

/// What leaving the period's end leads to: a refusal, else questions that the user may answer Yes to.
struct PeriodCheck {
    Verdict refusal;
    QStringList questions;
};
PeriodCheck checkPeriodEnd(const Zanalk& contractor, const std::vector<WorkedDays>& worked, int ev);

/// The weekday flags of the days that the period covers.
void setWeekdays(Zanalk& contractor);
/// The number of ticked weekdays.
int tickedWeekdays(const Zanalk& contractor);

/// The question when the days of the start's subject month and the weekdays ticked exceed 15; empty otherwise.
QString weekdaysQuestion(const Database& db, const Zanalk& contractor);

} // namespace zan::master
