/*
 * Lays a transfer order out as a fixed grid of 24 text lines, in which the index of a line and the
 * blanks before a value decide where it lands on the form. atunyom() checks the amount, lets the
 * small helpers build the composed lines, and encodes the joined text.
 */
#include "payroll/transfers/transfer_order.h"

#include "core/code_page.h"
#include "core/error.h"
#include "core/text.h"
#include "payroll/transfers/bank_files.h"
#include "report/character_printer.h"

#include <QStringList>

namespace zan {
namespace {

// The seat is added only if it fits whole: 20 and 6 characters make 27 with the blank, but 20 and
// 7 would make 28, so the name then stands alone.
QString orderingName(const OrderingParty& party)
{
    const QString name = trim(party.fnev);
    const QString seat = trim(party.hely);
    return name.size() + seat.size() < 27 ? name + u' ' + seat : party.fnev.left(27);
}

/// Three groups of eight joined by dashes, where the form has them; a 16-digit account leaves its third group and
/// the dash before it blank.
QString accountInGroups(const QString& account)
{
    const QString digits = padRight(accountWithoutDashes(account), 24);
    const QString third = digits.mid(16, 8);
    return digits.left(8) + u'-' + digits.mid(8, 8) + (third.trimmed().isEmpty() ? u' ' : u'-') + third;
}

QString remarkLine(const TransferOrder& order, const OrderingParty& party)
{
    switch (order.remark) {
    case OrderRemark::TaxNumber: return "X ASZ: " + party.ado;
    case OrderRemark::RegistryNumber: return "X TB: " + party.tb;
    case OrderRemark::Text: return "X " + order.levcim;
    case OrderRemark::None: break;
    }
    return {};
}

// With the year 2024, "05" to "05" gives "2024.05." before the title, and "01" to "03" gives
// "2024.01-03.".
QString periodLine(const TransferOrder& order, const OrderingParty& party)
{
    const QString months = order.elho == order.felho ? order.felho : order.elho + u'-' + order.felho;
    return QString::number(party.ev) + u'.' + months + u'.' + order.title.left(20);
}

} // namespace

QByteArray atunyom(const TransferOrder& order, const OrderingParty& party, Date today, const CharacterPrinter& printer)
{
    // The width is tested on the rounded text, since 999999999.6 grows to ten digits; the sign is
    // tested on the unrounded amount, so -0.3 is refused too.
    const QString amount = round(order.amount).toString(0);
    if (order.amount < 0 || amount.size() > 9)
        throw Error(ErrorKind::Overflow,
                    QString("%1: az összeg nem fér az átutalási megbízás 9 jegyes összeg mezőjébe: %2")
                        .arg(trim(order.beneficiary), amount));
    // Lines that are not set below stay empty but still count, which keeps the later ones in
    // place.
    QStringList lines(24);
    lines[0] = QString(22, u' ') + today.toString() + "  " + party.bank1.left(20) + printer.wide;
    lines[3] = orderingName(party);
    lines[5] = party.bank2;
    lines[7] = order.beneficiary.left(27);
    lines[9] = QString(15, u' ') + amount.rightJustified(9);
    lines[11] = accountInGroups(order.account);
    lines[15] = remarkLine(order, party);
    lines[17] = periodLine(order, party);
    lines[18] = printer.wideki;
    return encode(lines.join("\r\n") + "\r\n", CodePage::Cp1250);
}

} // namespace zan
