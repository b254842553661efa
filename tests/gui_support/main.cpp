#include "kit/look.h"

#include <QApplication>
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(printMessage);
    QApplication application(argc, argv);
    zan::applyLook(application);
    return RUN_ALL_TESTS();
}
