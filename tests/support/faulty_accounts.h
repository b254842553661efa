#pragma once

#include <QString>

#include <vector>

namespace zan::test {

/// Accounts that fail the check of a typed account, as a restored registry or a hand-edited database may bring them,
/// with what the check says of each.
struct FaultyAccount {
    QString account;
    QString fault;
};
inline const std::vector<FaultyAccount> faultyAccounts = {
    {"11773016-11111112", "A bankszámla szám érvénytelen (hiba a 9-16. jegyben) !"},
    {"1177301611", "A bankszámla szám érvénytelen (hibás hossz) !"},
    {"11773016-1111111X", "A bankszámla szám érvénytelen (hiba a 9-16. jegyben) !"},
};

/// The refusal of a bank file of the employer so named, whose own account is the faulty one.
inline QString refusedForOrderer(const QString& employer, const FaultyAccount& faulty)
{
    return "Az átutalási állomány nem készült el, mert a munkáltató bankszámlaszáma nem terhelhető:\n" + employer + ", "
           + faulty.account + ": " + faulty.fault;
}

} // namespace zan::test
