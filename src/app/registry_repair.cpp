/*
 * Guides the user through remaking an employer registry that will not open. The user picks a
 * source, proves to be the administrator and, for a backup, chooses the archive; only then is the
 * rebuild started. Firms that no source knows are asked for one by one during the rebuild and
 * listed in the closing message. Every way out before the rebuild returns false.
 */
#include "app/registry_repair.h"

#include "core/prompter.h"
#include "kit/pickers.h"
#include "kit/progress_window.h"
#include "payroll/company/installation.h"
#include "payroll/company/login.h"
#include "payroll/company/registry_rebuild.h"
#include "payroll/service/archives.h"
#include "payroll/service/data_import.h"

#include <QDir>
#include <QRegularExpression>

namespace zan {
namespace {

// The values follow the order of the captions in the question, counted from 1, so the two must be
// changed together.
enum Way { FromFolders = 1, FromBackup, Leave };

bool isAdministrator(const Installation& installation, Prompter& prompter)
{
    const QString typed = prompter.egyinput("Rendszergazdai jelszó:", QString(), true).text();
    // One try only, and no other role is enough.
    if (PasswordCheck(installation).rightsOf(typed).role == Role::Administrator)
        return true;
    prompter.warn("Hibás jelszó, a cégnyilvántartás nem épül újra.");
    return false;
}

/// The administrator gives the name and the tax number of a firm that nothing else knows.
void askFirm(const Installation& installation, Prompter& prompter, Alkalmazo& row)
{
    const QString folder = "A(z) " + QDir::toNativeSeparators(installation.resolve(row.dir)) + " mappa cégének ";
    row.fnev = prompter.egyinput(folder + "neve:", QString()).text().trimmed();
    // The layout of the tax number comes from the column's own mask, so the stored form follows
    // the table.
    const QString taxPicture = Alkalmazo::rowType().table().column("ado")->mask;
    for (;;) {
        const QString typed = prompter.egyinput(folder + "adószáma:", QString()).text();
        // Hyphens and blanks are dropped before counting: 12345678-1-42 becomes 12345678142, which
        // has the 11 digits needed. An empty answer ends the loop and leaves the number as it was;
        // anything else asks again.
        const QString digits = QString(typed).remove(QRegularExpression("[-\\s]"));
        if (digits.isEmpty())
            return;
        if (digits.size() == 11 && std::ranges::all_of(digits, [](QChar c) { return c.isDigit(); })) {
            row.ado = service::laidInto(digits, taxPicture);
            return;
        }
        prompter.warn("Hibás adószám: " + typed.trimmed());
    }
}

/// What to check after a rebuild: the firms whose registry rows hold only what the administrator gave.
QString toCheck(const RebuiltRegistry& rebuilt)
{
    if (rebuilt.unknown.empty())
        return {};
    QStringList firms;
    for (const Alkalmazo& row : rebuilt.unknown)
        firms << QString("%1 (%2)").arg(row.fnev.trimmed(), row.ev);
    return "\nEzeknek a cégeknek az adatait kérem a cégadatoknál kiegészíteni:\n" + firms.join('\n');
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
    // Any other answer counts as leaving. The password is asked for only once a source has been
    // chosen.
    if ((way != FromFolders && way != FromBackup) || !isAdministrator(installation, prompter))
        return false;

    // Stays empty when the folders are the source.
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
    const RebuiltRegistry rebuilt =
        rebuildRegistry(installation, known, [&](Alkalmazo& row) { askFirm(installation, prompter, row); });
    // The list of firms is added after the numbered places are filled, so a percent sign in a
    // firm's name is not taken for one.
    prompter.inform(QString("A cégnyilvántartás újraépült, %1 céggel.\nA sérült állomány: %2.serult")
                        .arg(rebuilt.companies)
                        .arg(path)
                    + toCheck(rebuilt));
    return true;
}

} // namespace zan
