/*
 * Lifts base pays that sit exactly on the previous month's minimum to the minimum of the chosen
 * month. The entry point asks for whom, loads the parameter rows of both months and puts them into
 * a Rise, which decides for one employee at a time whether the pay changes and to what. A single
 * employee and a whole batch end in the same store(), which decides again on freshly read rows
 * inside one transaction.
 */
#include "payroll/run/minimum_wage_raise.h"

#include "core/prompter.h"
#include "core/text.h"
#include "payroll/rules/law.h"
#include "payroll/rules/persons.h"
#include "payroll/run/payable.h"

namespace zan::run {
namespace {

// Borrows both parameter rows, so it must not outlive them.
struct Rise {
    Month month;
    const Zanparm& before;
    const Zanparm& now;

    // store() dates a raised pay to the first of the month, so a second run skips it unless
    // par_modat is later than that day.
    bool isUpToDate(const Zantovar& employee) const { return employee.zan115 >= now.par_modat; }

    /// Nothing for an employee whom the rise does not concern.
    std::optional<Number> newPayOf(const Zantovar& employee) const
    {
        // Part-timers are measured by their share: with half of law::fullTimeHours in zan53, half
        // the old minimum is looked for and half the new one is given. The match is exact after
        // rounding, so a pay even slightly above the old minimum stays as it is.
        const auto share = [&](const Number& minimum) { return round(minimum * employee.zan53 / law::fullTimeHours); };
        // No pay is not a minimum, even in a year that began without a guaranteed one.
        if (isUpToDate(employee) || employee.zan116.isZero())
            return std::nullopt;
        // If both old minimums give the same share, the first match wins and the pay follows
        // par_minber.
        for (const auto minimum : {&Zanparm::par_minber, &Zanparm::par_garmin}) {
            if (employee.zan116 == share(before.*minimum))
                return share(now.*minimum);
        }
        return std::nullopt;
    }

    QString dateText() const
    {
        return "tárgyhóra érvényes minimálbér/gar.bérminimum dátuma (" + now.par_modat.toString() + ")";
    }
};

/// `whom` names the employees in the message of a failure.
bool store(Database& db, const Rise& rise, std::vector<Zantovar> employees, const QString& whom, Prompter& prompter)
{
    try {
        Transaction transaction(db);
        for (Zantovar& employee : employees) {
            // The row may have changed since the caller chose it. One that is gone, or no longer
            // qualifies, stops the whole batch before the commit, so the others are not raised
            // either.
            const auto pay = db.reload(employee) ? rise.newPayOf(employee) : std::nullopt;
            if (!pay)
                throw Error(ErrorKind::Conflict, trimRight(employee.zan12) + " adatait közben módosították.");
            employee.zan115 = rise.month.firstDay();
            // Both fields take the new pay, so they agree after a raise whatever zan63 held
            // before.
            employee.zan63 = employee.zan116 = *pay;
            db.save(employee);
        }
        transaction.commit();
        return true;
    } catch (const Error& error) {
        prompter.inform("Nem sikerült " + whom + " részére az alapbér módosítás mentése\n\n" + error.message());
        return false;
    }
}

void raiseOne(Database& db, const Rise& rise, const Zantovar& employee, Prompter& prompter)
{
    // The two refusals are tested apart only to tell the user the reason, since newPayOf() gives
    // nothing in either case.
    const QString name = trimRight(employee.zan12);
    if (rise.isUpToDate(employee))
        prompter.inform("Az alapbér dátuma nagyobb vagy egyenlő, mint a\n" + rise.dateText());
    else if (!rise.newPayOf(employee))
        prompter.inform(
            "Nem módosítható az alapbér, mert nem a\ntárgyhó elott érvényes minimálbér/gar.bérminimum szerinti");
    else if (store(db, rise, {employee}, name, prompter))
        prompter.notice("Sikerült " + name + " részére az alapbér módosítás mentése");
}

void raiseAll(Company& company, const Rise& rise, Prompter& prompter)
{
    const Payable payable(company, rise.month);
    std::vector<Zantovar> concerned;
    int upToDate = 0;
    for (Zantovar& employee : company.db().from<Zantovar>().all()) {
        if (!payable.includes(employee))
            continue;
        // Counted for the message alone; newPayOf() keeps these employees out of the batch.
        upToDate += rise.isUpToDate(employee);
        if (rise.newPayOf(employee))
            concerned.push_back(std::move(employee));
    }

    // Has to be built before the list is moved into store(), as its size can't be relied on
    // afterwards.
    const QString whom = QString::number(concerned.size()) + " személy";
    if (concerned.empty()) {
        prompter.inform(QString("Nincs olyan személy, aki részére az alapbér módosítva lett:\n"
                                "az alapbér összege nem régi min.béres/gar.bérminimum\n"
                                "vagy dátuma nagyobb vagy egyenlő (%1 személynél), mint a\n%2")
                            .arg(upToDate)
                            .arg(rise.dateText()));
    } else if (store(company.db(), rise, std::move(concerned), whom, prompter)) {
        prompter.notice("Sikerült " + whom + " részére az alapbért módosítani");
    }
}

} // namespace

void raiseMinimumWages(Company& company, Month month, const QString& zan11, Prompter& prompter)
{
    // January has no earlier month in its own year to compare with: the number less one would ask
    // for month 0.
    if (month.number() == 1)
        return prompter.inform("Ez a funkció csak évközi minimálbéremelésre használható");

    enum { No = 1, Everybody, Current };
    const auto current = findEmployee(company.db(), zan11);
    const QString name = current ? trimRight(current->zan12) : QString();
    const int answer = prompter.valasz({"Felemeljük a minimálbéreket a tárgyhótól?",
                                        {"Nem", "Igen, mindenkinek", "Csak az aktuális személynek: " + name},
                                        No,
                                        Icon::Exclamation});
    if (answer <= No)
        return;

    const Rulebook rules(company);
    const Zanparm* before = rules.parm_tolt(month.number() - 1);
    const Zanparm* now = rules.parm_tolt(month.number());
    if (!before)
        prompter.inform("Nem sikerült a tárgyhó előtti paraméterek betöltése");
    else if (!now)
        prompter.inform("Nem sikerült a tárgyhóra érvényes paraméterek betöltése");
    else if (answer == Everybody)
        raiseAll(company, {month, *before, *now}, prompter);
    else if (current)
        raiseOne(company.db(), {month, *before, *now}, *current, prompter);
}

} // namespace zan::run
