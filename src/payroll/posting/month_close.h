#pragma once

#include "core/data_table.h"
#include "core/date.h"
#include "payroll/posting/context.h"
#include "report/character_printer.h"
#include "report/report_data.h"

#include <QString>

#include <functional>
#include <optional>

namespace zan {
class Database;
class Prompter;
class Rulebook;
} // namespace zan

// Closing a posting month: the posting list, the flag in the payroll calendar, the posting file that the general
// ledger reads, the absence pay brought up to the month, and reopening.
namespace zan::posting {

/// "zan2book.dbf", in the company folder.
inline constexpr auto postingFileName = "zan2book.dbf";
/// What the month close registers its printed list as.
inline const QString postingListName = QStringLiteral("Havi bérfeladás a főkönyvi könyvelésnek");

/// What a run collected, once it got to its end. The cursors hold a month that may be closed only after such a run
/// over exactly the month and the persons now chosen: neither a quarter's totals nor a run that stopped on an error.
struct CompletedRun {
    Range range;
    QString filter; ///< The text of the person filter it ran with (szűrés).
};

/// Whether the close is offered: the summary shows something, the run was completed over the chosen single month and
/// filter, and the month is open.
bool canClose(const Cursors& cursors, const std::optional<CompletedRun>& run, Range chosen, const QString& filter,
              bool monthClosed);
/// Whether the reopen is offered: a single month that is closed. Never together with canClose().
bool canReopen(Range chosen, bool monthClosed);

/// The posting lines with an amount, in the order of the posting list (work code, part, accounts, and the item when
/// `par_fokosz` asks), with every field of booking and the name of the source's dictionary in `szotar`.
DataTable postingList(const Rulebook& rules, const Cursors& cursors);

/// The period as the lists head it: "2025.03." or "2025.01. - 2025.03.".
QString periodText(int ev, Range range);

/// The data of the layout `booking`: the posting list as `booking`, and the period in `idoszak`.
ReportData postingListReport(const Rulebook& rules, const Cursors& cursors, Range range);

/// Gives every line with an amount the description of the first line of its account pair, in the order of the
/// accounts and the bank flag, so that a pair reads the same in the ledger whichever part came first.
void makeDescriptionsUniform(Postings& postings);

/// The records of the posting file: one per debit account, credit account and bank flag, in that order. A record sums
/// the lines whose amount rounds to a forint other than 0, and takes every other field from the first of them.
DataTable postingFileTable(const Postings& postings);

/// The page head and period of the character list.
struct PostingListHead {
    QString caption; ///< The main window's caption.
    Range range;
    Date today;
};

/// `booking.lst`: the lines of postingList() by source, 60 lines a page, from the printer's set-up to its last page
/// feed.
QString characterPostingList(const Rulebook& rules, const DataTable& list, const PostingListHead& head,
                             const CharacterPrinter& printer);

/// What the close needs besides the cursors.
struct CloseRequest {
    int month = 0;                                     ///< felho
    std::function<bool(const Zantovar&)> persons = {}; ///< The form's person filter; empty lets everybody through.
    QString pdfFile = {};                              ///< The PDF that the list's print has just written, if any.
    Date today;
};

/// Refused: the month was closed meanwhile, or something was written since the run, so that the cursors are no longer
/// the month's; nothing was written.
enum class CloseOutcome { Declined, Closed, Refused, Failed };

/// Asks, then in one transaction checks that the month is open and that the run's reading stands, closes the month,
/// stores the absence pay and writes the posting file; then registers the printed list. A refusal or a failure of the
/// file or of the transaction leaves the month open and the posting file as it was, and is told; the posting lines are
/// zeroed only after a close that went through.
CloseOutcome closeMonth(const Rulebook& rules, Prompter& prompter, Cursors& cursors, const CloseRequest& request);

/// Asks, then clears the flag of the month and nothing else. True when the month was reopened.
bool reopenMonth(Database& db, Prompter& prompter, int month);

} // namespace zan::posting
