/*
 * Runs the message generator as a separate Python process on small catalogues written to a
 * temporary directory, then checks its exit code, its error text and the sources it wrote. Data
 * goes in as a key list and one message file per language. Most tests write all shipped languages
 * through generate, while those about the set of languages write their files themselves and call
 * runGenerator directly. The generated sources are compared as text and never compiled here.
 */
#include "support/data_paths.h"
#include "l10n/language_codes.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

namespace quillmere {
namespace {

using test::kLanguageCodes;

// Result of one run. The exit code stays -1 unless the process finished, so a run that could not
// start or timed out meets neither the expected 0 nor the expected 1.
struct GeneratorRun {
    int exitCode = -1;
    QString errors;
    // A file that is missing and one that is empty both give an empty text. The tests for rejected
    // data use this to check that no header was written.
    QString output(const char* file) const
    {
        QFile f(outDir + QStringLiteral("/l10n/") + QString::fromUtf8(file));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString outDir;
};

// Runs the generator on the catalogue in dir/data.
GeneratorRun runGenerator(const test::TempDir& dir)
{
    QProcess process;
    // The arguments go to the process as a list without a shell, so paths with spaces need no
    // quoting. python3 must be on the search path.
    process.start(QStringLiteral("python3"),
        {test::sourceDir() + QStringLiteral("/tools/l10n_gen/l10n_gen.py"), QStringLiteral("--data"),
            dir.filePath(QStringLiteral("data")), QStringLiteral("--out"),
            dir.filePath(QStringLiteral("out")), QStringLiteral("--download-url"),
            QStringLiteral("https://example.test/get")});
    GeneratorRun run;
    run.outDir = dir.filePath(QStringLiteral("out"));
    // False after 60 seconds, and also when the process could not be started. The errors then stay
    // empty.
    if (!process.waitForFinished(60000)) return run;
    run.exitCode = process.exitCode();
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Writes a small catalogue (English plus one other language) and runs the generator on it.
GeneratorRun generate(const test::TempDir& dir, const QByteArray& keys, const QByteArray& english,
    const QByteArray& german = {})
{
    dir.write(QStringLiteral("data/keys.txt"), keys);
    for (const char* code : kLanguageCodes) {
        const QByteArray name(code);
        QByteArray text = "@copy = \"copy-" + name + "\"\n";
        if (name == "en") text += english;
        if (name == "de") text += german;
        dir.write(QStringLiteral("data/%1.msg").arg(QString::fromUtf8(code)), text);
    }
    return runGenerator(dir);
}

// One faulty catalogue and a part of the error it must cause. An empty german leaves the German
// file with its label only.
struct RejectCase {
    const char* name;
    const char* keys;
    const char* english;
    const char* german;
    const char* error;
};

class GeneratorRejects : public testing::TestWithParam<RejectCase> { };

TEST_P(GeneratorRejects, BadDataWithAMessageNamingTheFault)
{
    test::TempDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("data")));
    const GeneratorRun run = generate(dir, GetParam().keys, GetParam().english, GetParam().german);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QString::fromUtf8(GetParam().error))) << run.errors.toStdString();
    // Bad data must be refused before the header is written, so that a failed run leaves no
    // partial catalogue behind.
    EXPECT_TRUE(run.output("app_localizations.h").isEmpty());
}

// The expected texts are fragments, and only some include file and line. In KeyMissingFromKeyList
// the stray key wave stands in the German file alone, so the error has to name de.msg. RepeatCycle
// needs no texts, since a and b only refer to each other.
INSTANTIATE_TEST_SUITE_P(Data, GeneratorRejects,
    testing::Values(
        RejectCase{"UnclosedBrace", "greet name:text\n", "greet = \"Hi {name\"\n", "",
            "en.msg:2: error: malformed message of 'greet'"},
        RejectCase{"UnknownParameter", "greet name:text\n", "greet = \"Hi {who}\"\n", "",
            "unknown parameter 'who'"},
        RejectCase{"KeyMissingFromKeyList", "greet\n", "greet = \"Hi\"\n", "wave = \"Hallo\"\n",
            "de.msg:2: error: key 'wave' is not in the key list"},
        RejectCase{"PluralWithoutOther", "items count:integer\n",
            "items = \"{count, plural, one{1 item}}\"\n", "", "has no 'other' form"},
        RejectCase{"PluralOnAText", "items count:text\n",
            "items = \"{count, plural, other{{count}}}\"\n", "", "which is not an integer"},
        RejectCase{"UnknownPluralCategory", "items count:integer\n",
            "items = \"{count, plural, lots{x} other{y}}\"\n", "", "unknown plural category 'lots'"},
        RejectCase{"PluralFormsOutOfOrder", "items count:integer\n",
            "items = \"{count, plural, other{y} one{x}}\"\n", "", "out of order"},
        RejectCase{"KeyWithoutEnglish", "greet\nwave\n", "greet = \"Hi\"\n", "",
            "'wave' has no English text"},
        RejectCase{"RepeatOfUnknownKey", "greet <- hello\n", "", "", "repeats unknown key 'hello'"},
        RejectCase{"RepeatCycle", "a <- b\nb <- a\n", "", "", "repeat cycle"},
        RejectCase{"MissingPlatformLabel", "paste <- @paste\n", "", "",
            "has no platform label '@paste'"},
        RejectCase{"KeyNamedLikeACppKeyword", "delete\n", "delete = \"x\"\n", "",
            "clashes with a C++"},
        RejectCase{"TranslationOfAKeyTheSameEverywhere", "brand +same\n", "brand = \"Hi\"\n",
            "brand = \"Hallo\"\n", "keeps its English text in every language"},
        RejectCase{"SameEverywhereAndARepeat", "greet\nbrand +same <- greet\n",
            "greet = \"Hi\"\n", "", "the same everywhere and repeats a key"}),
    test::ParamName());

