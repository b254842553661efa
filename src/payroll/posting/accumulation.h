#pragma once

#include "payroll/posting/context.h"

#include <optional>

// The one way by which an amount of the collection reaches the results (mezobeir): its summary row, the person's
// analytic row, the posting line, and in a run over one month the return tables.
namespace zan::posting {

/// An amount with what belongs to it.
struct Amount {
    Number amount;              ///< May be negative, and may carry a fraction: 0.01 lists a person with nothing.
    std::optional<Number> base; ///< The contribution or tax base, or the gross of a payment.
    QString key = {};           ///< Of the posting line: source, item in two characters, the beginning of the part.
    std::optional<int> deduction = {}; ///< The deduction row paid over; 99999 for the person's own bank account.
    /// The posting line itself, where lines of several titles share one key.
    int line = 0;
};

/// What became of the amount.
struct Accumulated {
    int summaryRow = 0; ///< 0 when the text found no row.
    /// The amount's analytic row, which a later correction may have changed; null when the amount made none. Valid
    /// until the next amount.
    AnalyticRow* analytic = nullptr;
    int line = 0;       ///< The posting line that received it; 0 for none.
    QString amountCode; ///< The return field of the amount, as the row gives it.
    QString baseCode;
    int allowanceKind = 0; ///< The person's social-contribution allowance kind of the month.
};

/// Accumulates the amount for the group into the summary row (0 for none), its analytic row and its posting line,
/// and routes it on.
Accumulated mezobeir(Collection& c, int summaryRow, Group group, const Amount& amount);

/// "The amount is posted into the text": the first row, in text order, whose text begins with it, for the group of
/// the person in hand.
Accumulated post(Collection& c, const QString& text, const Amount& amount);
/// The same for a row named after a title or a deduction kind: a text that finds no row is kept for the closing
/// notice with its total.
Accumulated postNamed(Collection& c, const QString& text, const Amount& amount);

/// The same with the row's return fields left out for this amount alone, which the return takes otherwise.
Accumulated postWithoutReturn(Collection& c, Group group, const QString& text, const Amount& amount);

/// The posting key of a title or dictionary item: the source and the number in two characters, with the part.
QString postingKey(const QString& source, int number, const QString& part = {});

/// The key of an obligation posted with the tax group of the person in hand. Where the item has no line of that
/// part, the key of the line that the same posting takes without a group: the item with `withoutGroup`.
QString contributionKey(const Collection& c, int item, const QString& withoutGroup = {});

/// Whether the payment in hand went by bank transfer.
bool paidByTransfer(const Collection& c);

} // namespace zan::posting
