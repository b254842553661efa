#pragma once

#include "core/month.h"
#include "rows/zanparm.h"

// From a base to a contribution, by the parameters of the month. Results are whole forints unless a comment says
// otherwise, and 0 when the contribution is not due.
namespace zan {

class Rulebook;
struct Zantovar;

/// The share of an amount, rounded to forints.
Number roundedPercent(const Number& amount, const Number& percent);

/// The employee's pension contribution.
Number nyugjar(const Zanparm& par, const Number& base, bool due);
/// The employee's single social-security contribution.
Number tbjar(const Zanparm& par, const Number& base, bool due);
/// The employee's solidarity contribution.
Number mvjar(const Zanparm& par, const Number& base, bool due);
/// One part of the employee's health contribution: the cash part if that is due, else the in-kind part.
Number eugyjar(const Zanparm& par, const Number& base, bool cash, bool inKind = false);

/// The employer's solidarity contribution. The two rates of late 2009 apply only when the month is given.
Number majar(const Zanparm& par, const Number& base, bool due, Month month = {});
/// The entrepreneur's contribution of a member or the owner. Before it had a rate of its own, they paid both
/// solidarity contributions on what is not `due`.
Number vajar(const Rulebook& rules, const Zanparm& par, const Zantovar& person, const Number& base, bool due,
             Month month = {});

/// The days of a month for which a lump sum is not due.
struct ExemptDays {
    /// No exemption if either number is 0.
    ExemptDays(const Number& exempt, const Number& missing);
    /// No exemption if either date is empty.
    ExemptDays(Date end, Date start);

    bool any = false;
    Number count;
};

/// The lump-sum health contribution of a month, not rounded: eujar(par, ev, zan53, days, {exempt, missing}).
Number eujar(const Zanparm& par, int ev, const Number& dailyHours, const Number& days, const ExemptDays& exempt);
/// The health-service contribution of a supplementary activity, not rounded.
Number euszjar(const Zanparm& par, const Number& days, const ExemptDays& exempt);

/// The public burden of a simplified employment of a kind of gaEfogl.
Number ma_kozteher(const Zanparm& par, int ev, const Number& gross, Date start, Date end, const QString& kind);

} // namespace zan
