/*
 * Sets up or repairs an installation from the command line or through a dialog. main creates the
 * application object, parse turns the arguments into a Request, and run carries out one task from
 * it. Failures travel as exceptions up to main, which prints the message and returns 1. Whether
 * the administrator's password variable is set decides both the kind of application and the way of
 * installing, so main and run have to test it alike.
 */
#include "core/clock.h"
#include "core/progress.h"
#include "core/safe_file.h"
#include "kit/dialog_prompter.h"
#include "kit/look.h"
#include "payroll/company/registry.h"
#include "payroll/company/registry_rebuild.h"
#include "payroll/install/sample_company.h"
#include "payroll/install/shipped_files.h"
#include "payroll/service/archives.h"
#include "payroll/service/yearly_values.h"
#include "setup/setup_dialog.h"

#include <QCommandLineParser>

#include <iostream>

namespace {

using namespace zan;

// Being set is enough to choose the installation without questions, even if the value is empty;
// installUnasked then refuses it.
const char* const passwordVariable = "ZANTOVAR_ADMIN_PASSWORD";
const char* const updatePasswordVariable = "ZANTOVAR_UPDATE_PASSWORD";
const char* const usage = R"(Használat: zantovar-setup --folder MAPPA --year ÉÉÉÉ [--sample N]
           zantovar-setup --folder MAPPA --update-files
           zantovar-setup --folder MAPPA --rebuild-registry [--from-archive MENTÉS.zip]
           zantovar-setup --folder MAPPA --update-server GÉP[:PORT] --update-user NÉV [--update-www] [--update-passive]

  --folder            a programmappa; meglévő telepítésnél a jelszavak és a cég adatai módosíthatók
  --year              az első tárgyév
  --sample            mintacég N kitalált személlyel
  --update-files      csak a programmal szállított fájlokat frissíti
  --rebuild-registry  a sérült cégnyilvántartást (alkalmazo.db) újraépíti a cégmappákból
  --from-archive      a cégek adatait egy mentés nyilvántartás-másolatából veszi, ahol az tartalmazza őket
  --update-server     a programfrissítés FTP kiszolgálója; a jelszót a ZANTOVAR_UPDATE_PASSWORD változó adja
  --update-user       a frissítés felhasználóneve
  --update-www        a letöltési mappa a „www” mappa alatt van
  --update-passive    passzív adatkapcsolat

Ha a ZANTOVAR_ADMIN_PASSWORD környezeti változó megadja a rendszergazdai jelszót, semmit sem kérdez.)";

// The command line after checking. parse fills the first seven fields by position, so their order
// matters there.
struct Request {
    Installation installation;
    std::optional<int> year;
    int samplePersons;
    bool updateFiles;
    bool help;
    bool rebuildRegistry = false;
    QString archive = {};
    /// The update server's settings, when they are to be set.
    QMap<QString, QString> update = {};
};

// A missing option gives no value, so the caller can choose a default; text that is not a whole
// number throws.
std::optional<int> numberOption(const QCommandLineParser& parser, const QString& name)
{
    if (!parser.isSet(name))
        return {};
    bool valid = false;
    const int number = parser.value(name).toInt(&valid);
    if (!valid)
        throw Error(QString("A --%1 értéke nem szám: %2").arg(name, parser.value(name)));
    return number;
}

