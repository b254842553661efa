#pragma once

#include "core/month.h"
#include "payroll/rules/kinds.h"
#include "payroll/rules/vocabulary.h"
#include "rows/berjogcm.h"

#include <vector>

namespace zan {

class Database;

/// The payment titles of a company.
class Titles {
public:
    explicit Titles(const Database& db);

    /// In code order.
    const std::vector<Berjogcm>& all() const { return m_titles; }
    /// Null when there is no such title.
    const Berjogcm* find(int code) const;
    /// A blank row, of tax type 0 and without flags, when there is no such title.
    const Berjogcm& title(int code) const;
    /// Trimmed; empty when there is no such title.
    QString name(int code) const;
    int highestCode() const { return m_titles.empty() ? 0 : m_titles.back().jog10; }
    /// What the words of the title's name make of it; none when there is no such title.
    TitleKinds kinds(int code) const;
    /// Of a title of these, as resolved; of any other, as its name makes it.
    TitleKinds kindsOf(const Berjogcm& title) const;
    bool is(const Berjogcm& title, SpecialTitle kind) const { return kindsOf(title).has(kind); }

private:
    std::vector<Berjogcm> m_titles;
    std::vector<TitleKinds> m_kinds;
};

bool isWageType(const Berjogcm& title);

/// The titles of 2020 are flagged for the single contribution, which only began in July. Before that the flag stands
/// for the four contributions that it replaced.
Berjogcm asChargedIn(Month month, Berjogcm title);

/// Whether an employee's base pay, an allowance or a payment item is under the title.
bool jogcimvan(const Database& db, int code);
/// The codes of every title that jogcimvan() finds in use, read in one pass over each table.
QSet<int> titlesInUse(const Database& db);

} // namespace zan
