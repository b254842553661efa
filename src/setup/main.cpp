#include "core/clock.h"
#include "kit/dialog_prompter.h"
#include "kit/look.h"
#include "payroll/company/registry.h"
#include "payroll/install/sample_company.h"
#include "payroll/install/shipped_files.h"
#include "payroll/service/yearly_values.h"
#include "setup/setup_dialog.h"

#include <QCommandLineParser>

#include <iostream>

namespace {

using namespace zan;

const char* const passwordVariable = "ZANTOVAR_ADMIN_PASSWORD";
const char* const usage = R"(Használat: zantovar-setup --folder MAPPA --year ÉÉÉÉ [--sample N]
           zantovar-setup --folder MAPPA --update-files

  --folder        a programmappa; meglévő telepítésnél a jelszavak és a cég adatai módosíthatók
  --year          az első tárgyév
  --sample        mintacég N kitalált személlyel
  --update-files  csak a programmal szállított fájlokat frissíti

Ha a ZANTOVAR_ADMIN_PASSWORD környezeti változó megadja a rendszergazdai jelszót, semmit sem kérdez.)";

struct Request {
    Installation installation;
    std::optional<int> year;
    int samplePersons;
    bool updateFiles;
    bool help;
};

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
                       QCommandLineOption("help")});
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty() || parser.value("folder").isEmpty())
        throw Error(QString("Hibás parancssor.\n\n") + usage);

    const int samplePersons = numberOption(parser, "sample").value_or(0);
    if (samplePersons < 0 || samplePersons > install::mostSamplePersons)
        throw Error(QString("A mintacég létszáma 0 és %1 között lehet.").arg(install::mostSamplePersons));
    return {Installation(parser.value("folder")), numberOption(parser, "year"), samplePersons,
            parser.isSet("update-files"), parser.isSet("help")};
}

install::Plan newPlan(const Request& request)
{
    const int year = request.year.value_or(service::lastBuiltInYear());
    if (const Verdict refusal = install::checkYear(year))
        throw Error(refusal->text);
    return {.employer = request.samplePersons > 0 ? install::sampleEmployer(year) : install::proposedEmployer(year),
            .samplePersons = request.samplePersons,
            .sampleMonthsClosed = install::sampleMonthsClosed(year, SystemClock())};
}

/// The main company of the year asked for, else of the latest year that has one.
install::Plan installedPlan(const Request& request)
{
    const Registry registry(request.installation);
    for (const int year : request.year ? std::vector{*request.year} : yearsOf(registry.offered())) {
        if (const auto employer = registry.mainCompany(year))
            return {.employer = *employer};
    }
    throw Error("Ebben a mappában már van telepítés, de nincs ilyen tárgyéve. Új évet a programban lehet nyitni.");
}

bool hasScreen()
{
#ifdef Q_OS_LINUX
    return std::ranges::any_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                               [](const char* name) { return !qEnvironmentVariableIsEmpty(name); });
#else
    return true;
#endif
}

void installUnasked(const Request& request)
{
    install::Plan plan = newPlan(request);
    plan.passwords.administrator = qEnvironmentVariable(passwordVariable);
    if (plan.passwords.administrator.trimmed().isEmpty())
        throw Error(QString("A %1 nem lehet üres.").arg(passwordVariable));
    install::install(request.installation, plan);
}

void installByDialog(const Request& request)
{
    const bool changing = request.installation.exists();
    if (changing && request.samplePersons > 0)
        throw Error("Meglévő telepítésbe nem kerülhet mintacég: " + request.installation.folder());
    install::Plan plan = changing ? installedPlan(request) : newPlan(request);
    if (!changing && request.samplePersons == 0)
        plan.employer.fnev.clear();

    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application)
        throw Error(QString("Nincs grafikus felület. Új telepítéshez adja meg a %1 változót.").arg(passwordVariable));
    applyLook(*application);
    const SystemClock clock;
    DialogPrompter prompter(clock);
    if (!SetupDialog({prompter, clock}, request.installation, std::move(plan)).exec())
        throw Error("Megszakítva, semmi sem változott.");
}

void run(const Request& request)
{
    if (request.help) {
        std::cout << usage << '\n';
        return;
    }
    if (request.updateFiles) {
        if (!request.installation.exists())
            throw Error("Ebben a mappában nincs telepítés: " + request.installation.folder());
        install::updateShippedFiles(request.installation, Installation::shareFolder());
        return;
    }
    if (qEnvironmentVariableIsSet(passwordVariable))
        installUnasked(request);
    else
        installByDialog(request);
    std::cout << "Kész: " << request.installation.folder().toStdString() << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    std::unique_ptr<QCoreApplication> application;
    if (hasScreen() && !qEnvironmentVariableIsSet(passwordVariable))
        application = std::make_unique<QApplication>(argc, argv);
    else
        application = std::make_unique<QCoreApplication>(argc, argv);

    try {
        run(parse(QCoreApplication::arguments()));
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
