/*
 * Checks that a TestPaths object moves the listed QStandardPaths locations into its own folder
 * while it lives, and that its destruction restores them and removes the folder.
 */
#include <gtest/gtest.h>

#include "support/test_paths.h"

#include <QDir>
#include <QStandardPaths>

using quillmere::test::TestPaths;

TEST(TestPaths, PutsEveryWritableLocationInsideItsFolderAndRestoresThemAfter)
{
    const QStandardPaths::StandardLocation locations[] = {
        QStandardPaths::DocumentsLocation, QStandardPaths::AppDataLocation,
        QStandardPaths::AppLocalDataLocation, QStandardPaths::AppConfigLocation,
        QStandardPaths::GenericDataLocation, QStandardPaths::CacheLocation,
        QStandardPaths::HomeLocation,
    };
    QStringList before;
    for (const auto location : locations)
        before.append(QStandardPaths::writableLocation(location));
    const QByteArray homeBefore = qgetenv("HOME");

    // Declared outside the block so that the folder's removal can be checked once paths is gone.
    QString root;
    {
        TestPaths paths;
        root = paths.root();
        // Every string starts with an empty one, so an empty root would let the checks below pass
        // for any path.
        ASSERT_FALSE(root.isEmpty());
        for (const auto location : locations) {
            const QString path = QStandardPaths::writableLocation(location);
            SCOPED_TRACE(path.toStdString());
            EXPECT_TRUE(QDir::cleanPath(path).startsWith(QDir::cleanPath(root)));
        }
        EXPECT_TRUE(QDir(paths.documentsPath()).exists());
        EXPECT_TRUE(paths.documentsPath().startsWith(root));
    }

    EXPECT_EQ(qgetenv("HOME"), homeBefore);
    EXPECT_FALSE(QDir(root).exists());
    for (qsizetype i = 0; i < before.size(); ++i)
        EXPECT_EQ(QStandardPaths::writableLocation(locations[i]), before[i]);
}
