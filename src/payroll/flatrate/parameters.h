#pragma once

#include "core/month.h"
#include "core/number.h"

#include <QString>
#include <QStringList>

#include <array>

namespace zan {
class Rulebook;
struct Zantovar;
} // namespace zan

namespace zan::flatrate {

/// The statuses of a period, by their place in the list; 0 is none.
enum Status { NoStatus = 0, Foallas = 1, Mellekallas = 2, Nyugdijas = 3, Diak = 4, Szuneteles = 5 };

/// "Főállás" to "Szünetelés".
const QStringList& statusTexts();
/// The place of a typed text in the list; 0 for a text that is not there.
int statusOf(const QString& text);

/// A status period: the first has no dates when it covers the whole year.
struct StatusPeriod {
    int status = NoStatus;
    Date from; ///< Empty: open.
    Date to;
    bool kozep = false; ///< The activity needs secondary education: the guaranteed minimum replaces the minimum wage.

    bool hasNoDates() const { return from.isEmpty() && to.isEmpty(); }
    bool operator==(const StatusPeriod&) const = default;
};

/// An allowance switched on for the months that its period reaches.
struct Allowance {
    bool on = false;
    Date from;
    Date to;

    bool appliesIn(Month month) const;
    bool operator==(const Allowance&) const = default;
};

/// Everything the sheet is worked out from besides its revenues. It is handed to whoever needs it; nothing of it is
/// ever stored in the year's parameters.
struct SheetParameters {
    // The year's values that the sheet lets the user change for itself.
    Number par_minber;
    Number par_garmin;
    Number par_atlber;
    Number par_kifad;
    Number par_tbjar;

    /// `par_stat`, `par_stat2`, `par_stat3` with their dates and `par_közép` flags.
    std::array<StatusPeriod, 3> periods{StatusPeriod{Foallas}, StatusPeriod{}, StatusPeriod{}};
    QString par_ktg = "40%";
    Number par_minber6;
    Number par_szocho;

    Allowance netak;  ///< Mother of four or more children.
    Allowance ak25;   ///< Under 25.
    Allowance anya30; ///< Mother under 30.
    Allowance szk;    ///< Persons with disabilities.
    Allowance ehk;    ///< First-married couple.
    Allowance csk;    ///< Family allowance.
    int par_gyer = 0; ///< Dependants.
    Number par_gyk;   ///< Family allowance a month, in forints of tax.
    Allowance csjk;   ///< Family allowance against the contribution.
    Allowance szocak; ///< Social contribution tax allowance.

    /// The percentage of `par_ktg`.
    int costRatio() const;
    bool anyTaxAllowance() const { return netak.on || ak25.on || anya30.on || szk.on || ehk.on || csk.on; }

    bool operator==(const SheetParameters&) const = default;
};

/// The cost ratios that can be chosen.
const QStringList& costRatios();

/// The year's five values as the first parameter row holds them, in parameters that are otherwise as declared.
void takeYearValues(SheetParameters& parameters, const Rulebook& rules);

/// What a sheet opened for the first time proposes: the year's minimums and rates, and the owner's qualification,
/// status and allowances. Each default sees those set before it.
SheetParameters sheetDefaults(const Rulebook& rules, const Zantovar* owner);

/// The settings file: one line for each parameter, with its name, kind and value.
QByteArray settingsText(const SheetParameters& parameters);

struct ReadSettings {
    SheetParameters parameters;
    QStringList ignored; ///< Names of the lines that were unknown or bad, or the file itself when it was unreadable.
};
/// Sets what the file holds over `defaults`. Only the sheet's own parameters are taken; the year's values that it
/// also keeps are left as `defaults` has them.
ReadSettings readSettings(QByteArrayView text, int ev, const SheetParameters& defaults);

} // namespace zan::flatrate
