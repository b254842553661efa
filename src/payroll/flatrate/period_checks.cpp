/*
 * Tests the three status periods pair by pair, the first with the second, the first with the
 * third, then the second with the third, and returns a Hungarian message for the first fault met.
 * Within a pair, overlap comes before order and order before a missing status, so one call reports
 * one thing to correct. An empty result means that no test failed.
 */
#include "payroll/flatrate/period_checks.h"

#include "payroll/rules/periods.h"

namespace zan::flatrate {

namespace {

const char* const ordinals[] = {"első", "második", "harmadik"};

std::optional<QString> pairFault(const StatusPeriod& a, const StatusPeriod& b, const QString& names)
{
    if (ido_atfedes(a.from, a.to, b.from, b.to))
        return QString("%1 időszak átfedésben van, kérem javítsa valamelyik dátumot!").arg(names);
    // Reached only when the overlap test has not fired, so a wrong order is reported just for
    // periods that do not overlap.
    if (a.from > b.from)
        return QString("%1 időszak sorrendje hibás, kérem állítsa az időszakokat növekvő időrendbe!").arg(names);
    return std::nullopt;
}

QString statusFault(int period)
{
    // The first placeholder completes the article: period 0 gives "Az első időszak", period 1 "A
    // második időszak". The index runs from 0 to 2.
    return QString("A%1 %2 időszak státusza hibás vagy hiányos, kérem javítsa!")
        .arg(period == 0 ? "z" : "")
        .arg(ordinals[period]);
}

} // namespace

std::optional<QString> periodFault(const SheetParameters& parameters)
{
    const auto& [first, second, third] = parameters.periods;
    if (!first.from.isEmpty() && !second.from.isEmpty()) {
        if (auto fault = pairFault(first, second, "Az első és második"))
            return fault;
        if (first.status == NoStatus)
            return statusFault(0);
        if (second.status == NoStatus)
            return statusFault(1);
    }
    if (!first.from.isEmpty() && !third.from.isEmpty()) {
        if (auto fault = pairFault(first, third, "Az első és harmadik"))
            return fault;
    }
    if (!second.from.isEmpty() && !third.from.isEmpty()) {
        // The article before "második" is as the users have always read it.
        if (ido_atfedes(second.from, second.to, third.from, third.to))
            return QString("A második és harmadik időszak átfedésben van, kérem javítsa valamelyik dátumot!");
        if (second.from > third.from)
            return QString("Az második és harmadik időszak sorrendje hibás, kérem állítsa az időszakokat növekvő "
                           "időrendbe!");
        if (third.status == NoStatus)
            return statusFault(2);
    }
    return std::nullopt;
}

} // namespace zan::flatrate
