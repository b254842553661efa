#pragma once

#include "core/number.h"
#include "store/row.h"

#include <QHash>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace zan {
class Database;
struct Zanalk;
struct Zanlevon;
struct Zantovar;
} // namespace zan

namespace zan::posting {

struct Person;

/// What the deductions' transfers look up: the deduction rows and the persons' own accounts, as the run read them,
/// so that a bank file or an order does not read them again.
class RecipientRows {
public:
    /// A deduction row, with the columns that the transfers use.
    struct Deduction {
        RecNo recno = 0;
        int kind = 0;                      ///< lev11
        QString lev18;                     ///< The remark: "X " and a text for the orders.
        QString lev19;                     ///< The payee.
        QString lev21;                     ///< The recipient's account.
        std::array<Number, 12> deducted{}; ///< By month.
    };

    /// What a person has: his record numbers and own accounts as an employee and as a contractor (0 and blank where
    /// he is not one), and his deduction rows in stored order.
    struct Person {
        RecNo employee = 0;
        QString employeeAccount; ///< zan33
        RecNo contractor = 0;
        QString contractorAccount; ///< alk33
        std::vector<int> deductions;
    };

    RecipientRows() = default;
    /// `hasMonths`: whether the deduction rows have the month columns, without which no amount is shared.
    RecipientRows(const std::vector<Zantovar>& employees, const std::vector<Zanalk>& contractors,
                  const std::vector<Zanlevon>& deductions, bool hasMonths);
    /// The same read from the database, for cursors that no run filled.
    static RecipientRows read(const Database& db);

    /// Whether a run filled and linked them and nothing was written to the database since: else a changed account
    /// or deduction row would not reach the bank file, which then reads them again.
    bool isCurrent(const Database& db) const;
    bool hasMonths() const { return m_hasMonths; }
    const std::vector<Deduction>& deductions() const { return m_deductions; }
    /// Ties the analytic rows' persons, by their index, to what they have here, at the end of a run whose writes
    /// left the database at `changeStamp`: a bank file then finds each person without looking up his key. Without a
    /// stamp, someone wrote after the rows were read, and a bank file reads them again.
    void link(const std::vector<posting::Person>& persons, std::optional<qint64> changeStamp);
    /// The analytic rows' person of the index and key; null for one who is neither an employee nor a contractor nor
    /// has deductions.
    const Person* person(int index, const QString& key) const;
    /// The deduction row of the record number; null when there is none.
    const Deduction* deduction(qint64 recno) const;

private:
    std::optional<qint64> m_linkedAt; ///< The database's change stamp when the run ended.
    bool m_hasMonths = false;
    std::vector<Deduction> m_deductions; ///< In stored order.
    QHash<qint64, int> m_byRecno;
    std::vector<Person> m_persons;
    QHash<QString, int> m_personByKey;
    std::vector<int> m_linked; ///< By the analytic rows' person index: the person's index here, or -1.
};

} // namespace zan::posting