Request parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({{"folder", {}, "folder", Installation::defaultFolder()},
                       {"year", {}, "year"},
                       {"sample", {}, "persons"},
                       QCommandLineOption("update-files"),
                       QCommandLineOption("rebuild-registry"),
                       {"from-archive", {}, "archive"},
                       {"update-server", {}, "host"},
                       {"update-user", {}, "user"},
                       QCommandLineOption("update-www"),
                       QCommandLineOption("update-passive"),
                       QCommandLineOption("help")});
    // Words without an option are refused, as is an empty folder. The number options are checked
    // even next to --help, so a bad year is reported instead of the usage.
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty() || parser.value("folder").isEmpty())
        throw Error(QString("Hibás parancssor.\n\n") + usage);

    const int samplePersons = numberOption(parser, "sample").value_or(0);
    if (samplePersons < 0 || samplePersons > install::mostSamplePersons)
        throw Error(QString("A mintacég létszáma 0 és %1 között lehet.").arg(install::mostSamplePersons));
    // Refused rather than ignored, because only rebuild reads the archive.
    if (parser.isSet("from-archive") && !parser.isSet("rebuild-registry"))
        throw Error(QString("A --from-archive csak a --rebuild-registry mellett adható meg.\n\n") + usage);
    Request request{
        Installation(parser.value("folder")), numberOption(parser, "year"), samplePersons,
        parser.isSet("update-files"),         parser.isSet("help"),         parser.isSet("rebuild-registry"),
        parser.value("from-archive")};
    // The other update options count only beside --update-server. A filled map is what tells run
    // to store these settings.
    if (parser.isSet("update-server")) {
        const QString server = parser.value("update-server").trimmed();
        // "host:2121" gives "host" and "2121"; without a colon the port is stored as an empty
        // text. The password comes from the environment, as there is no option for it.
        request.update = {{"update/host", server.section(':', 0, 0)},
                          {"update/port", server.section(':', 1, 1)},
                          {"update/user", parser.value("update-user").trimmed()},
                          {"update/password", qEnvironmentVariable(updatePasswordVariable)},
                          {"update/www", parser.isSet("update-www") ? "1" : "0"},
                          {"update/passive", parser.isSet("update-passive") ? "1" : "0"}};
    }
    return request;
}

// The plan for a folder without an installation. Without --year it takes the last built-in year,
// and a year that checkYear refuses ends here with its reason, before anything is installed.
install::Plan newPlan(const Request& request)
{
    const int year = request.year.value_or(service::lastBuiltInYear());
    if (const Verdict refusal = install::checkYear(year))
        throw Error(refusal->text);
    // More than zero sample persons select the sample employer; otherwise the proposed one is only
    // a starting point for the dialog or the installation.
    return {.employer = request.samplePersons > 0 ? install::sampleEmployer(year) : install::proposedEmployer(year),
            .samplePersons = request.samplePersons,
            .sampleMonthsClosed = install::sampleMonthsClosed(year, SystemClock())};
}

/// A registry that cannot be opened is never overwritten by an installation; it can be made anew.
std::unique_ptr<Registry> openRegistry(const Installation& installation)
{
    try {
        return std::make_unique<Registry>(installation);
    } catch (const Error& error) {
        // Only damage can be cured by a rebuild, so other errors pass on unchanged, without the
        // advice.
        if (error.kind() != ErrorKind::Damaged)
            throw;
        throw Error(error.message() + "\nA cégnyilvántartás újraépíthető: zantovar-setup --folder "
                    + installation.folder() + " --rebuild-registry [--from-archive MENTÉS.zip]");
    }
}

// Does not go through openRegistry, since the registry may be the very thing that cannot be
// opened. The companies come from the data folder, and an archive can supply their details.
void rebuild(const Request& request)
{
    if (!QFileInfo(request.installation.resolve("data")).isDir())
        throw Error("Ebben a mappában nincsenek cégadatok: " + request.installation.folder());
    // Stays empty without an archive. An archive that yields no rows is an error, so that a wrong
    // file is noticed before the registry is rebuilt.
    std::vector<Alkalmazo> known;
    if (!request.archive.isEmpty()) {
        SilentProgress progress;
        known = service::registryRowsOf(request.installation, QFileInfo(request.archive).absoluteFilePath(), progress);
        if (known.empty())
            throw Error("A mentésben nincs cégnyilvántartás-másolat: " + request.archive);
    }
    const RebuiltRegistry rebuilt = rebuildRegistry(request.installation, known);
    std::cout << "A cégnyilvántartás újraépült, " << rebuilt.companies << " céggel." << '\n';
    // The rebuild has succeeded even so; these companies are listed because their details have to
    // be entered by hand.
    if (!rebuilt.unknown.empty())
        std::cout << "Ezeknek a cégeknek a nevét, adószámát és adatait kérem a cégadatoknál megadni:" << '\n';
    for (const Alkalmazo& row : rebuilt.unknown)
        std::cout << row.fnev.trimmed().toStdString() << '\n';
}

