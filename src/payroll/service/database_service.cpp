/*
 * Runs the service steps on an open company: restore, check and validation, rebuild, compaction
 * and backup, each only when chosen. runService hands its arguments to a ServiceRun, whose run()
 * takes the steps in that order and stops with false when the restore or the backup fails. Steps
 * that have something to report add a line to a shared list, which the closing notice shows as a
 * whole. No step here takes the exclusive lock; takeForService does that separately.
 */
#include "payroll/service/database_service.h"

#include "core/progress.h"
#include "core/prompter.h"
#include "payroll/company/company.h"
#include "payroll/service/rebuild.h"
#include "payroll/service/validation.h"

namespace zan::service {
namespace {

// The title carries the detail: the path of the database from takeForService, the message of the
// error from tryTo.
void tellNotExclusive(Prompter& prompter, const QString& title)
{
    prompter.ask({.text = "Az adatbázis nem nyitható kizárólagos használatra,\nszervíz funkciók nem végezhetők!",
                  .icon = Icon::Exclamation,
                  .title = title});
}

// Good for one run: the outcome lines pile up in the object, so a second run() would repeat those
// of the first.
class ServiceRun {
public:
    ServiceRun(Company& company, const ServiceChoices& choices, const ServiceSetting& setting)
        : m_company(company), m_choices(choices), m_setting(setting)
    {
    }

    bool run()
    {
        // A restore that the user declines still gives true here, so only a missing archive or a
        // failed restore ends the run.
        if (m_choices.work == ArchiveWork::Restore && !restoreIfWanted())
            return false;
        // A company taken for a repair has nothing to work on until a restore has brought its database.
        if (!m_company.hasDatabase())
            return false;
        if (m_choices.validate)
            checkAndValidate();
        if (m_choices.rebuild)
            rebuildTables(m_company, m_choices.pack, m_prompter, m_progress);
        // Compaction does not depend on the rebuild: with pack chosen and rebuild not, the tables
        // are left as they are and the database is still compacted.
        if (m_choices.pack) {
            m_progress.setText("Adatbázis tömörítése...");
            m_company.db().compact();
        }
        // Comes last so that the archive holds the data as restored, checked and packed by the
        // steps before it.
        if (m_choices.work == ArchiveWork::BackUp && !backUpAndTell())
            return false;
        // One notice replaces another, so the last one repeats what matters.
        m_prompter.notice((m_outcome << "A szervíz funkciók végrehajtása kész.").join('\n'));
        return true;
    }

private:
    // True means "go on", not "restored": it also covers both ways of declining. The archive is
    // looked for before the question, so nobody is asked to agree to a restore that cannot start.
    bool restoreIfWanted()
    {
        const Archive& archive = m_choices.archive;
        if (!QFileInfo(archive.path).isFile()) {
            m_prompter.inform(archive.path + " mentés file nem létezik!\nKérem a tömörített mentés helyes megadását!");
            return false;
        }
        if (!wantsRestore())
            return true;
        // Empty when restore() itself was declined, which tells that case apart from a restore
        // that brought 0 files.
        std::optional<int> restored;
        if (!tryTo("Az adatbetöltés nem sikerült !",
                   [&] { restored = restore(m_company, archive, m_prompter, m_progress); }))
            return false;
        // Declined like the question before it, so the other chosen steps still follow.
        if (!restored)
            return true;
        m_outcome << QString("%1 file betöltése megtörtént.").arg(*restored);
        m_prompter.notice(m_outcome.last());
        if (m_setting.employerChanged)
            m_setting.employerChanged();
        if (archive.withSubfolders)
            offerSheetRestore(m_company, archive, m_prompter, m_progress);
        return true;
    }

    bool wantsRestore() const
    {
        const QString question = "Biztos, hogy vissza akarja tölteni a mentésből az adatokat ?\n"
                                 "Az összes adat felülírható a mentett adatokkal ?\n"
                                 + QDir::toNativeSeparators(m_company.folder()) + " mappában"
                                 + (m_choices.archive.withSubfolders ? " és az összes almappában?" : "?");
        return m_prompter.ask({question, Icon::Question, Buttons::YesNo, Answer::No, m_company.employer().fnev})
               == Answer::Yes;
    }

    // Nothing is caught here: an Error from the check or the validation leaves run() as an
    // exception, and no later step follows.
    void checkAndValidate()
    {
        checkStructure(m_company, m_prompter, m_progress, m_setting.clock, m_setting.structureCheck);
        const QString report = validate(m_company, m_progress);
        if (m_setting.showReport)
            m_setting.showReport(report);
        // The question stands last in the condition, so it is put only when a rebuild without
        // packing was chosen and there is a callback to carry out the answer.
        if (m_choices.rebuild && !m_choices.pack && m_setting.forgetPrinterSettings
            && m_prompter.confirm("Töröljük az összes lista tárolt nyomtatóbeállítását?", Answer::No))
            m_setting.forgetPrinterSettings();
    }

    bool backUpAndTell()
    {
        return tryTo("Az adatmentés nem sikerült !", [&] {
            // An empty path or a folder names no file to write. The throw is caught by tryTo, so
            // the user sees it as a failed backup.
            if (m_choices.archive.path.isEmpty() || QFileInfo(m_choices.archive.path).isDir())
                throw Error("Archív név megadási hiba");
            backUp(m_company, m_choices.archive, m_prompter, m_progress);
            m_outcome << QDir::toNativeSeparators(m_choices.archive.path) + " file mentése megtörtént.";
        });
    }

    /// A failure is told in a box: a passing notice could be missed by someone who then relies on the archive.
    bool tryTo(const QString& failed, const std::function<void()>& step)
    {
        try {
            step();
            return true;
        } catch (const Error& error) {
            // These two kinds get a box of their own first; the general warning below follows for
            // them as well.
            if (error.kind() == ErrorKind::Busy)
                tellNotExclusive(m_prompter, error.message());
            else if (error.kind() == ErrorKind::DiskFull)
                m_prompter.inform("Nincs elég hely a lemezen, szervíz funkció nem végezhető!\n" + error.message());
            m_prompter.warn(failed + '\n' + error.message());
            return false;
        }
    }

    Company& m_company;
    const ServiceChoices& m_choices;
    const ServiceSetting& m_setting;
    // Initialised from m_setting, so this and m_progress must stay declared after it.
    Prompter& m_prompter = m_setting.prompter;
    Progress& m_progress = m_setting.progress;
    QStringList m_outcome;
};

} // namespace

bool takeForService(Company& company, Prompter& prompter)
{
    const bool taken = company.lock().tryExclusive();
    if (!taken)
        tellNotExclusive(prompter, company.db().path());
    return taken;
}

bool runService(Company& company, const ServiceChoices& choices, const ServiceSetting& setting)
{
    return ServiceRun(company, choices, setting).run();
}

} // namespace zan::service
