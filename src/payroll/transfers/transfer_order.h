#pragma once

#include "core/date.h"
#include "core/number.h"

#include <QByteArray>
#include <QString>

// A bank transfer order printed on the bank's pre-printed form by a character printer.
namespace zan {

struct CharacterPrinter;

/// What line 16 of the order says.
enum class OrderRemark { None = 0, TaxNumber = 1, RegistryNumber = 2, Text = 3 };

/// The employer, who orders the transfer.
struct OrderingParty {
    QString bank1; ///< The bank's name.
    QString bank2; ///< The account, printed as it is stored.
    QString fnev, hely, ado, tb;
    int ev = 0;
};

struct TransferOrder {
    QString beneficiary;
    Number amount;   ///< Whole forints, at most nine digits.
    QString account; ///< 16 or 24 digits, with or without dashes.
    OrderRemark remark = OrderRemark::None;
    QString title;
    QString elho, felho; ///< The period's first and last month, "05".
    QString levcim = {}; ///< The remark of OrderRemark::Text.
};

/// The 24 lines of the order, each ended by CR LF, in code page 1250; lines 2 to 18 between the printer's `wide` and
/// `wideki`. The caller sends them to the printer or writes them into its list file. An amount wider than nine digits
/// or below zero is an Error that names the beneficiary.
QByteArray atunyom(const TransferOrder& order, const OrderingParty& party, Date today, const CharacterPrinter& printer);

} // namespace zan