TEST(Generator, ResolvesRepeatsPerLanguageAndFallsBackToEnglish)
{
    test::TempDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("data")));
    // "fieldTitle <- de: header; title" means header for German and title for the other languages,
    // so German gets "Kopf" and English "Title". @copy is taken from each language's own file.
    // plannerMoved calls its parameter date where moved has name, so the repeated text must come
    // out with {date}.
    const GeneratorRun run = generate(dir,
        "title\nheader\nfieldTitle <- de: header; title\ncopyLabel <- @copy\n"
        "moved name:text\nplannerMoved date:text <- moved\n",
        "title = \"Title\"\nheader = \"Header\"\nmoved = \"Moved to {name}\"\n",
        "title = \"Titel\"\nheader = \"Kopf\"\nmoved = \"Nach {name} verschoben\"\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString en = run.output("app_localizations_en.cpp");
    const QString de = run.output("app_localizations_de.cpp");
    const QString fr = run.output("app_localizations_fr.cpp");
    // English table order: title, header, fieldTitle, copyLabel, moved, plannerMoved.
    EXPECT_TRUE(en.contains(QStringLiteral("\"Title\",\n    \"Header\",\n    \"Title\",\n    \"copy-en\",\n"
                                           "    \"Moved to {name}\",\n    \"Moved to {date}\",")))
        << en.toStdString();
    // The tables follow the order of the key list, so comparing neighbouring lines checks the
    // position of each text along with the text.
    EXPECT_TRUE(de.contains(QStringLiteral("\"Titel\",\n    \"Kopf\",\n    \"Kopf\",\n    \"copy-de\",\n"
                                           "    \"Nach {name} verschoben\",\n    \"Nach {date} verschoben\",")))
        << de.toStdString();
    // French has no texts: English for every key, the platform label its own.
    EXPECT_TRUE(fr.contains(QStringLiteral("nullptr,\n    nullptr,\n    nullptr,\n    \"copy-fr\",\n"
                                           "    nullptr,\n    nullptr,")))
        << fr.toStdString();
}

TEST(Generator, TheDataFilesPresentAreTheCataloguesLanguages)
{
    test::TempDir dir;
    dir.write(QStringLiteral("data/keys.txt"), "title\n");
    dir.write(QStringLiteral("data/sv.msg"), "title = \"Titel\"\n");
    dir.write(QStringLiteral("data/en.msg"), "title = \"Title\"\n");
    const GeneratorRun run = runGenerator(dir);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output("app_localizations.h").contains(QStringLiteral("kCatalogueLanguageCount = 2;")));
    EXPECT_TRUE(run.output("app_localizations.cpp")
                    .contains(QStringLiteral("{u\"en\", &make<AppLocalizationsEn>},\n"
                                             "    {u\"sv\", &make<AppLocalizationsSv>},\n};")))
        << run.output("app_localizations.cpp").toStdString();
    EXPECT_FALSE(run.output("app_localizations_sv.cpp").isEmpty());
}

TEST(Generator, RefusesACatalogueWithoutEnglish)
{
    test::TempDir dir;
    dir.write(QStringLiteral("data/keys.txt"), "title\n");
    dir.write(QStringLiteral("data/de.msg"), "title = \"Titel\"\n");
    const GeneratorRun run = runGenerator(dir);
    // A run that never finished has exit code -1 and would pass this line too. The error text
    // checked next tells the two apart.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("the English file is missing"))) << run.errors.toStdString();
}

} // namespace
} // namespace quillmere
