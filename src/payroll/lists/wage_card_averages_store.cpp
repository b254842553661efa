#include "payroll/lists/wage_card.h"

#include "core/error.h"
#include "core/progress.h"
#include "core/prompter.h"
#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "payroll/company/other_years.h"
#include "rows/zantovar.h"
#include "store/transaction.h"

#include <QFileInfo>

namespace zan::lists {
namespace {

/// The averages as the employee record keeps them.
struct Averages {
    QString year;
    int quarters = 0;
    std::array<Number, 4> quarterly{};
    Number yearly;
};

Averages averagesOf(const CardRow& row, int ev)
{
    Averages averages{QString::number(ev)};
    for (int quarter = 0; quarter < 4; ++quarter) {
        averages.quarterly[quarter] = row.month(3 * (quarter + 1));
        if (averages.quarterly[quarter] != 0)
            ++averages.quarters;
    }
    averages.yearly = row.osszesen;
    return averages;
}

/// Only the seven columns change, so that what another user changed meanwhile in the others stays.
bool store(Database& db, const QString& key, const Averages& averages)
{
    Transaction transaction(db);
    std::optional<Zantovar> employee = db.from<Zantovar>().where(&Zantovar::zan11, key).first();
    if (!employee)
        return false;
    employee->zan104 = averages.year;
    employee->zan105 = averages.quarters;
    employee->zan107 = averages.quarterly[0];
    employee->zan108 = averages.quarterly[1];
    employee->zan109 = averages.quarterly[2];
    employee->zan110 = averages.quarterly[3];
    employee->zan111 = averages.yearly;
    db.save(*employee);
    transaction.commit();
    return true;
}

/// Next year's company, when it exists and the user wants it written too. Null otherwise; `failed` tells whether it
/// could not be opened.
std::unique_ptr<Company> nextYear(Company& company, Prompter& prompter, bool& failed)
{
    const int next = company.ev() + 1;
    Alkalmazo employer = company.employer();
    employer.ev = QString::number(next);
    employer.dir = dirInYear(company, next);
    if (employer.dir.isEmpty()
        || !QFileInfo::exists(company.installation().resolve(employer.dir) + '/' + Company::databaseName()))
        return nullptr;
    if (!prompter.confirm("Frissítsük a " + QString::number(next) + ". évi állományban is ?"))
        return nullptr;
    try {
        return openCompanyBeside(company.installation(), employer);
    } catch (const Error& error) {
        failed = true;
        prompter.warn("A(z) " + employer.fnev.trimmed() + " " + QString::number(next)
                      + ". évi állománya nem nyitható meg, ott nem frissülnek az átlagkeresetek:\n" + error.message());
        return nullptr;
    }
}

enum class IfMissing { Fail, Skip };

/// Tells a failed save by the person's name; true when it succeeded.
bool tryStore(Database& db, const AveragesOf& person, const Averages& averages, int year, Prompter& prompter,
              IfMissing ifMissing = IfMissing::Fail)
{
    try {
        if (!db.from<Zantovar>().where(&Zantovar::zan11, person.key).exists())
            return ifMissing == IfMissing::Skip;
        prompter.notice(person.name + " " + QString::number(year) + ". évi adatainak frissítése...");
        if (store(db, person.key, averages))
            return true;
        prompter.warn(person.name + " " + QString::number(year) + ". évi átlagkeresetei nem menthetők.");
    } catch (const Error& error) {
        prompter.warn(person.name + " " + QString::number(year) + ". évi átlagkeresetei nem menthetők:\n"
                      + error.message());
    }
    return false;
}

} // namespace

bool writeAverages(Company& company, const std::vector<AveragesOf>& persons, bool everybody, Prompter& prompter,
                   Progress& progress)
{
    bool failed = false;
    const std::unique_ptr<Company> next = nextYear(company, prompter, failed);
    bool wroteAny = false;
    for (std::size_t i = 0; i < persons.size(); ++i) {
        progress.setDone(static_cast<qint64>(i), static_cast<qint64>(persons.size()));
        const AveragesOf& person = persons[i];
        const CardRow* quarterly = person.card ? cardRow(*person.card, "negyedévi átlagkereset") : nullptr;
        if (!quarterly)
            continue;
        wroteAny = true;
        const Averages averages = averagesOf(*quarterly, company.ev());
        failed |= !tryStore(company.db(), person, averages, company.ev(), prompter);
        if (next)
            failed |= !tryStore(next->db(), person, averages, next->ev(), prompter, IfMissing::Skip);
    }
    if (!failed && (everybody || wroteAny))
        prompter.notice("Kész!");
    return !failed;
}

} // namespace zan::lists
