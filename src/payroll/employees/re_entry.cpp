/*
 * Carries a leaver's master row and child rows into a new employment, either in the same database
 * under a derived identifier or in another company's database under the old one. Both ways run the
 * same copier, which reads from a source, writes to a target within one transaction and turns an
 * Error into a refusal. Before a step writes, its failure text is set, so whatever is thrown later
 * is reported under that text.
 */
#include "payroll/employees/re_entry.h"

#include "core/prompter.h"
#include "payroll/company/company.h"
#include "payroll/employees/child_rows.h"
#include "payroll/rules/income_sheets.h"
#include "payroll/rules/keys.h"
#include "payroll/rules/vocabulary.h"

#include <QDir>

namespace zan::employees {
namespace {

// What follows the tax year in adj00.
class Copy {
public:
    Copy(const Database& source, Database& target, const Zantovar& leaver, Prompter& prompter)
        : m_source(source), m_target(target), m_leaver(leaver), m_prompter(prompter)
    {
    }

    /// `sheet` is stored as the new entry's, if there is one.
    ReEntry run(const QString& personId, Date today, const std::optional<Adolap>& sheet = {})
    {
        m_personId = personId;
        try {
            Transaction transaction(m_target);
            begin({}, "Törzsadat másolás sikertelen");
            m_target.insert(newEntry(today));
            dropOrphanedChildRows(m_target, personId);
            copyChildRows<Zanpot>("Pótlékok");
            copyChildRows<Zanlevon>("Levonások");
            copyChildRows<Berado>("Adókedvezmények");
            copyChildRows<Zangyer>("Eltartottak");
            if (sheet)
                copyRows(std::vector{*sheet}, "Belépési adatlap");
            transaction.commit();
        } catch (const Error& error) {
            // The failure text is still empty when the transaction itself cannot be opened;
            // trimming then drops the line break that would lead the message.
            return {{}, Refusal{(m_failure + '\n' + error.message()).trimmed()}};
        }
        m_prompter.notice("Adatmásolás kész!");
        return {personId, {}};
    }

private:
    void begin(const QString& step, const QString& failure)
    {
        m_prompter.notice("Adatmásolás..." + step);
        m_failure = failure;
    }

    Zantovar newEntry(Date today) const
    {
        // The copy starts as an unstored row, so the insert adds an employee and leaves the
        // leaver's row alone. The start date becomes today, while the leaving date in zan44 and
        // the long absence in zan65 to zan67 are cleared; kept, they would limit the new
        // employment by the old one's dates.
        Zantovar entry = unstoredCopy(m_leaver);
        entry.zan11 = m_personId;
        entry.zan43 = entry.zan115 = entry.zan150 = today;
        entry.zan44 = entry.zan65 = entry.zan66 = entry.zan75 = Date();
        entry.zan45 = entry.zan67 = noItem;
        return entry;
    }

    template <class Child>
    void copyChildRows(const QString& step)
    {
        // A table that the target lacks is passed over without a refusal. The rows are read in
        // full before the first insert, because source and target may be the same database.
        if (m_target.has<Child>())
            copyRows(childRowsOf<Child>(m_source, m_leaver.zan11).all(), step);
    }

    template <class Child>
    void copyRows(std::vector<Child> rows, const QString& step)
    {
        // With nothing to copy, no notice is given and the earlier failure text stays.
        if (!rows.empty())
            begin(step, step + " másolása sikertelen");
        for (Child& row : rows) {
            row.zan11 = m_personId;
            m_target.insert(unstoredCopy(std::move(row)));
        }
    }

    const Database& m_source;
    Database& m_target;
    const Zantovar& m_leaver;
    Prompter& m_prompter;
    QString m_personId;
    QString m_failure;
};

} // namespace

bool hasExitSheet(const Company& company, const Zantovar& leaver)
{
    return findSheet(company.db(), leaver.zan11, company.ev(), IncomeSheet::Exit).has_value();
}

ReEntry enterAgain(Company& company, const Zantovar& leaver, Date today, Prompter& prompter)
{
    // The identifier comes first, so that a leaver for whom none can be derived is refused before
    // anything is written.
    const std::optional<QString> personId = derivedPersonId(company.db(), leaver.zan11, SerialSource::LiveEmployees);
    if (!personId)
        return {{}, noDerivedPersonId(leaver.zan11)};
    std::optional<Adolap> sheet = findSheet(company.db(), leaver.zan11, company.ev(), IncomeSheet::Exit);
    // The leaver's exit sheet is filed for the new entry as that of a previous employer, so only
    // its key changes here; the copier sets the person.
    if (sheet)
        sheet->adj00 = sheetKey(company.ev(), IncomeSheet::PreviousEmployer);
    return Copy(company.db(), company.db(), leaver, prompter).run(*personId, today, sheet);
}

bool holdsCompany(const QString& folder)
{
    // QDir takes an empty path for the working directory, so an empty folder has to be ruled out
    // first.
    return !folder.isEmpty() && QDir(folder).exists(Company::databaseName());
}

ReEntry enterElsewhere(const Company& company, const Zantovar& leaver, const QString& folder, Date today,
                       Prompter& prompter)
{
    // The copier keeps only a reference to the target's database, so this pointer must live until
    // the copy has returned.
    const std::unique_ptr<Company> target = openCompanyFolder(company.installation(), folder);
    return Copy(company.db(), target->db(), leaver, prompter).run(leaver.zan11, today);
}

} // namespace zan::employees
