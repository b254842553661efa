/*
 * Computes the employer's taxes on benefit vouchers and the monthly obligations reported in
 * thousands. The voucher functions fill in or check a single voucher, and the amounts are computed
 * only for a kind that passes the check. The monthly functions pick a base from the calendar row
 * by the name of the rate, apply the rate and round to thousands; a name or expression that yields
 * no number gives 0 instead of an error.
 */
#include "payroll/rules/other_obligations.h"

#include "expr/lenient.h"
#include "payroll/rules/contributions.h"
#include "store/row_scope.h"

namespace zan {
namespace {

bool isGrossedUp(const Beregyeb& voucher)
{
    return voucher.egy03 == "E" || voucher.egy03 == "R";
}

Number inThousands(const Number& forints)
{
    return round(forints / 1000);
}

/// 0 for a name that is not a numeric column.
Number numberNamed(const Row& row, const QString& column)
{
    const int index = row.type().indexOf(column.trimmed());
    return index >= 0 && row.get(index).isNumber() ? row.get(index).number() : 0;
}

} // namespace

void egy00_when(Beregyeb& voucher, Month month)
{
    // A date already entered is kept.
    if (voucher.egy00.isEmpty())
        voucher.egy00 = month.firstDay();
}

Verdict egy03_valid(const Beregyeb& voucher)
{
    if (voucher.egy03 == "B" || isGrossedUp(voucher))
        return {};
    return Refusal{"(B)éren kívüli/(E)gyéb juttatás/(R)eprezentáció választandó!", "egy03"};
}

void egy04_valid(Beregyeb& voucher, const Zanparm& par)
{
    // A true verdict is a refusal; the amounts then stay as they were.
    if (egy03_valid(voucher))
        return;
    // Kinds E and R are grossed up and B is not: a value of 10,000 gives a base of 11,800 for E
    // and 10,000 for B.
    const Number base = isGrossedUp(voucher) ? voucher.egy04 * benefitMultiplier : voucher.egy04;
    voucher.egy05 = roundedPercent(base, par.par_kifad);
    voucher.egy06 = roundedPercent(base, par.par_tb1);
}

Number cegauto(const Bernap& month, const Zanparm& par, const QString& rate)
{
    const QString name = rate.trimmed().toLower();
    // Two percentages are applied in one go, hence the division by 10,000: 100,000 at 20 and then
    // 50 percent is 10,000, reported as 10. ho_07 has no part in this case.
    if (name == "par_majar")
        return inThousands(round(month.ho_04 * par.par_eho2 * par.par_majar / 10'000));
    const Number total = month.ho_04 + month.ho_07;
    return inThousands(name == "par_eho2" ? roundedPercent(total, par.par_eho2) : total);
}

Number termhoz(const Bernap& month, const Zanparm& par, const QString& rate)
{
    const QString name = rate.trimmed().toLower();
    // The name chooses the base as well as the rate. A name that is no numeric parameter column
    // takes both amounts at rate 0, and so gives 0.
    const Number base = name.contains("par_tb") ? month.ho_05
                        : name == "par_eho2"    ? month.ho_06
                                                : month.ho_05 + month.ho_06;
    return inThousands(roundedPercent(base, numberNamed(par, name)));
}

Number term_kot(const Bernap& month, const QString& amount, const expr::Scope& outer)
{
    const Value value = expr::valueOrNull(amount, RowScope(month, outer));
    return value.isNumber() ? inThousands(value.number()) : 0;
}

} // namespace zan
