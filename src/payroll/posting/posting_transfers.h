#pragma once

#include "payroll/posting/context.h"
#include "payroll/transfers/bank_files.h"
#include "report/character_printer.h"

#include <QHash>
#include <QStringList>

#include <optional>
#include <variant>

#include <vector>

namespace zan {
class Calendar;
class Database;
class Prompter;
class Rulebook;
struct Alkalmazo;
} // namespace zan

// The posting's transfers of taxes and contributions to their payees, and of the deductions to their recipients: the
// items of the bank files, their value dates, and the payees' month columns that record what was transferred.
namespace zan::posting {

/// The summary row of the small-business tax, whose transfer falls due later.
inline constexpr int kivaCode = 84;

/// The last day of the posting month and 12 days (20 for the small-business tax), stepped back to a working day.
/// The ordinary date is never before today; the small-business tax keeps its own.
Date transferValueDate(const Calendar& calendar, Month month, Date today, bool kiva);

/// "2025.03. havi", or "2025.01.-03. havi" for a range.
QString transferPeriodText(int ev, Range range);

/// The employer as the bank files name him.
Orderer ordererOf(const Alkalmazo& employer);

/// The items of one bank file, and the summary rows that they are of.
struct Transfers {
    std::vector<BankItem> items;
    std::vector<int> rows;  ///< Of the summary rows' items, in their order: what the payees' columns record.
    QStringList passedOver; ///< The items that were not made, each named with its reason.
};

/// The items of the chosen summary rows whose payee exists, in record order. A row whose amount to transfer is 0 or
/// less makes no item and is named.
Transfers summaryRowTransfers(const Rulebook& rules, const Cursors& cursors, const std::vector<int>& rows,
                              BankLayout layout, Range range, Date today);

/// What an "all" choice of the deductions takes from the analytic rows shown (indexes into Analytics::rows(), in the
/// grid's order): the summary row's transferred deductions with an amount above 0.
std::vector<std::size_t> deductionRowsOf(const Cursors& cursors, int summaryRow, const std::vector<std::size_t>& shown);

/// The items of the chosen analytic rows of one summary row. A person's amount of a deduction kind is shared among
/// his deduction rows of that kind by what each deducted in the subject month, each part going to its own row's
/// recipient; a part of nothing is named and not made. `mergeByAccount` joins the items of one account (the Budapest
/// layout); a part whose account is not valid stays an item of its own, which the file refuses.
Transfers deductionTransfers(const Rulebook& rules, const Cursors& cursors, int summaryRow,
                             const std::vector<std::size_t>& analyticRows, Range range, Date today,
                             bool mergeByAccount);

/// The liability that a summary row records in its payee's month: its total, less the activity relief where the row
/// is the social contribution that the relief lowers.
qint64 recordedLiability(const Cursors& cursors, int summaryRow);

/// What the summary rows transferred since the run: each row once, with its latest values. The payees' month columns
/// hold its sums per payee.
class TransferRecord {
public:
    void clear() { m_rows.clear(); }
    void note(const Cursors& cursors, int summaryRow);
    /// The liability and the amount transferred of the payee.
    std::pair<qint64, qint64> totalsOf(const Cursors& cursors, const QString& payee) const;

private:
    QHash<int, std::pair<qint64, qint64>> m_rows;
};

/// Whether the payees' month columns exist in the database.
bool hasMonthColumns(const Database& db, int month);
/// Whether any payee holds a liability above 0 in the month.
bool monthHasLiability(const Database& db, int month);
/// Zeroes both columns of the month for every payee, in one transaction.
void clearMonth(Database& db, int month);
/// Notes the rows and writes the sums of their payees into the month's columns, in one transaction.
void recordTransfers(Database& db, const Cursors& cursors, TransferRecord& record, const std::vector<int>& rows,
                     int month);

/// Where a file of the layout goes, and what its head says.
struct BankFileTarget {
    QString path;
    int number = 0; ///< The treasury's and Sberbank's number of the day.
    /// The day's files of the treasury and Sberbank, whose name and number are only proposed until the file takes
    /// them as it is written, since another user may take them first. The others' name is replaced by a file written
    /// to it again.
    std::optional<DailySeries> series;
};

/// The path of the next file of the layout: `bank_file` where it is set (for the treasury its folder), else the
/// installation's folder with today's date; the treasury and Sberbank files take the day's first free number.
BankFileTarget bankFileTarget(const Rulebook& rules, BankLayout layout, Date today);

/// The file's bytes; the refusal of the employer's account or of items that cannot be transferred (`bankFileItems`),
/// which leave the file unwritten;
/// or an Error that names the item: an amount too wide for its field, a character that the file's code page cannot
/// hold.
std::variant<Refusal, QByteArray> bankFileBytes(const Rulebook& rules, BankLayout layout, BankFileUse use,
                                                const Transfers& transfers, const BankFileTarget& target, Range range,
                                                Date today);

/// Which layouts serve the deductions.
bool servesDeductions(BankLayout layout);

/// What the three-button choice answers. Closing the box means no.
enum class Chosen { None, All, This };

/// A bank file that was written, for the form to show.
struct WrittenBankFile {
    QString path;
    BankLayout layout = BankLayout::None;
};

/// The summary rows' bank file of the employer's bank, after its question: the current row, or every row with an
/// amount to transfer above 0. The file is written first; the payees' month columns change only after it. An item that
/// cannot be transferred refuses the whole file, named with the others: then nothing is written or recorded; so does
/// an employer's own account that fails the account check, before the question. Nothing happens, and nothing is said,
/// without the bank's name and account or with a bank of no known layout.
std::optional<WrittenBankFile> exportSummaryRows(const Rulebook& rules, Prompter& prompter, const Cursors& cursors,
                                                 TransferRecord& record, int currentRow, Range range, Date today);

/// The deductions' bank file of the current summary row: the current analytic row, or the deductions among the rows
/// shown. Only CIB, Budapest and Raiffeisen take them; the payees' columns stay as they are.
std::optional<WrittenBankFile> exportDeductions(const Rulebook& rules, Prompter& prompter, const Cursors& cursors,
                                                int summaryRow, const std::vector<std::size_t>& shown,
                                                std::size_t currentAnalytic, Range range, Date today);

/// The transfer orders of the chosen summary rows whose payee exists, in record order, for `atutalas.lst`; the rows
/// that they are of are in `rows`, for the payees' month columns.
struct Orders {
    QByteArray text; ///< Code page 1250.
    std::vector<int> rows;
    QStringList passedOver; ///< Rows with an amount below 0, and the parts of deductions without a valid account.
};
Orders summaryRowOrders(const Rulebook& rules, const Cursors& cursors, const std::vector<int>& rows, Range range,
                        Date today, const CharacterPrinter& printer);
/// The orders of the chosen analytic rows of one summary row, to each deduction's own recipient.
Orders deductionOrders(const Rulebook& rules, const Cursors& cursors, int summaryRow,
                       const std::vector<std::size_t>& analyticRows, Range range, Date today,
                       const CharacterPrinter& printer);

/// The parts of deductions that went to no one, named in one warning.
void tellPassedOver(Prompter& prompter, const QStringList& passedOver);

/// The question before the orders: "Nem", "Igen, mindet kérem", "Igen, de csak ezt kérem".
Chosen askForOrders(Prompter& prompter, const QString& printerName);
/// Before "Igen, mindet kérem", when the month holds a liability: whether its entries are cleared first.
bool askToClearMonth(Prompter& prompter, const Database& db, int month);
/// The summary rows that "all" takes: those with a payee and an amount to transfer above 0.
std::vector<int> rowsToTransfer(const Cursors& cursors);

/// Without a printer the transfers are only recorded, after their question: the month is cleared where it holds a
/// liability, then every row with an amount to transfer records its payee's columns. True when it was done.
bool recordWithoutPrinter(Database& db, Prompter& prompter, const Cursors& cursors, TransferRecord& record, int month);

} // namespace zan::posting
