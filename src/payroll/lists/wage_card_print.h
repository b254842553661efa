#pragma once

#include "core/data_table.h"
#include "payroll/lists/character_lists.h"
#include "payroll/lists/wage_card.h"
#include "report/report_data.h"

// The wage cards as the layouts and the character printer print them.
namespace zan::lists {

/// A person with the rows of his card that are to be printed. The rows stay where the card is kept, which holds
/// them for as long as they print.
struct PrintedCard {
    QString key;
    QString name;
    std::span<const CardRow> rows;
};

/// `karton.lst`: each person's card on pages of its own.
QString characterCards(const Rulebook& rules, std::span<const PrintedCard> cards, const CharacterJob& job);
/// One row across the persons who have it, 49 of them a page.
QString characterTitleCard(const Rulebook& rules, const QString& rowText, std::span<const PrintedCard> cards,
                           const CharacterJob& job);

/// The total as the prints show it: whole forints, but the leave rows with their quotas.
QString shownTotal(const CardRow& row);
/// The total as the card grid shows it beside the months: whole forints grouped as theirs are, the leave rows as the
/// prints show them.
QString groupedTotal(const QString& rowText, const Number& total);

/// The persons (`azon`, `nev`, `teljesnev`) and, as their child, the rows of their cards: `azon`, `jogcim`,
/// `osszesen`, `ossz` (the total as shown), `jan` to `dec` and the second language's column where there is one.
DataTable cardPersonTable(std::span<const PrintedCard> cards);
DataTable cardRowTable(std::span<const PrintedCard> cards, const QString& language);
/// The same for a layout: the persons, and the rows of each one's card made only when that card prints, so that a
/// large company's cards never become one table.
ReportData cardReport(std::vector<PrintedCard> cards, const QString& language);

} // namespace zan::lists
