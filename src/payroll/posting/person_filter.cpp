/*
 * Turns a choice of unit and kind of work into a test over employees and a caption for the prints.
 * The test holds its own copies of the filter and of the employer's name, so it may outlive both
 * the filter and the rulebook.
 */
#include "payroll/posting/person_filter.h"

#include "core/text.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"
#include "rows/zantovar.h"

namespace zan::posting {

bool PersonFilter::isActive() const
{
    // A unit filter counts as on when its unit is above noItem; byUnit true with a lower unit
    // restricts nobody.
    return physical.has_value() || !byUnit.has_value() || (*byUnit && unit > noItem);
}

std::function<bool(const Zantovar&)> PersonFilter::test(const Rulebook& rules) const
{
    if (!isActive())
        return {};
    const QString owner = rules.employer().fnev.toUpper();
    return [owner, filter = *this](const Zantovar& e) {
        if (filter.physical && e.zan24 != *filter.physical)
            return false;
        if (!filter.byUnit) {
            const QString name = trim(e.zan12).toUpper();
            // A blank name keeps the person: contains() of an empty text is true and would drop
            // him as the owner.
            if (!name.isEmpty() && owner.contains(name))
                return false;
        } else if (*filter.byUnit && filter.unit > noItem && e.zan48 != filter.unit) {
            return false;
        }
        return true;
    };
}

QString PersonFilter::text(const Rulebook& rules) const
{
    QString result = QStringLiteral("Szűrő: ");
    if (!byUnit)
        result += withoutOwnerCaption(rules);
    else if (*byUnit)
        result += rules.dictionaries().szoertek(unit, Dictionary::Unit);
    else
        result += QStringLiteral("minden szervezeti egység");
    if (physical)
        result += *physical ? QStringLiteral(" és fizikaiak") : QStringLiteral(" és szellemiek");
    return result;
}

QString withoutOwnerCaption(const Rulebook& rules)
{
    return trim(rules.employer().bevido) == u"7" ? QStringLiteral("Egyéni vállalkozó nélkül")
                                                 : QStringLiteral("Tulajdonos nélkül");
}

} // namespace zan::posting
