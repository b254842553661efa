#include "payroll/lists/wage_card.h"

#include "core/error.h"
#include "core/progress.h"
#include "core/prompter.h"
#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "payroll/company/other_years.h"
#include "rows/zantovar.h"
#include "store/database.h"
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
void setAverages(Zantovar& employee, const Averages& averages)
{
    employee.zan104 = averages.year;
    employee.zan105 = averages.quarters;
    employee.zan107 = averages.quarterly[0];
    employee.zan108 = averages.quarterly[1];
    employee.zan109 = averages.quarterly[2];
    employee.zan110 = averages.quarterly[3];
    employee.zan111 = averages.yearly;
}

/// Next year's company, when it exists and the user wants it written too. Null otherwise; `failed` tells whether it
/// could not be opened. A damaged year is left out, but one that somebody keeps busy is waited for as a save there
/// would be, and then keeps both years from being written: the error passes on.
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
        if (error.kind() == ErrorKind::Busy)
            throw;
        failed = true;
        prompter.warn("A(z) " + employer.fnev.trimmed() + " " + QString::number(next)
                      + ". évi állománya nem nyitható meg, ott nem frissülnek az átlagkeresetek:\n" + error.message());
        return nullptr;
    }
}

/// Both years of one person, in the transaction of the whole write-back. False when he is no longer in this year's
/// records; in next year's he may well be missing. `storing` names the person and the year being saved.
bool store(Company& company, JoinedDatabase* next, const AveragesOf& person, const Averages& averages,
           Prompter& prompter, QString& storing)
{
    Database& db = company.db();
    std::optional<Zantovar> employee = db.from<Zantovar>().where(&Zantovar::zan11, person.key).first();
    if (!employee)
        return false;
    storing = person.name + " " + QString::number(company.ev()) + ". évi";
    prompter.notice(storing + " adatainak frissítése...");
    const Zantovar asRead = *employee;
    setAverages(*employee, averages);
    db.save(asRead, *employee);
    if (!next)
        return true;
    std::optional<Zantovar> following = next->other().from<Zantovar>().where(&Zantovar::zan11, person.key).first();
    if (!following)
        return true;
    storing = person.name + " " + QString::number(company.ev() + 1) + ". évi";
    prompter.notice(storing + " adatainak frissítése...");
    const Zantovar followingAsRead = *following;
    setAverages(*following, averages);
    next->save(followingAsRead, *following);
    return true;
}

} // namespace

bool writeAverages(Company& company, const std::vector<AveragesOf>& persons, bool everybody, Prompter& prompter,
                   Progress& progress)
{
    bool failed = false;
    // Both years and every person in one transaction: whatever stops it, the records of the two years agree.
    bool wroteAny = false;
    QString storing;
    QStringList gone;
    try {
        const std::unique_ptr<Company> next = nextYear(company, prompter, failed);
        std::optional<JoinedDatabase> joined;
        if (next)
            joined.emplace(company.db(), next->db());
        Transaction transaction(company.db());
        for (std::size_t i = 0; i < persons.size(); ++i) {
            progress.setDone(static_cast<qint64>(i), static_cast<qint64>(persons.size()));
            const AveragesOf& person = persons[i];
            const CardRow* quarterly = person.card ? cardRow(*person.card, "negyedévi átlagkereset") : nullptr;
            if (!quarterly)
                continue;
            wroteAny = true;
            const Averages averages = averagesOf(*quarterly, company.ev());
            if (!store(company, joined ? &*joined : nullptr, person, averages, prompter, storing))
                gone << person.name;
            storing.clear();
        }
        transaction.commit();
    } catch (const Error& error) {
        const QString whose = storing.isEmpty() ? QString() : storing + " átlagkeresetei nem menthetők:\n";
        prompter.warn(whose + error.message() + "\nAz átlagkeresetek egyik évben sem frissültek.");
        return false;
    }
    for (const QString& name : gone)
        prompter.warn(name + " " + QString::number(company.ev())
                      + ". évi átlagkeresetei nem menthetők, már nincs a törzsben.");
    failed |= !gone.isEmpty();
    if (!failed && (everybody || wroteAny))
        prompter.notice("Kész!");
    return !failed;
}

} // namespace zan::lists
