#include "payroll/run/payroll_run.h"

#include "core/clock.h"
#include "core/format.h"
#include "core/prompter.h"
#include "core/text.h"
#include "payroll/company/company.h"
#include "payroll/company/trace.h"
#include "payroll/rules/income_sheets.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/open_months.h"
#include "payroll/rules/persons.h"
#include "payroll/run/berszamfejtes.h"
#include "payroll/run/run_basis.h"

namespace zan::run {
namespace {

QString deviationLogName(Month month)
{
    return "levonás_eltérések_" + month.toDigits();
}

/// What stands in the way of storing a person, and so has to be asked with the transaction closed.
enum class Question { None, GradePay, Advance };

/// One person's turn, which may take several attempts.
struct Turn {
    QString zan11;
    QString name;
    std::optional<bool> keepsStoredGradePay = {};
    /// Its guards have been read and passed before the computing transaction.
    bool admitted = false;
    bool overridesAdvance = false;
    std::optional<Number> typedAdvance = {};

    // Of the last attempt
    PersonMonth person = {};
    std::optional<Payslip> payslip = {};
};

} // namespace

struct PayrollRun::Private {
    Private(Company& runCompany, const RunRequest& runRequest, Prompter& user, const Clock& runClock)
        : company(runCompany), db(company.db()), request(runRequest), prompter(user), clock(runClock), rules(company)
    {
    }

    bool isMidMonth() const { return request.mode == RunMode::MidMonth; }

    Zantovar employee(const QString& zan11) const
    {
        if (auto found = findEmployee(db, zan11))
            return std::move(*found);
        throw Error("A személy már nem szerepel a főállásúak között.");
    }

    /// Only what the guards ask of the employee before the whole person is read.
    Zantovar employeeStatus(const QString& zan11) const
    {
        if (auto found = db.from<Zantovar>()
                             .where(&Zantovar::zan11, zan11)
                             .only(&Zantovar::zan11, &Zantovar::zan12, &Zantovar::zan48)
                             .first())
            return std::move(*found);
        throw Error("A személy már nem szerepel a főállásúak között.");
    }

    /// Only what the guards ask of the month's payslip; blank when there is none.
    Berlist payslipStatus(const QString& zan11) const
    {
        return db.from<Berlist>()
            .where(&Berlist::blt11, zan11)
            .where(&Berlist::blt00, request.month.text())
            .only(&Berlist::blt10, &Berlist::blt12, &Berlist::blt28)
            .first()
            .value_or(Berlist());
    }

    bool passesOver(const Zantovar& person, const Berlist& payslip) const
    {
        return !isMidMonth() && (payslip.blt28 || (request.unit && person.zan48 != *request.unit));
    }

    /// Read afresh, since another workstation may close a month at any time.
    void requireOpenPosting(const Berlist& payslip) const
    {
        const int firstOpen = firstOpenMonth(db);
        if (isMidMonth() && !isBlank(payslip.blt10) && monthNumber(payslip.blt10) < firstOpen) {
            throw Error("Ennek a személynek már lezárt feladási hónappal van számfejtése,\n"
                        "újabb számfejtés nem végezhető részére erre a tárgyhóra !");
        }
        if (request.posting.number() < firstOpen)
            throw Error("Ez a hónap már le van zárva,\nszámfejtés nem végezhető!");
    }

    /// Nothing if the person is to be computed again.
    std::optional<Outcome> askAboutRepeat(const QString& zan11, const Berlist& payslip)
    {
        if (payslip.blt12 <= 0 && !payslip.blt28)
            return std::nullopt;
        QStringList answers{"Igen", "Nem"};
        if (payslip.blt28)
            answers << "Átminősítés hóvégi feldolgozásra";
        const QString question = "Erre a tárgyhóra az adott személynek\nmár volt bérszámfejtése!\n"
                                 "Feldolgozás ismétlés lesz ?";
        switch (prompter.valasz({question, answers})) {
        case 1: return std::nullopt;
        case 3: reclassify(zan11); return Outcome::Reclassified;
        default: return Outcome::Declined;
        }
    }

    void reclassify(const QString& zan11)
    {
        db.setAll(db.from<Berlist>().where(&Berlist::blt11, zan11).where(&Berlist::blt00, request.month.text()),
                  &Berlist::blt28, false);
    }

    /// Leaving the question unanswered changes nothing: the earlier grade pay stays.
    void askAboutGradePay(Turn& turn)
    {
        constexpr int width = 7;
        const PersonRows& rows = turn.person.rows;
        const Choice choice{"Melyik besorolási bérrel kíván\n" + turn.name + "\n részére számfejteni?",
                            {"Korábbi:   " + formatPlain(rows.totals.ho_09, 0, width),
                             "Jelenlegi: " + formatPlain(rows.employee.zan116, 0, width)}};
        turn.keepsStoredGradePay = prompter.valasz(choice) != 2;
    }

