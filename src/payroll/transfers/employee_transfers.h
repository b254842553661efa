#pragma once

#include "core/error.h"
#include "payroll/transfers/bank_files.h"
#include "rows/zanatut.h"
#include "rows/zanlevon.h"
#include "rows/zantovar.h"

#include <QDateTime>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

// The month's transfers of the employees' deductions: which employee pays what to whom, and the bank's items of them.
namespace zan {
class Database;
class Dictionaries;
class Rulebook;
} // namespace zan

namespace zan::transfers {

/// The LEV11 items of the private pension fund: each the first item of its kind in item order, an item that fits
/// several going to the first kind still free in the order employer's supplement, employee's supplement, membership
/// fee. 0 where there is none.
struct FundKinds {
    int membership = 0;
    int employeesSupplement = 0;
    int employersSupplement = 0;
};
FundKinds fundKinds(const Dictionaries& dictionaries);

/// The three states of the mid-month box.
enum class MidMonth { Included, Excluded, Only };

/// What the form's filters choose for the employees' transfers of a month.
struct EmployeeChoice {
    int month = 1;
    bool byPayee = false;
    QString payee; ///< The code of the payee chosen, empty when none is.
    bool byTitle = false;
    int title = 1;               ///< The deduction title; 1 when none is set.
    int employeesSupplement = 1; ///< The supplement combos, 1 when none is set.
    int employersSupplement = 1;
    MidMonth midMonth = MidMonth::Included;
    FundKinds fund; ///< As found at opening, the supplements overridden by their combos where these are set.
};

/// Whether the choice asks for the private pension fund rather than transfers: the title is the membership fee, the
/// payee box is on and a payee is chosen.
bool isFundChoice(const EmployeeChoice& choice);

/// An employee and one of his deductions that the month's transfers carry, with its payee (null if the company has
/// it not) and the amount of the month: the fixed monthly amount for an advance, else what was deducted. The rows are
/// read once and shared by every pair that names them, in both lists of a selection.
struct DeductionPair {
    std::shared_ptr<const Zantovar> employee;
    std::shared_ptr<const Zanlevon> deduction;
    std::shared_ptr<const Zanatut> payee;
    Number amount;
};

struct EmployeeSelection {
    std::vector<DeductionPair> pairs; ///< In the employees' name order, each one's deductions in stored order.
    /// All that meet the deduction condition, before the month's amounts and employments sift them: the fund's.
    std::vector<DeductionPair> meeting;
    QString ownerTaxId; ///< zan138 of the owner who keeps himself among the employees; empty if none.
};

/// "Hibás jogcím beállítás!" when the title box is on and the title equals a supplement or the two supplements are
/// the same item.
std::variant<Refusal, EmployeeSelection> selectPairs(const Rulebook& rules, const EmployeeChoice& choice);

/// The choice in words, for the message that tells that it found nothing.
QString choiceInWords(const Rulebook& rules, const EmployeeChoice& choice);

/// What the transfer list shows of a person: 0 nothing, 1 the person identifier, 2 the TAJ number, 3 the tax
/// identifier (`nAzonTip`).
enum class ListedIdentifier { None = 0, PersonId = 1, Taj = 2, TaxId = 3 };

/// The identifier option that a payee sets: where the payee table has `atu28`, 1 the tax identifier and 2 the TAJ
/// number; elsewhere `atu30` the TAJ number, or else `atu29` the tax identifier. Nothing when it sets none.
std::optional<ListedIdentifier> identifierOfPayee(const Database& db, const Zanatut& payee);

/// `zanatut1`: a line per pair, with the identifier chosen in `azon`.
DataTable pairTable(const Rulebook& rules, const std::vector<DeductionPair>& pairs, ListedIdentifier identifier);

/// `catutal`, the garnishment list: for each pair the amount to its recipient's account, less the enforcement
/// commission `atu35` of its payee, and the commission to the payee's account; by person and account, without the
/// rows of no amount.
DataTable garnishmentTable(const Rulebook& rules, const std::vector<DeductionPair>& pairs, int month);

/// One transfer of the review: the bank's item and whose it is. A struck one leaves the list and the file.
struct TransferItem {
    BankItem bank;
    QString personId;
    QString name; ///< The employee's.
    bool struck = false;
};

/// The Sberbank items of the pairs, numbered in their order.
std::vector<TransferItem> sberbankItems(const Rulebook& rules, const EmployeeChoice& choice,
                                        const std::vector<DeductionPair>& pairs, Date valueDate);
/// The Raiffeisen items of the pairs.
std::vector<TransferItem> raiffeisenItems(const Rulebook& rules, const EmployeeChoice& choice,
                                          const std::vector<DeductionPair>& pairs, Date valueDate);

/// The items not struck, as a file takes them (`bankFileItems`): without those of 0, or the refusal of the whole file,
/// which names the orderer's account that cannot be debited, or each item that cannot be transferred with its employee.
std::variant<Refusal, std::vector<BankItem>> checkItems(const Orderer& orderer, const std::vector<TransferItem>& items);

/// `zanatutal`: the items not struck with their employee, what keeps one from being transferred in `hiba`.
DataTable itemTable(const std::vector<TransferItem>& items, const Rulebook& rules);

Orderer ordererOf(const Rulebook& rules);

/// Writes the .121 file of the day into the folder under the first free serial, which no other export of the day takes
/// from it: the head carries that serial and the debit date of the value-date rule at `now`. Gives the path, or the
/// refusal of `bankFileItems`, writing nothing.
std::variant<Refusal, QString> writeSberbank(const Rulebook& rules, const QString& folder, const QDateTime& now,
                                             int month, const std::vector<BankItem>& items);
/// The same for the Raiffeisen table.
std::variant<Refusal, QString> writeRaiffeisen(const Rulebook& rules, const QString& folder, Date today,
                                               const std::vector<BankItem>& items);

} // namespace zan::transfers
