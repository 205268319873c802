// A save of a big recipe killed with SIGKILL at different moments, in a child process that is
// this test program run again: the library file must pass SQLite's integrity check and hold the
// recipe wholly as it was or wholly as saved, never a mix of the two.
#include "services/editor/recipe_editor_saver.h"

#include "support/editor_saver_harness.h"
#include "support/own_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <cstdio>

namespace quillmere {
namespace editor_saver_crash_test {

const char* const kChildVariable = "QUILLMERE_SAVER_CRASH_LIBRARY";
const QString kRecipeId = QStringLiteral("recipe_big");
constexpr int kLines = 200;
constexpr int kSteps = 100;

const char* versionWord(int version)
{
    return version % 2 == 0 ? "alpha" : "beta";
}

// The whole recipe in one version: its title, every line and every step carry the word.
void writeVersion(EditorContent& content, int version)
{
    const QString word = QString::fromLatin1(versionWord(version));
    content.title = word + QStringLiteral(" stew");
    content.lines.resize(kLines);
    for (int i = 0; i < kLines; ++i) {
        content.lines[i].id = QStringLiteral("ing_%1").arg(i);
        content.lines[i].text = QStringLiteral("%1 item %2").arg(word).arg(i);
    }
    content.steps.resize(kSteps);
    for (int i = 0; i < kSteps; ++i)
        content.steps[i].text = QStringLiteral("%1 step %2").arg(word).arg(i);
}

TEST(RecipeEditorSaverCrash, ChildSavesUntilKilled)
{
    const QString library = qEnvironmentVariable(kChildVariable);
    if (library.isEmpty())
        GTEST_SKIP() << "the child of AKilledSaveLeavesTheRecipeWhollyOldOrWhollyNew";
    test::EditorSaverHarness h(library);
    for (int n = 1;; ++n) {
        EditorContent content = h.load(kRecipeId);
        writeVersion(content, n);
        const RecipeSaveResult result = h.save(content);
        if (!result.isSaved()) {
            std::fprintf(stdout, "failed %s\n", qPrintable(result.errorText));
            std::fflush(stdout);
            return;
        }
        std::fprintf(stdout, "saved %d\n", n);
        std::fflush(stdout);
    }
}

// Which version the stored recipe is, or an explanation of how it is mixed.
QString storedVersion(test::RawSqlite& raw)
{
    const QString title = raw.scalar(QStringLiteral("SELECT title FROM recipes WHERE id = '%1'").arg(kRecipeId)).toString();
    const QString word = title.section(u' ', 0, 0);
    const auto lines = raw.rows(QStringLiteral("SELECT name FROM ingredients WHERE recipe_id = '%1'").arg(kRecipeId));
    const auto steps = raw.rows(QStringLiteral("SELECT instruction FROM steps WHERE recipe_id = '%1'").arg(kRecipeId));
    if (lines.size() != kLines || steps.size() != kSteps)
        return QStringLiteral("mixed: %1 lines, %2 steps").arg(lines.size()).arg(steps.size());
    for (const auto& rows : {lines, steps}) {
        for (const QVariantList& row : rows) {
            if (!row.value(0).toString().startsWith(word + u' '))
                return QStringLiteral("mixed: \"%1\" under the title \"%2\"").arg(row.value(0).toString(), title);
        }
    }
    return word;
}

TEST(RecipeEditorSaverCrash, AKilledSaveLeavesTheRecipeWhollyOldOrWhollyNew)
{
    test::TempDir dir;
    const QString library = dir.filePath(QStringLiteral("library.sqlite"));
    {
        test::EditorSaverHarness seed(library);
        seed.store(RecipesCompanion::insert(kRecipeId, QStringLiteral("starter"), QStringLiteral("seed")), {}, {});
        EditorContent content = seed.load(kRecipeId);
        writeVersion(content, 0);
        ASSERT_TRUE(seed.save(content).isSaved());
    }

    QSet<QString> seen;
    for (const int delayMs : {0, 1, 3, 7, 13, 29, 61}) {
        SCOPED_TRACE(delayMs);
        QProcess child;
        QProcessEnvironment environment = test::ownProgramEnvironment();
        environment.insert(QString::fromLatin1(kChildVariable), library);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=RecipeEditorSaverCrash.ChildSavesUntilKilled")});
        ASSERT_TRUE(child.waitForStarted(10'000));
        // Killed once it has committed at least once, a little later each round, so the kill
        // lands at different points of the next save.
        QByteArray out;
        QDeadlineTimer patience(std::chrono::seconds(90));
        while (!out.contains("saved ") && !out.contains("failed ") && child.state() == QProcess::Running
            && !patience.hasExpired()) {
            child.waitForReadyRead(200);
            out += child.readAllStandardOutput();
        }
        ASSERT_FALSE(out.contains("failed ")) << out.toStdString();
        if (!out.contains("saved ")) {
            child.kill();
            child.waitForFinished(10'000);
            FAIL() << "the child never saved: " << out.toStdString() << child.readAllStandardError().toStdString();
        }
        QThread::msleep(delayMs);
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10'000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

        test::RawSqlite raw(library);
        EXPECT_EQ(raw.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), u"ok");
        const QString version = storedVersion(raw);
        EXPECT_TRUE(version == u"alpha" || version == u"beta") << version.toStdString();
        seen.insert(version);
    }
    EXPECT_FALSE(seen.isEmpty());
}

} // namespace editor_saver_crash_test
} // namespace quillmere
