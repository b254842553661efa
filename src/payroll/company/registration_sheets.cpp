/*
 * Builds the report data of the registration sheets after asking which companies and which form
 * are wanted. registrationSheets narrows the companies down, and the constructor of Sheets gathers
 * the insured count and the proprietor of each from its database. Every call of add then turns
 * these firms into one sheet with its linked tables. The contact person must be looked up before
 * add, which hands over m_contact as it is then; the lookup may also change the first firm.
 */
#include "payroll/company/registration_sheets.h"

#include "core/identifiers.h"
#include "core/prompter.h"
#include "payroll/company/company_walk.h"
#include "payroll/company/installation.h"
#include "payroll/rules/status.h"
#include "rows/zantovar.h"

namespace zan {
namespace {

constexpr int lastYearOfNegativeDeclaration = 2005;
constexpr int electronicFrom = 2006;
constexpr int proprietorsSheetFrom = 2009;

// One chosen company with what its employee rows yield. The proprietor stays blank when
// isNamedInEmployer matches nobody.
struct Firm {
    Alkalmazo employer;
    int insured = 0;
    Zantovar proprietor = {};
};

class Sheets {
public:
    Sheets(const Registry& registry, int year, const std::vector<Alkalmazo>& chosen)
        : m_registry(registry), m_year(year), m_main(registry.mainCompany(year).value_or(Alkalmazo()))
    {
        // The representative is taken only if its registry row is of the same year and has a
        // database. Otherwise the row stays blank, and addElectronic tells that by isStored.
        if (const auto row = registry.companyIn(m_main.mnyp_dir);
            row && row->ev.toInt() == year && registry.hasDatabase(*row))
            m_representative = *row;
        for (const Alkalmazo& employer : chosen) {
            Firm& firm = m_firms.emplace_back(Firm{employer});
            for (const Zantovar& e : employeesIn(employer.dir)) {
                // Counts an employee whose zan44 is empty or falls in the sheet's year: for 2005,
                // a date in 2004 is left out.
                firm.insured += e.zan44.isEmpty() || e.zan44.year() == year;
                // The first match is kept; later employees are still counted but no longer
                // compared.
                if (!firm.proprietor.isStored() && isNamedInEmployer(e.zan12, employer))
                    firm.proprietor = e;
            }
        }
    }

    // Needs at least one firm, which registrationSheets ensures by returning early when nothing is
    // chosen.
    int insuredOfFirst() const { return m_firms.front().insured; }

    // An empty `wanted` takes every firm.
    void add(const QString& layout, const std::function<bool(const Firm&)>& wanted = {})
    {
        std::vector<Alkalmazo> employers;
        DataTable zanlibs{{{"alk_rn", FieldType::Number, 7},
                           {"bizt_szam", FieldType::Number, 7},
                           {"zan138"},
                           {"zan137"},
                           {"szuldate", FieldType::Date},
                           {"dir"}}};
        for (const Firm& firm : m_firms) {
            if (wanted && !wanted(firm))
                continue;
            employers.push_back(firm.employer);
            // The values must stand in the order of the fields declared above, since they are
            // placed by position.
            zanlibs.rows.push_back({firm.employer.recno, firm.insured, firm.proprietor.zan138, firm.proprietor.zan137,
                                    szuldate(firm.proprietor.zan11), firm.employer.dir});
        }
        // A filter that no firm passes makes no sheet, so the caller need not test for it.
        if (employers.empty())
            return;
        ReportData data("alkalmazo", std::move(employers));
        data.child("zanlibs", zanlibs, "zanlibs.dir", "alkalmazo.dir")
            .add("mb", m_representative)
            .add("zantovar", m_contact);
        sheets.push_back({layout, std::move(data)});
    }

