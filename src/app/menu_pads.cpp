/*
 * Builds the menu as plain data: a list of pads, each holding commands with their texts, keys,
 * icons and small functions. One builder per pad makes its commands, and menuPads puts the pads in
 * order. Nothing is run or opened while the lists are made: the functions are called later and ask
 * the Application then, so a condition follows the company, the user's role and the open windows
 * of that moment. Those that ask it hold it by reference, so it must outlive the pads. Small
 * helpers give several commands the same condition, or free them from needing a company.
 */
#include "app/command_table.h"

#include "app/application.h"
#include "app/main_window.h"
#include "kit/printing.h"
#include "payroll/company/login.h"
#include "rows/zanparm.h"
#include "rows/zantovar.h"

namespace zan {
namespace {

// An entry with no id, text or action marks the break between two groups of commands. The lists
// take copies of it, so its place in a list is all that matters.
const Command separator = {};

// The first year on the newer form: 2015 still gets zankul10, 2016 already gets zankul16.
constexpr int newLabourStatisticsFrom = 2016;
// Inclusive: zanevado stands in 2016 and is gone in 2017. The value is the same as the one above,
// but the two rules are separate and change separately.
constexpr int lastYearOfEmployersSettlement = 2016;
// Compared for equality, so berjarkalk stands in this one tax year, neither before nor after it.
constexpr int yearOfContributionEstimate = 2012;

/// The tax forms change every year, so their names end in it.
QString ofYear(Application& app, const char* name)
{
    // The year is read from the company at each call: berkalk becomes berkalk2015 in one year and
    // berkalk2016 after a change to the next. The form functions below ask hasCompany before they
    // call this, since without a company there is no year to add.
    return name + QString::number(app.company().ev());
}

// Fills in form and when, writing over whatever the caller gave for these two. The other fields
// stay, so zanevado keeps its own present. With the id adatlap in 2016 the form is adatlap2016,
// and the command can be used only if the program has a form of that name.
Command yearForm(Application& app, Command command)
{
    // The id is copied into the function, because the command it comes from is gone by the time
    // the function runs. Without a company the name is empty.
    command.form = [&app, id = command.id.toLatin1()] { return app.hasCompany() ? ofYear(app, id) : QString(); };
    // Must come after form is set: the function takes a copy of form as it stands here, and before
    // that there would be nothing to call. Going through form keeps the name that is checked and
    // the name that is opened the same.
    command.when = [&app, form = command.form] { return app.hasForm(form()); };
    return command;
}

// For commands that must not run under an open window. The role test relies on the order of the
// values in Role: whoever stands above the one asked for passes too. A caller that names no role
// asks for Ordinary.
Condition noWindow(Application& app, Role atLeast = Role::Ordinary)
{
    return [&app, atLeast] { return !app.isAnyWindowOpen() && app.role() >= atLeast; };
}

// The function keeps the pointer and not a copy of the text, so the name must live as long as the
// command does. The string literals that the callers pass do; the characters of a temporary string
// would not.
Condition layoutExists(Application& app, const char* layout)
{
    return [&app, layout] { return app.printing().layoutExists(layout); };
}

// Clears needsCompany in each entry, whatever it was set to, so a command that does need a company
// cannot be put in a list that goes through here. Used for the pads that must also work before a
// company is open: editing, windows and help.
std::vector<Command> withoutCompany(std::vector<Command> commands)
{
    for (Command& command : commands)
        command.needsCompany = false;
    return commands;
}

// The commands that work on the whole database, addzip, import and beropen, wait until no window
// is open, and the last two also ask for the Privileged role. Exit clears needsCompany itself,
// because this list does not go through withoutCompany and the program must be possible to leave
// with no company open.
std::vector<Command> maintenance(Application& app)
{
    // Shared by two entries: sapexport and the nameless one before it, which is a separator with a
    // condition. With the switch off both go. A plain separator there would stand right beside the
    // next one, with nothing between them.
    const Condition wendrik = [&app] { return app.company().switches().wendrik; };
    return {
        {"zantovar", "&Főállásúak törzsadatai", "Főállású dolgozók törzsadatainak áttekintése, karbantartása", "Alt+F",
         "preferences-system-users"},
        {"zanalk", "&Megbízottak adatai", "Megbízottak, alkalmiak törzsadatainak áttekintése, karbantartása", "Alt+M",
         "preferences-desktop-user"},
        separator,
        {"zanatucim", "Átutalási &címek adatai", "Bérrel kapcsolatos munkáltatói és dolgozói átutalások címadatai",
         "Alt+C", "x-office-address-book"},
        {"berjogcm", "Kifizetési &jogcímek", "Kifizetési jogcímek jellemzőinek karbantartása", "Alt+J",
         "preferences-desktop-menu-edit"},
        {"zankod", "Szótára&k", "Szótárak áttekintése, karbantartása", "Alt+K", "applications-education-language"},
        {"zanparm", "Adóévi &paraméterek", "Adótábla, levonási paraméterek, számfejtési naptár adatai", "Alt+P",
         "preferences-other"},
        {.id = "arfolyam",
         .prompt = "Deviza árfol&yamok",
         .key = "Alt+Y",
         .icon = "view-currency-list",
         .present = [&app] { return app.company().employer().deviza; }},
        separator,
        {.id = "addzip",
         .prompt = "Adatbázis &szervíz",
         .status = "Adatmentés, adatstruktúrák ellenőrzése, rendezettség helyreállítása",
         .key = "Alt+S",
         .icon = "preferences-system-backup",
         .when = noWindow(app)},
        {.id = "import",
         .prompt = "Adatbázis &import",
         .status = "Adatok importálása régi Zantovar /DOS/ rendszerből",
         .key = "Alt+I",
         .icon = "document-import",
         .when = noWindow(app, Role::Privileged)},
        {.id = "beropen",
         .prompt = "&Uj év nyitása",
         .status = "Új év nyitása: törzsadatok, szótárak másolása, paraméterek beállítása",
         .key = "Alt+U",
         .icon = "office-calendar",
         .when = noWindow(app, Role::Privileged)},
        {.id = {}, .present = wendrik},
        {.id = "sapexport",
         .prompt = "Adatexport SAP-nak",
         .icon = "document-export",
         .present = [&app, wendrik] { return wendrik() && app.hasForm("sapexport"); },
         .greyWhileOpen = false},
        separator,
        {.id = "exit",
         .prompt = "&Kilépés",
         .status = "Az alkalmazás lezárása, kilépés",
         .key = "Alt+F4",
         .icon = "application-exit",
         .run = [&app] { app.quit(); },
         .needsCompany = false},
    };
}

// These commands act on whatever field the user is in, so they name no form and set no condition
// of their own.
std::vector<Command> editing(Application& app)
{
    // Makes one action for each standard key. The key is captured by value, since the parameter is
    // gone when the action runs. Clear has no such key here and calls its own function instead.
    const auto key = [](QKeySequence::StandardKey function) { return [function] { EditCommands::perform(function); }; };
    // Rows without field names are filled by position: id, prompt, status, key, icon, action. A
    // command with no shortcut, such as clear, therefore still needs the empty string, or its icon
    // would be taken for its key.
    return withoutCompany({
        {"undo", "Még&se", "Az utolsó módosítás előtti állapotot állítja vissza", "Ctrl+Z", "edit-undo",
         key(QKeySequence::Undo)},
        {"redo", "Még&is", "Megismétli az utolsó visszavont műveletet", "Ctrl+R", "edit-redo", key(QKeySequence::Redo)},
        separator,
        {"cut", "&Kivág", "A kiválasztott adatokat vágólapra helyezi egyidejű törléssel", "Ctrl+X", "edit-cut",
         key(QKeySequence::Cut)},
        {"copy", "&Másol", "A kiválasztott adatokat vágólapra helyezi ", "Ctrl+C", "edit-copy",
         key(QKeySequence::Copy)},
        {"paste", "&Beilleszt", "A vágólapra mentett adatokat bemásolja", "Ctrl+V", "edit-paste",
         key(QKeySequence::Paste)},
        {"clear", "&Töröl", "A kiválasztott adatokat törli (vágólapra mentés nélkül)", "", "edit-delete",
         &EditCommands::clear},
        separator,
        {"selectAll", "Ki&választ Mindent", "Az aktuális mező minden adatát kijelöli", "Ctrl+A", "edit-select-all",
         key(QKeySequence::SelectAll)},
        separator,
        {"find", "Ke&res...", "Megadott szöveget keres", "Ctrl+F", "edit-find", [&app] { app.editing().find(); }},
        {"findAgain", "Keres &Ujra", "Az utolsó keresést folytatja/ismétli", "Ctrl+G", "go-down-search",
         [&app] { app.editing().findAgain(); }},
        {"replace", "&Cserél...", "A megadott szöveget más szöveggel helyettesíti", "Ctrl+L", "edit-find-replace",
         [&app] { app.editing().replace(); }},
    });
}

// Stands behind berkalk, whose present asks for the same layout name, year included. Change the
// name in both places, or the menu will offer a printout that is not the one run here.
void printPayEstimate(Application& app)
{
    // All rows are read, with no filter, and sorted by Hungarian rules, under which accented
    // letters do not simply fall after z as they would by character code.
    const auto people = app.db().from<Zantovar>().orderBy(&Zantovar::zan12, Order::Hungarian).all();
    // The rows go to the printout under the name zantovar.
    app.printing().run(ofYear(app, "berkalk"), {"zantovar", people});
}

// Two kinds of condition are used here: present decides whether an entry stands in the menu at
// all, when only whether it can be used. A missing ertesites layout thus leaves its entry standing
// but out of use, while a missing mustat layout takes its entry away.
std::vector<Command> printouts(Application& app)
{
    // Both names are made into a QString here so that the function has one return type. The
    // company is asked for first, as its year can be read only then; with none open the answer is
    // zankul16.
    const auto statisticsForm = [&app] {
        return QString(app.hasCompany() && app.company().ev() < newLabourStatisticsFrom ? "zankul10" : "zankul16");
    };
    // The preview entry is a switch: run turns the setting over, and checked reads it back from
    // the printing service, so the mark shows the real state even if something else changed it.
    return {
        {.id = "zankul",
         .prompt = "Havi, negyedéves és éves jelentés",
         .status = "Havi és éves munkaügyi jelentés adatainak összesítése, nyomtatása",
         .icon = "office-chart-bar",
         .form = statisticsForm},
        {.id = "zangelis",
         .prompt = "Saját listák",
         .status = "Saját listák, kimutatások készítése",
         .icon = "view-list-details",
         .when = [&app] { return app.db().table("zanlst") != nullptr; },
         .greyWhileOpen = false},
        separator,
        {.id = "preview",
         .prompt = "Nyomtatási kép ?",
         .status = "Nyomtatási kép / nyomtatási opciók beállítása",
         .key = "Alt+V",
         .run = [&app] { app.togglePreview(); },
         .checked = [&app] { return app.printing().preview(); }},
        {"zantovar_karton", "Főállásúak törzskartonja", "A főállásúak teljes, névszerinti törzskarton listája"},
        {"zanalk_karton", "Megbízottak törzskartonja", "A megbízottak teljes, névszerinti törzskarton listája"},
        {.id = "zanjeliv",
         .prompt = "Jelenléti ív nyomtatása",
         .status = "Aktív főállásúak névszerinti jelenléti íve",
         .when = layoutExists(app, "jelhavia"),
         .greyWhileOpen = false},
        {.id = "ertesites",
         .prompt = "Értesítés nyomtatása",
         .status = "Értesités nyomtatása az alapbér változásáról",
         .when = layoutExists(app, "ertesites"),
         .greyWhileOpen = false},
        {.id = "berjarkalk",
         .prompt = "Járulék kalkuláció",
         .status = "Jövő évi járulék kalkuláció idei bérek alapján",
         .present = [&app] { return app.company().ev() == yearOfContributionEstimate && app.hasForm("berjarkalk"); }},
        {.id = "berkalk",
         .prompt = "Bérkalkulátor",
         .status = "Jövő évi bér- és járulék kalkuláció idei bérek alapján",
         .run = [&app] { printPayEstimate(app); },
         .present = [&app] { return app.printing().layoutExists(ofYear(app, "berkalk")); }},
        {.id = "mustat",
         .prompt = "Munkaügyi statisztika",
         .status = "1405-ös számú adatlap kitöltése, nyomtatása",
         .present = [&app] { return app.hasForm("mustat") && app.printing().layoutExists("mustat"); }},
        separator,
        {"printer", "Nyomtatóbeállítás", "Nyomtató és papír jellemzőinek beállítása", "", "document-page-setup",
         [&app] { app.printing().choosePrinter(); }},
        {"print", "&Nyomtatás...", "Lista file, riport, cimke vagy a Vágólap tartalmának nyomtatása", "Ctrl+P",
         "document-print", [&app] { app.printing().printDialog(); }},
        {.id = "editLayout",
         .prompt = "Nyomtatás módosítás...",
         .status = "Nyomtatások paraméterezése, módosítása",
         .key = "Ctrl+M",
         .icon = "document-edit",
         .run = [&app] { app.printing().editLayout(); },
         .when = noWindow(app, Role::Administrator)},
    };
}

std::vector<Command> payroll(Application& app)
{
    // Private pension funds have a sheet of their own.
    const auto sheetForm = [&app] {
        // The opening parameters are read only when a company is open. A par_nyug2 other than zero
        // selects berjar; zero, or no company, selects berjar2. The id of the command stays berjar
        // in both cases.
        return QString(app.hasCompany() && openingParameters(app.company()).par_nyug2 != 0 ? "berjar" : "berjar2");
    };
    // Only the last entry has a form chosen at run time. The others are told apart by id alone, so
    // similar ids such as zanber, zanber1 and zanber2 are separate commands.
    return {
        {"zanber", "&Havi rögzítés", "Tárgyhavi eseti kifizetés és munkanap felhasználás rögzítése", "Ctrl+H",
         "financial-schedule"},
        {"zanhofel", "&Bérszámfejtés", "Állományi dolgozók havi bérének számfejtése", "Ctrl+B", "system-run"},
        {"zanberj", "Bér&jegyzék javítás",
         "Számfejtett bérjegyzékek megjelenítése, jogcím javítása, törlés a bérjegyzékből", "Ctrl+J",
         "preferences-document"},
        separator,
        {"berkonyv", "Bér&feladás", "Havi bérfeladás kigyűjtése a főkönyvi könyvelés részére", "",
         "x-office-spreadsheet"},
        {"zanber1", "&Főállásúak havi bérjegyzéke", "Állományban levő dolgozók soros/egyéni bérfizetési jegyzéke", "",
         "preferences-devices-printer"},
        {"zanatut", "&Átutalások, bevallások", "Havi bevallási listák, adatexport az állományi dolgozók átutalásairól",
         "", "wallet-open"},
        {"zanber2", "&Megbízás, eseti bérjegyzék", "Megbízások, eseti kifizetések havi bérfizetési jegyzéke", "",
         "x-office-document"},
        {"zanjov", "Jövedelmi &lista", "Összesített jövedelmi adatok megjelenítése, nyomtatása", "", "preferences-log"},
        {"berkart", "Bérkar&ton", "Bérkarton megjelenítése és nyomtatása", "", "x-office-contact"},
        {.id = "berjar",
         .prompt = "Járulék la&pok, bevallások",
         .status = "Járulékelszámolási, bevallási lapok megjelenítése és nyomtatása",
         .icon = "applications-education-mathematics",
         .form = sheetForm},
    };
}

/// A sole proprietor working alone fills in the flat-rate tax sheet in place of the monthly return.
Command taxReturn(Application& app)
{
    // Kept as a function because two conditions below use it, and because the form's name changes
    // with the year.
    const auto hasReturnForm = [&app] { return app.hasForm(ofYear(app, "adobev")); };
    // Each of the three tables must be there; a single one missing puts the monthly return out of
    // use.
    const auto hasReturnTables = [&app] {
        return app.db().table("adjbev") && app.db().table("adebev") && app.db().table("adsbev");
    };
    // The bar and the button have separate conditions. The bar asks for the year's form and the
    // three tables; the button is content with a proprietor working alone or with the form, and
    // does not look at the tables. The prompt is a function, since it changes with the same
    // worksAlone that picks atalkot over the form of the year. The two local functions are copied
    // into the conditions, which outlive this call.
    return {
        .id = "adobev",
        .status = "Havi bevallás az adóról, járulékokról és egyéb adatokról",
        .icon = "preferences-releasenotes",
        .form = [&app] { return app.worksAlone() || !app.hasCompany() ? "atalkot" : ofYear(app, "adobev"); },
        .when = [=] { return hasReturnForm() && hasReturnTables(); },
        .buttonWhen = [&app, hasReturnForm] { return app.worksAlone() || hasReturnForm(); },
        .changingPrompt = [&app] { return QString(app.worksAlone() ? "&Negyedévi bevallás" : "&Havi bevallás"); },
    };
}

// The commands wrapped in yearForm open a form made for one tax year, so in a year whose form is
// not there they cannot be used. Berrogz has one form for all years and is not wrapped.
std::vector<Command> tax(Application& app)
{
    return {
        yearForm(app, {"adatlap", "&Adatlap BE/KI", "Belépési és kilépési adózási adatlap rögzitése és nyomtatása", "",
                       "preferences-system-login"}),
        {"berrogz", "&Bérrögzítés", "Összesített jövedelmi és adózási adatok megjelenítése, rögzítése", "",
         "preferences-desktop-keyboard"},
        separator,
        taxReturn(app),
        separator,
        yearForm(app, {"zanevjov", "Évi &jövedelem", "Éves jövedelemigazolás és adózási nyilatkozat nyomtatása", "",
                       "applications-office"}),
        yearForm(app, {"zanevrog", "Évi &rögzítés",
                       "Az éves adókedvezmények adatainak rögzitése, adatfeladás éves bevalláshoz"}),
        yearForm(app, {.id = "zanevado",
                       .prompt = "Éves &bevallás",
                       .status = "Az éves személyi jövedelemadó elszámolása és nyomtatása",
                       .present = [&app] { return app.company().ev() <= lastYearOfEmployersSettlement; }}),
    };
}

std::vector<Command> windows(Application& app)
{
    // Looks the work area up at each use, not while the menu is being made. The return type is
    // spelled out because a plain lambda would return a copy, which a widget does not allow.
    const auto area = [&app]() -> WorkArea& { return app.mainWindow().workArea(); };
    // Rearranging or switching makes sense only with a window open, so this sets that condition,
    // over any the command brought.
    const auto arrangement = [&app](Command command) {
        command.when = [&app] { return app.isAnyWindowOpen(); };
        return command;
    };
    // CloseAll is not wrapped in arrangement, because it must also work when only an accessory is
    // shown and no work window is open. Calendar and calculator have no condition, so they can be
    // called up at any moment.
    return withoutCompany({
        arrangement({"cascadeUp", "&Fel lépcsős elrendezés", "Ablakok átrendezése felfelé menő lépcsőben", "Ctrl+F1",
                     "", [=] { area().cascade(WorkArea::Corner::Right); }}),
        arrangement({"cascadeDown", "&Le lépcsős elrendezés", "Ablakok átrendezése lefelé menő lépcsőben", "Ctrl+F2",
                     "", [=] { area().cascade(WorkArea::Corner::Left); }}),
        arrangement({"tile", "&Mozaik elrendezés", "Ablakok mozaikszerű átrendezése", "Ctrl+F3", "view-grid",
                     [=] { area().tile(); }}),
        {.id = "closeAll",
         .prompt = "Be&zár",
         .status = "Az összes ablak bezárása",
         .key = "Ctrl+F4",
         .icon = "window-close",
         .run = [&app] { app.mainWindow().closeAllWindows(); },
         .when = [&app] { return app.isAnyWindowOpen() || app.mainWindow().isAccessoryShown(); }},
        arrangement({"nextWindow", "&Váltás", "Ugrás a következő ablakra", "Ctrl+F6", "go-next",
                     [=] { area().activateNextSubWindow(); }}),
        separator,
        {"calendar", "Örök&naptár", "Öröknaptár ablak megjelenítése", "Ctrl+N", "view-calendar",
         [&app] { app.mainWindow().showCalendar(app.windowContext()); }},
        {"calculator", "&Kalkulátor", "Kalkulátor ablak megjelenítése", "Ctrl+K", "accessories-calculator",
         [&app] { app.mainWindow().showCalculator(app.windowContext()); }},
    });
}

// Login changes the company, the year or the user's rights, so it waits until no window is open
// that still works with the old ones. It also needs no company, being a way to get to one.
std::vector<Command> help(Application& app)
{
    return withoutCompany({
        {"help", "&Súgó", "Zantovar Súgó megjelenítése", "F1", "help-contents",
         [&app] { app.mainWindow().showHelp(); }},
        separator,
        {.id = "login",
         .prompt = "Át&lépés",
         .status = "Átlépés másik évre vagy másik céghez vagy másik jelszóval, más jogosultságokkal",
         .key = "F2",
         .icon = "system-switch-user",
         .run = [&app] { app.login(); },
         .when = noWindow(app)},
        separator,
        {.id = "email",
         .prompt = "&Levélküldés",
         .status = "Levélküldés a fejlesztőnek",
         .key = "F11",
         .icon = "mail-send",
         .greyWhileOpen = false},
        separator,
        {.id = "nevjegy",
         .prompt = "&Névjegy",
         .status = "A program névjegye",
         .key = "F12",
         .icon = "help-about",
         .greyWhileOpen = false},
    });
}

/// Stands only when the check before the menu was built found a newer version.
Command update(Application& app)
{
    // The offer decides whether the entry stands, the updater and the open windows whether it can
    // be used: an update may be announced while it cannot be started yet.
    return {.id = "frissites",
            .prompt = "&Frissítés",
            .run = [&app] { app.runUpdate(); },
            .when = [&app] { return !app.isAnyWindowOpen() && app.hasUpdater(); },
            .present = [&app] { return app.updateOffer().has_value(); },
            .changingStatus =
                [&app] {
                    // The offer is looked at again here, as it need not be there when the status
                    // is asked for. A description of blanks alone trims to nothing and gives way
                    // to the standard text.
                    const QString offered = app.updateOffer() ? app.updateOffer()->leiras.trimmed() : QString();
                    return offered.isEmpty() ? QString("Programfrissítés élő internet kapcsolat esetén") : offered;
                },
            .needsCompany = false,
            .greyWhileOpen = false};
}

} // namespace

// The order here is the order of the pads, and the ids name them. A new pad needs its builder
// above and a row here.
std::vector<Pad> menuPads(Application& app)
{
    // The update pad holds a single command, hence the braces that make a list of it, and it has
    // no status text of its own.
    return {
        {"padMaintenance", "Karban&tartás", "Törzs- és paraméter adatok karbantartása, adatbáziskezelés",
         maintenance(app)},
        {"padEdit", "Sz&erkesztés", "Aktuális vagy kijelölt adatmező szerkesztési műveletei", editing(app)},
        {"padPrint", "&Nyomtatások", "Listázások, kimutatások a ZANTOVAR adatbázisból", printouts(app)},
        {"padPayroll", "&Bérelszámolás", "Havi bérelszámolás elökészitése, feldolgozása, listázások", payroll(app)},
        {"padTax", "A&dóelszámolás", "Személyi jövedelmek éves feldolgozása, éves adóelszámolás", tax(app)},
        {"padWindow", "&Ablak", "Ablakok megjelenítése, kezelése", windows(app)},
        {"padHelp", "&Súgó", "Súgó, névjegy", help(app)},
        {"padUpdate", "&Frissítés", {}, {update(app)}, true},
    };
}

} // namespace zan
