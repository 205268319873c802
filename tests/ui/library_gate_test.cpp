// Start-up with a damaged library: the user is told which file could not be read, in their
// language; quitting leaves it untouched, and a new library starts only with the old file kept.
#include <gtest/gtest.h>

#include "database/app_database.h"
#include "database/library_file_check.h"
#include "l10n/localization_scope.h"
#include "support/await_task.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"
#include "theme_fixture.h"
#include "ui/shell/library_gate.h"
#include "utils/clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

using namespace quillmere;
using namespace quillmere::test;

namespace library_gate_test {

const QByteArray k_garbage = QByteArray(6000, '\x5A');

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct FixedClock final : Clock {
    qint64 nowMs() const override { return 1'765'800'000'000; }
};

class LibraryGateTest : public ::testing::Test {
protected:
    LibraryGateTest() : scope(QCoreApplication::instance()) {}

    // Answers the question as the user would and keeps what it showed.
    LibraryGate::Ask answer(LibraryGate::Choice choice)
    {
        return [this, choice](QMessageBox& question) {
            ++asked;
            shownText = question.text();
            shownDetail = question.informativeText();
            for (QAbstractButton* button : question.buttons())
                buttons << button->text();
            defaultButton = question.defaultButton() ? question.defaultButton()->text() : QString();
            return choice;
        };
    }

    LocalizationScope scope;
    TempDir dir;
    int asked = 0;
    QString shownText;
    QString shownDetail;
    QStringList buttons;
    QString defaultButton;
};

TEST_F(LibraryGateTest, QuittingLeavesTheDamagedFileUntouchedAndNamesIt)
{
    const QString path = dir.write(QStringLiteral("quillmere.sqlite"), k_garbage);
    EXPECT_FALSE(LibraryGate::admit(path, 0, nullptr, answer(LibraryGate::Choice::Quit)));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shownText, QStringLiteral("The library could not be read"));
    EXPECT_TRUE(shownDetail.contains(QDir::toNativeSeparators(path))) << shownDetail.toStdString();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Start a new library"), QStringLiteral("Quit")}));
    EXPECT_EQ(defaultButton, QStringLiteral("Quit"));
    EXPECT_EQ(bytesOf(path), k_garbage);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(LibraryGateTest, ANewLibraryStartsBesideTheOldFileWhichKeepsEveryByte)
{
    const QString path = dir.write(QStringLiteral("quillmere.sqlite"), k_garbage);
    ASSERT_TRUE(LibraryGate::admit(path, 0, nullptr, answer(LibraryGate::Choice::StartNew)));
    const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("quillmere.sqlite.unreadable-*")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(bytesOf(dir.filePath(kept.first())), k_garbage);
    EXPECT_FALSE(QFileInfo::exists(path));

    // The new library is a working one.
    FixedClock clock;
    AppDatabase database(path, clock);
    const ResultSet rows = await(database.customSelect(QStringLiteral("SELECT count(*) AS n FROM cookbooks")));
    EXPECT_EQ(rows.size(), 1);
    database.close();
    EXPECT_EQ(LibraryFileCheck::of(path).state, LibraryFileCheck::State::Readable);
}

TEST_F(LibraryGateTest, AReadableOrMissingLibraryAsksNothing)
{
    EXPECT_TRUE(LibraryGate::admit(dir.filePath(QStringLiteral("new.sqlite")), 0, nullptr,
        answer(LibraryGate::Choice::Quit)));
    EXPECT_TRUE(LibraryGate::admit(dir.write(QStringLiteral("empty.sqlite"), {}), 0, nullptr,
        answer(LibraryGate::Choice::Quit)));
    EXPECT_EQ(asked, 0);
}

TEST_F(LibraryGateTest, AFileThatCannotBeMovedIsSaidPlainlyAndTheAppDoesNotStartOverIt)
{
    const QString path = dir.write(QString(240, QLatin1Char('q')), k_garbage);
    QString told;
    const bool admitted = LibraryGate::admit(path, 0, nullptr, answer(LibraryGate::Choice::StartNew),
        [&told](QMessageBox& message) { told = message.text(); });
    EXPECT_FALSE(admitted);
    EXPECT_TRUE(told.startsWith(QStringLiteral("The old library file could not be renamed"))) << told.toStdString();
    EXPECT_EQ(bytesOf(path), k_garbage);
}

TEST_F(LibraryGateTest, SpeaksTheChosenLanguage)
{
    ASSERT_TRUE(scope.setLocale(AppLocale(QStringLiteral("de"))));
    const QString path = dir.write(QStringLiteral("quillmere.sqlite"), k_garbage);
    EXPECT_FALSE(LibraryGate::admit(path, 0, nullptr, answer(LibraryGate::Choice::Quit)));
    EXPECT_EQ(shownText, QStringLiteral("Die Bibliothek konnte nicht gelesen werden"));
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Neue Bibliothek beginnen"), QStringLiteral("Beenden")}));
}

class LibraryGateLooks : public ThemedTest {};

TEST_F(LibraryGateLooks, ScreenshotsOfTheQuestionInBothThemes)
{
    const LocalizationScope scope(QCoreApplication::instance());
    const TempDir dir;
    const QString path = dir.write(QStringLiteral("quillmere.sqlite"), k_garbage);
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        const QString name = QStringLiteral("library_unreadable_") +
            (mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark"));
        EXPECT_FALSE(LibraryGate::admit(path, 0, nullptr, [&name](QMessageBox& question) {
            question.adjustSize();
            EXPECT_FALSE(saveScreenshot(&question, name).isEmpty());
            return LibraryGate::Choice::Quit;
        }));
    }
}

} // namespace library_gate_test
