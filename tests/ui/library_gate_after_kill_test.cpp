// A child process saving recipes through the app's database layer, SIGKILLed at a random moment
// of a save, a few rounds over one library: start-up's gate and check, the first to open the
// killed child's files, find the library readable without asking anything, and it holds every
// recipe the child reported committed, each whole, and no half-written one.
#include <gtest/gtest.h>

#include "database/app_database.h"
#include "database/library_file_check.h"
#include "support/await_task.h"
#include "support/own_program.h"
#include "support/temp_dir.h"
#include "support/test_database.h"
#include "ui/shell/library_gate.h"
#include "utils/clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <chrono>
#include <cstdio>

using namespace quillmere;
using namespace quillmere::test;

namespace library_gate_after_kill_test {

const char* const kLibraryVariable = "QUILLMERE_KILLED_SAVER_LIBRARY";
const char* const kRoundVariable = "QUILLMERE_KILLED_SAVER_ROUND";
constexpr int kLines = 12;
constexpr int kSteps = 8;
constexpr int kRounds = 5;
// Saves each round commits before the kill may come.
constexpr int kSavesFirst = 3;

QString recipeId(int round, int n)
{
    return QStringLiteral("round%1_%2").arg(round).arg(n);
}

struct FixedStartClock final : Clock {
    qint64 nowMs() const override { return 1'765'800'000'000; }
};

// Each save is one transaction of a recipe, its lines and its steps, long enough to span pages.
TEST(LibraryGateAfterAKill, ChildSavesUntilKilled)
{
    const QString library = qEnvironmentVariable(kLibraryVariable);
    if (library.isEmpty())
        GTEST_SKIP() << "the child of EveryReportedSaveIsWholeAndNothingHalfWritten";
    const int round = qEnvironmentVariableIntValue(kRoundVariable);
    FixedStartClock clock;
    AppDatabase database(library, clock);
    // An ingredient's name holds 200 characters at most.
    const QString name = QString(180, QLatin1Char('n'));
    const QString instruction = QString(400, QLatin1Char('s'));
    for (int n = 1;; ++n) {
        const QString id = recipeId(round, n);
        await(database.batch([id, name, instruction](WriteBatch& writes) {
            writes.insert(RecipesCompanion::insert(id, QStringLiteral("starter"), id));
            for (int i = 0; i < kLines; ++i)
                writes.insert(IngredientsCompanion::insert(id + QStringLiteral("_i%1").arg(i), id, i, name));
            for (int i = 0; i < kSteps; ++i)
                writes.insert(StepsCompanion::insert(id + QStringLiteral("_s%1").arg(i), id, i, instruction));
        }));
        std::fprintf(stdout, "committed %d\n", n);
        std::fflush(stdout);
    }
}

// The count of the last "committed" line; one the kill cut short has no end yet and does not count.
int reportedCount(const QByteArray& out)
{
    QList<QByteArray> lines = out.split('\n');
    lines.removeLast();
    int count = 0;
    for (const QByteArray& line : lines) {
        if (line.startsWith("committed "))
            count = line.mid(10).toInt();
    }
    return count;
}

TEST(LibraryGateAfterAKill, EveryReportedSaveIsWholeAndNothingHalfWritten)
{
    const TempDir dir;
    const QString library = dir.filePath(QStringLiteral("quillmere.sqlite"));
    TestDatabase(library).open();
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    int journalsLeft = 0;

    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        QProcess child;
        QProcessEnvironment environment = ownProgramEnvironment();
        environment.insert(QString::fromLatin1(kLibraryVariable), library);
        environment.insert(QString::fromLatin1(kRoundVariable), QString::number(round));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=LibraryGateAfterAKill.ChildSavesUntilKilled")});
        ASSERT_TRUE(child.waitForStarted(10'000));

        QByteArray out;
        QDeadlineTimer patience(std::chrono::seconds(60));
        while (reportedCount(out) < kSavesFirst && child.state() == QProcess::Running && !patience.hasExpired()) {
            child.waitForReadyRead(20);
            out += child.readAllStandardOutput();
        }
        if (reportedCount(out) < kSavesFirst) {
            child.kill();
            child.waitForFinished(10'000);
            FAIL() << "the child did not save: " << out.toStdString() << child.readAllStandardError().toStdString();
        }
        // The child saves without a pause, so any moment is one inside a save; the spread is a
        // few saves long.
        QThread::usleep(random.bounded(20'000));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10'000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
        out += child.readAllStandardOutput();
        const int reported = reportedCount(out);
        journalsLeft += QFileInfo::exists(library + QStringLiteral("-journal")) ? 1 : 0;

        // Start-up's own look comes first, before anything else opens the files for writing.
        const bool admitted = LibraryGate::admit(library, 0, nullptr,
            [](QMessageBox& question) {
                ADD_FAILURE() << "asked: " << question.informativeText().toStdString();
                return LibraryGate::Choice::Quit;
            },
            [](QMessageBox& message) { ADD_FAILURE() << "told: " << message.text().toStdString(); });
        EXPECT_TRUE(admitted);
        const LibraryFileCheck check = LibraryFileCheck::of(library);
        EXPECT_EQ(check.state, LibraryFileCheck::State::Readable) << check.reason.toStdString();

        RawSqlite raw(library);
        EXPECT_EQ(raw.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), u"ok");
        const QString prefix = QStringLiteral("round%1_").arg(round);
        const qint64 stored =
            raw.scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE id LIKE '%1%'").arg(prefix)).toLongLong();
        // Every reported save is there; the one the kill cut off between its commit and its report may be too.
        EXPECT_GE(stored, reported);
        EXPECT_LE(stored, reported + 1);
        for (int n = 1; n <= stored; ++n) {
            const QString id = recipeId(round, n);
            EXPECT_EQ(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE id = '%1'").arg(id)).toInt(), 1) << id.toStdString();
            EXPECT_EQ(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM ingredients WHERE recipe_id = '%1'").arg(id)).toInt(), kLines)
                << id.toStdString();
            EXPECT_EQ(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM steps WHERE recipe_id = '%1'").arg(id)).toInt(), kSteps)
                << id.toStdString();
        }
        // No line or step of a recipe that is not there.
        EXPECT_EQ(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM ingredients WHERE recipe_id NOT IN (SELECT id FROM recipes)")).toInt(), 0);
        EXPECT_EQ(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM steps WHERE recipe_id NOT IN (SELECT id FROM recipes)")).toInt(), 0);
    }
    RecordProperty("journals_left_by_the_kills", journalsLeft);
}

} // namespace library_gate_after_kill_test
