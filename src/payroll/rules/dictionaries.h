#pragma once

#include "payroll/rules/kinds.h"
#include "payroll/rules/vocabulary.h"
#include "rows/zankodszo.h"

#include <vector>

namespace zan {

class Database;

/// The LEV11 items of the pension funds' three fees; 0 where there is none.
struct PensionFundItems {
    int membership = 0;          ///< The private pension fund's membership fee.
    int employeesSupplement = 0; ///< The employee's supplementary fee.
    int employersSupplement = 0; ///< The employer's supplement.
};

/// Every dictionary item of a company. A dictionary is named by its code, in any case: `Dictionary::PayForm`, "LEV11".
class Dictionaries {
public:
    explicit Dictionaries(const Database& db);

    /// In item order.
    const std::vector<Zankodszo>& items(const QString& dictionary) const;
    /// Null when there is no such item.
    const Zankodszo* find(const QString& dictionary, int number) const;
    /// A blank row when there is no such item.
    const Zankodszo& item(const QString& dictionary, int number) const;

    /// The item's text, trimmed; empty when there is no such item.
    QString szoertek(int number, const QString& dictionary) const;
    /// Another column of the item, a text trimmed. An empty translation ("német", "angol") gives the Hungarian text.
    /// kod42 keeps its leading blanks, since its codes are told apart by their positions.
    Value szoertek(int number, const QString& dictionary, const QString& column) const;

    /// kod42 of an employment quality (zan46) from its third character on.
    QString employmentCode(int zan46) const;

    /// What the words of the item's text make of it; none for an item that does not exist.
    DeductionKinds deductionKinds(int lev11) const { return m_deductionKinds.value(lev11); }
    ObligationKinds obligationKinds(int lev19) const { return m_obligationKinds.value(lev19); }
    EmploymentKinds employmentKinds(int zan46) const { return m_employmentKinds.value(zan46); }
    /// The first item of a deduction kind, in item order; null when there is none.
    const Zankodszo* firstDeductionItem(DeductionKind kind) const;
    /// Each the first item of its fee in item order. An item whose words fit several fees is only the first of them
    /// still free, in the order employer's supplement, employee's supplement, membership fee: "munkáltatói kiegészítés
    /// magánnyugdíjpénztárba" is the employer's supplement and leaves the others to the items that name them.
    PensionFundItems pensionFundItems() const;

private:
    template <class Kinds>
    void resolveKinds(const QString& dictionary, QHash<int, Kinds>& kinds, Kinds (*of)(const QString&));

    QHash<QString, std::vector<Zankodszo>> m_items;
    QHash<int, DeductionKinds> m_deductionKinds;
    QHash<int, ObligationKinds> m_obligationKinds;
    QHash<int, EmploymentKinds> m_employmentKinds;
};

/// The dictionary code in a coded column's comment ("*ZAN46"); empty for a column that is not coded.
QString dictionaryOf(const Column& column);

/// Whether some row holds the item in the column that the dictionary codes.
bool szotarban(const Database& db, const QString& dictionary, int number);
/// The items for which szotarban() holds, read in one pass over the table.
QSet<int> itemsInUse(const Database& db, const QString& dictionary);

} // namespace zan
