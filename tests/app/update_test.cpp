/*
 * Runs the whole program against a local update server and checks the menu pad for a newer
 * version. The fixture sets up the server, its public key and a small shell script in the
 * updater's place. Each test makes its offer before startAs, then looks for the pad by name.
 * Accepting the update is judged by the arguments that the script wrote down and by the program
 * having ended.
 */
#include "app/running_program.h"

#include "core/safe_file.h"
#include "gui_support/gestures.h"
#include "support/update_server.h"

#include <QDeadlineTimer>
#include <QMenuBar>

namespace zan::test {
namespace {

class ProgramUpdating : public RunningProgram {
protected:
    ProgramUpdating()
    {
        server.configure(data.installation());
        app->setUpdateKey(server.publicKey());
        // The updater notes its arguments where the test can read them.
        const QString updater = data.installation().resolve("frissit");
        writeFile(updater, "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/frissitve.txt\"\n");
        QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString updaterArguments()
    {
        const QString noted = data.installation().resolve("frissitve.txt");
        // The updater is a process of its own, so its note may come late. The wait lasts up to ten
        // seconds and keeps events running; after that an empty text makes the comparison fail
        // instead of hanging.
        for (QDeadlineTimer deadline(10'000); !QFile::exists(noted) && !deadline.hasExpired();)
            QTest::qWait(20);
        return QFile::exists(noted) ? QString::fromUtf8(readFile(noted)).trimmed() : QString();
    }

    UpdateServer server;
};

TEST_F(ProgramUpdating, TheUpdatePadStandsForANewerVersionAndEndsTheProgramForTheUpdater)
{
    server.offer("1.26.00");
    provideForm("zankod");
    startAs(adminPassword);
    QAction* pad = bar("frissites");
    ASSERT_NE(pad, nullptr);
    picture(app->mainWindow(), "frissites");
    EXPECT_EQ(pad->menu(), nullptr);
    EXPECT_EQ(pad->statusTip(), "Javítások");
    EXPECT_EQ(app->mainWindow().menuBar()->actions().last(), pad);
    EXPECT_TRUE(pad->isEnabled());

    // The pad is disabled while what Alt+K brings up is open, and enabled again after Escape.
    pressKey(Qt::Key_K, Qt::AltModifier);
    EXPECT_FALSE(pad->isEnabled());
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(pad->isEnabled());

    // The answer is queued first because the question comes up inside trigger().
    user.willAnswer(Answer::Yes);
    pad->trigger();
    EXPECT_TRUE(user.said("Zantovar frissíthető 1.26.00 verzióra ?"));
    EXPECT_EQ(updaterArguments(), "1 zantovar2025");
    EXPECT_TRUE(app->hasEnded());
}

TEST_F(ProgramUpdating, NoPadWithoutANewerSignedVersion)
{
    server.offer("1.26.00", {}, {}, true);
    startAs(adminPassword);
    EXPECT_EQ(bar("frissites"), nullptr);
    EXPECT_TRUE(user.texts.isEmpty());
}

} // namespace
} // namespace zan::test