    void askForAdvance(Turn& turn)
    {
        turn.typedAdvance = prompter.egyinput(turn.name + " SZJA-előlege:", turn.payslip->computedAdvance).number();
    }

    /// Reads, computes and stores under the write lock, unless a question comes up. Leaves no payslip in `turn` when
    /// the person is passed over, which another workstation may have brought about meanwhile by a mid-month payslip.
    Question attempt(Turn& turn)
    {
        Transaction transaction(db);
        turn.payslip.reset();
        if (!turn.admitted) {
            const Zantovar person = employeeStatus(turn.zan11);
            turn.name = trim(person.zan12);
            if (passesOver(person, payslipStatus(turn.zan11)))
                return Question::None;
        }
        turn.person = loadPersonMonth(db, employee(turn.zan11), request.month);
        const PersonRows& loaded = turn.person.rows;
        if (passesOver(loaded.employee, loaded.payslip))
            return Question::None;
        requireOpenPosting(loaded.payslip);

        const bool gradePayIsOpen = needsGradePayDecision(turn.person, request.month);
        if (gradePayIsOpen && !turn.keepsStoredGradePay)
            return Question::GradePay;
        turn.payslip =
            berszamfejtes(*basis, turn.person, {gradePayIsOpen && *turn.keepsStoredGradePay, turn.typedAdvance});
        if (turn.overridesAdvance && !turn.typedAdvance)
            return Question::Advance;

        storePersonRows(db, loaded, std::move(turn.payslip->rows));
        transaction.commit();
        return Question::None;
    }

    void computeAndStore(Turn& turn)
    {
        if (!basis)
            basis.emplace(rules, request, clock.today());
        while (true) {
            switch (attempt(turn)) {
            case Question::GradePay: askAboutGradePay(turn); break;
            case Question::Advance: askForAdvance(turn); break;
            case Question::None: return;
            }
        }
    }

    /// The checks and questions before a person is computed. Nothing if the computation may go ahead.
    std::optional<Outcome> admit(const PayrollRun& run, Turn& turn, bool& repeated)
    {
        // At month end, with nobody to announce the person to, the guards are read in the transaction that computes
        // the person, which saves a transaction of their own.
        if (isMidMonth() || run.onPersonStarted) {
            const auto [person, payslip] = [&] {
                const Snapshot snapshot(db);
                return std::pair(employeeStatus(turn.zan11), payslipStatus(turn.zan11));
            }();
            turn.name = trim(person.zan12);
            if (passesOver(person, payslip))
                return Outcome::PassedOver;
            turn.admitted = true;
            if (run.onPersonStarted)
                run.onPersonStarted(person);

            if (isMidMonth() && !isBlank(payslip.blt10)) {
                requireOpenPosting(payslip);
                if (const auto outcome = askAboutRepeat(turn.zan11, payslip))
                    return outcome;
                repeated = true;
            }
        }
        if (!checkParameters(rules, request.month.number(), prompter))
            return Outcome::Failed;
        turn.overridesAdvance = run.overrideRequested && run.overrideRequested();
        return std::nullopt;
    }

    void followUp(const Turn& turn)
    {
        for (const QString& line : turn.payslip->deviations)
            dump(company.installation(), line, deviationLogName(request.month));
        const bool leaves = request.month.contains(turn.person.rows.employee.zan44);
        if (isMidMonth() && leaves && findSheet(db, turn.zan11, company.ev(), IncomeSheet::Exit))
            prompter.inform("Ne felejtse " + turn.name + " részére a kilépő adatlap frissítését");
    }

    Company& company;
    Database& db;
    const RunRequest request;
    Prompter& prompter;
    const Clock& clock;
    Rulebook rules;
    std::optional<RunBasis> basis;
};

PayrollRun::PayrollRun(Company& company, const RunRequest& request, Prompter& prompter, const Clock& clock)
    : m_private(std::make_unique<Private>(company, request, prompter, clock))
{
}

PayrollRun::~PayrollRun() = default;

PersonResult PayrollRun::runPerson(const QString& zan11)
{
    Turn turn{.zan11 = zan11, .name = zan11};
    bool repeated = false;
    try {
        if (const auto outcome = m_private->admit(*this, turn, repeated))
            return {*outcome, repeated};
        m_private->computeAndStore(turn);
    } catch (const Error& error) {
        if (!m_private->isMidMonth() && isFaultOfTheFile(error.kind()))
            throw;
        m_private->prompter.stop(error.message() + "\n\n" + turn.name
                                 + " számfejtése elmaradt, korábbi adatai változatlanok.");
        return {Outcome::Failed, repeated};
    }
    if (!turn.payslip)
        return {Outcome::PassedOver};
    m_private->followUp(turn);
    return {Outcome::Stored, repeated, std::move(turn.payslip->page)};
}

QString deviationLogPath(const Company& company, Month month)
{
    return tracePath(company.installation(), deviationLogName(month));
}

} // namespace zan::run
