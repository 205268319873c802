// Shared main of every test program: a Qt application on the offscreen platform, then GoogleTest.
#include <gtest/gtest.h>

#include "theme/bundled_assets.h"

#include <QApplication>
#include <QtGlobal>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuillmereTests"));
    // As the app does at start-up, so views find the bundled pictures.
    quillmere::BundledAssets::registerSearchPaths();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
