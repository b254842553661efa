#pragma once

#include "payroll/rules/rulebook.h"
#include "rows/berlist.h"
#include "rows/zanber.h"
#include "support/test_company.h"

#include <functional>

namespace zan::test {

/// Fills a row before it is stored.
template <class R>
using Fill = std::function<void(R&)>;

/// Writes just the rows that a rule reads, so that every figure in a test can be worked out from the test itself.
class Ledger {
public:
    explicit Ledger(Database& db) : db(db) {}

    template <class R>
    R add(const Fill<R>& fill)
    {
        R row = db.newRow<R>();
        fill(row);
        db.insert(row);
        return row;
    }

    /// Changes every row of a table.
    template <class R>
    void change(const Fill<R>& fill)
    {
        for (R row : db.from<R>().all()) {
            fill(row);
            db.save(row);
        }
    }

    /// Weekdays are working days, but for 1 May.
    void addCalendar(int year);
    /// Upper bounds with their rates, lowest first.
    void setBands(const std::vector<std::pair<int, int>>& bands);
    void addItem(const QString& dictionary, int number, const QString& text, const Fill<Zankodszo>& fill = {});
    Berjogcm addTitle(int code, const QString& name, int taxType, const Fill<Berjogcm>& fill = {});
    Zantovar addEmployee(const QString& id, const Fill<Zantovar>& fill = {});
    Zanalk addContractor(const QString& id, const Fill<Zanalk>& fill = {});
    Zanber addPayment(const QString& id, int month, int title, const Number& gross, const Fill<Zanber>& fill = {});
    void addPayslip(const QString& id, int month, const Fill<Berlist>& fill = {});

    Database& db;
};

/// A company with a calendar, one row of parameters and a flat tax of 15 %.
class Books : private TestCompany, public Ledger {
public:
    explicit Books(int year = 2025);

    using Ledger::addContractor;
    using Ledger::addEmployee;
    using Ledger::db;
    using TestCompany::company;

    /// As the tables stand now.
    const Rulebook& rules();
    /// The year before, made at the first call, with a calendar and nothing else.
    Ledger& lastYear();

private:
    Rulebook m_rules;
    std::unique_ptr<Database> m_lastYearsDb;
    std::unique_ptr<Ledger> m_lastYear;
};

/// A man born on 1 January 1980.
inline const QString someone = "1800101";

} // namespace zan::test
