/*
 * Names the figures of the statistics, finds them by name and adds one set to another. A name is a
 * family name followed by a row code, such as "nb03", or the name of an hours total. `hasFigure`
 * decides which pairs exist, and both the lookup table and the list of names ask it, so each
 * listed name can be looked up.
 */
#include "payroll/statistics/figures.h"

#include <QHash>

namespace zan::statistics {
namespace {

// These three arrays are indexed by the enum values, so their order must follow the enums; a
// swapped entry would silently rename figures.
constexpr const char* rowCodes[statRowCount] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "012"};
constexpr const char* familyNames[familyCount] = {"l", "n", "b", "nb", "eb", "enb", "pj", "sl", "sln"};
constexpr const char* hoursNames[hoursCount] = {"m2a", "m2b", "m2a1", "m2a2", "m2a3", "m2a4", "m2c12", "m2c34"};

struct Place {
    bool isHours = false;
    Family family = Family::l;
    StatRow row = StatRow::R01;
    Hours hours = Hours::m2a;
};

const QHash<QString, Place>& places()
{
    // Built once, at the first lookup. The keys are lower case, as `byName` expects.
    static const QHash<QString, Place> table = [] {
        QHash<QString, Place> made;
        for (int f = 0; f < familyCount; ++f)
            for (int r = 0; r < statRowCount; ++r) {
                const auto family = static_cast<Family>(f);
                const auto row = static_cast<StatRow>(r);
                if (hasFigure(family, row))
                    made.insert(familyName(family) + rowCode(row), {.family = family, .row = row});
            }
        for (int h = 0; h < hoursCount; ++h)
            made.insert(hoursNames[h], {.isHours = true, .hours = static_cast<Hours>(h)});
        return made;
    }();
    return table;
}

} // namespace

QString rowCode(StatRow row)
{
    return rowCodes[static_cast<int>(row)];
}

QString familyName(Family family)
{
    return familyNames[static_cast<int>(family)];
}

QString hoursName(Hours hours)
{
    return hoursNames[static_cast<int>(hours)];
}

bool hasFigure(Family family, StatRow row)
{
    switch (family) {
    case Family::l:
    case Family::n: return row != StatRow::R07;
    case Family::sl: return row != StatRow::R07 && row != StatRow::R012;
    // Compares positions, not codes: "012" comes last in `rowCodes`, so it is left out along with
    // 07 to 10.
    case Family::sln: return row <= StatRow::R06;
    default: return true;
    }
}

Figures& Figures::operator+=(const Figures& other)
{
    for (std::size_t i = 0; i < m_values.size(); ++i)
        m_values[i] += other.m_values[i];
    for (std::size_t i = 0; i < m_hours.size(); ++i)
        m_hours[i] += other.m_hours[i];
    return *this;
}

std::optional<Number> Figures::byName(QStringView name) const
{
    // Lowering the case makes "NB03" find "nb03". A pair without a figure, such as "l07", gives no
    // value rather than zero.
    const auto place = places().constFind(name.toString().toLower());
    if (place == places().constEnd())
        return std::nullopt;
    return place->isHours ? (*this)[place->hours] : (*this)(place->family, place->row);
}

const QStringList& Figures::names()
{
    static const QStringList all = [] {
        QStringList made;
        for (int f = 0; f < familyCount; ++f)
            for (int r = 0; r < statRowCount; ++r)
                if (hasFigure(static_cast<Family>(f), static_cast<StatRow>(r)))
                    made << familyName(static_cast<Family>(f)) + rowCode(static_cast<StatRow>(r));
        for (const char* hours : hoursNames)
            made << hours;
        return made;
    }();
    return all;
}

} // namespace zan::statistics
