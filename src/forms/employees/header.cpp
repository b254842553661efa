// Above the pages: the person's numbers and pension data, and what can be done with a leaver.

#include "core/identifiers.h"
#include "core/text.h"
#include "forms/employees/duplicate_finder.h"
#include "forms/employees/sections.h"
#include "kit/pickers.h"
#include "payroll/employees/checks.h"
#include "payroll/employees/contractor_rows.h"
#include "payroll/employees/proposals.h"
#include "payroll/employees/re_entry.h"
#include "payroll/rules/keys.h"
#include "payroll/rules/rulebook.h"

namespace zan::employees {
namespace {

Button& finderButton(EmployeeForm& form, ColumnRef number, const QString& hint, const QString& title,
                     const QString& noneText)
{
    // The identifier must stay first, because `DuplicateFinder::run` returns the value of the
    // first column.
    const std::vector<ColumnRef> columns = {&Zantovar::zan11, &Zantovar::zan12, number, &Zantovar::zan43,
                                            &Zantovar::zan44};
    const DuplicateFinder finder{'c' + number.name(), title, noneText, number, &Zantovar::zan137, columns};
    // `finder` is captured by value, since the local is gone by the time the button is pressed.
    Button& button = form.button("cmd2" + number.name(), "?", [&form, finder] {
        // During an edit the duplicates can still be looked at, but the choice is ignored. `cAzon`
        // is set before the jump because `EmployeeForm::activated` seeks the person it names, and
        // would otherwise go back to the previous one.
        if (const QString personId = finder.run(form); !personId.isEmpty() && !form.isEditing()) {
            form.workspace().state().cAzon = personId;
            form.showPerson(personId);
        }
    });
    return button.small().status(hint).tip(hint);
}

/// Nothing when the user thinks better of it.
std::optional<ReEntry> askAndCopy(EmployeeForm& form, const Zantovar& leaver)
{
    Company& company = form.workspace().company();
    Prompter& user = form.prompter();
    // The question is put only if there is no exit sheet; declining it ends the copying before a
    // folder is asked for.
    if (!hasExitSheet(company, leaver)
        && !user.confirm("Még nem készült el a kilépő adatlap kigyűjtése a belépési adatlap bemásolására,\n"
                         "mégis szeretné új azonosítóval beléptetni?"))
        return {};

    const Date today = form.context().clock.today();
    const Answer here =
        user.askYesNoCancel("Ebben az aktuális mappában [Igen], vagy más mappába [Nem] kéri az adatok másolását?");
    // "No" is not a refusal here but the choice of another folder. A folder that fails
    // `holdsCompany` ends without a message, as Cancel does. Only copying within the current
    // folder asks for a further confirmation.
    if (here == Answer::No) {
        if (const QString folder = pickFolder("Válasszon másik adatmappát:", company.folder()); holdsCompany(folder))
            return enterElsewhere(company, leaver, folder, today, user);
    } else if (here == Answer::Yes
               && user.confirm(
                   "Biztosan másolni szeretné új belépésre új azonosítóra ennek a kilépett dolgozónak az adatait?")) {
        return enterAgain(company, leaver, today, user);
    }
    return {};
}

void copyToNewEntry(EmployeeForm& form)
{
    // The person is copied because `form.person()` is a reference to the list's current row, which
    // must not change the leaver while the questions are open. An empty result means that the user
    // backed out, and nothing is shown or moved.
    const std::optional<ReEntry> entry = askAndCopy(form, Zantovar(form.person()));
    if (entry && entry->refusal)
        form.tell(*entry->refusal);
    else if (entry)
        form.showPerson(entry->personId);
}

bool transfer(EmployeeForm& form)
{
    const Zantovar leaver = form.person();
    Prompter& user = form.prompter();
    // Starts as the leaver's own identifier and is replaced only if a contractor already has it.
    // It becomes empty when no new identifier can be derived.
    std::optional<QString> contractorId = leaver.zan11;
    if (isContractorsId(form.db(), leaver.zan11)) {
        if (!user.confirm("Már van ilyen személyi azonosítóval megbízott felvéve, "
                          "képezzünk új azonosítót az áthelyezéskor?"))
            return false;
        contractorId = derivedPersonId(form.db(), leaver.zan11, SerialSource::AllContractors);
    }
    // Without an identifier the question is skipped, and the refusal from `noDerivedPersonId` is
    // reported below instead.
    if (contractorId && !user.confirm("Biztosan át akarja helyezni " + trim(leaver.zan12) + "-t a megbízottakhoz?"))
        return false;
    const Verdict refusal =
        contractorId ? transferToContractors(form.rules(), leaver, *contractorId) : noDerivedPersonId(leaver.zan11);
    // Reloads after a refusal as well, and before the message, so the user reads it over the
    // current state of the tables.
    form.reloadAll();
    if (refusal)
        form.tell({refusal->text}, Told::Warning);
    return !refusal;
}

/// Copying, and moving to the contractors; a right click on the first does the second too.
std::pair<Button&, Button&> leaverButtons(EmployeeForm& form, Action onTransferred)
{
    // Both buttons share this condition: no edit in progress and `zan44` filled in.
    const auto isLeaver = [&form] { return !form.isEditing() && !form.person().zan44.isEmpty(); };
    // Made before the copy button, whose right click presses it. `onTransferred` runs only when
    // `transfer` returns true, not after a refusal or a declined question.
    Button& move = form.button("cmdTransfer", {}, [&form, onTransferred = std::move(onTransferred)] {
        if (transfer(form))
            onTransferred();
    });
    move.icon("go-jump").small().key(QKeySequence("Shift+F6")).tip("Áthelyezés megbízottakhoz (Shift+F6)");

    Button& copy = form.button("cmdCopy", {}, [&form] { copyToNewEntry(form); });
    copy.icon("edit-copy").small().key(QKeySequence("F6")).tip("Másolás/Áthelyezés");
    copy.status("Kilépett dolgozó adatainak másolása új belépéshez/Áthelyezés megbízottakhoz");
    copy.onRightClick([&move] { move.press(); });
    return {copy.enabledIf(isLeaver), move.enabledIf(isLeaver)};
}

void addNumbers(EmployeeForm& form, Panel& panel, Action onTransferred)
{
    Input& ownCode = form.field(&Zantovar::zan10).mask("!!!");
    ownCode.check([&form] { return checkOwnCode(form.db(), form.person()); });
    TextInput& taxId = form.textField(&Zantovar::zan138);
    // The person has no birth date field here: `szuldate` takes it from the identifier each time
    // the beginning is needed, so a corrected identifier is followed.
    taxId.beginningWith([&form] { return taxIdBeginning(szuldate(form.person().zan11)); });
    taxId.onLeave([&form] { taxIdLeft(form.editPerson()); });

    const auto [copy, move] = leaverButtons(form, std::move(onTransferred));
    panel.row(ownCode, form.field(&Zantovar::zan34), taxId,
              finderButton(form, &Zantovar::zan138, "Duplán felvitt Adóazonosítók ellenőrzése",
                           "Adóazonosító duplázások", "Nincsenek adóazonosító duplázások"),
              form.field(&Zantovar::zan137),
              finderButton(form, &Zantovar::zan137, "Duplán felvitt TAJ számok ellenőrzése", "TAJ szám duplázások",
                           "Nincsenek TAJ szám duplázások"),
              gap, copy, move);
}

void addPension(EmployeeForm& form, Panel& panel)
{
    const auto pensionField = [&form](ColumnRef column, const QString& label) -> Input& {
        // The condition reads `zan125` from the current person, so the fields follow both the box
        // and a change of identifier in the list.
        return form.field(column).label(label).enabledIf([&form] { return form.person().zan125; });
    };
    Input& pensioner = form.field(&Zantovar::zan125);
    pensioner.onChange([&form] { pensionerFlagChanged(form.editPerson(), form.context().clock.today()); });

    Combo& status = form.szotar(&Zantovar::zan139);
    // Each line is judged by its own code together with the code of the last line, so the order of
    // the lines matters and the list must not be empty.
    status.narrow([&form, &status](const Option& line) {
        return isPensionerStatusOffered(form.person(), form.ev(), line.value.number().toInt(),
                                        status.lines().back().value.number().toInt());
    });
    status.label("Státusza:").wide().enabledIf([&form] { return hasPensionerStatus(form.person(), form.ev()); });
    // Leads from the end of the header into the first field of the personal data page.
    status.followedBy([&form] { return form.enterPage(PersonPage); });

    panel.row(pensioner, pensionField(&Zantovar::zan135, "Tsz.:"), pensionField(&Zantovar::zan128, "Nyugdíj:"),
              pensionField(&Zantovar::zan129, {}), "-tól", status);
}

} // namespace

void addHeader(EmployeeForm& form, Panel& panel, Action onTransferred)
{
    // The callback is handed on to the transfer button. `EmployeeForm` uses it to set a flag that
    // is read when the form closes.
    addNumbers(form, panel, std::move(onTransferred));
    addPension(form, panel);
}

} // namespace zan::employees
