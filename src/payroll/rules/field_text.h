#pragma once

#include "store/row.h"

#include <optional>

// Fields as the fixed-width lists show them.
namespace zan {

class Rulebook;

/// What is not given comes from the column.
struct FieldFormat {
    std::optional<int> length;
    std::optional<int> decimals;
    QString mask;
};

/// The display text of a value: a coded one as its item's text, any other by its mask or type. `column` is null for a
/// value that is not a column of the database.
QString trans_form(const Rulebook& rules, const Value& value, const Column* column, FieldFormat format = {});
QString trans_form(const Rulebook& rules, const Row& row, ColumnRef column, const FieldFormat& format = {});

/// The total of a wage card row. A leave row holds the days used as its whole part and the quota as hundredths.
QString kartossz(const QString& rowTitle, const Number& osszesen);
/// The same over all persons, from sums kept apart; `keret` is in hundreds of days.
QString kartossz(const QString& rowTitle, const Number& ossz, const Number& keret, const Number& marad);

/// A phone number without its brackets, dashes, slashes and blanks.
QString tele_num(QString phone);
/// Trimmed, with single blanks between the words.
QString onespace(const QString& text);

} // namespace zan
