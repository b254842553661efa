// "Személyi adatok"

#include "core/text.h"
#include "forms/employees/sections.h"
#include "forms/master/code_field.h"
#include "kit/printing.h"
#include "payroll/employees/checks.h"
#include "payroll/employees/contractor_rows.h"
#include "payroll/employees/master_card.h"
#include "payroll/employees/proposals.h"
#include "payroll/rules/law.h"
#include "payroll/rules/rulebook.h"

namespace zan::employees {
namespace {

// How long the page's two reminder notices are shown: the one after a changed FEOR code and the
// one after a changed end of the long absence.
constexpr std::chrono::seconds reminderTime{5};

// The text is capitalised on leaving the field, not while it is typed. The handler holds the input
// by reference, so it relies on the form keeping its fields for as long as handlers can run.
Input& addressField(EmployeeForm& form, ColumnRef column)
{
    Input& input = form.field(column).label("").ltrim().wide();
    return input.onLeave([&input] { input.setValue(capitalised(input.text())); });
}

void addPersonalData(EmployeeForm& form, Panel& group)
{
    const auto name = [&form](ColumnRef column) -> Input& { return form.field(column).ltrim().proper().wide(); };
    group.row(name(&Zantovar::zan21).label("Anyja szül. neve:"));
    group.row(name(&Zantovar::zan13).required());
    // The proposal is made when the field is entered rather than when the page is built, so it
    // works from the person as edited up to that moment.
    group.row(name(&Zantovar::zan14).onEnter([&form] { proposeBirthName(form.editPerson()); }));
    Combo& citizenship = form.szotar(&Zantovar::zan22);
    group.row(citizenship.wide(), citizenshipButton(form, "cmdAllpolg", citizenship));
    group.row(form.field(&Zantovar::zan15).label("Lakcím:"), addressField(form, &Zantovar::zan16));
    group.row(form.field(&Zantovar::zan18).label("Ideiglen:"), addressField(form, &Zantovar::zan19));
    group.row(form.field(&Zantovar::zan17).ltrim());
    // The check takes no argument and reads the person, so the typed address has to be in
    // form.person() by the time it runs. The import button is a pointer that may be null, which
    // row() has to accept.
    group.row(form.field(&Zantovar::zan97).wide().check([&form] { return checkEmail(form.person().zan97); }),
              addressImportButton(form));
}

// Works on a copy of the person. The key from childKey() replaces zan11 in the copy alone, and it
// has to be set first, because both ensureFurtherRelationship() and the window that opens go by
// it.
void openFurtherRelationship(EmployeeForm& form)
{
    Zantovar employee = form.person();
    employee.zan11 = childKey(form.buffer(), form.person());
    // A Verdict tests true when it carries a refusal. Its text is then shown as a warning and no
    // window opens.
    if (const Verdict refusal = ensureFurtherRelationship(form.db(), employee))
        return form.tell({refusal->text}, Told::Warning);
    // remove() strips the quotes from the copy's zan138 in place, since a quote inside the value
    // would end the filter's string literal early: 12"3 gives alk38=="123".
    form.workspace().openForm("zanalk", {.title = trim(employee.zan12) + " további jogviszonya",
                                         .filter = "alk38==\"" + employee.zan138.remove('"') + '"',
                                         .key = employee.zan11,
                                         .order = "szem_azon",
                                         .modal = true});
}

void addPeriod(EmployeeForm& form, Panel& group)
{
    Input& start = form.field(&Zantovar::zan43).label("kezdete:");
    // The verdict is kept in a variable because restore() has to run before it is returned. A
    // refused start is thus restored as well as reported, while a refused end below is only
    // reported.
    start.check([&form, &start] {
        const Verdict refusal = checkStart(form.person());
        if (refusal)
            start.restore();
        return refusal;
    });
    start.onLeave([&form, &start] { startEntered(form.rules(), form.editPerson(), start.oldValue().date()); });

    Input& end = form.field(&Zantovar::zan44).label("vége:").onLeave([&form] { endEntered(form.editPerson()); });
    end.check([&form, &end] {
        // The firm check comes first, so the question about a leaving date outside the form's year
        // is put only for an end that checkEnd() accepts.
        if (Verdict refusal = checkEnd(form.person()))
            return refusal;
        return confirmOtherYear(form.prompter(), "Nem tárgyévi kilépés !", end.oldValue().date(), end.date(),
                                form.ev());
    });

    Button& further = form.button("cmdFurther", "+", [&form] { openFurtherRelationship(form); }).small();
    further.status("További megbízási jogviszonyok felvétele").tip("További jogviszony felvétele");
    // A newly added employee has to be saved before a further relationship can be opened for them.
    group.row(start, end, gap, further.enabledIf([&form] { return form.person().isStored(); }));
    group.row(form.szotar(&Zantovar::zan45).label("megszűnés módja:").wide().enabledIf([&form] {
        return !form.person().zan44.isEmpty();
    }));
}

// The flag lives on the heap and the lambdas copy the pointer to it, because they run long after
// this method has returned. A local bool captured by reference would be gone by then.
void addDuration(EmployeeForm& form, Panel& group)
{
    // The switch is not stored: an empty end is an indefinite term, except while that end is being typed.
    const auto awaitingEnd = std::make_shared<bool>(false);
    // With zan75 empty the flag decides: off means indefinite and hides the date, on means a fixed
    // term whose date is still to come. A filled zan75 is a fixed term either way. The call also
    // clears the flag outside edit mode, so a fixed term left without a date falls back to
    // indefinite.
    const auto isIndefinite = [&form, awaitingEnd] {
        *awaitingEnd = *awaitingEnd && form.isEditing();
        return form.person().zan75.isEmpty() && !*awaitingEnd;
    };
    Input& until = form.field(&Zantovar::zan75).label("").visibleIf(std::not_fn(isIndefinite));
    // Entering the date raises the flag, so that emptying the date in order to retype it does not
    // hide the field during the typing.
    until.onEnter([awaitingEnd] { *awaitingEnd = true; }).check([&form] { return checkFixedTerm(form.person()); });

    // Only the choice of an indefinite term writes to the person, by clearing zan75. Choosing a
    // fixed term just raises the flag, as there is no date to store yet.
    Binding switchValue = computed("idohat", isIndefinite, [&form, awaitingEnd](bool indefinite) {
        *awaitingEnd = !indefinite;
        if (indefinite)
            form.editPerson().zan75 = {};
    });
    // The switch has no column of its own, so whether it exists is tied to the column that it is
    // computed from.
    switchValue.exists = form.db().has(&Zantovar::zan75);
    Input& duration = form.igenem(switchValue).captions("határozatlan", "határozott ideig:").label("Időtartama:");
    // The refresh has to come first: whether the date is wanted depends on the flag that the
    // switch has just changed. The focus then moves to the date only for a fixed term.
    duration.gated().onChange([&form, &until] {
        form.refresh();
        if (until.isWanted())
            until.focus();
    });
    group.row(duration, until);
}

void addOccupation(EmployeeForm& form, Panel& group)
{
    Combo& quality = form.szotar(&Zantovar::zan46);
    group.row(quality.label("Alkalm. minősége:").wide(),
              dictionaryButton(form, "cmdMviszony", quality, "alkalmazás minősége")
                  .status("Szótár ablak megnyitása a beállított alk.minőséggel")
                  .tip("Alk.minőség adatok"));
    group.row(form.szotar(&Zantovar::zan48).wide());

    Combo& job = form.szotar(&Zantovar::zan49);
    group.row(job.wide().onChange([&form] { jobChosen(form.rules(), form.editPerson()); }),
              dictionaryButton(form, "cmdBeosztás", job, "beosztás")
                  .status("Szótár ablak megnyitása a beállított beosztással")
                  .tip("Beosztás adatok"));

    Input& code = form.field(&Zantovar::zan51).mask("9999");
    code.onLeave([&form, &code] {
        occupationEntered(form.editPerson());
        // A first entry is not a change: blank to 4110 gives no notice, and neither does leaving
        // 4110 as it was. Going from 4110 to 4120, or clearing 4110, does.
        if (!code.oldValue().isBlank() && code.oldValue() != code.value()) {
            form.prompter().notice("A FEOR változás dátumát is módosítsa a következő lapon a T1041-es feladáshoz!",
                                   reminderTime);
        }
    });
    const auto feor = master::codeField(form, code, master::gaFeor(form.workspace().installation()), form.ev());
    group.row(feor.input, feor.pick, feor.name);
}

void addStanding(EmployeeForm& form, Panel& group)
{
    const bool cooperative = form.employer().diakszov;
    const bool kata = form.employer().adotipus == Taxation::Kata;
    // Joins a fact about the employer, fixed when the page is built and copied into the lambda,
    // with the membership switch zan123, which is read again at each evaluation. Ticking the
    // switch can therefore show the fields at once.
    const auto forMembersIf = [&form](bool applies) {
        return [&form, applies] { return applies && form.person().zan123; };
    };

    group.row(form.field(&Zantovar::zan24), form.field(&Zantovar::zan60),
              form.field(&Zantovar::zan123).label(cooperative ? "Diákszövetkezeti tag?" : "Társasági tag?"));
    // For a member, a Kata employer leaves only zan117 visible. Otherwise zan35 is shown, and
    // zan36 joins it unless the employer is a student cooperative, where zan35 takes the student
    // card number instead of a company.
    Input& company = form.field(&Zantovar::zan35).wide().visibleIf(forMembersIf(!kata));
    company.label(cooperative ? "Diákigazolvány száma?" : "Járulékfizetés társaságnál:");
    if (!cooperative) {
        company.tip("Annak a társas vállalkozásnak az adószáma és elnevezése, ahol a természetes személy a tárgyév "
                    "január 31-éig nyilatkozott, hogy a járulékfizetési alsó határ utáni járulékot megfizeti.  ");
    }
    group.section().row(form.field(&Zantovar::zan117).visibleIf(forMembersIf(kata)), company,
                        form.field(&Zantovar::zan36).label("").visibleIf(forMembersIf(!kata && !cooperative)));
}

void addLongAbsence(EmployeeForm& form, Panel& group)
{
    // The end and the reason stay disabled until a start is given, so neither can be entered for
    // an absence that has not begun.
    const auto hasBegun = [&form] { return !form.person().zan65.isEmpty(); };
    Input& end = form.field(&Zantovar::zan66).label("vége:").enabledIf(hasBegun);
    end.check([&form, &end] {
        if (Verdict refusal = checkLongAbsenceEnd(form.person()))
            return refusal;
        return confirmOtherYear(form.prompter(), "Nem tárgyévi dátum !", end.oldValue().date(), end.date(), form.ev());
    });
    end.onLeave([&form, &end] {
        // The reminder concerns an end that was already there: changing or deleting it triggers
        // the notice, entering the first one does not.
        if (!end.oldValue().isBlank() && end.oldValue() != end.value()) {
            form.prompter().notice("Huzamos távollét módosításakor/törlésekor ellenőrizze a Havi rögzítés -> "
                                   "Munkanap felhasználásban a le nem dolgozott napok számát!",
                                   reminderTime);
        }
    });
    Input& start = form.field(&Zantovar::zan65).label("kezdete:");
    start.onLeave([&form] { absenceStartEntered(form.editPerson()); });
    group.row(start, end, gap, absenceNoticeButton(form));

    Combo& reason = form.szotar(&Zantovar::zan67);
    group.row(reason.label("oka:").wide().enabledIf(hasBegun),
              dictionaryButton(form, "cmdTavoka", reason, "távollét")
                  .status("Szótár ablak megnyitása a beállított távolléttel")
                  .tip("Távolléti adatok"));
}

// For cooperative members the same fields carry other meanings, as the labels in addLeave() show,
// so computed quotas must not overwrite them.
void recomputeLeaveQuotas(EmployeeForm& form)
{
    if (isCooperativeMember(form.employer(), form.person()))
        return;
    const Rulebook rules = form.rules();
    // During an edit the quotas go into the person being edited and share the fate of that edit.
    // Otherwise the stored data is changed, after a question.
    if (form.isEditing())
        return computeLeaveQuotas(rules, form.editPerson());
    // The lambda holds the local rulebook by reference, so it may only be called while
    // recomputeStored() is still running.
    form.recomputeStored("Újraszámítsuk az évi fizetett és betegszabadság napokat ?",
                         [&rules](Zantovar& employee) { computeLeaveQuotas(rules, employee); });
}

Button& extraLeaveClaimButton(EmployeeForm& form)
{
    // The card is printed from a copy that carries the child key in zan11, so the person on the
    // form is not altered by printing.
    Button& button = form.button("cmdPotszab", {}, [&form] {
        Zantovar employee = form.person();
        employee.zan11 = childKey(form.buffer(), form.person());
        form.workspace().printing().run("potszab", masterCardData(form.db(), {employee}));
    });
    const QString hint = "Pótszabadság igénylési lap nyomtatása";
    button.icon("document-print").small().status(hint).tip(hint);
    // Whether the layout exists is asked once, when the button is made, and the answer is stored
    // in the lambda. A layout added later shows up only on a newly built form.
    button.visibleIf([there = form.workspace().printing().layoutExists("potszab")] { return there; });
    return button.enabledIf([&form] { return form.person().isStored(); });
}

void addLeave(EmployeeForm& form, Panel& group)
{
    // The label is a function, so it follows the person shown. The two texts arrive as references
    // to temporaries, and the [=] capture copies them for later calls.
    const auto quota = [&form](ColumnRef column, const QString& usual, const QString& ofMembers) -> Input& {
        return form.field(column).label(
            [=, &form] { return isCooperativeMember(form.employer(), form.person()) ? ofMembers : usual; });
    };
    group.row(quota(&Zantovar::zan126, "Évi rendes fizetett szab. kerete:", "Számfejtett fizetett szabadság:"),
              updateButton(form, "cmdLeaveQuotas", "Fizetett szabadság keret ujraszámítása",
                           [&form] { recomputeLeaveQuotas(form); }));
    group.row(quota(&Zantovar::zan127, "Évi betegszabadság kerete:", "Követk. fiz.szab.hoz ledolgozva:"));
    group.row(quota(&Zantovar::zan124, "Évi pótszabadság kerete:", "Fizetett szabadsághoz éves nyitó:"),
              extraLeaveClaimButton(form));

    Input& taken = form.field(&Zantovar::zan99).label("");
    Input& date = form.field(&Zantovar::zan100).label("");
    Input& parental = form.field(&Zantovar::zan98).label("Szülői szabadság:");
    // The focus goes from the parental leave straight to the date, passing over the days taken
    // that stand between them in the row.
    parental.followedBy([&date] { return date.focus(); });
    group.row(parental, caption(form, taken, "("), taken, caption(form, taken, ")nap"), date);
}

void addQualification(EmployeeForm& form, Panel& group)
{
    // Continues on the pay page after the last field. That is zan102 if the table has zan87, and
    // the school otherwise.
    const auto toPayPage = [&form] { return form.enterPage(PayPage); };
    Input& school = form.szotar(&Zantovar::zan76).label("Isk. végzettsége:").wide();
    group.row(school.tip(form.db().column(&Zantovar::zan76).caption));
    group.row(form.szotar(&Zantovar::zan80).wide());
    // Decided once from the form's year, so in other years the two certificate fields are not
    // created at all.
    if (law::certificatesReported.contains({form.ev(), 1}))
        group.row(form.field(&Zantovar::zan82).width(12), form.field(&Zantovar::zan83).wide());

    Input& since = form.field(&Zantovar::zan102).label("kezdete:");
    group.section().row(form.szotar(&Zantovar::zan101).wide()).row(since);
    (form.db().has(&Zantovar::zan87) ? since : school).followedBy(toPayPage);
}

} // namespace

// The calls follow the order of the sections down each half. Period, duration and occupation share
// one group, so their rows continue one another inside the same frame.
void addPersonPage(EmployeeForm& form, Panel& page)
{
    auto [left, right] = page.split(1, 1);
    addPersonalData(form, left.section());
    Panel& employment = left.group("Jelenlegi munkaviszony");
    addPeriod(form, employment);
    addDuration(form, employment);
    addOccupation(form, employment);

    addStanding(form, right.section());
    addLongAbsence(form, right.group("Huzamos távollét (TB mentesség)"));
    addLeave(form, right.group("Szabadság"));
    addQualification(form, right.group("Képzettség, munkaképesség"));
}

} // namespace zan::employees
