#pragma once

#include "core/number.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The figures of the labour statistics return: a family of figures for each column of the return, a value of each
// family for each of its rows, and the hours worked.
namespace zan::statistics {

/// The rows of the return. R012 is the full-time subtotal of rows 01 and 02; R08 the total of rows 01 to 07.
enum class StatRow { R01, R02, R03, R04, R05, R06, R07, R08, R09, R10, R012 };
inline constexpr int statRowCount = 11;
inline constexpr StatRow staffRows[] = {StatRow::R01, StatRow::R02, StatRow::R03,
                                        StatRow::R04, StatRow::R05, StatRow::R06};

/// "01" .. "10", "012".
QString rowCode(StatRow row);

enum class Family {
    l,   ///< headcount
    n,   ///< of which women
    b,   ///< earnings from employment, thousand forint, without the other labour income
    nb,  ///< of which women
    eb,  ///< other gross labour income, thousand forint
    enb, ///< of which women
    pj,  ///< premium and bonus within the earnings, thousand forint
    sl,  ///< average statistical headcount
    sln, ///< of which women
};
inline constexpr int familyCount = 9;

QString familyName(Family family);
/// Whether the return has the family's figure in the row: no headcount in row 07, no statistical headcount in 012,
/// the women's statistical headcount only in rows 01 to 06.
bool hasFigure(Family family, StatRow row);

/// The hours worked, the block M/2 of the return.
enum class Hours {
    m2a,   ///< hours worked
    m2b,   ///< of which overtime
    m2a1,  ///< by full-time physical workers
    m2a2,  ///< by full-time white-collar workers
    m2a3,  ///< by part-time workers of at least 60 hours a month
    m2a4,  ///< by workers under 60 hours a month
    m2c12, ///< paid but not worked, full time
    m2c34, ///< paid but not worked, the others
};
inline constexpr int hoursCount = 8;

QString hoursName(Hours hours);

/// One set of figures: a month's, or the sums and averages of a quarter or a year. Every figure starts at 0.
class Figures {
public:
    Number& operator()(Family family, StatRow row) { return m_values[index(family, row)]; }
    const Number& operator()(Family family, StatRow row) const { return m_values[index(family, row)]; }
    Number& operator[](Hours hours) { return m_hours[static_cast<int>(hours)]; }
    const Number& operator[](Hours hours) const { return m_hours[static_cast<int>(hours)]; }

    /// Adds every figure of the other set.
    Figures& operator+=(const Figures& other);
    bool operator==(const Figures&) const = default;

    /// By the name of its box: "l01", "sl08", "m2a". Nothing for a name that the return has not got.
    std::optional<Number> byName(QStringView name) const;
    /// Every name that byName() knows, the families in their order, then the hours.
    static const QStringList& names();

private:
    static int index(Family family, StatRow row)
    {
        return static_cast<int>(family) * statRowCount + static_cast<int>(row);
    }

    std::array<Number, familyCount * statRowCount> m_values;
    std::array<Number, hoursCount> m_hours;
};

} // namespace zan::statistics
