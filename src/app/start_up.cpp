/*
 * Settles which installation a start uses and puts the questions that may stop it. Each check
 * takes the installation and a prompter and reports by its result, leaving the caller to end the
 * program.
 */
#include "app/start_up.h"

#include "app/single_instance.h"
#include "core/prompter.h"
#include "payroll/company/installation.h"
#include "payroll/company/program.h"

namespace zan {

QString installationFolder(const QString& currentFolder)
{
    // A variable that is set but empty counts as not set.
    const bool here = qEnvironmentVariableIsEmpty("ZANTOVAR_HOME") && Installation(currentFolder).exists();
    return here ? currentFolder : Installation::defaultFolder();
}

bool confirmStartFolder(const Installation& installation, const QString& currentFolder, Prompter& prompter)
{
    // The closing slash keeps /opt/zan from passing as the start of /opt/zantovar. Links are
    // resolved only for a folder that exists, as the canonical path of a missing one is empty.
    const auto closed = [](const QString& folder) {
        const QString real = QFileInfo::exists(folder) ? QFileInfo(folder).canonicalFilePath() : folder;
        return QDir::toNativeSeparators(real.endsWith('/') ? real : real + '/');
    };
    const QString own = closed(installation.folder());
    const QString current = closed(currentFolder);
    // With the program in /opt/zan/, a start from /opt/ passes and one from /opt/zan/sub/ asks.
    return own.startsWith(current)
           || prompter.confirm(QString("%1 programja nem az alapkönyvtárból van indítva!\nMehet tovább? (%2 # %3)")
                                   .arg(systemTitle(installation), own, current),
                               Answer::No);
}

bool checkTemporaryFolder(const Installation& installation, Prompter& prompter)
{
    if (QFileInfo(installation.temporaryFolder()).isDir())
        return true;
    prompter.inform("A temporális mappa nem megfelelő, kilépés után CONFIG.FPW-ben módosítandó");
    return false;
}

bool confirmSecondCopy(const Installation& installation, const SingleInstance& instance, Prompter& prompter)
{
    if (prompter.confirm(systemTitle(installation) + " alkalmazás már fut!\nElindítja mégegyszer?", Answer::No))
        return true;
    instance.callFirstCopy();
    return false;
}

void clearWorkFiles(const Installation& installation, Prompter& prompter)
{
    QDir folder(workFolder(installation));
    // The question mark stands for exactly one character, so dbf and dbt files both match.
    for (const QString pattern : {"*.bak", "*.tbk", "*.db?", "*.cdx"}) {
        for (const QString& name : folder.entryList({pattern}, QDir::Files)) {
            if (!folder.remove(name)) {
                prompter.notice("A temporális mappából munkafájlok nem törölhetők\n"
                                    + QDir::toNativeSeparators(folder.path()),
                                Prompter::refusalTime);
                return;
            }
        }
    }
}

} // namespace zan
