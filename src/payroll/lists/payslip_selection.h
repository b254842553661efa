#pragma once

#include "payroll/rules/vocabulary.h"
#include "rows/berlist.h"
#include "rows/zantovar.h"

#include <QSet>
#include <optional>

namespace zan {
class Database;
class Dictionaries;
} // namespace zan

namespace zan::lists {

struct Payslip {
    Zantovar person;
    Berlist row;
};

/// Which payslip rows a month means.
struct PayslipMonth {
    int ho = 1;
    /// Those posted in the month, of which a person may have several.
    bool byPosting = false;
    std::optional<bool> midMonth = {};
    std::optional<QSet<QString>> onlyOf = {};
};

/// A member left as it starts adds no condition.
struct PersonFilter {
    int zan46 = noItem;
    bool pensionersOnly = false;
    int zan48 = noItem;
    QString firstName = {};
    QString lastName = {};
    /// Only those with an e-mail address (`zan97`), or only those without.
    std::optional<bool> withEmail = {};

    bool admits(const Zantovar& person) const;
    /// `szűrés`
    QString description(const Dictionaries& dictionaries) const;
};

qint64 countPayslips(const Database& db, const PayslipMonth& month);
/// In name order, and a person's own in stored order.
std::vector<Payslip> selectPayslips(const Database& db, const PayslipMonth& month, const PersonFilter& filter = {});
/// The same, each read only when the one before has been handed over, so that a large company's are never all held.
void forEachPayslip(const Database& db, const PayslipMonth& month, const PersonFilter& filter,
                    const std::function<void(const Payslip&)>& take);
/// Whose payslips those are, with only the identifiers, the name and the e-mail address read.
std::vector<Zantovar> personsWithPayslips(const Database& db, const PayslipMonth& month,
                                          const PersonFilter& filter = {});

} // namespace zan::lists
