#include "app/registry_repair.h"

#include "core/prompter.h"
#include "kit/pickers.h"
#include "kit/progress_window.h"
#include "payroll/company/installation.h"
#include "payroll/company/login.h"
#include "payroll/company/registry_rebuild.h"
#include "payroll/service/archives.h"

#include <QDir>

namespace zan {
namespace {

enum Way { FromFolders = 1, FromBackup, Leave };

bool isAdministrator(const Installation& installation, Prompter& prompter)
{
    const QString typed = prompter.egyinput("Rendszergazdai jelszó:", QString(), true).text();
    if (PasswordCheck(installation).rightsOf(typed).role == Role::Administrator)
        return true;
    prompter.warn("Hibás jelszó, a cégnyilvántartás nem épül újra.");
    return false;
}

} // namespace

bool offerRegistryRebuild(const Installation& installation, Prompter& prompter)
{
    const QString path = QDir::toNativeSeparators(installation.registryPath());
    const int way = prompter.valasz(
        {.question = "A cégnyilvántartás sérült, nem nyitható meg:\n" + path
                     + "\nA rendszergazda újraépítheti a cégmappákból, vagy egy mentés nyilvántartás-másolatából.",
         .captions = {"&Cégmappákból", "&Mentésből", "&Kilépés"},
         .preselected = Leave,
         .icon = Icon::Exclamation});
    if ((way != FromFolders && way != FromBackup) || !isAdministrator(installation, prompter))
        return false;

    std::vector<Alkalmazo> known;
    if (way == FromBackup) {
        const QString archive =
            pickFile("Mentés választása", installation.folder(), "Archívum (*.zip);;Minden fájl (*)");
        if (archive.isEmpty())
            return false;
        ProgressWindow progress("Cégnyilvántartás újraépítése");
        known = service::registryRowsOf(installation, archive, progress);
        if (known.empty()) {
            prompter.warn("A mentésben nincs cégnyilvántartás-másolat:\n" + QDir::toNativeSeparators(archive));
            return false;
        }
    }
    const int rows = rebuildRegistry(installation, known);
    prompter.inform(
        QString("A cégnyilvántartás újraépült, %1 céggel.\nA sérült állomány: %2.serult").arg(rows).arg(path));
    return true;
}

} // namespace zan
