#pragma once

#include "payroll/lists/wage_card.h"
#include "payroll/returns/return_row.h"
#include "payroll/rules/kinds.h"
#include "rows/berjogcm.h"
#include "rows/berlist.h"
#include "rows/zanber.h"

#include <memory>
#include <optional>

// The card of one person while it is being built: what the steps of the collection share.
namespace zan::lists {

/// One hundredth: the marker that a total carries beside its amounts.
inline const Number cardMarker = Number::scaled(1, 2);

/// The columns that an older tax year may lack, asked once for a collection.
struct CardColumns {
    explicit CardColumns(const Database& db);

    bool blt42, blt44, blt45, blt53, blt186, blt188, blt191, blt192k, blt193k, blt194k, blt195k;
    bool ber35, ber36, ber37;
    bool jog19, zan64, zan124, zan127;
    /// Of the return tables.
    bool adjbev2, adj161, ado445, adj217a;
};

/// A person's return rows of one posting month, as the wage posting left them.
struct CardReturns {
    std::optional<returns::ReturnRow> adobev, adjbev, adjbev2, adsbev;
};

/// What a card is built from.
struct CardSources {
    std::vector<Berlist> payslips;                 ///< Of the whole year, by subject month.
    std::vector<Zanber> items;                     ///< Of the range, by subject month and work number.
    std::map<QString, Number> pensions;            ///< ho_10 of berall by month.
    std::map<QString, CardReturns> returnsByMonth; ///< By posting month.
    /// The columns by which the return rows read their fields, kept as long as the rows are.
    std::shared_ptr<const std::vector<returns::ReturnColumns>> returnColumns;
};

class CardWork {
public:
    CardWork(const Rulebook& rules, const CardCatalogue& catalogue, const CardColumns& columns,
             const CardPerson& person, CardRange range);

    const Rulebook& rules;
    const CardCatalogue& catalogue;
    const CardColumns& columns;
    const CardPerson& person;
    const CardRange range;
    int ev;
    /// Fixed for the whole collection.
    bool calendarDays = false;
    bool student = false;
    bool cooperativeTest = true;

    /// The row of the text; null when the catalogue has none, and the amount is then dropped.
    CardRow* row(const QString& text);
    void add(const QString& text, int m, const Number& amount);
    /// The month's value becomes the amount, and the total receives it too.
    void setAdding(const QString& text, int m, const Number& value);
    /// The month's value becomes the amount; the total is left alone.
    void set(const QString& text, int m, const Number& value);
    void addToTotal(const QString& text, const Number& amount);

    std::vector<CardRow>& rows() { return m_rows; }

private:
    std::vector<CardRow> m_rows;
};

/// A title's name as the card's rows hold it; empty for a code that names no title.
QString cardTitleText(const Rulebook& rules, int code);
/// Whether the card has a row for the hours of a title's payments: overtime, supplements and base pay.
bool hasHoursRow(TitleKinds kinds);
/// The title of a month with its flags as charged then; a blank one for a code that names no title.
Berjogcm cardTitle(const Rulebook& rules, int code, int ev, int m);

void addPayslip(CardWork& card, const Berlist& payslip, const CardSources& sources);
void addItem(CardWork& card, const Zanber& item);
void addAverages(CardWork& card, const std::vector<Zanber>& items);

} // namespace zan::lists