/// The main company of the year asked for, else of the latest year that has one.
install::Plan installedPlan(const Request& request)
{
    const std::unique_ptr<Registry> registry = openRegistry(request.installation);
    // A year asked for is the only one tried, with no fallback to another. The first year with a
    // main company ends the search.
    for (const int year : request.year ? std::vector{*request.year} : yearsOf(registry->offered())) {
        if (const auto employer = registry->mainCompany(year))
            return {.employer = *employer};
    }
    throw Error("Ebben a mappában már van telepítés, de nincs ilyen tárgyéve. Új évet a programban lehet nyitni.");
}

// On Linux a QApplication that finds no display ends the process, so main asks here first and
// makes do with a QCoreApplication. One of these variables with a value is enough; whether the
// display answers is not tested.
bool hasScreen()
{
#ifdef Q_OS_LINUX
    return std::ranges::any_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                               [](const char* name) { return !qEnvironmentVariableIsEmpty(name); });
#else
    return true;
#endif
}

// Takes the password from the environment and asks nothing. Spaces alone count as empty.
void installUnasked(const Request& request)
{
    install::Plan plan = newPlan(request);
    plan.passwords.administrator = qEnvironmentVariable(passwordVariable);
    if (plan.passwords.administrator.trimmed().isEmpty())
        throw Error(QString("A %1 nem lehet üres.").arg(passwordVariable));
    install::install(request.installation, plan);
}

// Serves both new and existing installations: an existing one starts from its registered employer,
// a new one from the proposal.
void installByDialog(const Request& request)
{
    const bool changing = request.installation.exists();
    // Sample data is allowed only in a new installation, and this is checked before the registry
    // is opened.
    if (changing && request.samplePersons > 0)
        throw Error("Meglévő telepítésbe nem kerülhet mintacég: " + request.installation.folder());
    install::Plan plan = changing ? installedPlan(request) : newPlan(request);
    // Leaves this field for the user to fill in; a sample company keeps the one it was given.
    if (!changing && request.samplePersons == 0)
        plan.employer.fnev.clear();

    // Null if main made a QCoreApplication for want of a screen. The message then names the
    // variable that allows an installation without one.
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application)
        throw Error(QString("Nincs grafikus felület. Új telepítéshez adja meg a %1 változót.").arg(passwordVariable));
    applyLook(*application);
    const SystemClock clock;
    DialogPrompter prompter(clock);
    // A cancelled dialog becomes an error, so that run does not report success and the program
    // returns 1.
    if (!SetupDialog({prompter, clock}, request.installation, std::move(plan)).exec())
        throw Error("Megszakítva, semmi sem változott.");
}

// Carries out the first task that applies and ignores the rest: help, rebuild, update settings,
// shipped files, installation. With both --update-server and --update-files, only the settings are
// stored.
void run(const Request& request)
{
    if (request.help) {
        std::cout << usage << '\n';
        return;
    }
    if (request.rebuildRegistry)
        return rebuild(request);
    if (!request.update.isEmpty()) {
        // Settings are written only where an installation exists, so a mistyped folder is
        // reported.
        if (!request.installation.exists())
            throw Error("Ebben a mappában nincs telepítés: " + request.installation.folder());
        request.installation.setSettings(request.update);
        std::cout << "Kész: " << request.installation.folder().toStdString() << '\n';
        return;
    }
    if (request.updateFiles) {
        if (!request.installation.exists())
            throw Error("Ebben a mappában nincs telepítés: " + request.installation.folder());
        install::updateShippedFiles(request.installation, Installation::shareFolder());
        return;
    }
    // The same test as in main: with the variable set there is no QApplication, and the dialog
    // could not open.
    if (qEnvironmentVariableIsSet(passwordVariable))
        installUnasked(request);
    else
        installByDialog(request);
    std::cout << "Kész: " << request.installation.folder().toStdString() << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    // Comes first, ahead of every step here that can write a file.
    zan::keepFilesFromOtherAccounts();
    std::unique_ptr<QCoreApplication> application;
    zan::prepareLocale();
    // A QApplication is needed only for the dialog, so an installation without questions also runs
    // where there is no screen.
    if (hasScreen() && !qEnvironmentVariableIsSet(passwordVariable))
        application = std::make_unique<QApplication>(argc, argv);
    else
        application = std::make_unique<QCoreApplication>(argc, argv);

    // parse is inside the block too, so a wrong command line ends like any other failure. It reads
    // the arguments from the application object, which therefore has to exist by now.
    try {
        run(parse(QCoreApplication::arguments()));
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
