#pragma once

#include "payroll/rules/calendar.h"
#include "payroll/rules/company_year.h"
#include "payroll/rules/dictionaries.h"
#include "payroll/rules/tax_bands.h"
#include "payroll/rules/titles.h"
#include "rows/zanparm.h"

#include <memory>

namespace zan {

class Prompter;

/// What an operation reads once and then asks for every person: dictionaries, titles, parameters, tax bands and the
/// calendar. Each is read when it is first asked for, so making a rulebook costs nothing. Make one for an operation;
/// whoever keeps one longer calls refresh().
class Rulebook {
public:
    explicit Rulebook(CompanyYear& company);
    ~Rulebook();
    Rulebook(const Rulebook&) = delete;
    Rulebook& operator=(const Rulebook&) = delete;

    CompanyYear& company() const { return m_company; }
    const Alkalmazo& employer() const { return m_company.employer(); }
    const ClientSwitches& switches() const { return m_company.switches(); }

    /// The database of this rulebook's year.
    Database& db() const { return m_db; }
    int ev() const { return m_ev; }
    Month month(int number) const { return {m_ev, number}; }

    const Dictionaries& dictionaries() const;
    const Titles& titles() const;
    const TaxBands& taxBands() const;
    const Calendar& calendar() const;

    /// One row for each validity period, earliest first.
    const std::vector<Zanparm>& parameterRows() const;
    /// The parameters in force on the first day of a month; null when there are none, or the month is not 1 to 12.
    const Zanparm* parm_tolt(int month) const;
    /// The same, but it throws the loading failure's message where parm_tolt() gives null.
    const Zanparm& parameters(int month) const;

    /// The rulebook of the year before, over its read-only database; null when the company has no such year.
    const Rulebook* previousYear() const;

    /// Forgets what was read. References handed out before are no longer valid.
    void refresh();

private:
    struct Cache;

    Rulebook(CompanyYear& company, Database& db, int ev);

    CompanyYear& m_company;
    Database& m_db;
    int m_ev;
    std::unique_ptr<Cache> m_cache;
};

/// "3. havi paraméter betöltési hiba," and, on a second line, what cannot be done.
QString parameterFailure(int month, const QString& consequence = QStringLiteral("számfejtés nem végezhető!"));

/// Whether a computation has the parameters of January and of its month; if not, a stop box tells which is missing.
bool checkParameters(const Rulebook& rules, int month, Prompter& prompter);

/// The text of a dictionary item, or the name of a payment title when the source's name holds "jogcm".
QString szoertek(const Rulebook& rules, int code, const QString& source);
/// Another column of the item or title; its blank when there is no such item or title.
Value szoertek(const Rulebook& rules, int code, const QString& source, const QString& column);

} // namespace zan
