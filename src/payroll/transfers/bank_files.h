#pragma once

#include "core/data_table.h"
#include "core/date.h"
#include "core/error.h"
#include "core/number.h"
#include "files/daily_numbering.h"
#include "files/fixed_record.h"

#include <QDateTime>
#include <QString>

#include <variant>
#include <vector>

// The transfer files that the employer's bank imports. The wage posting (taxes, contributions, the recipients of the
// deductions) and the transfers (employees, contract payments) make their items differently and hand them to the
// same writers, one for each layout.
namespace zan {

class Calendar;

/// The layouts, each a bank's.
enum class BankLayout { None, Cib, Budapest, Treasury, Raiffeisen, Sberbank, Otp };

/// The layout of the wage posting: the first of the words "cib", "budapest", "kincstár", "raiffeisen", "sberbank"
/// and "otp" that the bank's name holds, whatever its case.
BankLayout postingBankLayout(const QString& bank1);

/// The layout of the employees' and contract payments' transfers: Sberbank when the name holds "sberbank" in any
/// case, Raiffeisen when it begins with "Raiffeisen" as written; no other bank is served.
BankLayout transferBankLayout(const QString& bank1);

/// What a transfer of the employees is dated, and its file debited: today, and from 16:00 on tomorrow, or the first
/// working day of the calendar after a day on which the banks are closed.
Date transferValueDate(const Calendar& calendar, const QDateTime& now);

/// An account as the files take it: without its dashes and blanks.
QString accountWithoutDashes(const QString& account);

/// The employer, who orders the transfers.
struct Orderer {
    QString name;      ///< fnev
    QString seat;      ///< hely
    QString taxNumber; ///< ado, with its dashes
    QString account;   ///< bank2, as stored
};

/// One transfer. Each layout takes the fields it has and ignores the others.
struct BankItem {
    QString beneficiary; ///< kedvnev
    QString account;     ///< pfjsz, as stored
    Number amount;       ///< In whole forints.
    Date valueDate;      ///< Where the layout has none for the item, or leaves it blank (OTP), the empty date.
    QString identifier;  ///< bizazon of the CIB, Budapest and OTP layouts.
    QString remark1;     ///< kozl1
    QString remark2;     ///< kozl2
    QString remark3;     ///< kozl3
    QString remark;      ///< Sberbank kozlem, Raiffeisen indok.
    QString note;        ///< Raiffeisen megjegyzés.
    QString reference;   ///< Raiffeisen kulsref, of the table only.
    QString whose; ///< The person whose transfer it is, where the beneficiary is another; it names a refused item.
};

/// Why the item cannot be transferred, in words: an account that fails the check of a typed account, an amount below 0
/// or not a whole number of forints. Empty when it can; an amount of 0 can, though no file takes it.
QString bankItemFault(const BankItem& item);

/// The refusal of a file that holds such items, naming each by its payee or person, account and amount.
Verdict bankItemsRefusal(const std::vector<BankItem>& items);

/// The refusal of every bank file of an employer whose own account, which the files debit, fails the check of a typed
/// account (as one that came with a restored registry or was edited outside the program may), naming it.
Verdict ordererRefusal(const Orderer& orderer);

/// What a bank file takes of the items: all of them but those of 0, or the refusal of the whole file when the
/// orderer's account or any item cannot be transferred. Whatever writes a bank file hands its items through here first.
std::variant<Refusal, std::vector<BankItem>> bankFileItems(const Orderer& orderer, std::vector<BankItem> items);

/// The transfers of the posting's summary rows, or those of a deduction's recipients, which leave the bank's country
/// and title codes (and the CIB value date) out.
enum class BankFileUse { SummaryRows, Deductions };

/// Each writer refuses, with an Error that names the beneficiary and the field, an amount that is negative or too wide
/// for its field and an account longer than 24 digits. Texts are cut where the layouts cut them.

/// The CIB workbook (Excel 5.0): the column names, the column titles, then one row per item.
QByteArray cibWorkbook(const std::vector<BankItem>& items, const Orderer& orderer, BankFileUse use);

/// Budapest: a line of 291 characters per item, code page 1250.
FixedWidthFile budapestFile(const std::vector<BankItem>& items, const Orderer& orderer, BankFileUse use);

/// The state treasury, code page 852: a head line of 188 characters and a line of 186 per item. `earlierFiles` is
/// the count of the day's treasury files before this one, `headText` the text of positions 96-147.
FixedWidthFile treasuryFile(const std::vector<BankItem>& items, const Orderer& orderer, Date today, int earlierFiles,
                            const QString& headText);

/// Raiffeisen as text: a line of 248 characters per item, code page 852.
FixedWidthFile raiffeisenTextFile(const std::vector<BankItem>& items, const Orderer& orderer, BankFileUse use);

/// Raiffeisen as the dBase table that the transfers write: its 14 fields in order, one record per item.
DataTable raiffeisenTable(const std::vector<BankItem>& items, const Orderer& orderer);
/// The bytes of that table's file; `name` is for the messages.
QByteArray raiffeisenTableBytes(const QString& name, const std::vector<BankItem>& items, const Orderer& orderer);

/// The head of a Sberbank group transfer.
struct SberbankHead {
    Orderer orderer;
    QString serial; ///< uzensor: the file name's date and serial, "202503310001".
    Date debitDate; ///< terhdat
    QString remark; ///< kozlem
};

/// Sberbank group transfer (.121), code page 852: the head record of 174 characters, the items of 249 numbered from
/// 000001 in their order, and the closing record of 24 with their count and sum.
FixedWidthFile sberbankFile(const SberbankHead& head, const std::vector<BankItem>& items);

/// The day's .121 files of the folder.
DailySeries sberbankOfDay(const QString& folder, Date today);
/// The uzensor of one of those files: its name without the extension.
QString sberbankSerial(const NumberedFile& file);

/// OTP: a line of 210 characters per item, code page 1250.
FixedWidthFile otpFile(const std::vector<BankItem>& items);

} // namespace zan
