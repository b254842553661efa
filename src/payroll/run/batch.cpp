/*
 * Runs the payroll over a list of persons, one at each step(), and commits them in groups. A start
 * method makes its checks, then fills m_persons and the parallel m_due; step() computes the person
 * at m_position and moves on past those not due. The persons of a group share one transaction,
 * which is committed when the group is due or before the user is asked something. If that commit
 * fails, m_position returns to the group's first person. A fault of the file halts the batch, and
 * catchUp() readies it to go on from where it stands.
 */
#include "payroll/run/batch.h"

#include "core/prompter.h"
#include "core/text.h"
#include "payroll/rules/law.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/open_months.h"
#include "payroll/rules/persons.h"
#include "payroll/run/payable.h"
#include "store/database.h"

#include <QFile>

namespace zan::run {

Answer Batch::Asking::showMessage(const Message& message)
{
    // The commit comes first, so that the group's transaction is not held open while the user
    // decides. If it throws, the question is not put.
    m_batch.commitGroup();
    return m_batch.m_prompter.ask(message);
}

void Batch::Asking::showNotice(const QString& text, Duration time)
{
    // A notice brings back no answer, so the group stays open across it.
    m_batch.m_prompter.notice(text, time);
}

int Batch::Asking::showChoice(const Choice& choice)
{
    m_batch.commitGroup();
    return m_batch.m_prompter.valasz(choice);
}

std::optional<Value> Batch::Asking::showInput(const QString& prompt, const Value& value, bool masked)
{
    m_batch.commitGroup();
    return m_batch.m_prompter.egyinput(prompt, value, masked);
}

QString obstacleToPayroll(const Company& company)
{
    if (firstOpenMonth(company.db()) > 12)
        return "A 12.hónap már le van zárva, bérszámfejtés csak nyitott hónapra lehetséges!";
    if (company.ev() == law::activityRelief.from.year() && !company.db().has(&Berlist::blt193k))
        return "Teljes adatbázis szervíz szükséges,\naddig bérszámfejtés nem végezhető!";
    return {};
}

Batch::Batch(Company& company, const RunRequest& request, Prompter& prompter, const Clock& clock)
    : m_company(company), m_request(request), m_prompter(prompter), m_clock(clock)
{
}

Batch::~Batch() = default;

bool Batch::startMonthEnd()
{
    std::vector<Person> payable;
    for (const Zantovar& employee : Payable(m_company, m_request.month).employees())
        payable.push_back({employee.zan11, employee.zan48});
    return startMonthEnd(std::move(payable));
}

bool Batch::startMonthEnd(std::vector<Person> payable)
{
    if (!passesCommonChecks())
        return false;
    if (m_request.month.number() < firstOpenMonth(m_company.db())) {
        m_prompter.stop("Ez a hónap már le van zárva,\nhóvégi számfejtés nem végezhető!");
        return false;
    }
    // A confirmed repeat is not tested for a skipped open month; that test is for a month without
    // earlier payslips of these persons.
    if (hasBeenRun(payable)) {
        const QString question = "Erre a tárgyhóra már volt bérszámfejtés!\nFeldolgozás ismétlés lesz?";
        if (m_prompter.valasz({question, {"Igen", "Nem"}}) != 1)
            return false;
        m_repeat = true;
    } else if (skipsAnOpenMonth(std::ssize(payable))) {
        m_prompter.stop("A feladási tárgyhó még nincs lezárva,\nhóvégi számfejtés nem végezhető!\n" + wayOut());
        return false;
    }

    m_persons = std::move(payable);
    const Payable month(m_company, m_request.month);
    // Whoever was paid mid-month stays in the list with a false entry here, so that both vectors
    // keep the same indexes.
    for (const Person& person : m_persons)
        m_due.push_back(!month.isPaidMidMonth(person.zan11));
    // step() does not test m_due itself, so m_position must already rest on somebody due, or at
    // the end.
    skipThoseNotDue();
    return true;
}

bool Batch::startMidMonth(const QString& zan11)
{
    if (!passesCommonChecks())
        return false;
    const Zantovar employee = findEmployee(m_company.db(), zan11).value_or(Zantovar());
    if (!Payable(m_company, m_request.month).includes(employee)) {
        m_prompter.notice(trimRight(employee.zan12) + " bére erre a hónapra nem számfejthető !");
        return false;
    }
    m_persons = {{zan11, employee.zan48}};
    m_due = {true};
    return true;
}

PersonResult Batch::step()
{
    if (!m_run) {
        // One run serves the following steps too, so overrideRequested is read only when the run
        // is made, here or after catchUp() has dropped it.
        m_run.emplace(m_company, m_request, m_asking, m_clock);
        m_run->overrideRequested = overrideRequested;
    }
    try {
        openGroup();
        // With a group begun at 10 and this person at 14, a failed commit puts m_position back to
        // 10; adding one then would pass over person 10.
        const int taken = m_position;
        PersonResult result = m_run->runPerson(next().zan11);
        m_repeat = m_repeat || result.repeated;
        if (m_position == taken) // else a group that failed to commit before a question sent the batch back
            ++m_position;
        ++m_groupSize;
        // This goes before isGroupDue(): if only persons not due remain, atEnd() becomes true and
        // the last group is committed now, as no further step would do it.
        skipThoseNotDue();
        if (isGroupDue())
            commitGroup();
        return result;
    } catch (const Error& error) {
        // Only a fault of the file becomes a Failed result; other errors reach the caller once the
        // group has been committed.
        if (!isFaultOfTheFile(error.kind())) {
            keepWhatIsWhole();
            throw;
        }
        halt(error);
        return {Outcome::Failed};
    } catch (...) {
        keepWhatIsWhole();
        throw;
    }
}

/// After a failure: the persons before it stay, unless the failure took the transaction with them.
void Batch::keepWhatIsWhole() noexcept
{
    try {
        commitGroup();
    } catch (...) {
        // Those persons go back to the batch, and the first failure is the one to tell of.
    }
}

void Batch::openGroup()
{
    if (!grouping || m_group)
        return;
    m_group = std::make_unique<Transaction>(m_company.db());
    m_groupStart = m_position;
    m_groupSize = 0;
    m_groupOpened = std::chrono::steady_clock::now();
}

bool Batch::isGroupDue() const
{
    // The limits are looked at between persons, so a slow one can carry a group past its time. If
    // grouping is switched off while a group is open, the group is due after the current person.
    return m_group
           && (!grouping || atEnd() || m_groupSize >= grouping->persons
               || std::chrono::steady_clock::now() - m_groupOpened >= grouping->time);
}

/// A group that cannot be committed is rolled back, and its persons come again.
void Batch::commitGroup()
{
    if (!m_group)
        return;
    // Moved out first, so that m_group is empty even when the commit throws: a following
    // keepWhatIsWhole() then has nothing to commit, and openGroup() can begin a new group.
    const std::unique_ptr<Transaction> group = std::move(m_group);
    try {
        group->commit();
    } catch (...) {
        m_position = m_groupStart;
        throw;
    }
}

void Batch::halt(const Error& fault)
{
    // This must come before untouched() is counted, because a failed commit moves m_position back
    // and its persons then belong to those left undone.
    keepWhatIsWhole();
    m_halted = true;
    m_prompter.stop(fault.message() + "\n\n"
                    + QString("A bérszámfejtés leállt, %1 személy számfejtése elmaradt, korábbi adatai változatlanok.")
                          .arg(untouched()));
}

/// From the next person to the end, who would have been computed.
int Batch::untouched() const
{
    int count = 0;
    // The person who failed is counted too, since m_position has not moved past him.
    for (int index = m_position; index < size(); ++index)
        count += m_due[index] && isInUnit(m_persons[index]);
    return count;
}

void Batch::catchUp()
{
    commitGroup();
    m_halted = false;
    // The next step() builds a new run instead of going on with the one made before the halt.
    m_run.reset();
    const Payable month(m_company, m_request.month);
    QHash<QString, int> unitOf;
    for (const Zantovar& employee : month.employees())
        unitOf.insert(employee.zan11, employee.zan48);
    // Only the rest of the list is brought up to date. Whoever is no longer payable gets unit 0
    // and is not due; somebody newly payable is not added.
    for (int index = m_position; index < size(); ++index) {
        Person& person = m_persons[index];
        person.zan48 = unitOf.value(person.zan11);
        m_due[index] = unitOf.contains(person.zan11) && !month.isPaidMidMonth(person.zan11);
    }
    skipThoseNotDue();
}

bool Batch::passesCommonChecks()
{
    if (m_request.month != m_request.posting
        && !m_prompter.confirm("Számfejtési hó és feladási hó eltérés van,\nbiztosan így szeretné?", Answer::No))
        return false;
    if (!Rulebook(m_company).parm_tolt(m_request.month.number())) {
        m_prompter.stop("Paraméter betöltési hiba,\nszámfejtés nem végezhető!");
        return false;
    }
    if (m_company.switches().wendrik)
        QFile::remove(deviationLogPath(m_company, m_request.month));
    return true;
}

bool Batch::hasBeenRun(const std::vector<Person>& payable) const
{
    // The monthly entry makes payslip rows too, but without a grade pay.
    auto payslips = m_company.db().from<Berlist>().where(&Berlist::blt00, m_request.month.text());
    payslips.where(&Berlist::blt28, false).where(&Berlist::blt12, Is::Greater, 0);
    const QSet<QString> paid = personIdsIn(payslips, &Berlist::blt11);
    // Only persons of the requested unit count, so an earlier run for another unit does not make
    // this one a repeat.
    return std::ranges::any_of(payable,
                               [&](const Person& person) { return isInUnit(person) && paid.contains(person.zan11); });
}

/// A company's first payroll, known by its few payslips, may begin in any month.
bool Batch::skipsAnOpenMonth(qint64 payableCount) const
{
    const Database& db = m_company.db();
    const int month = m_request.month.number();
    // With March the first open month, a run for May is refused while April is open, provided that
    // there are more payslips than payable persons. With 10 payable persons, 10 payslips still let
    // it pass.
    return month > firstOpenMonth(db) && !isMonthClosed(db, m_request.month.previous().text())
           && db.from<Berlist>().count() > payableCount;
}

/// The second line of the refusal: which month to close, and where.
QString Batch::wayOut() const
{
    const Month previous = m_request.month.previous();
    return QString("Előbb a %1. %2 hónapot kell lezárni: Adóévi paraméterek, Számfejtési naptár.")
        .arg(previous.year())
        .arg(hava(previous.number()).trimmed().toLower());
}

void Batch::skipThoseNotDue()
{
    // Only m_due is looked at: a person outside the unit still gets a step, though untouched()
    // does not count him.
    while (!atEnd() && !m_due[m_position])
        ++m_position;
}

} // namespace zan::run
