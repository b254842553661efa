/*
 * Turns contractor rows into employee rows, within one company's database or from one company into
 * another. Both public functions build the row with employeeFrom and write it through
 * inTransaction, which reports a failure itself and returns false. moveToEmployees first decides
 * between move and copy, because a move also deletes the contractor and the payments.
 * copyToEmployeesOf writes only to the target database and leaves the source rows alone.
 */
#include "payroll/master/contractor_move.h"

#include "core/prompter.h"
#include "payroll/company/company.h"
#include "payroll/employees/child_rows.h"
#include "payroll/master/contractors.h"
#include "payroll/rules/keys.h"
#include "payroll/rules/open_months.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/vocabulary.h"

namespace zan::master {
namespace {

Zantovar employeeFrom(const Database& target, const Zanalk& c, Date entry, Date today)
{
    auto e = target.newRow<Zantovar>();
    e.zan11 = c.alk11;
    e.zan12 = c.alk12;
    e.zan13 = c.alk13;
    e.zan14 = c.alk20;
    e.zan15 = c.alk17;
    e.zan16 = c.alk18;
    e.zan21 = c.alk14;
    e.zan24 = c.alk25;
    e.zan43 = entry;
    e.zan115 = entry;
    e.zan125 = c.alk22;
    e.zan128 = c.alk23;
    e.zan129 = c.alk24;
    e.zan135 = c.alk35;
    e.zan137 = c.alk37;
    e.zan138 = c.alk38;
    e.zan150 = today;
    return e;
}

/// What a student cooperative's members have in common, by its dictionaries and titles.
void makeStudentMember(Zantovar& e)
{
    // None of these fields is filled by employeeFrom, so the two steps do not overwrite each
    // other.
    e.zan46 = 7;
    e.zan49 = 24;
    e.zan51 = "9223";
    e.zan116 = 1400;
    e.zan123 = true;
    e.zan124 = e.zan126 = e.zan127 = 0;
    e.zan132 = 6;
    e.zan133 = 3;
    e.zan134 = PayForm::Hourly;
}

// An Error thrown by work skips the commit and destroys the transaction before the message is
// shown, so no transaction is open while the user reads it. Exceptions of other types pass on to
// the caller.
bool inTransaction(Database& db, Prompter& prompter, const std::function<void()>& work)
{
    prompter.notice("Adatmásolás...");
    try {
        Transaction transaction(db);
        work();
        transaction.commit();
        return true;
    } catch (const Error& error) {
        prompter.inform("Törzsadat másolás sikertelen\n" + error.message());
        return false;
    }
}

QString newIdentifier(const Database& db, const Zanalk& contractor)
{
    const std::optional<QString> derived = derivedPersonId(db, contractor.alk11, SerialSource::AllEmployees);
    // The throw is meant for inTransaction, which turns it into a message and undoes the copy, so
    // this belongs inside the work passed to it.
    if (!derived)
        throw Error(noDerivedPersonId(contractor.alk11).text);
    return *derived;
}

void removeWithPayments(Database& db, const Zanalk& contractor)
{
    // The row is flagged as deleted by an update that needs both the old and the new state, hence
    // the copy.
    Zanalk removed = contractor;
    removed.deleted = true;
    db.update(contractor, removed);
    removePayments(db, contractor.alk11);
}

} // namespace

bool moveToEmployees(Database& db, const Zanalk& contractor, Date today, Prompter& prompter)
{
    // Deleted items count as well, so a contractor whose items were all deleted still has hasItems
    // true.
    const bool hasItems = db.from<Zanber>().withDeleted().where(&Zanber::ber11, contractor.alk11).exists();
    const bool copy = (hasItems && isInSimplifiedEmployment(contractor))
                      || db.from<Zantovar>().withDeleted().where(&Zantovar::zan11, contractor.alk11).exists();
    // A move takes the payments with it, but a closed month keeps what was paid in it.
    if (!copy && paidInAClosedMonth(db, contractor.alk11)) {
        prompter.inform(closedMonthText);
        return false;
    }
    // The first question joins "át" directly to this text, giving "átmásolni" or "áthelyezni"; the
    // second puts "akarja" between them.
    const QString operation = copy ? "másolni új azonosítóval " : "helyezni ezzel az azonosítóval ";
    if (!prompter.confirm("Szeretné át" + operation + "a főállásúakhoz?")
        || !prompter.confirm("Biztosan át akarja " + operation + contractor.alk12 + "-t a főállásúakhoz?"
                             + (hasItems && !copy ? "\n(a korábbi tételek törlésével)" : "")))
        return false;

    const bool done = inTransaction(db, prompter, [&] {
        Zantovar employee = employeeFrom(db, contractor, today, today);
        if (db.has(&Zanalk::alk29))
            employee.zan139 = contractor.alk29;
        if (copy) {
            // The new identifier has to be in place before the child rows are dropped and the
            // employee inserted, as both go by zan11.
            employee.zan11 = newIdentifier(db, contractor);
            employees::dropOrphanedChildRows(db, employee.zan11);
        }
        db.insert(employee);
        if (!copy)
            removeWithPayments(db, contractor);
    });
    if (done)
        prompter.notice("Adatmásolás kész!");
    return done;
}

void copyToEmployeesOf(const Company& company, const QString& folder, bool onlyMarked, Date today, Prompter& prompter)
{
    // Keeps the other company open until the function returns; target refers into it.
    const std::unique_ptr<Company> opened = openCompanyFolder(company.installation(), folder);
    Database& target = opened->db();
    std::vector<Zanalk> chosen = company.db().from<Zanalk>().all();
    // People already employed in the target drop out before the date is asked, so an empty
    // selection ends without that question.
    std::erase_if(chosen, [&](const Zanalk& c) { return (onlyMarked && !c.alk36) || findEmployee(target, c.alk11); });
    if (chosen.empty())
        return prompter.inform("Nincsenek másolásra kijelölt személyek");

    const Date entry = prompter.egyinput("Belépési dátum:", today).date();
    const bool done = inTransaction(target, prompter, [&] {
        for (const Zanalk& contractor : chosen) {
            Zantovar employee = employeeFrom(target, contractor, entry, today);
            if (company.employer().diakszov)
                makeStudentMember(employee);
            target.insert(employee);
        }
    });
    // One count serves as both done and total, because a single failed insert undoes the whole
    // batch.
    if (done)
        prompter.notice(QString("%1/%2 db adatmásolás kész!").arg(chosen.size(), 10).arg(chosen.size()));
}

} // namespace zan::master
