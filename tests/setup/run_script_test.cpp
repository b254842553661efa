#include "core/safe_file.h"
#include "support/folders.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace zan {
namespace {

/// `scripts/run --sample` in a copy of the source tree whose build does nothing and whose programs are stand-ins: the
/// setup makes the registry and writes into it the password that it was given, and the program just ends.
class SampleScript : public testing::Test {
protected:
    SampleScript()
    {
        const QString root = temporary.filePath("kit");
        QDir().mkpath(root + "/scripts");
        QDir().mkpath(root + "/build/release");
        const QString source = QDir::cleanPath(test::buildFolder() + "/../../scripts/run");
        EXPECT_TRUE(QFile::copy(source, root + "/scripts/run")) << qPrintable(source);
        script(root + "/scripts/build", "exit 0\n");
        script(root + "/build/release/zantovar-setup",
               "if [ \"$3\" = --sample ]; then mkdir -p \"$2\" && printf %s \"$ZANTOVAR_ADMIN_PASSWORD\" "
               ">\"$2/alkalmazo.db\"; fi\n");
        script(root + "/build/release/zantovar", "exit 0\n");
        run.setProgram("bash");
        run.setArguments({root + "/scripts/run", "--sample"});
    }

    static void script(const QString& path, const QByteArray& body)
    {
        writeFile(path, "#!/bin/sh\n" + body);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    /// What the script prints; its own password when one is given.
    QString start(const QString& password = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("PRESET");
        environment.remove("ZANTOVAR_ADMIN_PASSWORD");
        environment.insert("ZANTOVAR_HOME", temporary.filePath("zantovar"));
        if (!password.isEmpty())
            environment.insert("ZANTOVAR_ADMIN_PASSWORD", password);
        run.setProcessEnvironment(environment);
        run.start();
        EXPECT_TRUE(run.waitForFinished());
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        return QString::fromUtf8(run.readAllStandardOutput()).trimmed();
    }

    QStringList installed() const { return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot); }
    QString given() const { return QString::fromUtf8(readFile(folder + "/alkalmazo.db")); }

    QTemporaryDir temporary;
    QString folder = temporary.filePath("zantovar-minta");
    QProcess run;
};

TEST_F(SampleScript, TellsThePasswordEachTimeAndKeepsItOutOfTheInstallation)
{
    const QString first = start();
    EXPECT_EQ(given().size(), 8);
    EXPECT_EQ(first, "A mintacég jelszava: " + given());
    EXPECT_EQ(installed(), QStringList{"alkalmazo.db"}); // the transfers' list of files offers no password
    EXPECT_EQ(start(), first);

    // One made before kept it inside, readable by everyone; the script keeps it for its owner.
    QFile::rename(folder + "-jelszo.txt", folder + "/minta-jelszo.txt");
    QFile::setPermissions(folder + "/minta-jelszo.txt",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_EQ(start(), first);
    EXPECT_EQ(installed(), QStringList{"alkalmazo.db"});
    EXPECT_EQ(QFile::permissions(folder + "-jelszo.txt") & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);

    // A sample made anew with a password of one's own tells none, not the last one's.
    QDir(folder).removeRecursively();
    EXPECT_EQ(start("sajat"), "");
    EXPECT_EQ(given(), "sajat");
}

} // namespace
} // namespace zan
