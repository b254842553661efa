#include "kit/look.h"

#include <QApplication>
#include <QTemporaryFile>
#include <gtest/gtest.h>

/// The offscreen platform complains about every window that it shows.
static void printMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (!text.startsWith("This plugin does not support") && !text.startsWith("QStandardPaths"))
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The smallest screen that the program is made for.
    QTemporaryFile screen;
    screen.open();
    screen.write(
        R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96}]})");
    screen.flush();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
    qInstallMessageHandler(printMessage);
    // As a desktop set to English leaves it, whose list of languages outweighs LC_MESSAGES.
    qputenv("LANGUAGE", "en_US:en");
    zan::prepareLocale();
    QApplication application(argc, argv);
    zan::applyLook(application);
    return RUN_ALL_TESTS();
}
