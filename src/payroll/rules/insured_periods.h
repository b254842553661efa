#pragma once

#include <QString>

// The texts of the insured-period certificates. Months and days are two digits each; an empty day gives an empty text.
namespace zan {

class Rulebook;
struct Zantovar;

/// Why the insured time is interrupted from that day on. `reason` is an item of ZAN67, or 0.
QString tavoka(const Rulebook& rules, const Zantovar& employee, int reason, const QString& day, const QString& month);

/// The start of a period as "mmdd": not before the entry, and for kind "1" after a long absence of an earlier year.
QString bizkezd(int ev, const Zantovar& employee, const QString& month, const QString& day, const QString& kind);
/// The end of a period as "mmdd": the day before the pension starts, or the day of the exit.
QString bizvege(int ev, const Zantovar& employee, const QString& monthAndDay);

} // namespace zan