    /// False when no electronic layout fits the year.
    bool addElectronic(const std::function<bool(const QString&)>& exists)
    {
        // This layout goes first, but only with a representative, among whose employees the
        // contact is then sought.
        if (exists("enyenyilap3") && m_representative.isStored()) {
            takeOutsideContact(m_main.mnyp_dir, m_main.kapcsolat);
            add("enyenyilap3");
        } else if ((exists("enyenyilap1") && m_year >= proprietorsSheetFrom)
                   || (exists("enyenyilap2") && m_year >= electronicFrom)) {
            if (!findContact())
                takeOutsideContact(m_main.mnyp_dir, m_main.kapcsolat);
            // The two filters are opposites, so each firm comes onto exactly one of the layouts.
            // They must run after the contact search: if that clears the first firm's zan137, the
            // firm moves from enyenyilap1 to enyenyilap2.
            add("enyenyilap1", [](const Firm& firm) { return !firm.proprietor.zan137.isEmpty(); });
            add("enyenyilap2", [](const Firm& firm) { return firm.proprietor.zan137.isEmpty(); });
        } else if (exists("enyenyilap") && m_year >= electronicFrom) {
            findContact();
            add("enyenyilap");
        } else {
            return false;
        }
        return true;
    }

    std::vector<RegistrationSheet> sheets;

private:
    std::vector<Zantovar> employeesIn(const QString& dir) const
    {
        const QString path = m_registry.installation().companyDatabasePath(dir);
        // A company without a folder or a database counts as one without employees, not as an
        // error.
        if (dir.isEmpty() || !QFileInfo::exists(path))
            return {};
        return Database(path, Database::Mode::ReadOnly).from<Zantovar>().all();
    }

    bool takeContact(const QString& dir, const QString& name)
    {
        for (const Zantovar& e : employeesIn(dir)) {
            if (e.zan12.compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
                m_contact = e;
                return true;
            }
        }
        return false;
    }

    /// With someone from outside filing for it, the company does not register under its proprietor's number.
    bool takeOutsideContact(const QString& dir, const QString& name)
    {
        const bool found = takeContact(dir, name);
        // Only the first firm loses the number, and only when the contact was really found; the
        // others keep theirs.
        if (found)
            m_firms.front().proprietor.zan137.clear();
        return found;
    }

    bool findContact()
    {
        const Alkalmazo& first = m_firms.front().employer;
        // The first company's own employees are searched before the main company's. A contact
        // found among its own is not from outside, so the proprietor's number is then kept.
        return takeContact(first.dir, first.kapcsolat) || takeOutsideContact(m_main.dir, first.kapcsolat);
    }

    const Registry& m_registry;
    int m_year;
    Alkalmazo m_main;
    Alkalmazo m_representative;
    Zantovar m_contact;
    std::vector<Firm> m_firms;
};

} // namespace

std::vector<RegistrationSheet> registrationSheets(const Registry& registry, int year, RecNo currentCompany,
                                                  const std::function<bool(const QString&)>& exists, Prompter& prompter)
{
    const Answer all = prompter.askYesNoCancel("Bejelentő lapot minden cégről nyomtassunk?", Answer::No);
    std::vector<Alkalmazo> chosen = companiesWithData(registry, year);
    // Yes keeps the companies whose hely is filled; any other answer keeps the current company
    // alone. Cancel passes through here too and is dealt with below.
    std::erase_if(chosen, [&](const Alkalmazo& row) {
        return all == Answer::Yes ? row.hely.isEmpty() : row.recno != currentCompany;
    });
    if (all == Answer::Cancel || chosen.empty())
        return {};

    prompter.notice("Adatkigyűjtés...");
    Sheets made(registry, year, chosen);
    bool onPaper = true;
    // The question stands last in the condition, so it is put only for a single company with at
    // most one insured, an existing layout and a year up to 2005.
    if (all == Answer::No && made.insuredOfFirst() <= 1 && exists("nenyilap") && year <= lastYearOfNegativeDeclaration
        && prompter.confirm("Nemleges nyilatkozat?", Answer::No)) {
        made.add("nenyilap");
        onPaper = false;
    }
    // addElectronic runs only after a yes, and when it finds no layout for the year the paper
    // sheet is made instead.
    if ((exists("enyenyilap1") && exists("enyenyilap2") && exists("enyenyilap3")) || exists("enyenyilap"))
        onPaper =
            !prompter.confirm("Bejelentő lap elektronikus bevallásra?", Answer::No) || !made.addElectronic(exists);
    if (onPaper)
        made.add("nyenyilap");
    // A member of a local object is not moved by a plain return, so without std::move the sheets
    // would be copied.
    return std::move(made.sheets);
}

} // namespace zan
