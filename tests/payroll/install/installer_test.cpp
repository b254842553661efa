/*
 * Checks a first installation, the cases in which it must refuse, and the later update of the
 * shipped files. The fixture holds a plan that is valid for 2025, and the tests spoil one thing at
 * a time and compare the text of the resulting error. Everything happens below a temporary folder
 * whose part "new" does not exist at the start, so a failed attempt that leaves something behind
 * can be seen.
 */
#include "core/safe_file.h"
#include "payroll/company/passwords.h"
#include "payroll/company/registry.h"
#include "payroll/install/installer.h"
#include "payroll/install/shipped_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>

namespace zan::install {
namespace {

struct Installer : testing::Test {
    QTemporaryDir temporary;
    // Built from temporary, so it must be declared after it.
    Installation installation{temporary.filePath("new/program")};
    Plan plan{.employer = proposedEmployer(2025), .passwords = {.administrator = "főnök"}};

    // If the installation succeeds, the returned text matches none of the expected messages, so
    // the test still fails.
    QString failure()
    {
        try {
            install(installation, plan);
        } catch (const Error& error) {
            return error.message();
        }
        return "no failure";
    }

    /// Gives the plan a share folder of its own, with one file replaced.
    void damage(const QString& name, const QByteArray& content)
    {
        plan.shareFolder = temporary.filePath("share");
        // Copies the whole share folder over the earlier copy, so a second call makes the file
        // spoiled by the first one sound again and leaves only the new damage.
        std::filesystem::copy(Installation::shareFolder().toStdString(), plan.shareFolder.toStdString(),
                              std::filesystem::copy_options::recursive
                                  | std::filesystem::copy_options::overwrite_existing);
        writeFile(plan.shareFolder + '/' + name, content);
    }
};

TEST_F(Installer, MakesAnInstallationOnceAndNeverOverwritesIt)
{
    install(installation, plan);

    const Registry registry(installation);
    ASSERT_EQ(registry.offered().size(), 1);
    EXPECT_TRUE(registry.hasDatabase(registry.mainCompany(2025).value()));
    EXPECT_EQ(installation.shippedFile("feor.dbf"), installation.resolve("feor.dbf"));
    // No hidden folder whose name starts with .s may remain after a successful installation.
    EXPECT_EQ(QDir(installation.folder()).entryList({".s*"}, QDir::Dirs | QDir::Hidden), QStringList());

    // Another year and password make an overwrite visible: the old password must still match and
    // data/2024 must not appear.
    plan.employer = proposedEmployer(2024);
    plan.passwords.administrator = "betolakodó";
    EXPECT_TRUE(failure().contains("nem írom felül"));
    EXPECT_TRUE(Passwords::load(installation).match("főnök").administrator);
    EXPECT_FALSE(QFileInfo::exists(installation.resolve("data/2024")));
}

TEST_F(Installer, SparesDataThatHaveLostTheirRegistry)
{
    // The folder alone, without a registry, is enough for a refusal, and its capitals show that
    // the name is matched in either case.
    makeFolder(installation.resolve("DATA/2025"));
    EXPECT_TRUE(failure().contains("nem írom felül"));
    EXPECT_EQ(QDir(installation.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"DATA"});
}

TEST_F(Installer, AFailureNamesItsCauseAndLeavesNothingBehind)
{
    // The nearest years outside the allowed range.
    for (const int year : {2010, 2027}) {
        plan.employer = proposedEmployer(year);
        EXPECT_EQ(failure(), "A tárgyév 2011 és 2026 között lehet.");
    }
    plan.employer = proposedEmployer(2025);

    damage("start/titles.txt", "jog10 | burden | years\nkettő\n");
    EXPECT_EQ(failure(), "Hibás érték az induló adatokban: jog10 = kettő");
    damage("zanpot.ext", "POT11 X széles\r\n");
    EXPECT_TRUE(failure().contains("zanpot.ext"));
    EXPECT_FALSE(QFileInfo::exists(temporary.filePath("new")));

    // A plain file now stands where the parent folder should be, so the target cannot be made.
    writeFile(temporary.filePath("new"), "");
    EXPECT_TRUE(failure().contains(installation.folder()));
}

TEST_F(Installer, AnUpdateReplacesOnlyWhatTheUserLeftAlone)
{
    const QString share = temporary.filePath("share");
    makeFolder(share + "/reports");
    const auto shipped = [&](const char* name) { return share + "/reports/" + name; };
    const auto installed = [&](const char* name) { return installation.resolve("reports") + '/' + name; };
    for (const char* name : {"plain", "edited", "lost", "dropped", "dropped but edited"})
        writeFile(shipped(name), "1");
    // The first update copies all five files and sets the state that the later ones compare with.
    updateShippedFiles(installation, share);

    writeFile(installed("edited"), "mine");
    writeFile(installed("dropped but edited"), "mine");
    writeFile(installed("own"), "mine");
    QFile::remove(installed("lost"));
    QFile::remove(shipped("dropped"));
    QFile::remove(shipped("dropped but edited"));
    // Two rounds are needed: "new" arrives as 2 and becomes 3 only if the update recognises the
    // file it installed itself the round before.
    for (const char* version : {"2", "3"}) {
        for (const char* name : {"plain", "edited", "new", "own"})
            writeFile(shipped(name), version);
        updateShippedFiles(installation, share);
    }

    QStringList found;
    for (const QFileInfo& file : QDir(installation.resolve("reports")).entryInfoList(QDir::Files))
        found << file.fileName() + '=' + readFile(file.filePath());
    // The deleted "lost" comes back, and the untouched "dropped" goes away with its shipped file.
    // Files holding "mine" stay, including "own", which was the user's before a file of that name
    // was shipped.
    EXPECT_EQ(found.join(", "), "dropped but edited=mine, edited=mine, lost=1, new=3, own=mine, plain=3");
}

} // namespace
} // namespace zan::install
