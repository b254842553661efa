#pragma once

#include "core/number.h"

#include <QString>
#include <vector>

namespace zan {
class Rulebook;
}

namespace zan::lists {

struct Payslip;

/// One line of one column of a payslip.
struct Entry {
    enum class Kind { Blank, Rule, Heading, Item, Total };

    Kind kind = Kind::Blank;
    QString caption = {};
    QString amount = {};

    static Entry rule() { return {Kind::Rule}; }
    static Entry heading(const QString& caption) { return {Kind::Heading, caption}; }
    static Entry item(const QString& caption, const Number& amount);
    static Entry total(const QString& caption, const Number& amount);
};

using Entries = std::vector<Entry>;

/// The running totals up to the month.
struct YearToDate {
    static constexpr const char* ownHeading = "Havi bér összesítések a tárgyhóig";
    static constexpr const char* amountHeading = "összeg (előző havi)";
    static constexpr const char* certificateText = "M30 éves jövedelem- és járulékigazolást átvette:";

    Entries income;
    /// With the days of leave.
    Entries contributions;
    bool beginsWithPension = false;
    bool hasOccasional = false;
    /// Of the payments besides the monthly pay.
    Entries occasional;
    /// The person signs for last year's income certificate too.
    bool certificateReceipt = false;
};

/// All that an individual payslip says under its header.
struct PayslipText {
    Entries earnings;   ///< The left column, down to the tax advance.
    Entries deductions; ///< The right column, down to the employer's charges.
    std::optional<YearToDate> year;
};

/// `ho` is the month of the print, which is the posting month where the payslips were chosen by that.
PayslipText egyber(const Rulebook& rules, const Payslip& payslip, int ho, bool withYear);

} // namespace zan::lists
