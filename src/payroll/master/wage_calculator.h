#pragma once

#include "core/data_table.h"
#include "payroll/rules/tax_bands.h"
#include "rows/berjogcm.h"
#include "rows/zanparm.h"

#include <optional>

// What one wage costs and what is left of it. The calculator knows no person and stores nothing.
namespace zan::master {

/// The law that a wage is worked out under.
struct WageLaw {
    int ev = 0;
    Zanparm par;
    /// The minimum wage in force on the year's first day, whichever row `par` is.
    Number firstDayMinimumWage;
    TaxBands bands{std::vector<Adotabla>()};
    /// The income limits of the two tax credits.
    Number jovhatar;
    Number jovhatar2;
    /// Whether the year has got par_tbdat, par_jovisz and par_atlber.
    bool hasCreditMonths = true;
    bool hasCreditWithdrawal = true;
    bool hasAverageEarnings = true;
};

/// What the user chooses besides the amount.
struct WageTerms {
    bool yearly = false;
    /// Title 1, or a blank row, stands for the general rates.
    Berjogcm title;
    /// A contribution base below twice the minimum wage was declared.
    bool baseDeclared = true;
    /// Until 2003 the tax credit changed during the year.
    int monthOfToday = 1;

    bool par_netak = false;  ///< Mother of four or more.
    bool par_25ak = false;   ///< Under 25.
    bool par_30anya = false; ///< Mother under 30.
    bool par_szk = false;    ///< Individual allowance.
    bool par_ehk = false;    ///< First marriage.
    bool par_csk = false;    ///< Family allowance...
    Number par_gyk;          ///< ...of so much tax a month...
    bool par_csjk = false;   ///< ...and off the contribution too.

    bool hasTitle() const { return title.jog10 >= 2; }
};

struct Wage {
    Number brutto;
    Number nyug;  ///< Pension contribution.
    Number eugy;  ///< Health contribution.
    Number mvjar; ///< Solidarity or social-security contribution.
    Number adoalap;
    Number szja;      ///< The tax before the credits.
    Number adojov;    ///< Tax credit or allowance.
    Number nyadokedv; ///< The second credit.
    Number adober;    ///< The advance withheld.
    Number netto;

    Number szocado;
    Number szakkephj;
    Number osszberktg;

    /// The minimum contribution base, and what the employer takes over of the contributions on it.
    Number minjaralap;
    Number atvnyug;
    Number atveugy;
};

/// Whether the title bears the single social-security contribution. The wage is worked out as the payroll pays it in
/// the month from which the parameters hold, so a title of 2020 bears it only under the row of July.
bool hasTbTitle(const WageLaw& law, const WageTerms& terms);

/// Whether the parameters are of the time when contributions were due on twice the minimum wage unless less was
/// declared.
bool hasMinimumBase(const Zanparm& par);

Wage grossToNet(const WageLaw& law, const WageTerms& terms, const Number& gross);
/// The wage with that net, or with the first net that the search finds on its other side. The minimum contribution base
/// is left aside. Nothing if the rates take all of every further forint.
std::optional<Wage> netToGross(const WageLaw& law, const WageTerms& terms, const Number& net);

/// The monthly tax that the family allowance saves at the start of the year.
Number familyAllowance(int ev, int dependants);
/// What that amount becomes in July 2025, if this is already worth asking about.
std::optional<Number> raisedFamilyAllowance(int ev, const Number& amount, Date today);

struct GrossRange {
    Number from;
    Number to;
    Number step;

    /// How many amounts it holds.
    qint64 count() const { return step <= 0 || from > to ? 0 : trunc((to - from) / step).toInt64() + 1; }
    Number at(qint64 index) const { return from + step * index; }
};

/// `adotemp`: a row for each gross of the range. A column is widened only where a value needs it.
DataTable grossPayTable(const WageLaw& law, const WageTerms& terms, const GrossRange& range);

} // namespace zan::master
