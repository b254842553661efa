/*
 * Checks the questions and folder work that come before the program opens, against a throwaway
 * installation folder and a scripted user whose answers are queued ahead of the calls that use
 * them. The recorded messages then show what was asked.
 */
#include "app/start_up.h"

#include "app/single_instance.h"
#include "core/safe_file.h"
#include "payroll/company/installation.h"
#include "payroll/company/program.h"
#include "support/scripted_prompter.h"

#include <QTemporaryDir>

namespace zan::test {
namespace {

class StartUp : public testing::Test {
protected:
    StartUp() { writeFile(installation.resolve("config.fpw"), "TMPFILES = temp\r\n"); }

    QTemporaryDir folder;
    // Must stay below folder, since members are built in declaration order and this one takes its
    // path.
    Installation installation{folder.path()};
    ScriptedPrompter user;
};

TEST_F(StartUp, AsksOnlyWhenStartedOutsideItsFolderAndThoseAboveIt)
{
    EXPECT_TRUE(confirmStartFolder(installation, folder.path(), user));
    EXPECT_TRUE(confirmStartFolder(installation, QFileInfo(folder.path()).path(), user));
    user.willAnswer(Answer::No).willAnswer(Answer::Yes);
    EXPECT_FALSE(confirmStartFolder(installation, folder.filePath("data"), user));
    // One character short, the path is a textual prefix of the installation folder but no parent
    // of it, so a plain prefix comparison would wrongly let it pass unasked.
    EXPECT_TRUE(confirmStartFolder(installation, folder.path().chopped(1), user));
    EXPECT_EQ(user.messages.at(1).preselected, Answer::No);
    EXPECT_TRUE(user.said("rendszer programja nem az alapkönyvtárból van indítva!\nMehet tovább? ("));
}

TEST_F(StartUp, ClearsOnlyItsOwnWorkFiles)
{
    // The configured temp folder does not exist until the next line makes it.
    EXPECT_FALSE(checkTemporaryFolder(installation, user));
    makeFolder(folder.filePath("temp"));
    EXPECT_TRUE(checkTemporaryFolder(installation, user));

    const QDir own(workFolder(installation));
    for (const QString& path : {own.filePath("a.dbf"), own.filePath("b.bak"), folder.filePath("temp/others.bak")})
        writeFile(path, "x");
    clearWorkFiles(installation, user);
    EXPECT_EQ(own.entryList(QDir::Files), QStringList());
    EXPECT_TRUE(QFile::exists(folder.filePath("temp/others.bak")));
}

TEST_F(StartUp, ASecondCopyAsksAndCallsTheFirstOneForward)
{
    // Held by pointer so that reset can end the first copy mid-test and free the claim for the
    // second.
    auto first = std::make_unique<SingleInstance>(folder.path());
    bool called = false;
    first->onCalled = [&] { called = true; };
    ASSERT_TRUE(first->claim());

    SingleInstance second(folder.path());
    EXPECT_FALSE(second.claim());
    user.willAnswer(Answer::Yes).willAnswer(Answer::No);
    EXPECT_TRUE(confirmSecondCopy(installation, second, user));
    EXPECT_FALSE(confirmSecondCopy(installation, second, user));
    EXPECT_EQ(user.lastText(), "ZANTOVAR bér- és adóelszámolási rendszer alkalmazás már fut!\nElindítja mégegyszer?");
    // The call may arrive through the event loop, so the wait keeps events running until the flag
    // is set.
    EXPECT_TRUE(QTest::qWaitFor([&] { return called; }));

    first.reset();
    EXPECT_TRUE(second.claim());
}

} // namespace
} // namespace zan::test
