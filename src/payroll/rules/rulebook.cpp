/*
 * Reads a year's payroll data on demand and keeps it in a Cache, so that later calls get the same
 * objects back. parm_tolt() chooses the parameter row of a month; parameters() turns its null into
 * an exception, and checkParameters() turns it into a stop box. previousYear() puts a second
 * rulebook over another database of the same company. refresh() swaps the whole Cache, which ends
 * the references and pointers taken from it. The szoertek() functions go to the titles or to the
 * dictionaries, by the source's name.
 */
#include "payroll/rules/rulebook.h"

#include "core/prompter.h"
#include "core/text.h"

#include <ranges>

namespace zan {
namespace {

// The arguments are used only while the slot is empty. If the constructor throws, the slot stays
// empty and the next call reads again.
template <class T, class... Arguments>
const T& readOnce(std::optional<T>& slot, const Arguments&... arguments)
{
    return slot ? *slot : slot.emplace(arguments...);
}

bool namesTitles(const QString& source)
{
    return source.contains(u"jogcm", Qt::CaseInsensitive) || source.contains(u"berjogcim", Qt::CaseInsensitive);
}

} // namespace

struct Rulebook::Cache {
    std::optional<Dictionaries> dictionaries;
    std::optional<Titles> titles;
    std::optional<TaxBands> taxBands;
    std::optional<Calendar> calendar;
    std::optional<std::vector<Zanparm>> parameterRows;

    // Tells "not yet looked for" from "looked for and not there", so a company without an earlier
    // year is not searched again at every call.
    bool previousYearSought = false;
    std::unique_ptr<Database> previousDatabase;
    // Declared after previousDatabase because it refers to it: members are destroyed in reverse
    // order, so the rulebook goes before its database.
    std::unique_ptr<Rulebook> previousYear;
};

Rulebook::Rulebook(CompanyYear& company) : Rulebook(company, company.db(), company.ev()) {}

Rulebook::Rulebook(CompanyYear& company, Database& db, int ev)
    : m_company(company), m_db(db), m_ev(ev), m_cache(std::make_unique<Cache>())
{
}

// Defined here, where Cache is a complete type, as the unique_ptr needs for deleting it.
Rulebook::~Rulebook() = default;

const Dictionaries& Rulebook::dictionaries() const
{
    return readOnce(m_cache->dictionaries, m_db);
}

const Titles& Rulebook::titles() const
{
    return readOnce(m_cache->titles, m_db);
}

const TaxBands& Rulebook::taxBands() const
{
    return readOnce(m_cache->taxBands, m_db);
}

const Calendar& Rulebook::calendar() const
{
    return readOnce(m_cache->calendar, m_db, m_ev);
}

const std::vector<Zanparm>& Rulebook::parameterRows() const
{
    if (!m_cache->parameterRows)
        m_cache->parameterRows = m_db.from<Zanparm>().all();
    return *m_cache->parameterRows;
}

const Zanparm* Rulebook::parm_tolt(int month) const
{
    const Date firstDay(m_ev, month, 1);
    if (firstDay.isEmpty())
        return nullptr;
    const std::vector<Zanparm>& rows = parameterRows();
    // A single row stands for the whole year, whatever its date.
    if (rows.size() == 1)
        return &rows.front();
    // Going backwards, the first row that has begun is the latest one, which needs the rows in
    // ascending order. With rows of 1 January and 1 July, June gets the first and July the second;
    // a row of 2 July would count only from August.
    for (const Zanparm& row : rows | std::views::reverse) {
        if (row.par_modat <= firstDay)
            return &row;
    }
    return nullptr;
}

const Zanparm& Rulebook::parameters(int month) const
{
    if (const Zanparm* row = parm_tolt(month))
        return *row;
    throw Error(parameterFailure(month));
}

const Rulebook* Rulebook::previousYear() const
{
    // Only the rulebook of the company's own year looks back. The one made here has m_ev - 1, so
    // its own previousYear() gives null and no chain of years arises.
    if (!m_cache->previousYearSought && m_ev == m_company.ev()) {
        m_cache->previousDatabase = m_company.openPreviousYear();
        if (m_cache->previousDatabase)
            m_cache->previousYear.reset(new Rulebook(m_company, *m_cache->previousDatabase, m_ev - 1));
        m_cache->previousYearSought = true;
    }
    return m_cache->previousYear.get();
}

void Rulebook::refresh()
{
    m_cache = std::make_unique<Cache>();
}

QString parameterFailure(int month, const QString& consequence)
{
    return QString("%1. havi paraméter betöltési hiba,\n%2").arg(month).arg(consequence);
}

bool checkParameters(const Rulebook& rules, int month, Prompter& prompter)
{
    // January comes first and the loop ends at the first gap, so the user sees one box even when
    // both months lack parameters.
    for (const int needed : {1, month}) {
        if (!rules.parm_tolt(needed)) {
            prompter.stop(parameterFailure(needed));
            return false;
        }
    }
    return true;
}

QString szoertek(const Rulebook& rules, int code, const QString& source)
{
    return namesTitles(source) ? rules.titles().name(code) : rules.dictionaries().szoertek(code, source);
}

Value szoertek(const Rulebook& rules, int code, const QString& source, const QString& column)
{
    if (!namesTitles(source))
        return rules.dictionaries().szoertek(code, source, column);
    if (isBlank(column))
        return rules.titles().name(code);
    const Value value = rules.titles().title(code).get(column.trimmed());
    return value.isText() ? Value(trim(value.text())) : value;
}

} // namespace zan
