#pragma once

#include "rows/zanatut.h"
#include "rows/zanlevon.h"

#include <functional>
#include <optional>
#include <vector>

// A person's deductions and a few other figures of a subject month. For last year's figures pass last year's
// rulebook. An empty identifier or month 0 gives 0.
namespace zan {

class Database;
class Dictionaries;
class Rulebook;
struct Berlist;
struct Zanber;

/// In stored order, which is the order in which they are taken.
std::vector<Zanlevon> deductionsOf(const Database& db, const QString& personId);
/// Jan30 to Dec30: what was deducted in the month. Throws for a month outside 1 to 12.
Number Zanlevon::*deductedColumn(int month);

// Of a deduction kind (lev11); see DeductionKind.
bool isGarnishment(const Dictionaries& dictionaries, int kind);
bool isPrivatePensionFund(const Dictionaries& dictionaries, int kind);
/// The whole word "letiltás", as the payslip lists and the payees know a garnishment.
bool isGarnishmentOrder(const Dictionaries& dictionaries, int kind);

/// The garnishments recorded for the month.
Number letilt(const Rulebook& rules, const QString& personId, int month);
/// The same over the person's deductions, read once for several months.
Number letilt(const Rulebook& rules, const std::vector<Zanlevon>& deductions, int month);
/// What the garnishments take of a net amount: the first up to 33 %, all together up to half. Not rounded.
Number letilt(const Rulebook& rules, const QString& personId, int month, const Number& net);

/// The payslip's deductions whose kind counts into net income.
Number egyeblev(const Rulebook& rules, const QString& personId, int month);
Number egyeblev(const Rulebook& rules, const Berlist& payslip);
/// The other withholdings (ber36) of the items.
Number egyebado(const Rulebook& rules, const QString& personId, int month);
/// The same of items read already, whatever their month.
Number egyebado(const std::vector<Zanber>& items);
/// The wage advance deducted on the payslip and paid as occasional items.
Number bereloleg(const Rulebook& rules, const QString& personId, int month);
/// The per-diem payments.
Number napidij(const Rulebook& rules, const QString& personId, int month);

/// The payee of the person's first deduction of a kind; kind 0 stands for the private pension fund.
std::optional<Zanatut> magnyug(const Rulebook& rules, int kind, const QString& personId);
/// The sum of `amountOf` over the items that are not monthly ones.
Number megmagnyug(const Database& db, const QString& personId, int month,
                  const std::function<Number(const Zanber&)>& amountOf);

} // namespace zan
