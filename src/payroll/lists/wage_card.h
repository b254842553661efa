#pragma once

#include "core/number.h"
#include "store/row.h"

#include <array>
#include <map>
#include <span>
#include <vector>

namespace zan {
class Company;
class Progress;
class Prompter;
class Rulebook;
struct Zanalk;
struct Zantovar;
} // namespace zan

// The wage card: for one person and a range of months of the tax year, one row for each kind of amount, with a value
// for every month and a total.
namespace zan::lists {

/// Row texts are kept, and sought, cut to this.
inline constexpr int cardTextWidth = 40;

/// A row of a card. The total carries hundredths beside the amounts: markers that keep a row on the card whose
/// printed total is 0, and the leave quotas of the two leave rows.
struct CardRow {
    QString jogcim;
    QString foreign; ///< In the employer's second language; German only.
    Number osszesen;
    std::array<Number, 12> months{};

    Number& month(int m) { return months[m - 1]; }
    const Number& month(int m) const { return months[m - 1]; }
};

/// The months of the tax year that a card covers, by subject month.
struct CardRange {
    int from = 1;
    int to = 12;

    bool contains(int m) const { return m >= from && m <= to; }
    bool operator==(const CardRange&) const = default;
};

/// The rows that a card may have, laid out once: a title or a deduction kind made later has none.
class CardCatalogue {
public:
    explicit CardCatalogue(const Rulebook& rules);

    /// In the order of the card.
    const std::vector<CardRow>& rows() const { return m_rows; }
    /// The row whose text is the given one, else the first in byte order that begins with it; -1 when none does.
    int find(const QString& text) const;
    /// Only a row of exactly that text.
    int findExact(const QString& text) const;

    /// The employer's social contribution row: "szoc. hozzájárulási adó", "kisvállalati (KIVA) adó", "tb. járulék".
    const QString& tbjogcim() const { return m_tbjogcim; }
    /// The employer's pension-fund payment.
    const QString& jogcim91() const { return m_jogcim91; }
    /// The LEV11 item of the private pension fund's fee; 0 when there is none.
    int gnMnp() const { return m_gnMnp; }
    /// The health contribution's row, whose text changed in 2010.
    const QString& healthRow() const { return m_healthRow; }
    /// The employer's second language in small letters, empty when there is none.
    const QString& language() const { return m_language; }

private:
    void add(const QString& text, const QString& foreign = {});
    void addTitles(const Rulebook& rules);

    std::vector<CardRow> m_rows;
    std::vector<int> m_byText;
    bool m_german = false;
    QString m_tbjogcim;
    QString m_jogcim91;
    QString m_healthRow;
    QString m_language;
    int m_gnMnp = 0;
};

/// What the card takes of a person. A contractor has no employee's attributes: no member, no base title, 8 hours a
/// day, no allowance kind, and the pensioner flag of his own record.
struct CardPerson {
    QString key;
    QString name;
    bool contractor = false;
    bool member = false;
    bool pensioner = false;
    int baseTitle = 0;
    Number dailyHours = 8;
    int allowanceKind = 0;
    int payForm = 0;
    /// The yearly leave with the extra leave, and the sick leave; days.
    Number leaveQuota;
    Number sickQuota;
    /// A contractor's own private fund; an employee's is his deduction of the fund's fee.
    bool fundMember = false;
};

CardPerson cardPerson(const Zantovar& employee);
CardPerson cardPerson(const Zanalk& contractor);

/// The card of a person: the rows that hold something, in the order of the catalogue. Empty when none does.
using Card = std::vector<CardRow>;

/// Builds the cards of the persons, reading each table once for a group of them at a time, and letting what was read
/// go once the group's cards are made. The cards come in the persons' order.
std::vector<Card> collectCards(const Rulebook& rules, const CardCatalogue& catalogue, std::vector<CardPerson> persons,
                               CardRange range, Progress& progress);
Card collectCard(const Rulebook& rules, const CardCatalogue& catalogue, const CardPerson& person, CardRange range);

/// The row of the text in a card; null when the card has none.
const CardRow* cardRow(std::span<const CardRow> card, const QString& text);

// The averages written back into the employee records.

/// A person whose quarterly averages are to be written: an employee with a card.
struct AveragesOf {
    QString key;
    QString name;
    const Card* card = nullptr;
};

/// Writes the quarterly and yearly averages of each person who has them into his record, and into next year's when
/// the user wants it. Only the seven columns of the averages change, of every person and in both years in one
/// transaction: a failure, or another user writing either year for longer than a save waits, writes nothing and says
/// so. True when every save succeeded, which "Kész!" then says: for one person only when his card had the averages.
bool writeAverages(Company& company, const std::vector<AveragesOf>& persons, bool everybody, Prompter& prompter,
                   Progress& progress);

} // namespace zan::lists
